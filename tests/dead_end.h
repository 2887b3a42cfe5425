// A board of C023 where no piece can move, turn or flip: turns of a piece
// by rotations about the pivot, which cannot always be taken back, reach it
// from the start in eight steps.
#pragma once

#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "steps/step_record.h"

#include <vector>

namespace testing {

// The dead end's pieces: code, row, column.
inline std::vector<rules::Placement> DeadEndPieces() {
    return {{48, 0, 0}, {9, 0, 1},  {20, 1, 2}, {22, 2, 0}, {14, 3, 2},
            {23, 3, 0}, {30, 2, 3}, {17, 5, 2}, {15, 6, 0}};
}

// Pieces placed on a puzzle's board over its start, each where its code's
// family puts it in the puzzle's list.
inline rules::GamePosition Placed(int32 puzzle, const std::vector<rules::Placement>& pieces) {
    rules::GamePosition p = rules::StartPosition(puzzle);
    for (const rules::Placement& piece : pieces)
        if (const int i = rules::PieceOfCode(puzzle, piece.code); i >= 0) p.pieces[i] = piece;
    return p;
}

// The shortest walk there from C023's start.
inline std::vector<StepEntry> DeadEndWalk() {
    return {{3, 2, 29, Move}, {3, 3, 29, Move}, {3, 2, 14, Move}, {1, 2, 18, Turn},
            {1, 2, 19, Turn}, {1, 2, 20, Turn}, {2, 3, 29, Move}, {2, 3, 30, Turn}};
}

inline rules::GamePosition DeadEnd() {
    return Placed(CollectionNumber("C023"), DeadEndPieces());
}

} // namespace testing
