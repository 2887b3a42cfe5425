// Painting the board and the pieces onto the board image's canvas.  The board
// picture is painted whole; a piece is painted through its mask with two
// passes (SRCERASE, then SRCINVERT), which changes only the pixels of the
// piece's own cells, so its box may overlap other pieces without harm.
#pragma once

#include "platform/tcanvas.h"
#include "puzzle/board_geometry.h"
#include "puzzle/puzzle_state.h"

#include <QImage>

// The committed pictures, each loaded from the resources the first time it
// is painted (start-up needs only the board and puzzle 1's pieces) and kept
// as CanvasPicture makes it: paletted as committed, which the canvas draws
// without converting.
class PictureStore {
  public:
    static PictureStore& Instance();
    const QImage& Picture(int number); // ImageN; a null image if absent

  private:
    PictureStore() = default;
    QImage pictures_[155];
    bool tried_[155] = {};
};

class BoardDrawing {
  public:
    BoardDrawing(PuzzleState& state, TCanvas& canvas) : P(state), Canvas(canvas) {}

    void DrawBoard();
    // The gated routines: ErasePiece paints the cells of SelectedCode at its
    // origin as empty while PieceSelected is 1, DrawPiece paints SelectedCode
    // at TargetCell while TargetSet is 1; each consumes its gate.
    void ErasePiece();
    void DrawPiece();
    // The same paintings of a piece given where it lies.
    void ErasePieceAt(const Placement& p);
    void DrawPieceAt(const Placement& p);
    void DrawAllPieces();
    void ShowPuzzlePieces();
    // The white blank over the whole board area at the current size.
    void ClearBoardArea();

  private:
    void PaintThroughMask(const TRect& r, int mask, int picture);
    int32 Span(int cells) const;

    PuzzleState& P;
    TCanvas& Canvas;
};
