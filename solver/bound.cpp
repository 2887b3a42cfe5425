#include "solver/bound.h"

#include "solver/flat_map.h"
#include "solver/pair_tables.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace solver::detail {

int LoneDistance(const Model& m, const Config& from, const Config& to, int within) {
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

// The last answers to a question the searches ask again and again, one a
// slot by the question's hash, each tagged with the model it was found in
// (the same puzzle at the same address is the same model).  On the heap,
// made by the threads that ask, not in every thread's own storage; zero
// pages until written, so a thread holds only what it has filled.  Where
// more answers are replaced than there are slots, the questions are too
// many for them: the slots double, up to kMostSlots (the answers go).
template <class Question, class Answer, std::size_t kSlots, std::size_t kMostSlots = kSlots>
class Remembered {
    static_assert(std::has_single_bit(kSlots) && std::has_single_bit(kMostSlots));

  public:
    std::size_t Slots() const { return size_; }

    template <class Find>
    Answer operator()(const Model& m, const Question& question, uint64_t hash, Find find) {
        if (!slots_) Make(kSlots);
        Slot* slot = &slots_[hash & (size_ - 1)];
        if (slot->model == &m && slot->puzzle == m.puzzle && slot->question == question)
            return slot->answer;
        const Answer answer = find();
        if (slot->model && ++replaced_ > size_ && size_ < kMostSlots) {
            Make(2 * size_);
            slot = &slots_[hash & (size_ - 1)];
        }
        *slot = {question, &m, m.puzzle, answer};
        return answer;
    }

  private:
    struct Slot {
        Question question;
        const Model* model;
        int32 puzzle;
        Answer answer;
    };
    static_assert(std::is_trivially_copyable_v<Slot>);
    struct Free {
        void operator()(Slot* s) const { std::free(s); }
    };
    void Make(std::size_t size) {
        slots_.reset(static_cast<Slot*>(std::calloc(size, sizeof(Slot))));
        if (!slots_) throw std::bad_alloc();
        size_ = size;
        replaced_ = 0;
    }
    std::unique_ptr<Slot[], Free> slots_;
    std::size_t size_ = 0, replaced_ = 0;
};

// ShortestPathSearch, remembered: the exact search asks it for each covering
// at its bound, and coverings that differ only in the pieces that move ask
// the same question again and again; far above the least lone distance the
// pairs ask it of many more placements, so the slots may grow.
bool ShortestPathClear(const Model& m, int p, uint16_t from, uint16_t to, Cells blocked) {
    if ((m.placements[from].cells & blocked) || (m.placements[to].cells & blocked)) return false;
    struct Question {
        Cells blocked;
        uint16_t from, to;
        uint8_t piece;
        bool operator==(const Question&) const = default;
    };
    thread_local Remembered<Question, bool, 4096, 1 << 16> answers;
    const uint64_t mixed = MixKey(static_cast<uint64_t>(blocked) ^
                                  MixKey(static_cast<uint64_t>(blocked >> 64) ^
                                         (uint64_t(from) << 24 | uint64_t(to) << 8 | uint64_t(p))));
    return answers(m, {blocked, from, to, static_cast<uint8_t>(p)}, mixed,
                   [&] { return ShortestPathSearch(m, p, from, to, blocked); });
}

// Where shortest lone paths of a piece can begin and end: the placements
// one step nearer its place that it can step to first, and those one step
// short of its place on such a path that it can arrive from.  Remembered:
// the fit test asks it for every moving piece of every covering at its
// bound, and finding the ends costs many distance look-ups.
struct PathEnds {
    // One side's placements: the first kMost kept, and with more the side is
    // taken as free.
    struct Side {
        static constexpr uint8_t kMost = 8;
        uint8_t count = 0;
        std::array<uint16_t, kMost> at;
        void Keep(uint16_t placement) {
            if (count < kMost) at[count] = placement;
            count = std::min<uint8_t>(count + 1, kMost + 1);
        }
        bool Free() const { return count > kMost; }
    };
    Side first, last;
};
PathEnds PathEndsOf(const Model& m, int p, uint16_t from, uint16_t to) {
    struct Question {
        uint16_t from, to;
        uint8_t piece;
        bool operator==(const Question&) const = default;
    };
    thread_local Remembered<Question, PathEnds, 1 << 14> answers;
    const uint64_t hash = MixKey(uint64_t(from) << 24 | uint64_t(to) << 8 | uint64_t(p));
    return answers(m, {from, to, static_cast<uint8_t>(p)}, hash, [&] {
        PathEnds ends;
        const int d = m.Distance(p, from, to);
        for (uint16_t n : m.placements[from].next)
            if (n != kNone && m.Distance(p, n, to) == d - 1) ends.first.Keep(n);
        for (uint16_t b : m.previous[to])
            if (m.Distance(p, from, b) == d - 1) ends.last.Keep(b);
        return ends;
    });
}

// Joint placements a pair's search may visit; past that, it answers with the
// slack it has reached (which can only make the bound lower).
constexpr std::size_t kPairStates = 2048;

// The fewest steps beyond the sum of their lone distances in which pieces p
// and q can both go home, one step at a time in some order, never onto each
// other or onto `blocked`; `most` when none fewer do.  A step changes its
// piece's distance by at least -1, so such a game spends that slack on
// steps that bring their piece no nearer: one that leaves the distance as it
// was costs one, one that adds a step costs two, and so on.  The joint
// placements are searched by the slack spent reaching them, the least
// first, so the first time both are home the slack is the least.  Past
// kPairStates placements the slack reached so far is the answer: no game
// spends less.
int PairSlack(const Model& m, int p, uint16_t fp, uint16_t tp, int q, uint16_t fq, uint16_t tq,
              Cells blocked, int most) {
    struct Joint {
        uint16_t a, b;
        uint32_t slot;
    };
    // The joint placements met, hashed, with the least slack each was met
    // with; a slot is empty unless stamped with this call's mark, so nothing
    // is cleared between calls.
    constexpr std::size_t kSlots = 2 * kPairStates;
    thread_local std::array<uint32_t, kSlots> keys, marks{};
    thread_local std::array<uint8_t, kSlots> spent;
    thread_local std::array<std::vector<Joint>, kMostPairConflict + 1> stacks; // one a slack
    thread_local uint32_t mark = 0;
    if (++mark == 0) marks.fill(0), mark = 1;
    most = std::min(most, kMostPairConflict + 1);
    for (int s = 0; s < most; ++s)
        stacks[s].clear();
    std::size_t seenCount = 0;
    // False when the placements met are too many.
    auto visit = [&](uint16_t a, uint16_t b, int slack) {
        const uint32_t key = uint32_t(a) << 16 | b;
        std::size_t i = (key * 2654435761u) >> 20 & (kSlots - 1);
        for (; marks[i] == mark; i = (i + 1) & (kSlots - 1))
            if (keys[i] == key) {
                if (spent[i] > slack) { // met again for less
                    spent[i] = static_cast<uint8_t>(slack);
                    stacks[slack].push_back({a, b, static_cast<uint32_t>(i)});
                }
                return true;
            }
        if (seenCount == kPairStates) return false;
        ++seenCount;
        marks[i] = mark;
        keys[i] = key;
        spent[i] = static_cast<uint8_t>(slack);
        stacks[slack].push_back({a, b, static_cast<uint32_t>(i)});
        return true;
    };
    visit(fp, fq, 0);
    for (int slack = 0; slack < most; ++slack) {
        std::vector<Joint>& stack = stacks[slack];
        while (!stack.empty()) {
            const Joint j = stack.back();
            stack.pop_back();
            if (spent[j.slot] != slack) continue; // searched already for less
            if (j.a == tp && j.b == tq) return slack;
            const int da = m.Distance(p, j.a, tp), db = m.Distance(q, j.b, tq);
            const Cells aCells = m.placements[j.a].cells, bCells = m.placements[j.b].cells;
            for (uint16_t n : m.placements[j.a].next) {
                if (n == kNone || (m.placements[n].cells & (blocked | bCells))) continue;
                const int after =
                    slack + m.Distance(p, n, tp) - da + 1; // the same for a step nearer
                if (after < most && !visit(n, j.b, after)) return slack;
            }
            for (uint16_t n : m.placements[j.b].next) {
                if (n == kNone || (m.placements[n].cells & (blocked | aCells))) continue;
                const int after = slack + m.Distance(q, n, tq) - db + 1;
                if (after < most && !visit(j.a, n, after)) return slack;
            }
        }
    }
    return most;
}

// The two pieces of a pair and their places, as the pairs' answers are
// remembered by.
struct PairQuestion {
    uint64_t places;
    uint8_t pieces;
    bool operator==(const PairQuestion&) const = default;
};
PairQuestion PairOf(int p, uint16_t fp, uint16_t tp, int q, uint16_t fq, uint16_t tq) {
    return {uint64_t(fp) << 48 | uint64_t(tp) << 32 | uint64_t(fq) << 16 | tq,
            static_cast<uint8_t>(p << 4 | q)};
}

// The steps two pieces alone on the board (the wall only) need beyond the
// sum of their lone distances (the pair's conflict), up to
// kMostPairConflict; remembered, since IDA* asks it for every pair at every
// covering near its bound, and a step changes the answers of the pairs of
// one piece only.  Where a bound lies far above the least lone distance, many
// coverings are near it at every position, so the slots may grow.
using PairAnswers = Remembered<PairQuestion, uint8_t, 1 << 16, 1 << 19>;
// The joint searches' answers, remembered apart from the rest: where a bound
// lies far above the least lone distance, the pairs asked at each position are
// mostly new and answered at once by two paths clear of each other; in the
// same slots they would push out the few answers that took a joint search,
// which would then be searched again and again.
int PairSlackAlone(const Model& m, const PairQuestion& pair, int p, uint16_t fp, uint16_t tp, int q,
                   uint16_t fq, uint16_t tq) {
    thread_local Remembered<PairQuestion, uint8_t, 1 << 14, 1 << 18> answers;
    return answers(m, pair, MixKey(pair.places ^ uint64_t(pair.pieces) << 56), [&] {
        return static_cast<uint8_t>(PairSlack(m, p, fp, tp, q, fq, tq, 0, kMostPairConflict));
    });
}
thread_local PairAnswers pairAnswers;
int PairConflictAlone(const Model& m, int p, uint16_t fp, uint16_t tp, int q, uint16_t fq,
                      uint16_t tq) {
    const PairQuestion pair = PairOf(p, fp, tp, q, fq, tq);
    return pairAnswers(
        m, pair, MixKey(pair.places ^ uint64_t(pair.pieces) << 56 ^ pair.pieces), [&] {
            // A pair of places whose answers are not remembered often enough
            // gets a table of them all.
            if (PairTables* tables = PairTables::InUse(); tables && &tables->Model() == &m)
                if (const int conflict = tables->Conflict(p, fp, tp, q, fq, tq); conflict >= 0)
                    return static_cast<uint8_t>(conflict);
            // Most pairs keep out of each other's way with one going home
            // before the other moves, which two paths clear of a piece's cells
            // tell (themselves remembered) far sooner than the joint search.
            const Cells pFrom = m.placements[fp].cells, pTo = m.placements[tp].cells;
            const Cells qFrom = m.placements[fq].cells, qTo = m.placements[tq].cells;
            const bool oneAfterTheOther =
                (ShortestPathClear(m, p, fp, tp, qFrom) && ShortestPathClear(m, q, fq, tq, pTo)) ||
                (ShortestPathClear(m, q, fq, tq, pFrom) && ShortestPathClear(m, p, fp, tp, qTo));
            return static_cast<uint8_t>(
                oneAfterTheOther ? 0 : PairSlackAlone(m, pair, p, fp, tp, q, fq, tq));
        });
}

// Whether the pair can go home along shortest lone paths together past
// `blocked`, remembered: the fit test asks it for each pair of moving
// pieces at every covering at the bound, mostly the same pairs again.
bool PairFitsPast(const Model& m, int p, uint16_t fp, uint16_t tp, int q, uint16_t fq, uint16_t tq,
                  Cells blocked) {
    struct Question {
        Cells blocked;
        PairQuestion pair;
        bool operator==(const Question&) const = default;
    };
    thread_local Remembered<Question, bool, 4096, 1 << 16> answers;
    const PairQuestion pair = PairOf(p, fp, tp, q, fq, tq);
    return answers(m, {blocked, pair}, MixKey(pair.places ^ MixKey(blocked) ^ pair.pieces),
                   [&] { return PairSlack(m, p, fp, tp, q, fq, tq, blocked, 1) == 0; });
}
} // namespace

