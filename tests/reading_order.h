// The pieces in the order that Tab visits them, found by scanning the
// board's cells in reading order: first by the cell of a piece's origin, then,
// where two boxes share an origin, by the piece's first covered cell.
#pragma once

#include "puzzle/puzzle_state.h"

#include <algorithm>
#include <vector>

inline std::vector<int> ReadingOrder(const PuzzleState& p) {
    std::vector<int> order;
    auto seen = [&order](int code) {
        return std::find(order.begin(), order.end(), code) != order.end();
    };
    for (int cell = 0; cell < kBoardRows * kBoardCols; ++cell) {
        std::vector<int> here;
        for (int code : p.PieceCodes)
            if (p.ShapeOrigins[code][0] * kBoardCols + p.ShapeOrigins[code][1] == cell)
                here.push_back(code);
        for (int covered = 0; covered < kBoardRows * kBoardCols; ++covered)
            for (int code : here)
                if (p.BoardGrid[covered / kBoardCols][covered % kBoardCols] == code && !seen(code))
                    order.push_back(code);
    }
    return order;
}
