// The search's view of one puzzle: every place a piece can lie on the empty
// board (with the wall), the steps between those places, and the distance of
// each piece from one place to another when it is alone on the board.
#pragma once

#include "puzzle_state.h"

#include <array>
#include <cstdint>
#include <vector>

namespace solver::detail {

using Cells = unsigned __int128; // bit r * 9 + c for board cell (r, c)

inline constexpr int kDirections = 6; // down, up, right, left, turn, flip
inline constexpr int kDown = 0, kUp = 1, kRight = 2, kLeft = 3, kTurn = 4, kFlip = 5;
inline constexpr uint16_t kNone = 0xFFFF;

enum class Side : uint8_t { Left, Right, Opening }; // columns 0..3, 5..8, or across column 4

// A piece at one origin in one of its shapes.  Codes of a piece that cover the
// same cells share a shape, so the search sees each distinct placement once;
// turning or flipping a shape gives the same shape whichever of its codes the
// piece has (checked when the model is built).
struct Placement {
    uint8_t piece = 0, shape = 0;
    int8_t row = 0, col = 0;
    Side side = Side::Left;
    Cells cells = 0;
    std::array<uint16_t, kDirections> next{}; // placement after that step, or kNone
    uint16_t local = 0;                       // index among the piece's placements
};

struct Model {
    int32 puzzle = 0;
    std::array<int32, kPieceCount> startCodes{};
    bool merged = false; // codes covering the same cells share a shape

    std::vector<Placement> placements;
    std::array<std::vector<uint16_t>, kPieceCount> ofPiece; // placements by piece
    // Placements of a piece per shape and origin: index (shape * 8 + row) * 9 + col.
    std::array<std::vector<uint16_t>, kPieceCount> byShape;
    std::array<int, kPieceCount> shapeCount{};
    // The shape of a code for the piece whose family it belongs to; -1 if none.
    std::array<std::array<int8_t, kCodeCount>, kPieceCount> shapeOfCode{};
    // Placements that lead to this one by one step (for searching backwards).
    std::vector<std::vector<uint16_t>> previous;
    // Steps a lone piece needs between two of its placements (255: never).
    std::array<std::vector<uint8_t>, kPieceCount> distance;

    // Whole-board key: mixed radix over each piece's placement index.
    std::array<uint64_t, kPieceCount> keyWeight{};
    bool keyFits = false;

    // Shape masks of the rules, as the loaders give them.
    int32 masks[kCodeCount][4][4] = {};
    int32 turnClockwise[kCodeCount] = {};
    int32 mirror[kCodeCount] = {};

    uint16_t Find(int piece, int shape, int row, int col) const;
    uint16_t FindCode(int piece, int32 code, int row, int col) const;
    int Distance(int piece, uint16_t from, uint16_t to) const {
        const int n = static_cast<int>(ofPiece[piece].size());
        return distance[piece][placements[from].local * n + placements[to].local];
    }
    Cells CodeCells(int32 code, int row, int col) const; // 0 when off the board or on the wall
};

// Built from the rules' tables; puzzle in 1..kPuzzleCount.
Model BuildModel(int32 puzzle);

inline constexpr Cells Bit(int r, int c) {
    return Cells(1) << (r * kBoardCols + c);
}
Cells HalfCells(Side side); // the 32 cells of a half, or the two opening cells
Cells WallCells();

} // namespace solver::detail
