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

// What the drawing keeps of its own: the size it last painted the board at,
// and the one-shot gates of the routines that paint one piece.  The gates
// are the drawing's, not the game's: the rules clear their own.
struct DrawState {
    int32 zoom = 0;               // ZoomLevel of the board last painted; 0 before any
    int32 right = 0, bottom = 0;  // its PictureRight and PictureBottom
    int32 SelectedCode = 0;       // the piece the gated routines paint; a whole
                                  // repaint leaves it at the last one drawn
    int32 TargetCell[2] = {0, 0}; // where DrawPiece paints it
    int32 PieceSelected = 0;      // opens ErasePiece once
    int32 TargetSet = 0;          // opens DrawPiece once
};

class BoardDrawing {
  public:
    BoardDrawing(const PuzzleState& state, TCanvas& canvas) : P(state), Canvas(canvas) {}

    void DrawBoard();
    // The gated routines: ErasePiece paints the cells of the gates'
    // SelectedCode at its origin as empty while PieceSelected is 1, DrawPiece
    // paints SelectedCode at TargetCell while TargetSet is 1; each consumes
    // its gate.
    void ErasePiece();
    void DrawPiece();
    // The same paintings of a piece given where it lies.
    void ErasePieceAt(const Placement& p);
    void DrawPieceAt(const Placement& p);
    // The nine pieces at their origins, in the order of PieceCodes.
    void DrawAllPieces();
    // The nine pieces of the puzzle's start layout, wherever the record has
    // them.
    void ShowPuzzlePieces();
    // The board and every piece at the record's size; a board painted
    // larger before is blanked first, so that none of it stays beside the
    // smaller one.
    void DrawWhole();
    // The white blank over the whole board area at the current size.
    void ClearBoardArea();

    DrawState& State() { return drawn_; }
    const DrawState& State() const { return drawn_; }

  private:
    void PaintThroughMask(const TRect& r, int mask, int picture);
    void DrawPieces(const int32 (&codes)[kPieceCount], const int32 (&origins)[kPieceCount][2]);
    int32 Span(int cells) const;

    const PuzzleState& P;
    TCanvas& Canvas;
    DrawState drawn_;
};
