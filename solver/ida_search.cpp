// IDA*: depth-first passes under a step bound.  Each depth keeps only the coverings still within
// the bound, with their lone distances from the position there, so a step costs a pass over those
// few rather than over all of them.  The depths share one list: each keeps its coverings at the
// front of its parent's, so the list costs what the start's coverings cost, at any bound.  A
// transposition table of the positions searched in this pass, with the fewest steps they were
// reached in, cuts repeated positions; it keeps what the passes before that found nothing learned
// of the positions they searched, the fewest steps each needs at least, and cuts a position whose
// bound leaves no room.
#include "solver/ida_search.h"

#include "solver/bound.h"

#include <algorithm>

namespace solver::detail {

IdaSearch::IdaSearch(const Model& m, const Coverings& coverings, std::size_t tableEntries,
                     Control& control, Clock::time_point until, std::size_t listBytes,
                     const PatternBound* patterns, std::size_t pairTableBytes)
    : m_(m), coverings_(coverings), control_(control), until_(until), started_(Clock::now()),
      seen_(FitsTable(m) ? tableEntries : 0), listBytes_(listBytes),
      pairTables_(pairTableBytes ? std::make_unique<PairTables>(m, pairTableBytes) : nullptr) {
    if (patterns) UsePatterns(*patterns);
    rightIndex_.assign(m.placements.size(), 0);
    for (int p = 0; p < kPieceCount; ++p)
        for (uint16_t pl : m.ofPiece[p]) {
            if (m.placements[pl].side != Side::Right) continue;
            listable_ = listable_ && rightLocal_[p].size() <= 255;
            rightIndex_[pl] = static_cast<uint8_t>(rightLocal_[p].size());
            rightLocal_[p].push_back(m.placements[pl].local);
        }
}

void IdaSearch::UsePatterns(const PatternBound& patterns) {
    if (!patterns.empty()) walk_ = PatternWalk(m_, patterns);
}

Config IdaSearch::CoveringAt(uint32_t covering) const {
    Config t;
    for (int p = 0; p < kPieceCount; ++p)
        t[p] = m_.ofPiece[p][rightLocal_[p][places_[covering * kPieceCount + p]]];
    return t;
}

double IdaSearch::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

// Whether every whole-board key fits the table's slots.
bool IdaSearch::FitsTable(const Model& m) {
    const int last = kPieceCount - 1;
    return TranspositionTable::Fits(m.keyWeight[last] * m.ofPiece[last].size() - 1);
}

bool IdaSearch::List(const Config& from, bool& over) {
    const std::size_t most = listable_ && bound_ <= kMostListedSum
                                 ? std::min(listBytes_ / kListedBytes, kMostListed)
                                 : 0;
    std::size_t listed = 0;
    bool fits = true;
    stepDepth_ = -1;
    pairs_[0].clear();
    // Coverings over the bound are cut at once; the graph passes them over.
    over = coverings_.Within(coverings_.LoneCosts(m_, from), bound_, [&](const Config& t, int sum) {
        if (listed == most) return fits = false;
        if (listed == list_.size()) {
            const std::size_t grown = std::min(most, std::max<std::size_t>(4096, 2 * listed));
            list_.Resize(grown);
            places_.Resize(grown * kPieceCount);
        }
        const auto at = static_cast<uint32_t>(listed);
        for (int p = 0; p < kPieceCount; ++p)
            places_[at * kPieceCount + p] = rightIndex_[t[p]];
        if (Keep(at, sum, bound_))
            list_[listed++] = {at, static_cast<uint32_t>(sum)};
        else
            pairs_[0].DropLast(at); // its place in the list goes to the next
        // Listing them can take a while: a search cancelled or out of time
        // meanwhile stops here and gives it back.
        if ((listed & 1023) == 0 && Clock::now() >= until_) stopped_ = true;
        return !control_.Cancelled() && !stopped_;
    });
    count_[0] = listed;
    return fits;
}

IdaSearch::PassOutcome IdaSearch::Pass(const Config& from, int bound, std::uint64_t budget) {
    const PairTables::Use pairTables(pairTables_.get());
    bound_ = bound;
    seen_.NextPass(failed_);
    failed_ = false;
    cut_ = stopped_ = overBudget_ = false;
    budget_ = budget;
    nodes_ = 0;
    state_ = from;
    path_.assign(1, from);
    count_.assign(static_cast<std::size_t>(bound) + 2, 0);
    children_.resize(static_cast<std::size_t>(bound) + 2);
    pairs_.resize(static_cast<std::size_t>(bound) + 2);
    bool over = false;
    graph_ = !List(from, over);
    if (control_.Cancelled() || stopped_) return PassOutcome::Stopped;
    if (graph_) {
        // Too many to list: every one is within reach of the graph's bound,
        // and the list's pages go back.
        list_ = {};
        places_ = {};
        costs_ = coverings_.LoneCosts(m_, from);
        if (coverings_.Least(costs_, toEnd_) > bound) return PassOutcome::None;
    } else {
        costs_ = {};
        toEnd_ = {};
        cut_ = cut_ || over;
        if (count_[0] == 0) return cut_ ? PassOutcome::None : PassOutcome::Exhausted;
    }
    if (!walk_.empty()) {
        const int h = walk_.Start(from);
        if (h > bound) return h < kFar ? PassOutcome::None : PassOutcome::Exhausted;
    }
    const StateKey key = Key(m_, from);
    int learned = 0;
    seen_.Update(key, 0, learned);
    // What the start needs at least, learned before, can end the pass at once.
    const bool found = learned <= bound && Search(0, Occupied(m_, from), key);
    if (overBudget_) return PassOutcome::OverBudget;
    if (stopped_) return PassOutcome::Stopped;
    if (found) return PassOutcome::Found;
    // Searched whole and nothing found: what it learned holds.
    failed_ = true;
    return cut_ || learned > bound ? PassOutcome::None : PassOutcome::Exhausted;
}

bool IdaSearch::ConflictSumExceeds(uint32_t covering, int room) {
    const Config to = CoveringAt(covering);
    if (pairsAfresh_) return ConflictSum(m_, state_, to, room + 1) > room;
    return detail::ConflictSumExceeds(ConflictsToward(covering, to), room);
}

const Conflicts& IdaSearch::ConflictsToward(uint32_t covering, const Config& to) {
    // A position's children ask the same few coverings' pairs over and over,
    // 36 pairs each, where a step changes eight: each depth keeps the adds
    // it found, and a child starts from its parent's.
    Conflicts& adds = adds_;
    if (stepDepth_ < 0) {
        FindConflicts(m_, state_, to, adds);
    } else {
        KeptPairs& parent = pairs_[stepDepth_];
        if (const Conflicts* kept = parent.Find(covering)) {
            adds = *kept;
        } else {
            Config before = state_;
            before[stepPiece_] = stepFrom_;
            FindConflicts(m_, before, to, adds);
            parent.Add(covering, adds);
        }
        ConflictsAfterStep(m_, state_, to, stepPiece_, adds);
    }
    pairs_[stepDepth_ + 1].Add(covering, adds);
    return adds;
}

const Conflicts* IdaSearch::KeptPairs::Find(uint32_t covering) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t s = SlotOf(covering);; s = (s + 1) & (kSlots - 1)) {
        if (slots_[s] == kEmpty) return nullptr;
        if (const Entry& e = kept_[slots_[s]]; e.covering == covering) return &e.adds;
    }
}

