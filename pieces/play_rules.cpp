#include "play_rules.h"

#include "rotation_shift.h"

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
        return;
    }
    if (OnBoard(x, y) && button == mbLeft) TryStep();
}

void PlayRules::BoardMouseUp(TMouseButton button, int32 x, int32 y) {
    ColsRight = ColsLeft = RowsDown = RowsUp = 0;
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
    MoveSelected();
}

// The selected piece, with TargetCell one cell away and that direction
// raised: lifted, tried there, and either moved, painted and recorded, or
// put back.
bool PlayRules::MoveSelected() {
    P.ClearOccupancy();
    P.LiftPiece();
    P.BuildOccupancy();
    P.StepFits = P.PieceFits();
    if (P.StepFits != 1) {
        AbandonStep();
        return false;
    }
    ErasePiece();
    DrawPiece();
    P.PlacePiece();
    P.ShapeOrigins[P.SelectedCode][0] = P.TargetCell[0];
    P.ShapeOrigins[P.SelectedCode][1] = P.TargetCell[1];
    RecordStep(Move);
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

// The piece, lifted and found to fit with its new code at (row, column):
// its old picture goes, the new one is drawn, and it is put down, listed
// under its new code and recorded.
void PlayRules::CommitChange(int32 newCode, int32 row, int32 column, int32 kind) {
    ErasePiece(); // SelectedCode still holds the old code
    P.SelectedCode = newCode;
    P.TargetSet = 1;
    P.TargetCell[0] = row;
    P.TargetCell[1] = column;
    DrawPiece();
    P.ShapeOrigins[P.SelectedCode][0] = row;
    P.ShapeOrigins[P.SelectedCode][1] = column;
    P.PlacePiece();
    ReplacePieceCode();
    RecordStep(kind);
}

void PlayRules::ChangeDirection() {
    ChangeByTable(P.TurnClockwise, Turn);
}

void PlayRules::FlipPiece() {
    ChangeByTable(P.MirrorShapes, Flip);
}

void PlayRules::RotatePiece() {
    if (!EntryChecks(P.TurnClockwise)) return;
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
        return;
    }
    P.StepFits = P.PieceFits();
    if (P.StepFits != 1) {
        P.SelectedCode = P.PreviousCode;
        AbandonStep();
        return;
    }
    const int32 pr = P.TargetCell[0], pc = P.TargetCell[1]; // the shifted cell
    P.SelectedCode = P.PreviousCode;
    CommitChange(P.TurnClockwise[P.PreviousCode], pr, pc, Turn);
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
    for (int32& code : P.PieceCodes)
        if (code == P.PreviousCode) code = P.SelectedCode;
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
    // origin whose code turns or flips into the step's code.
    int32 piece = 0;
    for (const int32 code : P.PieceCodes) {
        if (code == 0) continue;
        const int32 dr = step.row - P.ShapeOrigins[code][0];
        const int32 dc = step.column - P.ShapeOrigins[code][1];
        const bool there = dr == 0 && dc == 0;
        if ((step.kind == Move && code == step.code && std::abs(dr) + std::abs(dc) == 1) ||
            (step.kind == Turn && there && P.TurnClockwise[code] == step.code) ||
            (step.kind == Flip && there && P.MirrorShapes[code] == step.code))
            piece = code;
    }
    if (piece == 0) return false;
    SelectPiece(piece);
    if (step.kind == Turn) return ChangeSelected(P.TurnClockwise, Turn);
    if (step.kind == Flip) return ChangeSelected(P.MirrorShapes, Flip);
    // The direction is the difference between the new origin and the old.
    const int32 r0 = P.ShapeOrigins[piece][0], c0 = P.ShapeOrigins[piece][1];
    P.TargetSet = 1;
    P.MoveDown = step.row > r0 ? 1 : 0;
    P.MoveUp = step.row < r0 ? 2 : 0;
    P.MoveRight = step.column > c0 ? 3 : 0;
    P.MoveLeft = step.column < c0 ? 4 : 0;
    P.TargetCell[0] = step.row;
    P.TargetCell[1] = step.column;
    return MoveSelected();
}