namespace {
uint8_t PairConflict(const Model& m, const Config& from, const Config& to, int p, int q) {
    if (from[p] == to[p] && from[q] == to[q]) return 0;
    return static_cast<uint8_t>(PairConflictAlone(m, p, from[p], to[p], q, from[q], to[q]));
}
} // namespace

std::size_t PairAnswerSlots() {
    return pairAnswers.Slots();
}

void FindConflicts(const Model& m, const Config& from, const Config& to, Conflicts& adds) {
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q)
            adds[p][q] = PairConflict(m, from, to, p, q);
}

void ConflictsAfterStep(const Model& m, const Config& from, const Config& to, int p,
                        Conflicts& adds) {
    for (int q = 0; q < kPieceCount; ++q)
        if (q != p)
            adds[std::min(p, q)][std::max(p, q)] =
                PairConflict(m, from, to, std::min(p, q), std::max(p, q));
}

int ConflictSum(const Conflicts& adds, int enough) {
    // The most over choices of pairs that share no piece.
    std::array<unsigned, kPieceCount> with{}; // the later pieces each adds something with
    unsigned involved = 0;
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q)
            if (adds[p][q]) {
                with[p] |= 1u << q;
                involved |= 1u << p | 1u << q;
            }
    if (!involved) return 0;
    // Over the subsets of the pieces some pair involves, in increasing order
    // (so a subset's own subsets come before it), the best over its pieces:
    // its lowest piece paired with another or left out.
    std::array<uint8_t, 1u << kPieceCount> most; // read only at subsets made before
    most[0] = 0;
    for (unsigned set = involved & -involved; set; set = (set - involved) & involved) {
        const int p = std::countr_zero(set);
        const unsigned rest = set & ~(1u << p);
        int best = most[rest];
        for (unsigned w = with[p] & rest; w; w &= w - 1) {
            const int q = std::countr_zero(w);
            best = std::max(best, adds[p][q] + most[rest & ~(1u << q)]);
        }
        most[set] = static_cast<uint8_t>(best);
    }
    return std::min<int>(most[involved], enough);
}