void IdaSearch::KeptPairs::Add(uint32_t covering, const Conflicts& adds) {
    if (kept_.size() == kPairsKept) return;
    if (slots_.empty()) slots_.assign(kSlots, kEmpty);
    std::size_t s = SlotOf(covering);
    for (; slots_[s] != kEmpty; s = (s + 1) & (kSlots - 1))
        if (kept_[slots_[s]].covering == covering) return;
    slots_[s] = static_cast<uint16_t>(kept_.size());
    kept_.push_back({covering, static_cast<uint16_t>(s), adds});
}

void IdaSearch::KeptPairs::DropLast(uint32_t covering) {
    // The last one added ends its probe chain, so its slot can go alone.
    if (kept_.empty() || kept_.back().covering != covering) return;
    slots_[kept_.back().slot] = kEmpty;
    kept_.pop_back();
}

void IdaSearch::KeptPairs::clear() {
    for (const Entry& e : kept_)
        slots_[e.slot] = kEmpty;
    kept_.clear();
}

bool IdaSearch::Keep(uint32_t covering, int sum, int limit, int stepped) {
    // The pairs too: with the fit test's answers remembered they cut far
    // more than they cost (bench_solver --rise).  A covering a few steps
    // below the limit goes when pairs in each other's way, none sharing a
    // piece, add more than that.  A covering kept at the parent's bound that
    // a step nearer keeps at this one fitted there: of its pairs only the
    // stepping piece's can have changed.
    const int room = limit - sum;
    if (room < 0 || (room == 0 && !FitsAtTheBound(covering, stepped)) ||
        (room > 0 && room <= kPenaltyRoom && ConflictSumExceeds(covering, room))) {
        cut_ = true;
        return false;
    }
    return true;
}

