// The three view sizes: cells of 20, 40 or 60 pixels.  Each change rescales
// the record's pixel geometry in place, as the 拡大 button cycles 1, 2, 3, 1.
#pragma once

#include "puzzle/puzzle_state.h"

// From the current size to the next one.
void ChangeViewSize(PuzzleState& state);
// Cycles to the given size (1..3) from whatever size the record is at, and
// sets the cell coordinates of that size.
void SetViewSize(PuzzleState& state, int32 level);
