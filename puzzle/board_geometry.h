// The board's geometry: 8 rows by 9 columns, a wall down column 4 with a
// two-cell opening in rows 3 and 4, the left half (columns 0..3) where the
// pieces start and the right half (columns 5..8) they must fill.  Every rule
// and table that needs one of these facts reads it here.
#pragma once

#include "puzzle/puzzle_state.h"

inline constexpr int32 kWallColumn = 4;
inline constexpr int32 kOpeningTop = 3; // the opening: rows 3 and 4 of the wall column
inline constexpr int32 kOpeningBottom = 4;

inline constexpr int32 kRightHalfLeftColumn = kWallColumn + 1;
inline constexpr int32 kHalfColumns = kBoardCols - kRightHalfLeftColumn; // each half's width
inline constexpr int32 kHalfCellCount = kBoardRows * kHalfColumns;

// A board cell as one number (row * 9 + column), and back.
constexpr int32 CellNumber(int32 row, int32 col) {
    return row * kBoardCols + col;
}
constexpr int32 CellRow(int32 number) {
    return number / kBoardCols;
}
constexpr int32 CellColumn(int32 number) {
    return number % kBoardCols;
}

constexpr bool OnBoard(int32 row, int32 col) {
    return row >= 0 && row < kBoardRows && col >= 0 && col < kBoardCols;
}
constexpr bool IsWallCell(int32 row, int32 col) {
    return col == kWallColumn && (row < kOpeningTop || row > kOpeningBottom);
}
constexpr bool InLeftHalf(int32 col) {
    return col < kWallColumn;
}
constexpr bool InRightHalf(int32 col) {
    return col > kWallColumn;
}

// Where a piece lies: its code and the origin (top-left) of its mask box.
struct Placement {
    int32 code = 0, row = 0, col = 0;
    bool operator==(const Placement&) const = default;
};

// Sets of board cells: bit row * 9 + column.
using BoardCells = unsigned __int128;
constexpr BoardCells CellBit(int32 row, int32 col) {
    return BoardCells(1) << CellNumber(row, col);
}

namespace board_detail {
template <class Keep> constexpr BoardCells CellsWhere(Keep keep) {
    BoardCells cells = 0;
    for (int32 r = 0; r < kBoardRows; ++r)
        for (int32 c = 0; c < kBoardCols; ++c)
            if (keep(r, c)) cells |= CellBit(r, c);
    return cells;
}
} // namespace board_detail

inline constexpr BoardCells kWallCells = board_detail::CellsWhere(IsWallCell);
inline constexpr BoardCells kLeftHalfCells =
    board_detail::CellsWhere([](int32, int32 c) { return InLeftHalf(c); });
inline constexpr BoardCells kRightHalfCells =
    board_detail::CellsWhere([](int32, int32 c) { return InRightHalf(c); });
inline constexpr BoardCells kOpeningCells = board_detail::CellsWhere(
    [](int32 r, int32 c) { return c == kWallColumn && !IsWallCell(r, c); });
