// Candidate puzzles drawn from a seed: nine kinds of the shape tables whose
// cells add up to the left half, tiled into it at random.  The same seed
// draws the same candidates in the same order on every machine (the
// engine's sequence is fixed by the standard).  Standard C++ only.
#pragma once

#include "puzzle/catalogue.h"

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

// The start as a set of (kind, cells of the left half), the same for codes
// of one family covering the same cells; the least over the mirror images
// top to bottom and left to right.
// The left half's cells: bit row * 4 + column.
using HalfCells = std::uint32_t;
inline constexpr HalfCells kWholeHalf = 0xFFFFFFFFu;

// A code of the shape tables as cells of the left half at origin (0, 0).
struct HalfShape {
    int32 code;
    HalfCells cells;
    int firstRow, firstCol; // its first cell in reading order
    int rows, cols;
};
// A kind (KindOfCode) and its codes, in code order; the kinds in kind order.
struct PieceKind {
    int32 kind;
    int size;
    std::vector<HalfShape> shapes;
};
const std::vector<PieceKind>& PieceKinds();

using LayoutKey = std::vector<std::pair<int32, std::uint32_t>>;
LayoutKey CanonicalKey(const std::vector<Placement>& pieces);
LayoutKey CanonicalKey(const PuzzleLayout& layout);

// The keys of the five, and of the collection too when asked.
std::set<LayoutKey> ShippedKeys(bool withCollection);

class CandidateDraw {
  public:
    explicit CandidateDraw(std::uint64_t seed);
    // The next candidate of the seed's sequence, pieces listed by origin.
    std::vector<Placement> Next();

  private:
    std::mt19937_64 rng_;
};

// The next candidate of a draw that is none of `seen` (nor mirror-equal to
// one), which it then joins; `drawn` counts the candidates drawn, skipped
// ones too.
std::array<Placement, kPieceCount> NextNewCandidate(CandidateDraw& draw, std::set<LayoutKey>& seen,
                                                    int& drawn);

// The grade of a proved puzzle, from its shortest game's length and the
// positions its proof expanded (-1: not counted): by the length, one grade
// harder (up to 超難) when the proof had to expand many positions; 極難 by
// length alone, for the longest.
Grade GradeOfProof(int steps, std::int64_t proofNodes);
// The fewest steps a collection puzzle has: a shorter one is too easy to
// keep.
inline constexpr int kMinCollectionSteps = 40;
