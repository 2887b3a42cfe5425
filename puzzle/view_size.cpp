/*
 * Steps the pixel geometry through the three sizes by integer arithmetic on the current values.
 * Each change must therefore start from values that match ZoomLevel.
 */
#include "puzzle/view_size.h"

#include <initializer_list>

namespace {
// The six inclusive pixel values that every view size rescales alike.
template <typename F> void ScaleEdges(PuzzleState& p, F f) {
    for (int32* v : {&p.PictureRight, &p.PictureBottom, &p.SpanPixels1, &p.SpanPixels2,
                     &p.SpanPixels3, &p.SpanPixels4})
        *v = f(*v);
}
} // namespace

void ChangeViewSize(PuzzleState& p) {
    if (p.ZoomLevel == 1) {
        p.ZoomLevel = 2;
        const int32 k = p.ZoomLevel;
        p.CellPixels *= k;
        p.BoardTop *= k;
        // Inclusive edges need the extra pixel: 219 becomes 439, which is 11 * 40 - 1.
        ScaleEdges(p, [k](int32 v) { return v * k + 1; });
        p.SetCellCoordinates(40, 40);
    } else if (p.ZoomLevel == 2) {
        p.ZoomLevel = 3;
        p.CellPixels /= p.ZoomFactor2;
        p.BoardTop /= p.ZoomFactor2;
        // Goes back to size 1 before tripling, since 40 to 60 is no whole factor: 439 to 219, then
        // 219 * 3 + 2 = 659.
        ScaleEdges(p, [&p](int32 v) { return (v - 1) / p.ZoomFactor2; });
        p.CellPixels *= p.ZoomFactor3;
        p.BoardTop *= p.ZoomFactor3;
        ScaleEdges(p, [&p](int32 v) { return v * p.ZoomFactor3 + p.ZoomEdge3; });
        p.SetCellCoordinates(60, 60);
    } else {
        p.ZoomLevel = 1;
        p.CellPixels /= p.ZoomDivisor3;
        p.BoardTop /= p.ZoomDivisor3;
        ScaleEdges(p, [&p](int32 v) { return (v - p.ZoomEdge3) / p.ZoomDivisor3; });
        p.SetCellCoordinates(20, 20);
    }
}

void SetViewSize(PuzzleState& p, int32 level) {
    // Two changes reach any valid size; the bound ends the loop for an invalid level, after a full
    // cycle back to the starting size.
    for (int i = 0; i < 3 && p.ZoomLevel != level; ++i)
        ChangeViewSize(p);
    // A fresh record is at size 1 but has no cell coordinates yet.
    p.SetCellCoordinates(p.CellPixels, p.CellPixels);
}
