// Piece handling: selecting a piece with the mouse or the keyboard, the rule
// that turns a press into a one-cell step, dragging, direction change,
// rotation and flip, the counting and recording of steps, and taking steps
// back and again.  What a step does is the step engine's to say; this turns
// the player's input into an action for it, takes the step on the game's
// line (the one history: undo and redo walk it) and keeps the state record
// and the book in step.  No widgets here: painting and the counter are
// reached through a BoardView.
#pragma once

#include "pieces/board_view.h"
#include "pieces/game_line.h"
#include "pieces/mouse_button.h"
#include "pieces/step_engine.h"
#include "pieces/step_history.h"
#include "puzzle/puzzle_state.h"
#include "steps/step_record.h"

// The one-cell steps, valued as the Move* fields that raise them.
enum StepDirection : int32 { StepDown = 1, StepUp = 2, StepRight = 3, StepLeft = 4 };

class PlayRules {
    // The game's line, which the steps are taken on: the caller's, or one
    // of the rules' own.
    GameLine ownLine_;
    GameLine& line_;

  public:
    PlayRules(PuzzleState& state, StepBook& book, BoardView& view)
        : PlayRules(state, book, view, ownLine_) {}
    PlayRules(PuzzleState& state, StepBook& book, BoardView& view, GameLine& line)
        : line_(line), P(state), Book(book), View(view) {}
    PlayRules(const PlayRules&) = delete;
    PlayRules& operator=(const PlayRules&) = delete;

    PuzzleState& P;
    StepBook& Book;
    BoardView& View;

    // How far the last press lay from the piece's origin on each side.
    int32 ColsRight = 0;
    int32 ColsLeft = 0;
    int32 RowsDown = 0;
    int32 RowsUp = 0;

    // Mouse on the board picture, positions in picture pixels.
    void BoardMouseDown(TMouseButton button, int32 x, int32 y);
    void BoardMouseUp(TMouseButton button, int32 x, int32 y);
    void BoardDblClick();
    // The pointer moved to (x, y) with the left button held, further than a
    // click wanders: a piece grabbed by the press follows it cell by cell.
    void BoardMouseDrag(int32 x, int32 y);

    // The selected piece one cell that way, by the rule of a press beside
    // it: counted, recorded and undoable when it fits.  Off the top or left
    // edge it cannot go and nothing happens; when it does not fit the piece
    // is put back and no longer selected, as after such a press.
    bool StepSelected(StepDirection d);

    // The keyboard: Tab's order is the reading order of the pieces' origins.
    // A piece handled by a key stays selected, so that keys can follow keys.
    void SelectNextPiece(bool backwards);
    bool KeyStep(StepDirection d);
    bool KeyTurn(); // as a double click
    bool KeyFlip(); // as 反転
    void DropKeySelection() { P.PieceSelected = 0; }

    // Taking steps back and again along the line; each repaints as a step
    // does.
    StepHistory History{line_};
    bool CanUndo() const { return History.CanUndo(); }
    bool CanRedo() const { return History.CanRedo(); }
    bool UndoStep();
    bool RedoStep();
    void ClearHistory();

    bool OnBoard(int32 x, int32 y) const;
    void TryStep();
    void ResolveStepDirection();
    void AbandonStep();

    void ChangeDirection();
    void FlipPiece(); // the flip of the 反転 button
    void RotatePiece();

    // The piece the player picked, as it lay then.  SelectedCode is also the
    // drawing routines' scratch register (a redraw of all pieces leaves it at
    // the last one drawn), so the selection itself is kept here.
    int32 PickedCode = 0;
    int32 PickedOrigin[2] = {0, 0};
    // Selects the piece `code` where it lies now.
    void SelectPiece(int32 code);
    // After a redraw: SelectedCode back at the picked piece while one is
    // selected.
    void KeepSelection();
    // A selection whose piece no longer lies where it was picked (the board
    // was reloaded, a replay moved the origins) is dropped here, so that no
    // step can lift cells that are not the piece's.  A selection still good
    // is kept, with SelectedCode at the picked piece.
    bool DropStaleSelection();

    // Plays one step given as the record holds it (a hint's, or a step of a
    // solution): the engine names the piece and the action (a move, a turn
    // in place or about the pivot, a flip), which then takes the same path
    // as the player's own.  False, with nothing changed, when the rules do
    // not allow that step from the board as it lies.
    bool PlayStep(const StepEntry& step);
    // True when every piece lies in the board record where its origin says
    // (not so after a replay, which moves only the pictures and origins).
    bool PiecesWhereRecorded() const;

  private:
    // The selected piece, lying at its origin, taken through the action:
    // painted, put down, recorded and kept for undo when the engine allows
    // it; otherwise left where it is and let go.
    bool Act(rules::Action action);
    StepChange Change(const Placement& from, const Placement& to, rules::Action action);
    void MovePiece(const Placement& from, const Placement& to);
    // Everything on the board record but the piece at `own`: the wall, the
    // border and the other pieces.
    BoardCells BlockedAround(const Placement& own) const;
    bool LiesAt(const Placement& p) const;
    Placement SelectedPlacement() const;
    void SetClickCell(int32 x, int32 y);
    bool EntryChecks(const int32* table);
    void AimAtSelected();
    void KeepSelected();
    void EndDrag();

    // The piece a left press took hold of, and its pressed cell relative to
    // its origin; dragMoved_ once it has followed the pointer.
    bool grabbed_ = false;
    bool dragMoved_ = false;
    int32 grabCode_ = 0, grabRow_ = 0, grabCol_ = 0;
};
