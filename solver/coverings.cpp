#include "solver/coverings.h"

#include <bit>
#include <unordered_map>

namespace solver::detail {

namespace {
// The right half's cells, one bit each in a covered set.
constexpr int kRightCells = std::popcount(static_cast<uint64_t>(kRightHalfCells)) +
                            std::popcount(static_cast<uint64_t>(kRightHalfCells >> 64));
static_assert(kRightCells <= 32);
constexpr uint32_t kAllCovered = kRightCells == 32 ? ~0u : (1u << kRightCells) - 1;
constexpr uint32_t kDead = 0xFFFFFFFF;
constexpr unsigned kAllPieces = (1u << kPieceCount) - 1;

// Fills the first empty cell of the right half with each piece not yet
// placed whose first cell it is, as the list of coverings always did, and
// keeps each state (cells covered, pieces used) once: its node, or dead when
// nothing completes it.  Children are made before their parent, so a node's
// number is above its children's.
struct Builder {
    const Model& m;
    Control& control;
    std::array<std::array<std::vector<uint16_t>, kRightCells>, kPieceCount> byFirstCell;
    std::vector<uint32_t> maskOf; // by placement: its cells as right-half bits
    std::unordered_map<uint64_t, uint32_t> seen;
    std::vector<uint32_t> first{0, 0}; // node 0: every piece placed, no edges
    std::vector<uint32_t> firstEdge;
    std::vector<std::pair<uint16_t, uint32_t>> edges;
    bool stopped = false;

    Builder(const Model& model, Control& c) : m(model), control(c) {
        // The right half's cells numbered in the board's order.
        std::array<int, kBoardRows * kBoardCols> cellIndex{};
        cellIndex.fill(-1);
        int n = 0;
        for (int b = 0; b < kBoardRows * kBoardCols; ++b)
            if ((kRightHalfCells >> b) & 1) cellIndex[b] = n++;
        maskOf.assign(m.placements.size(), 0);
        for (std::size_t i = 0; i < m.placements.size(); ++i) {
            const PieceSpot& pl = m.placements[i];
            if (pl.side != Side::Right) continue;
            uint32_t mask = 0;
            for (int b = 0; b < kBoardRows * kBoardCols; ++b)
                if ((pl.cells >> b) & 1) mask |= 1u << cellIndex[b];
            maskOf[i] = mask;
            byFirstCell[pl.piece][std::countr_zero(mask)].push_back(static_cast<uint16_t>(i));
        }
    }

    uint32_t Node(uint32_t covered, unsigned used) {
        if (used == kAllPieces) return 0;
        if (covered == kAllCovered || stopped) return kDead;
        const uint64_t key = uint64_t(covered) << kPieceCount | used;
        if (auto it = seen.find(key); it != seen.end()) return it->second;
        if ((seen.size() & 4095) == 0 && control.Cancelled()) stopped = true;
        const int cell = std::countr_one(covered);
        std::vector<std::pair<uint16_t, uint32_t>> mine;
        for (int p = 0; p < kPieceCount; ++p) {
            if (used >> p & 1) continue;
            for (uint16_t pl : byFirstCell[p][cell]) {
                if (maskOf[pl] & covered) continue;
                const uint32_t child = Node(covered | maskOf[pl], used | 1u << p);
                if (child != kDead) mine.push_back({pl, child});
            }
        }
        uint32_t id = kDead;
        if (!mine.empty()) {
            id = static_cast<uint32_t>(first.size() - 1);
            edges.insert(edges.end(), mine.begin(), mine.end());
            first.push_back(static_cast<uint32_t>(edges.size()));
        }
        seen.emplace(key, id);
        return id;
    }
};
} // namespace

Coverings Coverings::Build(const Model& m, Control& control) {
    Builder b(m, control);
    const uint32_t root = b.Node(0, 0);
    Coverings c;
    if (b.stopped || root == kDead) return c;
    c.root_ = root;
    c.placements_ = m.placements.size();
    c.first_ = std::move(b.first);
    c.edges_.reserve(b.edges.size());
    for (auto [pl, child] : b.edges)
        c.edges_.push_back({pl, m.placements[pl].piece, child});
    std::vector<std::uint64_t> count(c.first_.size() - 1, 0);
    count[0] = 1;
    for (uint32_t n = 1; n < count.size(); ++n)
        for (uint32_t e = c.first_[n]; e < c.first_[n + 1]; ++e)
            count[n] += count[c.edges_[e].child];
    c.count_ = count[root];
    return c;
}

std::size_t Coverings::Bytes() const {
    return first_.capacity() * sizeof(uint32_t) + edges_.capacity() * sizeof(Edge);
}

Coverings::Costs Coverings::LoneCosts(const Model& m, const Config& from) const {
    Costs costs(m.placements.size(), kFar);
    for (int p = 0; p < kPieceCount; ++p)
        for (uint16_t pl : m.ofPiece[p]) {
            if (m.placements[pl].side != Side::Right) continue;
            const int d = m.Distance(p, from[p], pl);
            costs[pl] = d == kUnreachable ? kFar : d;
        }
    return costs;
}

void Coverings::ToEnd(const Costs& costs, std::vector<int>& toEnd) const {
    toEnd.assign(first_.size() - 1, kFar);
    if (toEnd.empty()) return;
    toEnd[0] = 0;
    for (uint32_t n = 1; n < toEnd.size(); ++n) {
        int best = kFar;
        for (uint32_t e = first_[n]; e < first_[n + 1]; ++e) {
            const Edge& edge = edges_[e];
            const int c = costs[edge.placement];
            if (c < kFar && toEnd[edge.child] < kFar) best = std::min(best, c + toEnd[edge.child]);
        }
        toEnd[n] = best;
    }
}

int Coverings::Least(const Costs& costs) const {
    std::vector<int> scratch;
    return Least(costs, scratch);
}

int Coverings::Least(const Costs& costs, std::vector<int>& scratch) const {
    if (empty()) return kFar;
    ToEnd(costs, scratch);
    return scratch[root_];
}

bool Coverings::Within(const Costs& costs, int limit,
                       const std::function<bool(const Config&, int)>& visit) const {
    if (empty()) return false;
    std::vector<int> toEnd;
    ToEnd(costs, toEnd);
    Config config;
    config.fill(kNone);
    bool going = true, over = false;
    // Only edges whose cost so far plus the least to the end stays within the
    // limit are followed, so every branch taken ends in a covering visited.
    auto walk = [&](auto&& self, uint32_t n, int sum) -> void {
        if (n == 0) {
            going = visit(config, sum);
            return;
        }
        for (uint32_t e = first_[n]; e < first_[n + 1] && going; ++e) {
            const Edge& edge = edges_[e];
            const int c = costs[edge.placement];
            if (c >= kFar || toEnd[edge.child] >= kFar) continue;
            if (sum + c + toEnd[edge.child] > limit) {
                over = true;
                continue;
            }
            config[edge.piece] = edge.placement;
            self(self, edge.child, sum + c);
        }
        // Every piece is placed again on the way down: nothing to undo.
    };
    if (toEnd[root_] >= kFar) return false;
    if (toEnd[root_] > limit) return true;
    walk(walk, root_, 0);
    return over;
}

void Coverings::ForEach(const std::function<bool(const Config&)>& visit) const {
    (void)Within(Costs(placements_, 0), 0, [&](const Config& c, int) { return visit(c); });
}

} // namespace solver::detail
