#pragma once

#include "puzzle/puzzle_state.h"

inline constexpr int32 kPuzzleCount = 5;

// A puzzle number the game knows: 1..5.
constexpr bool ValidPuzzle(int32 n) {
    return n >= 1 && n <= kPuzzleCount;
}

// A puzzle's starting position.  Only the left half (columns 0..3) differs
// between puzzles; the wall, the opening, the empty right half and the border
// are the same for all and are added by the loaders.
struct PuzzleLayout {
    int32 leftHalf[kBoardRows][4];
    int32 pieceCodes[kPieceCount];
    int32 origins[kPieceCount][2]; // row, column of each entry of pieceCodes
};

extern const PuzzleLayout kPuzzleLayouts[kPuzzleCount];

// The full 9 x 10 board of a puzzle the game knows (puzzle/catalogue.h), as LoadBoard copies it
// into rows 0..8, columns 0..9 of BoardGrid.
int32 LayoutBoardCell(int32 n, int32 row, int32 column);
