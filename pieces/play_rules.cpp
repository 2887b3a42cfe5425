#include "play_rules.h"

#include "rotation_shift.h"
#include "step_engine.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
bool TurnsRightInside(int32 code) {
    return code == 5 || code == 7 || code == 30 || code == 52;
}

} // namespace

bool PlayRules::OnBoard(int32 x, int32 y) const {
    return P.CellPixels <= x && x <= P.PictureRight - P.CellPixels && P.BoardTop <= y &&
           y <= P.PictureBottom - P.CellPixels;
}

void PlayRules::SetClickCell(int32 x, int32 y) {
    // Both axes subtract and divide by CellPixels; BoardTop only bounds.
    const int32 column = (x - P.CellPixels) / P.CellPixels;
    const int32 row = (y - P.CellPixels) / P.CellPixels;
    P.ClickCell = row * 9 + column;
}

void PlayRules::SelectPiece(int32 code) {
    P.PieceSelected = 1;
    P.SelectedCode = PickedCode = code;
    PickedOrigin[0] = P.ShapeOrigins[code][0];
    PickedOrigin[1] = P.ShapeOrigins[code][1];
}

void PlayRules::KeepSelection() {
    if (P.PieceSelected == 1) P.SelectedCode = PickedCode;
}

bool PlayRules::DropStaleSelection() {
    if (P.PieceSelected != 1) return false;
    KeepSelection();
    if (P.SelectedPieceOnBoard() && P.ShapeOrigins[PickedCode][0] == PickedOrigin[0] &&
        P.ShapeOrigins[PickedCode][1] == PickedOrigin[1])
        return false;
    P.PieceSelected = 0;
    return true;
}

void PlayRules::BoardMouseDown(TMouseButton button, int32 x, int32 y) {
    P.ClickX = x;
    P.ClickY = y;
    DropStaleSelection();
    if (button == mbLeft) grabbed_ = dragMoved_ = false;
    if (P.PieceSelected == 0) {
        if (!OnBoard(x, y) || button != mbLeft) return;
        P.PieceSelected = 1;
        SetClickCell(x, y);
        P.PickRow = P.ClickCell / 9;
        P.PickCol = P.ClickCell % 9;
        const int32 cell = P.BoardGrid[P.PickRow][P.PickCol];
        if (cell != 0 && cell != kWall) {
            SelectPiece(cell);
            DropStaleSelection(); // a piece displaced by a replay is not selectable
        } else {
            P.PieceSelected = 0;
        }
    } else if (OnBoard(x, y) && button == mbLeft) {
        TryStep();
    }
    // A left press on a cell of the piece that is selected after it takes
    // hold of that cell, should the pointer move on with the button held.
    if (button != mbLeft || !OnBoard(x, y) || P.PieceSelected != 1) return;
    SetClickCell(x, y);
    const int32 row = P.ClickCell / 9, column = P.ClickCell % 9;
    if (P.BoardGrid[row][column] != P.SelectedCode) return;
    grabbed_ = true;
    grabCode_ = P.SelectedCode;
    grabRow_ = row - P.ShapeOrigins[grabCode_][0];
    grabCol_ = column - P.ShapeOrigins[grabCode_][1];
}

void PlayRules::BoardMouseUp(TMouseButton button, int32 x, int32 y) {
    ColsRight = ColsLeft = RowsDown = RowsUp = 0;
    if (button == mbLeft) EndDrag();
    if (!OnBoard(x, y) || button != mbRight) return;
    if (P.PieceSelected != 1 || DropStaleSelection()) return;
    P.ClickX = x;
    P.ClickY = y;
    TryStep();
}

void PlayRules::BoardDblClick() {
    if (RotateMode == 1)
        RotatePiece();
    else
        ChangeDirection();
}

namespace {
// The cell of a picture coordinate, also left of or above the board, where
// a dragging pointer may be.
int32 CellOf(int32 pixel, int32 cellPixels) {
    const int32 d = pixel - cellPixels;
    return d >= 0 ? d / cellPixels : -((cellPixels - 1 - d) / cellPixels);
}
} // namespace

