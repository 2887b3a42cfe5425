#include "pieces/play_rules.h"

#include "puzzle/board_geometry.h"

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
    P.ClickCell = CellNumber(row, column);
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
        P.PickRow = CellRow(P.ClickCell);
        P.PickCol = CellColumn(P.ClickCell);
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
    const int32 row = CellRow(P.ClickCell), column = CellColumn(P.ClickCell);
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
    if (Book.RotateMode == 1)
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
    const int32 r = CellRow(P.ClickCell), c = CellColumn(P.ClickCell);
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
    const rules::Action action = P.MoveDown    ? rules::Action::Down
                                 : P.MoveUp    ? rules::Action::Up
                                 : P.MoveRight ? rules::Action::Right
                                               : rules::Action::Left;
    if (P.MoveDown + P.MoveUp + P.MoveRight + P.MoveLeft == 0) return;
    P.MoveDown = P.MoveUp = P.MoveRight = P.MoveLeft = 0;
    Act(action);
}

namespace {
rules::Action ActionOf(StepDirection d) {
    switch (d) {
    case StepDown:
        return rules::Action::Down;
    case StepUp:
        return rules::Action::Up;
    case StepRight:
        return rules::Action::Right;
    case StepLeft:
        break;
    }
    return rules::Action::Left;
}
} // namespace

bool PlayRules::StepSelected(StepDirection d) {
    if (d != StepDown && d != StepUp && d != StepRight && d != StepLeft) return false;
    if (P.PieceSelected != 1 || DropStaleSelection()) return false;
    // A step off the top or left edge is no step: the piece stays selected.
    if (!rules::Target(SelectedPlacement(), ActionOf(d))) return false;
    return Act(ActionOf(d));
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
    P.TargetSet = P.PieceSelected = 0;
    P.MoveDown = P.MoveUp = P.MoveRight = P.MoveLeft = 0;
}

bool PlayRules::EntryChecks(const int32* table) {
    if (!OnBoard(P.ClickX, P.ClickY) || P.PieceSelected != 1) return false;
    if (DropStaleSelection()) return false;
    return table[P.SelectedCode] != 0;
}

Placement PlayRules::SelectedPlacement() const {
    const int32 code = P.SelectedCode;
    return {code, P.ShapeOrigins[code][0], P.ShapeOrigins[code][1]};
}

bool PlayRules::LiesAt(const Placement& p) const {
    return p.code >= 0 && p.code < kCodeCount && P.ShapeOrigins[p.code][0] == p.row &&
           P.ShapeOrigins[p.code][1] == p.col && P.LiesAtOrigin(p.code);
}

BoardCells PlayRules::BlockedAround(const Placement& own) const {
    BoardCells taken = 0;
    for (int32 r = 0; r < kBoardRows; ++r)
        for (int32 c = 0; c < kBoardCols; ++c)
            if (P.BoardGrid[r][c] != 0) taken |= CellBit(r, c);
    return rules::BlockedAround(taken, own);
}

bool PlayRules::Act(rules::Action action) {
    const Placement from = SelectedPlacement();
    if (action == rules::Action::Turn || action == rules::Action::Rotate ||
        action == rules::Action::Flip)
        P.PreviousCode = from.code;
    const std::optional<Placement> to = rules::TryAction(from, action, BlockedAround(from));
    P.StepFits = to ? 1 : 0;
    if (!to) {
        AbandonStep();
        return false;
    }
    line_.Took(Change(from, *to, action));
    View.HistoryChanged();
    return true;
}

// The piece from where it lay to where the action took it: its old picture
// goes, the new one is drawn, it is put down under its new code, and the
// step is counted and recorded.  What undo needs is returned.
StepChange PlayRules::Change(const Placement& from, const Placement& to, rules::Action action) {
    StepChange c;
    c.codeBefore = from.code;
    c.rowBefore = from.row;
    c.colBefore = from.col;
    c.codeAfter = to.code;
    c.rowAfter = to.row;
    c.colAfter = to.col;
    c.kind = rules::KindOf(action);
    c.action = action;
    c.staleRowAfter = P.ShapeOrigins[to.code][0];
    c.staleColAfter = P.ShapeOrigins[to.code][1];
    c.recordEndBefore = Book.RecordEnd;
    for (int32 i = 0; i < StepChange::kWordsKept; ++i) {
        const int32 w = Book.RecordEnd + 1 + i;
        c.wordsBefore[i] = w >= 0 && w < kRecordWords ? P.MoveRecord[w] : 0;
    }

    P.PieceSelected = 0; // a step, taken or not, lets the piece go
    View.PieceLeft(from);
    View.PieceCovers(to);
    MovePiece(from, to);
    P.SelectedCode = to.code;
    P.TargetCell[0] = to.row;
    P.TargetCell[1] = to.col;
    AppendStep(P.MoveRecord, Book, rules::EntryOf(to, action));
    View.StepCountChanged();
    c.recordEndAfter = Book.RecordEnd;
    return c;
}

