// The search's view of one puzzle: every place a piece can lie on the empty
// board (with the wall), the steps between those places as the rule book
// defines them, and the distance of each piece from one place to another when
// it is alone on the board.
#pragma once

#include "pieces/step_engine.h"

#include <array>
#include <cstdint>
#include <vector>

namespace solver::detail {

using Cells = BoardCells;
using StateKey = unsigned __int128;

// The rule book's actions, in its order: a placement's next[] is indexed by
// them.
inline constexpr int kDirections = rules::kActionCount;
inline constexpr uint16_t kNone = 0xFFFF;
// The lone-piece distance of a place a piece can never get to alone.
inline constexpr int kUnreachable = 255;

enum class Side : uint8_t { Left, Right, Opening }; // columns 0..3, 5..8, or across column 4

// A piece at one origin in one of its shapes.  Codes of a piece that cover the
// same cells share a shape when every action treats them alike (same cells
// after a turn and a flip, and a rotation shifting them the same way from
// every origin), so the search sees each distinct placement once; otherwise
// each code is a shape of its own.
struct PieceSpot {
    uint8_t piece = 0, shape = 0;
    int8_t row = 0, col = 0;
    Side side = Side::Left;
    Cells cells = 0;
    std::array<uint16_t, kDirections> next{}; // placement after that action, or kNone
    uint16_t local = 0;                       // index among the piece's placements
};

struct Model {
    int32 puzzle = 0;
    std::array<int32, kPieceCount> startCodes{};
    std::array<bool, kPieceCount>
        merged{}; // the piece's codes covering the same cells share a shape

    std::vector<PieceSpot> placements;
    std::array<std::vector<uint16_t>, kPieceCount> ofPiece; // placements by piece
    // Placements of a piece per shape and origin: index (shape * 8 + row) * 9 + col.
    std::array<std::vector<uint16_t>, kPieceCount> byShape;
    std::array<int, kPieceCount> shapeCount{};
    // A code of each shape, the one the rule book is asked about.
    std::array<std::vector<int32>, kPieceCount> shapeCode;
    // The shape of a code for the piece whose family it belongs to; -1 if none.
    std::array<std::array<int8_t, kCodeCount>, kPieceCount> shapeOfCode{};
    // Placements that lead to this one by one step (for searching backwards).
    std::vector<std::vector<uint16_t>> previous;
    // Steps a lone piece needs between two of its placements (255: never).
    std::array<std::vector<uint8_t>, kPieceCount> distance;

    // Whole-board key: mixed radix over each piece's placement index.  With
    // every code a shape of its own the product passes 2^64, hence 128 bits.
    std::array<StateKey, kPieceCount> keyWeight{};

    uint16_t Find(int piece, int shape, int row, int col) const;
    uint16_t FindCode(int piece, int32 code, int row, int col) const;
    int Distance(int piece, uint16_t from, uint16_t to) const {
        const int n = static_cast<int>(ofPiece[piece].size());
        return distance[piece][placements[from].local * n + placements[to].local];
    }
};

// Built from the rule book, for a puzzle the game knows (KnownPuzzle).
Model BuildModel(int32 puzzle);

} // namespace solver::detail