bool IdaSearch::FitsAtTheBound(uint32_t covering, int stepped) {
    const Config to = CoveringAt(covering);
    if (stepped >= 0 || pairsAfresh_) return ShortestPathsFit(m_, state_, to, true, stepped);
    // The pairs from the conflicts the depths keep: a step changes only the
    // eight pairs of the piece that moved, where asking afresh asks all 36.
    return ShortestPathsFit(m_, state_, to) &&
           ConflictsFit(m_, state_, to, ConflictsToward(covering, to));
}

int IdaSearch::After(int g, int p, uint16_t from, uint16_t to, int limit) {
    if (graph_) return FromGraph(p, from, to);
    const std::size_t n = m_.ofPiece[p].size();
    const uint8_t* was = &m_.distance[p][m_.placements[from].local * n];
    const uint8_t* now = &m_.distance[p][m_.placements[to].local * n];
    const uint16_t* local = rightLocal_[p].data();
    Covering* list = list_.begin();
    std::size_t kept = 0;
    int best = kFar;
    if (limit >= 0) {
        stepDepth_ = g;
        stepPiece_ = p;
        stepFrom_ = from;
        pairs_[g + 1].clear();
    }
    for (std::size_t i = 0; i < count_[g]; ++i) {
        const Covering c = list[i];
        const uint16_t place = local[places_[c.covering * kPieceCount + p]];
        if (now[place] == kUnreachable) continue;
        const int sum = int(c.sum) - was[place] + now[place];
        best = std::min(best, sum);
        // At the parent's bound there (limit + 1) and at this one here: kept
        // there, so it fitted, and the piece stepped nearer.
        const bool nearer = int(c.sum) == limit + 1 && sum == limit && now[place] != 0;
        if (limit >= 0 && Keep(c.covering, sum, limit, nearer ? p : -1)) {
            // Those dropped so far move behind, keeping their sums of depth g.
            list[i] = list[kept];
            list[kept++] = {c.covering, static_cast<uint32_t>(sum)};
        }
    }
    if (limit >= 0) count_[g + 1] = kept;
    return best;
}

void IdaSearch::Back(int g, int p, uint16_t from, uint16_t to) {
    if (graph_) {
        SetCosts(p, from);
        return;
    }
    const std::size_t n = m_.ofPiece[p].size();
    const uint8_t* was = &m_.distance[p][m_.placements[from].local * n];
    const uint8_t* now = &m_.distance[p][m_.placements[to].local * n];
    const uint16_t* local = rightLocal_[p].data();
    Covering* list = list_.begin();
    for (std::size_t i = 0; i < count_[g + 1]; ++i) {
        const uint16_t place = local[places_[list[i].covering * kPieceCount + p]];
        list[i].sum = static_cast<uint32_t>(int(list[i].sum) + was[place] - now[place]);
    }
}

