#include "solver/bound.h"

#include "solver/flat_map.h"

#include <algorithm>
#include <memory>

namespace solver::detail {

int LoneSum(const Model& m, const Config& from, const Config& to, int within) {
    int sum = 0;
    for (int p = 0; p < kPieceCount && sum < within; ++p) {
        if (to[p] == kNone) continue;
        const int d = m.Distance(p, from[p], to[p]);
        if (d == kUnreachable) return kFar;
        sum += d;
    }
    return sum;
}

namespace {
// Pieces still to be ordered, by a bit each, and for each the cells that
// must be clear for one of its candidate steps; peels off one piece at a
// time whose candidate needs nothing from the pieces left, which frees the
// cells `freed(piece)`.  Peeling one never hurts another, so taking any that
// can go is as good as any other order.
struct Peel {
    static constexpr int kMost = 24; // candidate steps kept a piece

    // A piece with more candidates than kept is taken as free to go:
    // dropping one could only call a possible order impossible.
    void Add(int p, Cells cells) {
        if (count[p] < kMost)
            need[p][count[p]++] = cells;
        else
            need[p][0] = 0;
    }
    std::array<std::array<Cells, kMost>, kPieceCount> need; // read up to count only
    std::array<int, kPieceCount> count{};
    // Read only for the pieces to be ordered, which set it: left unset, as
    // clearing it cost a tenth of the fit test.
    std::array<Cells, kPieceCount> frees;

