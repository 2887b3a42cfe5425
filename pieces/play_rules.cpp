#include "play_rules.h"

namespace {
bool TurnsRightInside(int32 code) {
    return code == 5 || code == 7 || code == 30 || code == 52;
}

// How the rotation moves the origin, chosen by the code after the turn.  The
// refusal and limit bounds are checked against the origin before the turn.
struct RotationShiftRow {
    int32 dRow, dCol;
    int32 refuseRowAtMost, refuseColAtMost; // -1: never refused on that axis
    int32 rowLimit, colLimit;               // shift made only while coord <= limit
};

constexpr int32 kNone = -1, kAny = 99;

RotationShiftRow RotationShift(int32 code) {
    switch (code) {
    case 1:
    case 6:
    case 13:
    case 16:
    case 24:
    case 27:
    case 29:
    case 47:
    case 51:
    case 55:
        return {1, 0, kNone, kNone, 6, kAny};
    case 9:
        return {2, 0, kNone, kNone, 5, kAny};
    case 33:
        return {2, 0, kNone, kNone, 4, kAny};
    case 11:
        return {3, 0, kNone, kNone, 4, kAny};
    case 3:
    case 8:
    case 26:
    case 31:
    case 41:
    case 43:
    case 45:
    case 49:
    case 53:
    case 57:
        return {0, -1, kNone, 0, kAny, kAny};
    case 35:
    case 37:
        return {0, -2, kNone, 1, kAny, kAny};
    case 39:
        return {0, -3, kNone, 2, kAny, kAny};
    case 4:
    case 5:
    case 23:
    case 32:
    case 42:
    case 44:
    case 46:
    case 50:
    case 54:
    case 58:
        return {-1, 1, 0, kNone, kAny, 7};
    case 36:
        return {-2, 2, 1, kNone, kAny, 5};
    case 38:
        return {-2, 2, 1, kNone, kAny, 6};
    case 40:
        return {-3, 3, 2, kNone, kAny, 5};
    default: // 2, 7, 10, 12, 14, 17, 18, 19, 20, 21, 25, 28, 30, 34, 48, 52, 56
        return {0, 0, kNone, kNone, kAny, kAny};
    }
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

bool PlayRules::DropStaleSelection() {
    if (P.PieceSelected == 1 && !P.SelectedPieceOnBoard()) {
        P.PieceSelected = 0;
        return true;
    }
    return false;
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
            P.SelectedCode = cell;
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

    P.ClearOccupancy();
    P.LiftPiece();
    BuildOccupancy();
    P.StepFits = PieceFits();
    if (P.StepFits == 1) {
        ErasePiece();
        DrawPiece();
        PlacePiece();
        P.ShapeOrigins[P.SelectedCode][0] = P.TargetCell[0];
        P.ShapeOrigins[P.SelectedCode][1] = P.TargetCell[1];
        RecordStep(Move);
        P.MoveDown = P.MoveUp = P.MoveRight = P.MoveLeft = 0;
    } else {
        AbandonStep();
    }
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
    ++StepCount;
    if (StepCount < MaxSteps + 2) {
        ++RecordEnd;
        if (RecordEnd < MaxRecordWords + 5) {
            P.MoveRecord[RecordEnd] = P.TargetCell[0];
            P.MoveRecord[RecordEnd + 1] = P.TargetCell[1];
            P.MoveRecord[RecordEnd + 2] = P.SelectedCode;
            P.MoveRecord[RecordEnd + 3] = kind;
            RecordEnd += 3;
        }
    }
    ShowStepCount();
}

bool PlayRules::EntryChecks(const int32* table) {
    if (!OnBoard(P.ClickX, P.ClickY) || P.PieceSelected != 1) return false;
    if (DropStaleSelection()) return false;
    return table[P.SelectedCode] != 0;
}

void PlayRules::ChangeByTable(const int32* table, int32 kind) {
    if (!EntryChecks(table)) return;
    P.PreviousCode = P.SelectedCode;
    const int32 r0 = P.ShapeOrigins[P.PreviousCode][0], c0 = P.ShapeOrigins[P.PreviousCode][1];
    P.ClearOccupancy();
    P.LiftPiece();
    P.SelectedCode = table[P.PreviousCode];
    P.TargetCell[0] = r0;
    P.TargetCell[1] = c0;
    BuildOccupancy();
    P.StepFits = PieceFits();
    P.SelectedCode = P.PreviousCode;
    if (P.StepFits != 1) {
        AbandonStep();
        return;
    }
    CommitChange(table[P.PreviousCode], r0, c0, kind);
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
    PlacePiece();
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
    BuildOccupancy();
    ShiftForRotation();
    if (P.TurnBlocked == 1) {
        P.SelectedCode = P.PreviousCode;
        AbandonStep();
        P.TurnBlocked = 0;
        return;
    }
    P.StepFits = PieceFits();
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
    const RotationShiftRow s = RotationShift(P.SelectedCode);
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
