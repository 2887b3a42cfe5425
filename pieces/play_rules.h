// Piece handling: selecting a piece with the mouse or the keyboard, the rule
// that turns a press into a one-cell step, dragging, direction change,
// rotation and flip, the counting and recording of steps, and taking steps
// back and again.  No widgets here: painting, the step counter and the
// history's commands are reached through the hooks at the bottom, which the
// main window overrides.
#pragma once

#include "mouse_button.h"
#include "puzzle_state.h"
#include "step_history.h"
#include "step_record.h"

// The one-cell steps, valued as the Move* fields that raise them.
enum StepDirection : int32 { StepDown = 1, StepUp = 2, StepRight = 3, StepLeft = 4 };

class PlayRules {
  public:
    explicit PlayRules(PuzzleState& state) : P(state) {}
    virtual ~PlayRules() = default;
    PlayRules(const PlayRules&) = delete;
    PlayRules& operator=(const PlayRules&) = delete;

    PuzzleState& P;

    // Step bookkeeping of the main window.
    int32 ColsRight = 0;
    int32 ColsLeft = 0;
    int32 RowsDown = 0;
    int32 RowsUp = 0;
    int32 RecordEnd = 0;
    int32 ReplayPos = 0;
    int32 StepCount = 0;
    int32 BadRecord = 0;
    int32 RotateMode = 0;
    int32 MaxSteps = kMaxSteps;
    int32 MaxRecordWords = kMaxRecordWords;

    // Mouse on the board picture, positions in picture pixels.
    void BoardMouseDown(TMouseButton button, int32 x, int32 y);
    void BoardMouseUp(TMouseButton button, int32 x, int32 y);
    void BoardDblClick();
    // The pointer moved to (x, y) with the left button held, further than a
    // click wanders: a piece grabbed by the press follows it cell by cell.
    void BoardMouseDrag(int32 x, int32 y);
    bool Dragging() const { return dragMoved_; }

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

    // Taking steps back and again; each repaints as a step does.
    StepHistory History;
    bool CanUndo() const { return History.CanUndo(); }
    bool CanRedo() const { return History.CanRedo(); }
    bool UndoStep();
    bool RedoStep();
    void ClearHistory();

    bool OnBoard(int32 x, int32 y) const;
    void TryStep();
    void ResolveStepDirection();
    void AbandonStep();
    void RecordStep(int32 kind);

    void ChangeDirection();
    void FlipPiece(); // the flip of the 反転 button
    void RotatePiece();
    void ShiftForRotation();
    void ReplacePieceCode();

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
    // solution): selects the piece that makes it and takes it through the
    // same lift, fit, place, paint and record as the player's press or
    // double click.  A turn is the in-place direction change or, recorded at
    // the shifted origin, the rotation about the pivot, whatever 回転 says,
    // since that is the step the record names.  False,
    // with nothing changed, when no piece makes that step as the board lies
    // or the piece does not fit there.
    bool PlayStep(const StepEntry& step);
    // True when every piece lies in the board record where its origin says
    // (not so after a replay, which moves only the pictures and origins).
    bool PiecesWhereRecorded() const;

    // Painting and the counter display; the defaults only consume the gates,
    // which is all that the rules need when nothing is shown.
    virtual void ErasePiece() { P.PieceSelected = 0; }
    virtual void DrawPiece() { P.TargetSet = 0; }
    virtual void ShowStepCount() {}
    // What can be undone or redone has changed.
    virtual void ShowHistory() {}

  private:
    bool LiftForHistory(int32 codeNow, int32 rowNow, int32 colNow, int32 codeThen, int32 rowThen,
                        int32 colThen);
    void SetClickCell(int32 x, int32 y);
    bool EntryChecks(const int32* table);
    void ChangeByTable(const int32* table, int32 kind);
    bool StepToTarget();
    bool ChangeSelected(const int32* table, int32 kind);
    bool RotateSelected();
    void CommitChange(int32 newCode, int32 row, int32 column, int32 kind);
    StepChange ApplyChange(int32 newCode, int32 row, int32 column, int32 kind);
    void ReplaceCode(int32 from, int32 to);
    void AimAtSelected();
    void KeepSelected();
    void EndDrag();

    // The piece a left press took hold of, and its pressed cell relative to
    // its origin; dragMoved_ once it has followed the pointer.
    bool grabbed_ = false;
    bool dragMoved_ = false;
    int32 grabCode_ = 0, grabRow_ = 0, grabCol_ = 0;
};