bool ConflictSumExceeds(const Conflicts& adds, int room) {
    // Mostly settled by one look at the pairs: pairs taken as they come,
    // none sharing a piece, add at most the most, and half of each piece's
    // greatest add, summed, at least.
    std::array<int, kPieceCount> greatest{};
    int taken = 0;
    unsigned used = 0;
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q) {
            const int add = adds[p][q];
            if (add == 0) continue;
            greatest[p] = std::max(greatest[p], add);
            greatest[q] = std::max(greatest[q], add);
            if (used & (1u << p | 1u << q)) continue;
            used |= 1u << p | 1u << q;
            taken += add;
        }
    if (taken > room) return true;
    int halves = 0;
    for (const int g : greatest)
        halves += g;
    return halves / 2 > room && ConflictSum(adds, room + 1) > room;
}

int ConflictSum(const Model& m, const Config& from, const Config& to, int enough) {
    Conflicts adds;
    FindConflicts(m, from, to, adds);
    return ConflictSum(adds, enough);
}

int CoveringPenalty(const Model& m, const Config& from, const Config& to, int room) {
    if (room < 0) return 1; // over the bound already
    // One step: the orders, the paths past the pieces that stay, the pairs;
    // more: what pairs that share no piece add, each with the other pieces
    // gone.
    const int fit = ShortestPathsFit(m, from, to, true) ? 0 : 1;
    return room == 0 ? fit : std::max(fit, ConflictSum(m, from, to, room + 1));
}