void PlayRules::BoardMouseDrag(int32 x, int32 y) {
    if (!grabbed_) return;
    const int32 row = CellOf(y, P.CellPixels), column = CellOf(x, P.CellPixels);
    // One step at a time towards the pointer, the longer way first; where
    // neither way fits the piece stays.  The bound only guards the loop: no
    // path on the board is longer.
    for (int32 guard = 0; guard < kBoardRows + kBoardCols; ++guard) {
        SelectPiece(grabCode_);
        if (DropStaleSelection()) {
            grabbed_ = false;
            return;
        }
        const int32 dr = row - (P.ShapeOrigins[grabCode_][0] + grabRow_);
        const int32 dc = column - (P.ShapeOrigins[grabCode_][1] + grabCol_);
        if (dr == 0 && dc == 0) break;
        const StepDirection vertical = dr > 0 ? StepDown : StepUp;
        const StepDirection horizontal = dc > 0 ? StepRight : StepLeft;
        StepDirection ways[2];
        int n = 0;
        if (std::abs(dr) >= std::abs(dc)) {
            ways[n++] = vertical;
            if (dc != 0) ways[n++] = horizontal;
        } else {
            ways[n++] = horizontal;
            if (dr != 0) ways[n++] = vertical;
        }
        bool moved = false;
        for (int i = 0; i < n && !moved; ++i) {
            SelectPiece(grabCode_);
            moved = StepSelected(ways[i]);
        }
        if (!moved) break;
        dragMoved_ = true;
    }
    // Held until the release, which lets it go.
    SelectPiece(grabCode_);
}

void PlayRules::EndDrag() {
    // After a drag that moved it the piece is let go, as after a step.
    if (dragMoved_) P.PieceSelected = 0;
    grabbed_ = dragMoved_ = false;
}

void PlayRules::TryStep() {
    if (DropStaleSelection()) return;
    P.TargetSet = 1;
    ColsRight = ColsLeft = RowsDown = RowsUp = 0;
    SetClickCell(P.ClickX, P.ClickY);
    const int32 r = P.ClickCell / 9, c = P.ClickCell % 9;
    P.TargetCell[0] = r;
    P.TargetCell[1] = c;

    const int32 r0 = P.ShapeOrigins[P.SelectedCode][0];
    const int32 c0 = P.ShapeOrigins[P.SelectedCode][1];
    if (r > r0) {
        RowsDown = r - r0;
        P.MoveDown = 1;
        P.TargetCell[0] = r0 + 1;
    }
    if (r < r0) {
        RowsUp = r0 - r;
        P.MoveUp = 2;
        P.TargetCell[0] = r0 - 1;
    }
    if (c > c0) {
        ColsRight = c - c0;
        P.MoveRight = 3;
        P.TargetCell[1] = c0 + 1;
    }
    if (c < c0) {
        ColsLeft = c0 - c;
        P.MoveLeft = 4;
        P.TargetCell[1] = c0 - 1;
    }

    ResolveStepDirection();
    if (P.MoveDown + P.MoveUp + P.MoveRight + P.MoveLeft == 0) return;
    StepToTarget();
}

bool PlayRules::StepSelected(StepDirection d) {
    if (d != StepDown && d != StepUp && d != StepRight && d != StepLeft) return false;
    if (P.PieceSelected != 1 || DropStaleSelection()) return false;
    const int32 row = P.ShapeOrigins[P.SelectedCode][0] + (d == StepDown) - (d == StepUp);
    const int32 column = P.ShapeOrigins[P.SelectedCode][1] + (d == StepRight) - (d == StepLeft);
    // The board has border cells below and to the right only: a press cannot
    // ask for a step off the top or left edge, and neither may anything else.
    if (row < 0 || column < 0) return false;
    P.MoveDown = d == StepDown ? int32(StepDown) : 0;
    P.MoveUp = d == StepUp ? int32(StepUp) : 0;
    P.MoveRight = d == StepRight ? int32(StepRight) : 0;
    P.MoveLeft = d == StepLeft ? int32(StepLeft) : 0;
    P.TargetSet = 1;
    P.TargetCell[0] = row;
    P.TargetCell[1] = column;
    return StepToTarget();
}

// The selected piece to TargetCell if it fits there once lifted (its own
// cells are free for the test); otherwise back where it was, let go.
bool PlayRules::StepToTarget() {
    P.ClearOccupancy();
    P.LiftPiece();
    P.BuildOccupancy();
    P.StepFits = P.PieceFits();
    if (P.StepFits != 1) {
        AbandonStep();
        return false;
    }
    CommitChange(P.SelectedCode, P.TargetCell[0], P.TargetCell[1], Move);
    P.MoveDown = P.MoveUp = P.MoveRight = P.MoveLeft = 0;
    return true;
}

