#pragma once

#include "puzzle/puzzle_state.h"

// One row of the shape table: the mask as four rows of four characters
// separated by spaces, then the turn, angle and mirror columns.
struct ShapeRow {
    const char* mask;
    int32 turnClockwise;
    int32 turnAnticlockwise;
    int32 angle;
    int32 mirror;

    constexpr bool Covered(int i, int j) const { return mask[i * 5 + j] == '#'; }
};

extern const ShapeRow kShapeTable[kCodeCount];