void IdaSearch::SetCosts(int p, uint16_t at) {
    for (uint16_t pl : m_.ofPiece[p])
        if (m_.placements[pl].side == Side::Right) {
            const int d = m_.Distance(p, at, pl);
            costs_[pl] = d == kUnreachable ? kFar : d;
        }
}

int IdaSearch::FromGraph(int p, uint16_t from, uint16_t to) {
    SetCosts(p, to);
    const int least = coverings_.Least(costs_, toEnd_);
    SetCosts(p, from);
    return least;
}

bool IdaSearch::OutOfTime() {
    // Cancelling is looked at every node: at a high bound one node can walk
    // millions of coverings, and a search told to stop must give its memory
    // back at once.  The clock is read every 16: a node costs a few
    // microseconds at least, and where the bound lies far above the least
    // lone distance a few milliseconds, so rarer looks would let a solve run
    // far past its time.
    if (control_.Cancelled() || ((++nodes_ & 15) == 0 && Clock::now() >= until_)) stopped_ = true;
    if (nodes_ > budget_) stopped_ = overBudget_ = true;
    return stopped_;
}

// A pass that finds nothing under its bound shows that every position it
// searched, g steps from its start, needs more than bound - g steps: with
// fewer, the start would have a game within the bound.  Each position
// learns more: the least, over its steps, of one plus what the step's
// position needs at least (its coverings' bound, what it learned, or more
// than the steps it was allowed), as it was when searched.  Each is kept
// (TranspositionTable::Learn) and holds only once the pass has ended with nothing
// found.
bool IdaSearch::Search(int g, Cells occupied, StateKey key) {
    if (OutOfTime()) return false;
    const int left = bound_ - g - 1; // steps allowed after the child's step
    // Coverings this depth no longer lists are over `left` at the child, so
    // a child needs at least the least of its listed coverings' bound and
    // left + 1; the graph's bound is the child's own.
    const auto needs = [&](int h) { return graph_ ? h : std::min(h, left + 1); };
    int least = kFar; // the least over the steps of one plus what the child needs
    std::vector<Child>& children = children_[g];
    children.clear();
    for (int p = 0; p < kPieceCount; ++p) {
        const uint16_t at = state_[p];
        const PieceSpot& here = m_.placements[at];
        const Cells others = occupied & ~here.cells;
        for (uint16_t to : here.next) {
            if (to == kNone || (m_.placements[to].cells & others)) continue;
            int h = After(g, p, at, to);
            // The pattern tables are far below the coverings' bound mostly:
            // they can cut a child only where that bound leaves it a step of
            // room at most, and are asked only there.
            if (!walk_.empty() && h <= left && h + 1 >= left)
                h = std::max(h, walk_.Peek(p, at, to));
            if (h > left) {
                // No covering at all within reach is a dead end, not a cut:
                // the coverings this depth dropped were cut already.
                if (h < kFar) cut_ = true;
                least = std::min(least, 1 + needs(h));
                continue;
            }
            const StateKey next =
                key + m_.keyWeight[p] * m_.placements[to].local - m_.keyWeight[p] * here.local;
            seen_.Prefetch(next);
            children.push_back({next, static_cast<uint8_t>(p), to, static_cast<uint16_t>(h)});
        }
    }
    // Stable, by bound: a few dozen children at most, sorted in place, since
    // std::stable_sort would take a buffer from the heap at every position.
    for (std::size_t i = 1; i < children.size(); ++i) {
        const Child c = children[i];
        std::size_t j = i;
        for (; j > 0 && children[j - 1].h > c.h; --j)
            children[j] = children[j - 1];
        children[j] = c;
    }
    // children_[g] is not touched deeper down, but keep a copy of each
    // child: the vector is ours for this depth only.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Child c = children_[g][i];
        // A child reached before in as few steps, or whose learned bound
        // leaves no room, needs more than `left`.  Most children reached
        // before were reached a moment ago, by the same steps in another
        // order, and the table's recent slots answer them at once.
        int learned = 0;
        const auto reachedBefore = [&] {
            if (learned > left) cut_ = true;
            least = std::min(least, 1 + std::max(learned, left + 1));
        };
        if (seen_.Recent(c.key, static_cast<uint32_t>(g + 1), learned)) {
            reachedBefore();
            continue;
        }
        const uint16_t at = state_[c.piece];
        state_[c.piece] = c.to;
        path_.push_back(state_);
        if (c.h == 0) return true;
        // Coverings at the bound where the pieces cannot all take shortest
        // paths are dropped here; with none left, the child is cut.  Without
        // a list the costs follow the piece.
        if (graph_)
            SetCosts(c.piece, c.to);
        else
            After(g, c.piece, at, c.to, left);
        if (!graph_ && count_[g + 1] == 0) {
            // Every covering left was over `left`, or at it where the
            // pieces cannot all take shortest paths.
            least = std::min(least, 1 + left + 1);
            seen_.Reached(c.key, static_cast<uint32_t>(g + 1));
        } else if (!seen_.Fresh(c.key, static_cast<uint32_t>(g + 1), learned) || learned > left) {
            // Looked up only now, its probe prefetched above: more than half
            // the children the coverings cut would otherwise each wait on
            // memory, and the siblings' work hides the miss.  Recorded only
            // as it is searched: recording every child, most of them cut by
            // the pruning a moment later, would fill the transposition table
            // with positions never searched, and the passes after it would
            // search again what the full table forgot.
            reachedBefore();
        } else {
            if (!walk_.empty()) walk_.Step(c.piece, at, c.to);
            const Cells next = (occupied & ~m_.placements[at].cells) | m_.placements[c.to].cells;
            seen_.Update(c.key, static_cast<uint32_t>(g + 1));
            if (Search(g + 1, next, c.key)) return true;
            least = std::min(least, 1 + needs_);
            if (!walk_.empty()) walk_.Step(c.piece, c.to, at);
        }
        Back(g, c.piece, at, c.to);
        path_.pop_back();
        state_[c.piece] = at;
        if (stopped_) return false;
    }
    needs_ = least;
    seen_.Learn(key, least);
    return false;
}

