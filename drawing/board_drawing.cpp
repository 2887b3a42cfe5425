/*
 * Paints the board background and single pieces, taking pictures from one shared store that loads
 * them on demand. One-shot flags in the puzzle state gate ErasePiece and DrawPiece, which pass a
 * placement on to the ungated variants. Those turn cells into pixels through the state's CellLeft,
 * CellTop and span values, so these must fit the current size before a piece is painted.
 */
#include "drawing/board_drawing.h"

#include "drawing/piece_sprites.h"

#include <QFile>

PictureStore& PictureStore::Instance() {
    static PictureStore store;
    return store;
}

const QImage& PictureStore::Picture(int number) {
    static const QImage none;
    if (number < 0 || number >= 155) return none;
    // Marked before the load, so a missing file is looked up once and then keeps giving a null
    // image.
    if (!tried_[number]) {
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
    Canvas.CopyMode = SRCCOPY;
    Canvas.StretchDraw({0, 0, P.PictureRight + 1, P.PictureBottom + 1},
                       PictureStore::Instance().Picture(kBoardPicture));
}

void BoardDrawing::ClearBoardArea() {
    Canvas.CopyMode = SRCCOPY;
    Canvas.StretchDraw({0, 0, P.PictureRight + 1, P.PictureBottom + 1},
                       PictureStore::Instance().Picture(kBlankPicture));
}

// The picture must be white outside the piece: there a channel of 0x30 becomes 0xCF under the
// white mask, and XOR with 0xFF restores 0x30.
void BoardDrawing::PaintThroughMask(const TRect& r, int mask, int picture) {
    PictureStore& store = PictureStore::Instance();
    Canvas.CopyMode = SRCERASE; // D := M AND (NOT D): 0 under the piece, NOT D elsewhere
    Canvas.StretchDraw(r, store.Picture(mask));
    Canvas.CopyMode = SRCINVERT; // D := P XOR D: the picture under the piece, D again elsewhere
    Canvas.StretchDraw(r, store.Picture(picture));
}

void BoardDrawing::ErasePiece() {
    if (P.PieceSelected == 1)
        ErasePieceAt(
            {P.SelectedCode, P.ShapeOrigins[P.SelectedCode][0], P.ShapeOrigins[P.SelectedCode][1]});
    P.PieceSelected = 0;
}

void BoardDrawing::DrawPiece() {
    if (P.TargetSet == 1) DrawPieceAt({P.SelectedCode, P.TargetCell[0], P.TargetCell[1]});
    P.TargetSet = 0;
}

void BoardDrawing::ErasePieceAt(const Placement& p) {
    if (const PieceSprite* e = PieceSprites(p.code)) {
        const int32 left = P.CellLeft[p.row][p.col], top = P.CellTop[p.row][p.col];
        // The extra pixel also clears the right and bottom edge lines, which DrawPieceAt leaves
        // alone.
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

void BoardDrawing::DrawAllPieces() {
    // Goes through the gated DrawPiece, so SelectedCode and TargetCell end up naming the last
    // slot. A slot with code 0 paints nothing, as PieceSprites gives nullptr.
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 code = P.PieceCodes[i];
        P.TargetCell[0] = P.ShapeOrigins[code][0];
        P.TargetCell[1] = P.ShapeOrigins[code][1];
        P.SelectedCode = code;
        P.TargetSet = 1;
        DrawPiece();
    }
}

void BoardDrawing::ShowPuzzlePieces() {
    // Must come first: DrawAllPieces reads each position from these origins.
    P.LoadShapeOrigins(P.PuzzleNumber);
    DrawAllPieces();
}