void PlayRules::ResolveStepDirection() {
    // The pressed cell relative to the piece's box decides the one direction
    // that survives: beside the box in its rows or columns the piece steps
    // towards the press, off a corner it does not move, and inside the box the
    // top row steps right and the left column down.
    const int32 code = P.SelectedCode;
    const int32 h = P.BoxRows(code), w = P.BoxCols(code);
    const bool inRows = RowsUp == 0 && RowsDown < h;
    const bool inCols = ColsLeft == 0 && ColsRight < w;

    int32 keep = 0; // direction value that stays raised, 0 for none
    if (!inRows && !inCols) {
        keep = 0; // off a corner
    } else if (!inRows) {
        keep = RowsUp != 0 ? 2 : 1;
        if (keep == 1 && TurnsRightInside(code) && ColsRight == 1 && RowsDown >= 4) keep = 3;
    } else if (!inCols) {
        keep = ColsLeft != 0 ? 4 : 3;
    } else if (RowsDown == 0) {
        keep = ColsRight == 0 ? 0 : 3; // the origin, or the rest of the top row
    } else if (ColsRight == 0) {
        keep = 1; // the rest of the left column
    } else if (h == 2) {
        keep = ColsRight == 1 ? 0 : 3;
    } else {
        keep = TurnsRightInside(code) ? 3 : 1;
    }

    const int32 r0 = P.ShapeOrigins[code][0], c0 = P.ShapeOrigins[code][1];
    if (P.MoveDown != 0 && keep != 1) P.MoveDown = 0, P.TargetCell[0] = r0;
    if (P.MoveUp != 0 && keep != 2) P.MoveUp = 0, P.TargetCell[0] = r0;
    if (P.MoveRight != 0 && keep != 3) P.MoveRight = 0, P.TargetCell[1] = c0;
    if (P.MoveLeft != 0 && keep != 4) P.MoveLeft = 0, P.TargetCell[1] = c0;
}

void PlayRules::AbandonStep() {
    P.RestorePiece();
    P.TargetSet = P.PieceSelected = 0;
    P.MoveDown = P.MoveUp = P.MoveRight = P.MoveLeft = 0;
}

void PlayRules::RecordStep(int32 kind) {
    AppendStep(P.MoveRecord, RecordEnd, StepCount,
               {P.TargetCell[0], P.TargetCell[1], P.SelectedCode, kind});
    ShowStepCount();
}

bool PlayRules::EntryChecks(const int32* table) {
    if (!OnBoard(P.ClickX, P.ClickY) || P.PieceSelected != 1) return false;
    if (DropStaleSelection()) return false;
    return table[P.SelectedCode] != 0;
}

void PlayRules::ChangeByTable(const int32* table, int32 kind) {
    if (EntryChecks(table)) ChangeSelected(table, kind);
}

// The selected piece changed in place to its code in the table (turned or
// flipped), if it fits.
bool PlayRules::ChangeSelected(const int32* table, int32 kind) {
    P.PreviousCode = P.SelectedCode;
    const int32 r0 = P.ShapeOrigins[P.PreviousCode][0], c0 = P.ShapeOrigins[P.PreviousCode][1];
    P.ClearOccupancy();
    P.LiftPiece();
    P.SelectedCode = table[P.PreviousCode];
    P.TargetCell[0] = r0;
    P.TargetCell[1] = c0;
    P.BuildOccupancy();
    P.StepFits = P.PieceFits();
    P.SelectedCode = P.PreviousCode;
    if (P.StepFits != 1) {
        AbandonStep();
        return false;
    }
    CommitChange(table[P.PreviousCode], r0, c0, kind);
    return true;
}

// The piece, lifted and found to fit with its new code (the same for a move)
// at (row, column): its old picture goes, the new one is drawn, and it is put
// down, listed under its new code, recorded and kept for undo.
void PlayRules::CommitChange(int32 newCode, int32 row, int32 column, int32 kind) {
    History.Taken(ApplyChange(newCode, row, column, kind));
    ShowHistory();
}