// The board record, the origins and the list of codes follow the piece.
void PlayRules::MovePiece(const Placement& from, const Placement& to) {
    const BoardCells was = rules::Footprint(from), now = rules::Footprint(to);
    for (int32 r = 0; r < kBoardRows; ++r)
        for (int32 c = 0; c < kBoardCols; ++c) {
            if ((was & CellBit(r, c)) != 0) P.BoardGrid[r][c] = 0;
            if ((now & CellBit(r, c)) != 0) P.BoardGrid[r][c] = to.code;
        }
    P.ShapeOrigins[to.code][0] = to.row;
    P.ShapeOrigins[to.code][1] = to.col;
    for (int32& code : P.PieceCodes)
        if (code == from.code) code = to.code;
}

void PlayRules::ChangeDirection() {
    if (EntryChecks(P.TurnClockwise)) Act(rules::Action::Turn);
}

void PlayRules::FlipPiece() {
    if (EntryChecks(P.MirrorShapes)) Act(rules::Action::Flip);
}

void PlayRules::RotatePiece() {
    if (EntryChecks(P.TurnClockwise)) Act(rules::Action::Rotate);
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
    const int32 before = Book.StepCount;
    BoardDblClick();
    KeepSelected();
    return Book.StepCount != before;
}

bool PlayRules::KeyFlip() {
    if (P.PieceSelected != 1 || DropStaleSelection()) return false;
    AimAtSelected();
    const int32 before = Book.StepCount;
    FlipPiece();
    KeepSelected();
    return Book.StepCount != before;
}

// ---- Undo and redo ----

bool PlayRules::UndoStep() {
    grabbed_ = dragMoved_ = false;
    P.PieceSelected = 0;
    if (!History.CanUndo()) return false;
    const StepChange c = line_.Behind();
    const Placement now{c.codeAfter, c.rowAfter, c.colAfter};
    const Placement then{c.codeBefore, c.rowBefore, c.colBefore};
    // A board changed behind the history's back (none should be), or a
    // place no longer free, ends the history and leaves the board as it is.
    const BoardCells back = rules::Footprint(then);
    if (!LiesAt(now) || back == 0 || (back & BlockedAround(now)) != 0) {
        ClearHistory();
        return false;
    }
    View.PieceLeft(now);
    View.PieceCovers(then);
    MovePiece(now, then);
    line_.Back();
    // The piece's codes' origins as the line puts them back.
    for (const int32 code : {c.codeBefore, c.codeAfter}) {
        P.ShapeOrigins[code][0] = line_.Origins()[code][0];
        P.ShapeOrigins[code][1] = line_.Origins()[code][1];
    }

    // A step past the record's limit changed nothing in it.
    if (c.recordEndAfter != c.recordEndBefore) {
        for (int32 i = 0; i < StepChange::kWordsKept; ++i) {
            const int32 w = c.recordEndBefore + 1 + i;
            if (w >= 0 && w < kRecordWords) P.MoveRecord[w] = c.wordsBefore[i];
        }
        Book.RecordEnd = c.recordEndBefore;
    }
    --Book.StepCount;
    View.StepCountChanged();
    View.HistoryChanged();
    return true;
}

bool PlayRules::RedoStep() {
    grabbed_ = dragMoved_ = false;
    P.PieceSelected = 0;
    if (!History.CanRedo()) return false;
    const StepChange c = line_.Next();
    const Placement then{c.codeBefore, c.rowBefore, c.colBefore};
    // Taken again by the action that made it, as the engine judges it now.
    const std::optional<Placement> to =
        LiesAt(then) ? rules::TryAction(then, c.action, BlockedAround(then)) : std::nullopt;
    if (!to || *to != Placement{c.codeAfter, c.rowAfter, c.colAfter}) {
        ClearHistory();
        return false;
    }
    line_.Retaken(Change(then, *to, c.action));
    View.HistoryChanged();
    return true;
}

void PlayRules::ClearHistory() {
    line_.Forget();
    grabbed_ = dragMoved_ = false;
    View.HistoryChanged();
}

bool PlayRules::PiecesWhereRecorded() const {
    for (const int32 code : P.PieceCodes) {
        if (code == 0) continue; // no piece in this slot
        if (code < 1 || code >= kCodeCount) return false;
        if (!LiesAt({code, P.ShapeOrigins[code][0], P.ShapeOrigins[code][1]})) return false;
    }
    return true;
}

bool PlayRules::PlayStep(const StepEntry& step) {
    if (!PiecesWhereRecorded()) return false;
    // The piece whose codes include the step's, as it lies now.
    const int piece = rules::PieceOfCode(P.PieceCodes, step.code);
    if (piece < 0) return false;
    const int32 code = P.PieceCodes[piece];
    const Placement from{code, P.ShapeOrigins[code][0], P.ShapeOrigins[code][1]};
    const std::optional<rules::Action> action = rules::ActionFor(from, step, BlockedAround(from));
    if (!action) return false;
    SelectPiece(code);
    return Act(*action);
}