namespace {
// Whether each pair of moving pieces, one of them in `asked`, can go home
// together, the others aside (with them only harder).  A pair that cannot
// with nothing else on the board (`alone` adds a step) cannot past the
// pieces that stay either, and with none staying that is the whole
// question: both answers remembered.
// `moving`: the pieces not yet home, by a bit each; `stay`: the cells of
// the others.
template <class Alone>
bool PairsGoHome(const Model& m, const Config& from, const Config& to, unsigned moving, Cells stay,
                 unsigned asked, Alone alone) {
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q)
            if ((moving >> p & 1) && (moving >> q & 1) && ((asked >> p | asked >> q) & 1) &&
                (alone(p, q) > 0 ||
                 (stay && !PairFitsPast(m, p, from[p], to[p], q, from[q], to[q], stay))))
                return false;
    return true;
}
} // namespace

bool ShortestPathsFit(const Model& m, const Config& from, const Config& to, bool pairs,
                      int pairsOf) {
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
        const Cells home = m.placements[to[p]].cells;
        const PathEnds ends = PathEndsOf(m, p, from[p], to[p]);
        // Each placement of a side a candidate, needing its cells clear but
        // for `own`; a side with more than kept needs nothing.
        const auto candidates = [&](Peel& peel, const PathEnds::Side& side, Cells own) {
            if (side.Free()) {
                peel.Add(p, 0);
                return;
            }
            for (int i = 0; i < side.count; ++i)
                peel.Add(p, m.placements[side.at[i]].cells & ~own);
        };
        // First steps: onto a placement one step nearer, clear of the pieces
        // not yet moved (its own cells are no obstacle).
        first.frees[p] = here.cells;
        candidates(first, ends.first, here.cells);
        // Last steps: from a placement one step short of home on a shortest
        // path, clear of the places of the pieces home before it.  Those
        // places fill the right half, so only its cells matter.
        last.frees[p] = home;
        candidates(last, ends.last, home);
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
    return PairsGoHome(
        m, from, to, moving, stay, pairsOf >= 0 ? 1u << pairsOf : moving,
        [&](int p, int q) { return PairConflictAlone(m, p, from[p], to[p], q, from[q], to[q]); });
}

bool ConflictsFit(const Model& m, const Config& from, const Config& to, const Conflicts& adds) {
    unsigned moving = 0;
    Cells stay = 0;
    for (int p = 0; p < kPieceCount; ++p)
        if (from[p] == to[p])
            stay |= m.placements[from[p]].cells;
        else
            moving |= 1u << p;
    return PairsGoHome(m, from, to, moving, stay, moving,
                       [&](int p, int q) { return int(adds[p][q]); });
}

// The least lone distance S is the bound when one covering at S lets the pieces
// take shortest paths together; otherwise every covering costs S + 1 or
// more, and each covering a few steps above S counts the pairs in each
// other's way too.
int ConflictBound(const Model& m, const Coverings& coverings, const Config& from) {
    const Coverings::Costs costs = coverings.LoneCosts(m, from);
    const int least = coverings.Least(costs);
    if (least >= kFar) return kFar;
    // Coverings above this cost at least as much with no penalty at all.
    int best = least + kPenaltyRoom + 1;
    coverings.Within(costs, least + kPenaltyRoom, [&](const Config& t, int sum) {
        best = std::min(best, sum + CoveringPenalty(m, from, t, best - 1 - sum));
        return best > least;
    });
    return best;
}

} // namespace solver::detail