StepChange PlayRules::ApplyChange(int32 newCode, int32 row, int32 column, int32 kind) {
    StepChange c;
    c.codeBefore = P.SelectedCode;
    c.rowBefore = P.ShapeOrigins[c.codeBefore][0];
    c.colBefore = P.ShapeOrigins[c.codeBefore][1];
    c.codeAfter = newCode;
    c.rowAfter = row;
    c.colAfter = column;
    c.kind = kind;
    c.staleRowAfter = P.ShapeOrigins[newCode][0];
    c.staleColAfter = P.ShapeOrigins[newCode][1];
    c.recordEndBefore = RecordEnd;
    for (int32 i = 0; i < StepChange::kWordsKept; ++i) {
        const int32 w = RecordEnd + 1 + i;
        c.wordsBefore[i] = w >= 0 && w < kRecordWords ? P.MoveRecord[w] : 0;
    }

    ErasePiece(); // SelectedCode still holds the old code
    P.SelectedCode = newCode;
    P.TargetSet = 1;
    P.TargetCell[0] = row;
    P.TargetCell[1] = column;
    DrawPiece();
    P.ShapeOrigins[P.SelectedCode][0] = row;
    P.ShapeOrigins[P.SelectedCode][1] = column;
    P.PlacePiece();
    ReplaceCode(c.codeBefore, newCode);
    RecordStep(kind);
    c.recordEndAfter = RecordEnd;
    return c;
}

void PlayRules::ChangeDirection() {
    ChangeByTable(P.TurnClockwise, Turn);
}

void PlayRules::FlipPiece() {
    ChangeByTable(P.MirrorShapes, Flip);
}

void PlayRules::RotatePiece() {
    if (EntryChecks(P.TurnClockwise)) RotateSelected();
}

// The selected piece turned about its pivot, its origin shifted, if it fits.
bool PlayRules::RotateSelected() {
    P.PreviousCode = P.SelectedCode;
    P.ClearOccupancy();
    P.LiftPiece();
    P.SelectedCode = P.TurnClockwise[P.PreviousCode];
    P.TargetCell[0] = P.ShapeOrigins[P.PreviousCode][0];
    P.TargetCell[1] = P.ShapeOrigins[P.PreviousCode][1];
    P.BuildOccupancy();
    ShiftForRotation();
    if (P.TurnBlocked == 1) {
        P.SelectedCode = P.PreviousCode;
        AbandonStep();
        P.TurnBlocked = 0;
        return false;
    }
    P.StepFits = P.PieceFits();
    if (P.StepFits != 1) {
        P.SelectedCode = P.PreviousCode;
        AbandonStep();
        return false;
    }
    const int32 pr = P.TargetCell[0], pc = P.TargetCell[1]; // the shifted cell
    P.SelectedCode = P.PreviousCode;
    CommitChange(P.TurnClockwise[P.PreviousCode], pr, pc, Turn);
    return true;
}

void PlayRules::ShiftForRotation() {
    const RotationShiftRow& s = RotationShiftFor(P.SelectedCode);
    const int32 row = P.TargetCell[0], column = P.TargetCell[1];
    if (row <= s.refuseRowAtMost || column <= s.refuseColAtMost) {
        P.TurnBlocked = 1;
        return;
    }
    if (row <= s.rowLimit) P.TargetCell[0] = row + s.dRow;
    if (column <= s.colLimit) P.TargetCell[1] = column + s.dCol;
}

void PlayRules::ReplacePieceCode() {
    ReplaceCode(P.PreviousCode, P.SelectedCode);
}

void PlayRules::ReplaceCode(int32 from, int32 to) {
    for (int32& code : P.PieceCodes)
        if (code == from) code = to;
}

// ---- The keyboard ----

