// How a rotation about the pivot moves the piece's origin, chosen by the code
// after the turn.  The refusal and limit bounds are checked against the
// origin before the turn.
#pragma once

#include "puzzle/puzzle_state.h"

inline constexpr int32 kNeverRefused = -1; // no refusal on that axis
inline constexpr int32 kNoLimit = 99;      // the shift is made at any coordinate

struct RotationShiftRow {
    int32 dRow, dCol;
    int32 refuseRowAtMost, refuseColAtMost; // refused while the origin is at most this
    int32 rowLimit, colLimit;               // shift made only while the coordinate <= limit
    int32 codes[18];                        // the codes after the turn; 0 ends the list
};

inline constexpr RotationShiftRow kRotationShifts[] = {
    {0,
     0,
     kNeverRefused,
     kNeverRefused,
     kNoLimit,
     kNoLimit,
     {2, 7, 10, 12, 14, 17, 18, 19, 20, 21, 25, 28, 30, 34, 48, 52, 56}},
    {1, 0, kNeverRefused, kNeverRefused, 6, kNoLimit, {1, 6, 13, 16, 24, 27, 29, 47, 51, 55}},
    {2, 0, kNeverRefused, kNeverRefused, 5, kNoLimit, {9}},
    {2, 0, kNeverRefused, kNeverRefused, 4, kNoLimit, {33}},
    {3, 0, kNeverRefused, kNeverRefused, 4, kNoLimit, {11}},
    {0, -1, kNeverRefused, 0, kNoLimit, kNoLimit, {3, 8, 26, 31, 41, 43, 45, 49, 53, 57}},
    {0, -2, kNeverRefused, 1, kNoLimit, kNoLimit, {35, 37}},
    {0, -3, kNeverRefused, 2, kNoLimit, kNoLimit, {39}},
    {-1, 1, 0, kNeverRefused, kNoLimit, 7, {4, 5, 23, 32, 42, 44, 46, 50, 54, 58}},
    {-2, 2, 1, kNeverRefused, kNoLimit, 5, {36}},
    {-2, 2, 1, kNeverRefused, kNoLimit, 6, {38}},
    {-3, 3, 2, kNeverRefused, kNoLimit, 5, {40}},
};

// The row of a code; codes listed nowhere (those that never turn) do not move.
constexpr const RotationShiftRow& RotationShiftFor(int32 code) {
    for (const RotationShiftRow& row : kRotationShifts)
        for (int32 c : row.codes) {
            if (c == 0) break;
            if (c == code) return row;
        }
    return kRotationShifts[0];
}
