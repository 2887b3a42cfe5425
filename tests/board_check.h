// What the board image should show: the colour at the centre of every board
// cell follows from BoardGrid (or from the pieces' origins when the board
// grid is not the picture's record, as during a replay).
#pragma once

#include "drawing/piece_sprites.h"
#include "platform/tcanvas.h"
#include "puzzle/puzzle_state.h"

#include <QString>

namespace boardcheck {

inline QRgb Blue() {
    return qRgb(0, 0, 255);
}
inline QRgb WallGreen() {
    return qRgb(0, 160, 0);
}
inline QRgb SpriteColour(int code) {
    const auto c = PieceSprites(code)->colour;
    return qRgb(c.r, c.g, c.b);
}

inline QRgb ExpectedCentre(int cell) {
    if (cell == 0) return Blue();
    if (cell == 127) return WallGreen();
    return SpriteColour(cell);
}

// Empty when every cell centre agrees with BoardGrid, else the first mismatch.
inline QString CompareWithBoard(const PuzzleState& p, const TCanvas& canvas) {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            const int x = p.CellLeft[r][c] + p.CellPixels / 2,
                      y = p.CellTop[r][c] + p.CellPixels / 2;
            const QRgb want = ExpectedCentre(p.BoardGrid[r][c]) | 0xFF000000u;
            const QRgb got = canvas.Pixel(x, y) | 0xFF000000u;
            if (want != got)
                return QStringLiteral("cell (%1, %2) holding %3: pixel (%4, %5) is #%6, not #%7")
                    .arg(r)
                    .arg(c)
                    .arg(p.BoardGrid[r][c])
                    .arg(x)
                    .arg(y)
                    .arg(got & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(want & 0xFFFFFF, 6, 16, QChar('0'));
        }
    return {};
}

// Invariants of the record: each piece's mask at its origin holds its code,
// every other cell is empty or wall as laid out, and the border is intact.
inline QString CheckInvariants(const PuzzleState& p) {
    int expected[kGridRows][kGridCols] = {};
    for (int r = 0; r < 8; ++r) {
        expected[r][4] = (r == 3 || r == 4) ? 0 : 127;
        expected[r][9] = 127;
    }
    for (int c = 0; c < 10; ++c)
        expected[8][c] = 127;
    for (int code : p.PieceCodes) {
        const int r0 = p.ShapeOrigins[code][0], c0 = p.ShapeOrigins[code][1];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (p.ShapeMasks[code][i][j]) {
                    if (expected[r0 + i][c0 + j] != 0)
                        return QStringLiteral("cell (%1, %2) covered twice")
                            .arg(r0 + i)
                            .arg(c0 + j);
                    expected[r0 + i][c0 + j] = code;
                }
    }
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c)
            if (p.BoardGrid[r][c] != expected[r][c])
                return QStringLiteral("cell (%1, %2) holds %3, expected %4")
                    .arg(r)
                    .arg(c)
                    .arg(p.BoardGrid[r][c])
                    .arg(expected[r][c]);
    return {};
}

} // namespace boardcheck