    bool Ordered(unsigned left, Cells blocked) const {
        for (bool progress = true; left && progress;) {
            progress = false;
            for (int p = 0; p < kPieceCount; ++p) {
                if (!(left >> p & 1)) continue;
                for (int i = 0; i < count[p]; ++i)
                    if ((need[p][i] & blocked) == 0) {
                        left &= ~(1u << p);
                        blocked &= ~frees[p];
                        progress = true;
                        break;
                    }
            }
        }
        return left == 0;
    }
};
// Whether some shortest lone path of piece p from `from` to `to` keeps clear
// of `blocked`: a search over the placements one step nearer each time.
bool ShortestPathSearch(const Model& m, int p, uint16_t from, uint16_t to, Cells blocked) {
    // Two layers, swapped by pointer: swapping the arrays themselves copied
    // them whole at every layer, most of what the exact search's pruning cost.
    constexpr std::size_t kLayer = 1024;
    std::array<uint16_t, kLayer> one, two;
    uint16_t* frontier = one.data();
    uint16_t* next = two.data();
    std::size_t count = 1;
    frontier[0] = from;
    for (int d = m.Distance(p, from, to); d > 1; --d) {
        std::size_t made = 0;
        for (std::size_t i = 0; i < count; ++i)
            for (uint16_t n : m.placements[frontier[i]].next) {
                if (n == kNone || m.Distance(p, n, to) != d - 1 ||
                    (m.placements[n].cells & blocked))
                    continue;
                if (std::find(next, next + made, n) != next + made) continue;
                if (made == kLayer) return true; // too many to follow: taken as clear
                next[made++] = n;
            }
        if (made == 0) return false;
        std::swap(frontier, next);
        count = made;
    }
    return true;
}

// The same, remembered: the exact search asks it for each covering at its
// bound, and coverings that differ only in the pieces that move ask the same
// question again and again.  A few thousand answers, the last for each slot,
// tagged with the model they were found in (the same puzzle at the same
// address is the same model).
bool ShortestPathClear(const Model& m, int p, uint16_t from, uint16_t to, Cells blocked) {
    if ((m.placements[from].cells & blocked) || (m.placements[to].cells & blocked)) return false;
    struct Answer {
        Cells blocked;
        const Model* model;
        int32 puzzle;
        uint16_t from, to;
        uint8_t piece;
        bool clear;
    };
    constexpr std::size_t kAnswers = 4096;
    // On the heap, made by the threads that ask (192 KB), not in every
    // thread's own storage.
    using Answers = std::array<Answer, kAnswers>;
    thread_local std::unique_ptr<Answers> held;
    if (!held) held = std::make_unique<Answers>();
    Answers& answers = *held;
    const uint64_t mixed = MixKey(static_cast<uint64_t>(blocked) ^
                                  MixKey(static_cast<uint64_t>(blocked >> 64) ^
                                         (uint64_t(from) << 24 | uint64_t(to) << 8 | uint64_t(p))));
    Answer& a = answers[mixed & (kAnswers - 1)];
    if (a.model == &m && a.puzzle == m.puzzle && a.from == from && a.to == to && a.piece == p &&
        a.blocked == blocked)
        return a.clear;
    const bool clear = ShortestPathSearch(m, p, from, to, blocked);
    a = {blocked, &m, m.puzzle, from, to, static_cast<uint8_t>(p), clear};
    return clear;
}

// Joint placements a pair's search may visit; past that, the pair is taken
// as able to go home together (which can only make the bound lower).
constexpr std::size_t kPairStates = 2048;

// Whether pieces p and q can both go home along shortest lone paths, one
// step at a time in some order, never onto each other or onto `blocked`.
// Each step brings one of them a step nearer, so the joint placements form
// layers and a depth-first search over them meets each once.
bool PairFits(const Model& m, int p, uint16_t fp, uint16_t tp, int q, uint16_t fq, uint16_t tq,
              Cells blocked) {
    struct Joint {
        uint16_t a, b;
    };
    // The joint placements met, hashed; a slot is empty unless stamped with
    // this call's mark, so nothing is cleared between calls.
    constexpr std::size_t kSlots = 2 * kPairStates;
    thread_local std::array<uint32_t, kSlots> keys, marks{};
    thread_local uint32_t mark = 0;
    if (++mark == 0) marks.fill(0), mark = 1;
    std::size_t seenCount = 0;
    std::array<Joint, kPairStates> stack;
    std::size_t depth = 0;
    auto visit = [&](uint16_t a, uint16_t b) {
        const uint32_t key = uint32_t(a) << 16 | b;
        std::size_t i = (key * 2654435761u) >> 20 & (kSlots - 1);
        for (; marks[i] == mark; i = (i + 1) & (kSlots - 1))
            if (keys[i] == key) return true;
        if (seenCount == kPairStates) return false; // too many: taken as fitting
        ++seenCount;
        marks[i] = mark;
        keys[i] = key;
        stack[depth++] = {a, b};
        return true;
    };
    visit(fp, fq);
    while (depth > 0) {
        const Joint j = stack[--depth];
        if (j.a == tp && j.b == tq) return true;
        const int da = m.Distance(p, j.a, tp), db = m.Distance(q, j.b, tq);
        const Cells aCells = m.placements[j.a].cells, bCells = m.placements[j.b].cells;
        for (uint16_t n : m.placements[j.a].next)
            if (n != kNone && da > 0 && m.Distance(p, n, tp) == da - 1 &&
                !(m.placements[n].cells & (blocked | bCells)) && !visit(n, j.b))
                return true;
        for (uint16_t n : m.placements[j.b].next)
            if (n != kNone && db > 0 && m.Distance(q, n, tq) == db - 1 &&
                !(m.placements[n].cells & (blocked | aCells)) && !visit(j.a, n))
                return true;
    }
    return false;
}
} // namespace

bool ShortestPathsFit(const Model& m, const Config& from, const Config& to, bool pairs) {
    Peel first, last;
    unsigned moving = 0;
    Cells stay = 0, now = 0; // cells of the pieces that never move; of every piece now
    for (int p = 0; p < kPieceCount; ++p) {
        const PieceSpot& here = m.placements[from[p]];
        now |= here.cells;
        if (from[p] == to[p]) {
            stay |= here.cells;
            continue;
        }
        moving |= 1u << p;
        const int d = m.Distance(p, from[p], to[p]);
        const Cells home = m.placements[to[p]].cells;
        // First steps: onto a placement one step nearer, clear of the pieces
        // not yet moved (its own cells are no obstacle).
        first.frees[p] = here.cells;
        for (uint16_t n : here.next)
            if (n != kNone && m.Distance(p, n, to[p]) == d - 1)
                first.Add(p, m.placements[n].cells & ~here.cells);
        // Last steps: from a placement one step short of home on a shortest
        // path, clear of the places of the pieces home before it.  Those
        // places fill the right half, so only its cells matter.
        last.frees[p] = home;
        for (uint16_t b : m.previous[to[p]])
            if (m.Distance(p, from[p], b) == d - 1) last.Add(p, m.placements[b].cells & ~home);
    }
    if (!moving) return true;
    // A piece that never moves blocks both orders for good; a piece home
    // later leaves its place free until then.
    Cells homes = 0;
    for (int p = 0; p < kPieceCount; ++p)
        homes |= m.placements[to[p]].cells;
    if (!first.Ordered(moving, now) || !last.Ordered(moving, homes | stay)) return false;
    // The pieces that never move block every path for good.  (Asked after
    // the orders, which cost far less and fail as often.)
    if (stay)
        for (int p = 0; p < kPieceCount; ++p)
            if ((moving >> p & 1) && !ShortestPathClear(m, p, from[p], to[p], stay)) return false;
    if (!pairs) return true;
    // Each pair of moving pieces must be able to go home together, the
    // others aside (with them only harder).
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q)
            if ((moving >> p & 1) && (moving >> q & 1) &&
                !PairFits(m, p, from[p], to[p], q, from[q], to[q], stay))
                return false;
    return true;
}

// The least lone sum S is the bound when one covering at S lets the pieces
// take shortest paths together; otherwise every covering costs S + 1 or more.
int SharpBound(const Model& m, const Coverings& coverings, const Config& from) {
    const Coverings::Costs costs = coverings.LoneCosts(m, from);
    const int least = coverings.Least(costs);
    if (least >= kFar) return kFar;
    bool fits = false;
    coverings.Within(costs, least, [&](const Config& t, int) {
        fits = ShortestPathsFit(m, from, t, true);
        return !fits;
    });
    return fits ? least : least + 1;
}

} // namespace solver::detail
