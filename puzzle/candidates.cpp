/*
 * Draws random tilings of the left half and gives each a key that its mirror images share. The
 * shape codes are grouped once into a table of kinds; each draw picks nine kinds, and a
 * backtracking search lays them down cell by cell. NextNewCandidate goes on drawing until a key is
 * not yet in the caller's set, which ShippedKeys can fill beforehand. The random engine carries
 * over between draws, rejected attempts included, so a candidate depends on all the draws before
 * it.
 */
#include "puzzle/candidates.h"

#include "puzzle/shape_tables.h"

#include <algorithm>
#include <bit>
#include <map>
#include <tuple>

namespace {

constexpr int kLeftCols = kWallColumn;

std::vector<PieceKind> MakeKinds() {
    std::map<int32, PieceKind> kinds;
    for (int32 code = 1; code <= kLastPieceCode; ++code) {
        HalfShape s{code, 0, -1, -1, 0, 0};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[code].Covered(r, c)) {
                    s.cells |= HalfCells(1) << (r * kLeftCols + c);
                    // The loops run in reading order, so the first covered cell met is the one
                    // Tile anchors the shape by.
                    if (s.firstRow < 0) s.firstRow = r, s.firstCol = c;
                    s.rows = std::max(s.rows, r + 1), s.cols = std::max(s.cols, c + 1);
                }
        PieceKind& k = kinds[KindOfCode(code)];
        k.kind = KindOfCode(code);
        k.size = std::popcount(s.cells);
        k.shapes.push_back(s);
    }
    std::vector<PieceKind> out;
    for (auto& [kind, k] : kinds)
        out.push_back(k);
    return out;
}

// Fills the first empty cell, in reading order, again and again; each kind
// once.  Gives up after `budget` tries.
bool Tile(const std::vector<const PieceKind*>& kinds, HalfCells filled, std::vector<bool>& used,
          std::vector<Placement>& placed, std::mt19937_64& rng, int& budget) {
    if (filled == kWholeHalf) return true;
    // The budget is one count shared by the whole recursion, not a depth limit. A failed call
    // leaves `used` and `placed` as it found them.
    if (--budget < 0) return false;
    // The lowest clear bit is the first empty cell: with 0b10111 filled it is cell 3, row 0,
    // column 3.
    const int cell = std::countr_one(filled);
    const int row = cell / kLeftCols, col = cell % kLeftCols;
    std::vector<std::pair<std::size_t, const HalfShape*>> options;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (!used[k])
            for (const HalfShape& s : kinds[k]->shapes)
                options.push_back({k, &s});
    std::shuffle(options.begin(), options.end(), rng);
    for (const auto& [k, s] : options) {
        // Every earlier cell is filled, so a shape covering this one must have it as its first
        // cell; no other alignment needs trying.
        const int r0 = row - s->firstRow, c0 = col - s->firstCol;
        if (r0 < 0 || c0 < 0 || r0 + s->rows > kBoardRows || c0 + s->cols > kLeftCols) continue;
        // The bounds test above must come first: a shape too wide would wrap into the next row's
        // bits.
        const HalfCells cells = s->cells << (r0 * kLeftCols + c0);
        if (cells & filled) continue;
        used[k] = true;
        placed.push_back({s->code, r0, c0});
        if (Tile(kinds, filled | cells, used, placed, rng, budget)) return true;
        placed.pop_back();
        used[k] = false;
    }
    return false;
}

// The kind stands in for the code because a mirrored piece may have another code. Flipping sends
// row 0 to row 7 and column 0 to column 3; sorting makes the order of the pieces irrelevant.
LayoutKey KeyOf(const std::vector<Placement>& pieces, bool flipRows, bool flipCols) {
    LayoutKey key;
    for (const Placement& p : pieces) {
        HalfCells cells = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[p.code].Covered(r, c)) {
                    const int row = flipRows ? kBoardRows - 1 - (p.row + r) : p.row + r;
                    const int col = flipCols ? kLeftCols - 1 - (p.col + c) : p.col + c;
                    cells |= HalfCells(1) << (row * kLeftCols + col);
                }
        key.push_back({KindOfCode(p.code), cells});
    }
    std::sort(key.begin(), key.end());
    return key;
}

} // namespace

const std::vector<PieceKind>& PieceKinds() {
    static const std::vector<PieceKind> kinds = MakeKinds();
    return kinds;
}

LayoutKey CanonicalKey(const std::vector<Placement>& pieces) {
    LayoutKey best = KeyOf(pieces, false, false);
    for (bool rows : {false, true})
        for (bool cols : {false, true})
            best = std::min(best, KeyOf(pieces, rows, cols));
    return best;
}

LayoutKey CanonicalKey(const PuzzleLayout& layout) {
    const auto pieces = PiecesOf(layout);
    return CanonicalKey(std::vector<Placement>(pieces.begin(), pieces.end()));
}

std::set<LayoutKey> ShippedKeys(bool withCollection) {
    std::set<LayoutKey> keys;
    for (int32 n = 1; n <= kPuzzleCount; ++n)
        keys.insert(CanonicalKey(kPuzzleLayouts[n - 1]));
    if (withCollection)
        for (const CollectionPuzzle& c : Collection())
            keys.insert(CanonicalKey(c.layout));
    return keys;
}

CandidateDraw::CandidateDraw(std::uint64_t seed) : rng_(seed) {}

std::vector<Placement> CandidateDraw::Next() {
    const std::vector<PieceKind>& all = PieceKinds();
    for (;;) {
        std::vector<const PieceKind*> kinds;
        for (const PieceKind& k : all)
            kinds.push_back(&k);
        std::shuffle(kinds.begin(), kinds.end(), rng_);
        kinds.resize(kPieceCount);
        int cells = 0;
        for (const PieceKind* k : kinds)
            cells += k->size;
        if (cells != kBoardRows * kLeftCols) continue;
        std::vector<bool> used(kinds.size());
        std::vector<Placement> placed;
        int budget = 20000;
        // The nine sizes add up to 32, so a full half has used all nine kinds. An exhausted budget
        // counts as a failure too, and fresh kinds are drawn.
        if (!Tile(kinds, 0, used, placed, rng_, budget)) continue;
        std::sort(placed.begin(), placed.end(), [](const Placement& a, const Placement& b) {
            return std::tie(a.row, a.col, a.code) < std::tie(b.row, b.col, b.code);
        });
        return placed;
    }
}

std::array<Placement, kPieceCount> NextNewCandidate(CandidateDraw& draw, std::set<LayoutKey>& seen,
                                                    int& drawn) {
    for (;;) {
        const std::vector<Placement> pieces = draw.Next();
        ++drawn;
        if (!seen.insert(CanonicalKey(pieces)).second) continue;
        std::array<Placement, kPieceCount> nine{};
        std::copy_n(pieces.begin(), kPieceCount, nine.begin());
        return nine;
    }
}

Grade GradeOfProof(int steps, std::int64_t proofNodes) {
    constexpr int kExtremeSteps = 84;
    if (steps >= kExtremeSteps) return Grade::ExtremelyHard;
    // 75 steps give 1, and 2000000 nodes raise that to 2, Hard. With 82 steps the raise from 3 to
    // 4 is capped, as 4 belongs to length alone.
    int grade = steps < 74 ? 0 : steps < 77 ? 1 : steps < 80 ? 2 : 3;
    if (proofNodes > 1000000) ++grade;
    return static_cast<Grade>(std::min(grade, static_cast<int>(Grade::VeryHard)));
}