void PlayRules::SelectNextPiece(bool backwards) {
    DropStaleSelection();
    const int32 selected = P.PieceSelected == 1 ? P.SelectedCode : 0;
    // The pieces that lie where their origins say, in reading order.
    std::array<int32, kPieceCount> order{};
    int32 n = 0;
    for (int32 code : P.PieceCodes) {
        P.SelectedCode = code;
        if (P.SelectedPieceOnBoard()) order[n++] = code;
    }
    // Two boxes may share an origin when one's top-left cell is empty (the
    // monomino and the L tromino of puzzle 1): then the piece whose first
    // cell comes first in reading order comes first.
    auto firstCell = [this](int32 code) {
        for (int32 k = 0; k < 16; ++k)
            if (P.ShapeMasks[code][k / 4][k % 4] != 0) return k;
        return 16;
    };
    std::stable_sort(order.begin(), order.begin() + n, [&](int32 a, int32 b) {
        const int32* oa = P.ShapeOrigins[a];
        const int32* ob = P.ShapeOrigins[b];
        if (oa[0] != ob[0]) return oa[0] < ob[0];
        if (oa[1] != ob[1]) return oa[1] < ob[1];
        return firstCell(a) < firstCell(b);
    });
    P.SelectedCode = selected;
    if (n == 0) {
        P.PieceSelected = 0;
        return;
    }
    const auto at = std::find(order.begin(), order.begin() + n, selected);
    int32 next = 0;
    if (selected == 0 || at == order.begin() + n)
        next = backwards ? n - 1 : 0;
    else
        next = (static_cast<int32>(at - order.begin()) + (backwards ? n - 1 : 1)) % n;
    SelectPiece(order[next]);
    AimAtSelected();
}

// A key acts on the selected piece as a press on its origin cell would
// select it: the turns' entry checks then see a press on the board.
void PlayRules::AimAtSelected() {
    const int32 r0 = P.ShapeOrigins[P.SelectedCode][0], c0 = P.ShapeOrigins[P.SelectedCode][1];
    P.ClickX = P.CellPixels * (c0 + 1) + P.CellPixels / 2;
    P.ClickY = P.CellPixels * (r0 + 1) + P.CellPixels / 2;
    P.PickRow = r0;
    P.PickCol = c0;
}

// SelectedCode names the piece as it now lies, after a change or after one
// that was put back.
void PlayRules::KeepSelected() {
    if (!P.SelectedPieceOnBoard()) {
        P.PieceSelected = 0;
        return;
    }
    SelectPiece(P.SelectedCode);
    AimAtSelected();
}

bool PlayRules::KeyStep(StepDirection d) {
    if (P.PieceSelected != 1 || DropStaleSelection()) return false;
    const bool moved = StepSelected(d);
    KeepSelected();
    return moved;
}

bool PlayRules::KeyTurn() {
    if (P.PieceSelected != 1 || DropStaleSelection()) return false;
    AimAtSelected();
    const int32 before = StepCount;
    BoardDblClick();
    KeepSelected();
    return StepCount != before;
}

bool PlayRules::KeyFlip() {
    if (P.PieceSelected != 1 || DropStaleSelection()) return false;
    AimAtSelected();
    const int32 before = StepCount;
    FlipPiece();
    KeepSelected();
    return StepCount != before;
}

// ---- Undo and redo ----

// The piece lifted from where the history says it lies now (code, row,
// column) and tried where it lay then.  A board changed behind the history's
// back (none should be) or a piece that no longer fits ends the history and
// leaves the board as it was.
bool PlayRules::LiftForHistory(int32 codeNow, int32 rowNow, int32 colNow, int32 codeThen,
                               int32 rowThen, int32 colThen) {
    P.SelectedCode = codeNow;
    if (!P.SelectedPieceOnBoard() || P.ShapeOrigins[codeNow][0] != rowNow ||
        P.ShapeOrigins[codeNow][1] != colNow) {
        ClearHistory();
        return false;
    }
    P.ClearOccupancy();
    P.LiftPiece();
    P.BuildOccupancy();
    P.SelectedCode = codeThen;
    P.TargetCell[0] = rowThen;
    P.TargetCell[1] = colThen;
    if (P.PieceFits() == 1) return true;
    P.SelectedCode = codeNow;
    P.RestorePiece();
    ClearHistory();
    return false;
}

