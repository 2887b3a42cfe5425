/*
 * Paints the board and its pieces onto a canvas by stretching numbered pictures, which a shared
 * store loads on first use and keeps. The board goes down as a plain copy, while a piece, or the
 * empty cells replacing it, goes through a mask in two raster passes. Callers either pass a
 * placement directly or set the gates in drawn_, which the gated routines clear again. Whole
 * repaints feed the pieces through the same gate one by one. drawn_ also remembers the size of the
 * last board painted, which DrawWhole needs before it paints the next.
 */
#include "drawing/board_drawing.h"

#include "drawing/piece_sprites.h"
#include "puzzle/catalogue.h"

#include <QFile>

PictureStore& PictureStore::Instance() {
    static PictureStore store;
    return store;
}

const QImage& PictureStore::Picture(int number) {
    static const QImage none;
    // Valid numbers are 0 to 154, the size of both arrays; anything else gets the shared null
    // image.
    if (number < 0 || number >= 155) return none;
    if (!tried_[number]) {
        // Set before the lookup, so a picture that is absent is searched for once and stays a null
        // image from then on.
        tried_[number] = true;
        const QString path = QStringLiteral(":/pictures/Image%1.png").arg(number);
        if (QFile::exists(path)) pictures_[number] = CanvasPicture(QImage(path));
    }
    return pictures_[number];
}

int32 BoardDrawing::Span(int cells) const {
    switch (cells) {
    case 1:
        return P.SpanPixels1;
    case 2:
        return P.SpanPixels2;
    case 3:
        return P.SpanPixels3;
    default:
        return P.SpanPixels4;
    }
}

void BoardDrawing::DrawBoard() {
    // Set before each plain copy, because painting a piece leaves CopyMode at SRCINVERT.
    Canvas.CopyMode = SRCCOPY;
    Canvas.StretchDraw({0, 0, P.PictureRight + 1, P.PictureBottom + 1},
                       PictureStore::Instance().Picture(kBoardPicture));
    drawn_.zoom = P.ZoomLevel;
    drawn_.right = P.PictureRight;
    drawn_.bottom = P.PictureBottom;
}

void BoardDrawing::DrawWhole() {
    // Only the largest board reaches past the smaller ones' window area.
    if (drawn_.zoom == 3 && P.ZoomLevel != 3) {
        // drawn_ still holds the larger board's extent here; DrawBoard overwrites it, so the
        // blanking has to come first.
        Canvas.CopyMode = SRCCOPY;
        Canvas.StretchDraw({0, 0, drawn_.right + 1, drawn_.bottom + 1},
                           PictureStore::Instance().Picture(kBlankPicture));
    }
    DrawBoard();
    DrawAllPieces();
}

void BoardDrawing::ClearBoardArea() {
    Canvas.CopyMode = SRCCOPY;
    Canvas.StretchDraw({0, 0, P.PictureRight + 1, P.PictureBottom + 1},
                       PictureStore::Instance().Picture(kBlankPicture));
}

// The mask must be black on the piece and white elsewhere, and the picture white outside the
// piece. Outside, a canvas byte 0x30 becomes 0xCF in the first pass and 0xCF XOR 0xFF = 0x30 in
// the second; on the piece the first pass leaves 0, so the second leaves the picture's own byte.
void BoardDrawing::PaintThroughMask(const TRect& r, int mask, int picture) {
    PictureStore& store = PictureStore::Instance();
    Canvas.CopyMode = SRCERASE; // D := M AND (NOT D): 0 under the piece, NOT D elsewhere
    Canvas.StretchDraw(r, store.Picture(mask));
    Canvas.CopyMode = SRCINVERT; // D := P XOR D: the picture under the piece, D again elsewhere
    Canvas.StretchDraw(r, store.Picture(picture));
}

void BoardDrawing::ErasePiece() {
    const int32 code = drawn_.SelectedCode;
    if (drawn_.PieceSelected == 1)
        ErasePieceAt({code, P.ShapeOrigins[code][0], P.ShapeOrigins[code][1]});
    // The gate closes even when nothing was painted, so each opening serves one call.
    drawn_.PieceSelected = 0;
}

void BoardDrawing::DrawPiece() {
    if (drawn_.TargetSet == 1)
        DrawPieceAt({drawn_.SelectedCode, drawn_.TargetCell[0], drawn_.TargetCell[1]});
    drawn_.TargetSet = 0;
}

void BoardDrawing::ErasePieceAt(const Placement& p) {
    if (const PieceSprite* e = PieceSprites(p.code)) {
        const int32 left = P.CellLeft[p.row][p.col], top = P.CellTop[p.row][p.col];
        // One pixel more each way than DrawPieceAt paints, so the right and bottom edge lines are
        // repainted too.
        PaintThroughMask({left, top, left + Span(e->w) + 1, top + Span(e->h) + 1}, e->mask,
                         e->empty);
    }
}

void BoardDrawing::DrawPieceAt(const Placement& p) {
    if (const PieceSprite* e = PieceSprites(p.code)) {
        const int32 left = P.CellLeft[p.row][p.col], top = P.CellTop[p.row][p.col];
        // One pixel short on the right and below: the grid line stays.
        PaintThroughMask({left, top, left + Span(e->w), top + Span(e->h)}, e->mask, e->sprite);
    }
}

void BoardDrawing::DrawPieces(const int32 (&codes)[kPieceCount],
                              const int32 (&origins)[kPieceCount][2]) {
    for (int i = 0; i < kPieceCount; ++i) {
        drawn_.SelectedCode = codes[i];
        drawn_.TargetCell[0] = origins[i][0];
        drawn_.TargetCell[1] = origins[i][1];
        // Raised anew for each piece, since DrawPiece lowers it.
        drawn_.TargetSet = 1;
        DrawPiece();
    }
}

void BoardDrawing::DrawAllPieces() {
    int32 origins[kPieceCount][2];
    for (int i = 0; i < kPieceCount; ++i) {
        // ShapeOrigins is indexed by code but DrawPieces expects origins by slot, so they are
        // gathered in the order of PieceCodes.
        origins[i][0] = P.ShapeOrigins[P.PieceCodes[i]][0];
        origins[i][1] = P.ShapeOrigins[P.PieceCodes[i]][1];
    }
    DrawPieces(P.PieceCodes, origins);
}

// The record's pieces where the puzzle's start has them: a code the start
// does not hold lies at (0, 0) there.
void BoardDrawing::ShowPuzzlePieces() {
    const PuzzleLayout* start = LayoutOf(P.PuzzleNumber);
    if (!start) {
        DrawAllPieces();
        return;
    }
    int32 origins[kPieceCount][2] = {};
    for (int i = 0; i < kPieceCount; ++i)
        for (int k = 0; k < kPieceCount; ++k)
            if (start->pieceCodes[k] == P.PieceCodes[i]) {
                // Matched by code, not by slot: if the record's slot 0 holds the code of the
                // start's slot 4, it takes origins[4].
                origins[i][0] = start->origins[k][0];
                origins[i][1] = start->origins[k][1];
            }
    DrawPieces(P.PieceCodes, origins);
}