Rise RiseToShortest(IdaSearch& exact, const Config& from, int lowerBound, int atMost,
                    std::vector<BoundPass>& passes, const std::function<void(int)>& raised) {
    Rise rise;
    rise.lowerBound = lowerBound;
    for (int bound = lowerBound;; ++bound) {
        if (atMost >= 0 && bound >= atMost) {
            rise.end = Rise::End::Settled;
            return rise;
        }
        exact.control().Report(Stage::Prove, atMost >= 0 ? double(bound - lowerBound) /
                                                               std::max(1, atMost - lowerBound)
                                                         : 0);
        const IdaSearch::PassOutcome outcome = exact.Pass(from, bound);
        if (outcome == IdaSearch::PassOutcome::Stopped) {
            rise.end = Rise::End::Stopped;
            return rise;
        }
        const bool found = outcome == IdaSearch::PassOutcome::Found;
        passes.push_back({bound, exact.Nodes(), exact.Seconds(), found, false});
        if (found) {
            rise.end = Rise::End::Found;
            rise.lowerBound = bound;
            return rise;
        }
        if (outcome == IdaSearch::PassOutcome::Exhausted) {
            rise.end = Rise::End::Unsolvable;
            return rise;
        }
        rise.lowerBound = bound + 1;
        if (raised) raised(rise.lowerBound);
    }
}

} // namespace solver::detail