bool PlayRules::UndoStep() {
    grabbed_ = dragMoved_ = false;
    P.PieceSelected = 0;
    if (!History.CanUndo()) return false;
    const StepChange c = History.LastDone();
    if (!LiftForHistory(c.codeAfter, c.rowAfter, c.colAfter, c.codeBefore, c.rowBefore,
                        c.colBefore))
        return false;

    // Painted as a step paints: the piece where it is goes, the piece as it
    // was is drawn.
    P.SelectedCode = c.codeAfter;
    P.PieceSelected = 1;
    ErasePiece();
    P.SelectedCode = c.codeBefore;
    P.TargetSet = 1;
    P.TargetCell[0] = c.rowBefore;
    P.TargetCell[1] = c.colBefore;
    DrawPiece();
    P.PlacePiece();
    P.ShapeOrigins[c.codeAfter][0] = c.staleRowAfter;
    P.ShapeOrigins[c.codeAfter][1] = c.staleColAfter;
    P.ShapeOrigins[c.codeBefore][0] = c.rowBefore;
    P.ShapeOrigins[c.codeBefore][1] = c.colBefore;
    ReplaceCode(c.codeAfter, c.codeBefore);

    // A step past the record's limit changed nothing in it.
    if (c.recordEndAfter != c.recordEndBefore) {
        for (int32 i = 0; i < StepChange::kWordsKept; ++i) {
            const int32 w = c.recordEndBefore + 1 + i;
            if (w >= 0 && w < kRecordWords) P.MoveRecord[w] = c.wordsBefore[i];
        }
        RecordEnd = c.recordEndBefore;
    }
    --StepCount;
    ShowStepCount();
    History.MoveLastToUndone();
    ShowHistory();
    return true;
}

bool PlayRules::RedoStep() {
    grabbed_ = dragMoved_ = false;
    P.PieceSelected = 0;
    if (!History.CanRedo()) return false;
    const StepChange c = History.LastUndone();
    if (!LiftForHistory(c.codeBefore, c.rowBefore, c.colBefore, c.codeAfter, c.rowAfter,
                        c.colAfter))
        return false;
    // Taken again along the step's own path: painted, counted and recorded.
    P.SelectedCode = c.codeBefore;
    P.PieceSelected = 1;
    History.DropLastUndone();
    History.Redone(ApplyChange(c.codeAfter, c.rowAfter, c.colAfter, c.kind));
    ShowHistory();
    return true;
}

void PlayRules::ClearHistory() {
    History.Clear();
    grabbed_ = dragMoved_ = false;
    ShowHistory();
}

bool PlayRules::PiecesWhereRecorded() const {
    for (const int32 code : P.PieceCodes) {
        if (code == 0) continue; // no piece in this slot
        if (code < 1 || code > 58) return false;
        const int32 r0 = P.ShapeOrigins[code][0], c0 = P.ShapeOrigins[code][1];
        if (r0 < 0 || r0 >= kBoardRows || c0 < 0 || c0 >= kBoardCols) return false;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (P.ShapeMasks[code][i][j] != 0 && P.BoardGrid[r0 + i][c0 + j] != code)
                    return false;
    }
    return true;
}

bool PlayRules::PlayStep(const StepEntry& step) {
    if (!CanReplay(step) || step.code < 1 || !PiecesWhereRecorded()) return false;
    // The piece that makes the step: for a move the one with the step's code
    // a cell away from the new origin, for a turn or a flip the one at the
    // origin whose code turns or flips into the step's code; a turn recorded
    // where the rule book's rotation about the pivot shifts a piece's origin
    // is that rotation.
    int32 piece = 0;
    bool rotate = false;
    for (const int32 code : P.PieceCodes) {
        if (code == 0) continue;
        const int32 r0 = P.ShapeOrigins[code][0], c0 = P.ShapeOrigins[code][1];
        const int32 dr = step.row - r0, dc = step.column - c0;
        const bool there = dr == 0 && dc == 0;
        if ((step.kind == Move && code == step.code && std::abs(dr) + std::abs(dc) == 1) ||
            (step.kind == Turn && there && P.TurnClockwise[code] == step.code) ||
            (step.kind == Flip && there && P.MirrorShapes[code] == step.code)) {
            piece = code;
            rotate = false;
        } else if (step.kind == Turn && P.TurnClockwise[code] == step.code) {
            const auto to = rules::Target({code, r0, c0}, rules::Action::Rotate);
            if (to && to->row == step.row && to->col == step.column) {
                piece = code;
                rotate = true;
            }
        }
    }
    if (piece == 0) return false;
    SelectPiece(piece);
    if (step.kind == Turn) return rotate ? RotateSelected() : ChangeSelected(P.TurnClockwise, Turn);
    if (step.kind == Flip) return ChangeSelected(P.MirrorShapes, Flip);
    // The direction is the difference between the new origin and the old.
    const int32 r0 = P.ShapeOrigins[piece][0], c0 = P.ShapeOrigins[piece][1];
    return StepSelected(step.row > r0      ? StepDown
                        : step.row < r0    ? StepUp
                        : step.column > c0 ? StepRight
                                           : StepLeft);
}
