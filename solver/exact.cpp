// Each depth of the exact search keeps only the coverings still within the
// bound, with their lone sums from the position there, so a step costs a
// pass over those few rather than over all of them.  A table of the
// positions searched in this pass, with the fewest steps they were reached
// in, cuts repeated positions.
#include "solver/exact.h"

#include "solver/bound.h"

#include <algorithm>

namespace solver::detail {

ExactSearch::ExactSearch(const Model& m, const Coverings& coverings, std::size_t tableEntries,
                         Control& control, Clock::time_point until)
    : m_(m), coverings_(coverings), control_(control), until_(until), started_(Clock::now()),
      seen_(FitsTable(m) ? tableEntries : 0) {}

Config ExactSearch::Tiling(uint32_t tiling) const {
    Config t;
    for (int p = 0; p < kPieceCount; ++p)
        t[p] = m_.ofPiece[p][locals_[tiling * kPieceCount + p]];
    return t;
}

double ExactSearch::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

// Whether every whole-board key fits the table's slots.
bool ExactSearch::FitsTable(const Model& m) {
    const int last = kPieceCount - 1;
    return SeenTable::Fits(m.keyWeight[last] * m.ofPiece[last].size() - 1);
}

ExactSearch::PassOutcome ExactSearch::Pass(const Config& from, int bound, std::uint64_t budget) {
    bound_ = bound;
    seen_.Clear();
    cut_ = stopped_ = overBudget_ = false;
    budget_ = budget;
    nodes_ = 0;
    state_ = from;
    path_.assign(1, from);
    lists_.resize(static_cast<std::size_t>(bound) + 2);
    children_.resize(static_cast<std::size_t>(bound) + 2);
    std::vector<Covering>& root = lists_[0];
    root.clear();
    locals_.clear();
    // Coverings over the bound are cut at once; the graph passes them over.
    const bool over =
        coverings_.Within(coverings_.LoneCosts(m_, from), bound, [&](const Config& t, int sum) {
            const auto at = static_cast<uint32_t>(locals_.size() / kPieceCount);
            for (int p = 0; p < kPieceCount; ++p)
                locals_.push_back(m_.placements[t[p]].local);
            if (Keep(at, sum, bound))
                root.push_back({at, static_cast<uint16_t>(sum)});
            else
                locals_.resize(locals_.size() - kPieceCount);
            // Listing them can take a while and a lot of memory: a search
            // cancelled meanwhile stops here and gives it back.
            return !control_.Cancelled();
        });
    if (control_.Cancelled()) return PassOutcome::Stopped;
    locals_.shrink_to_fit();
    cut_ = cut_ || over;
    if (root.empty()) return cut_ ? PassOutcome::None : PassOutcome::Exhausted;
    const StateKey key = Key(m_, from);
    seen_.Update(key, 0);
    const bool found = Search(0, Occupied(m_, from), key);
    if (overBudget_) return PassOutcome::OverBudget;
    if (stopped_) return PassOutcome::Stopped;
    if (found) return PassOutcome::Found;
    return cut_ ? PassOutcome::None : PassOutcome::Exhausted;
}

bool ExactSearch::Keep(uint32_t tiling, int sum, int limit) {
    if (sum > limit || (sum == limit && !ShortestPathsFit(m_, state_, Tiling(tiling)))) {
        cut_ = true;
        return false;
    }
    return true;
}

int ExactSearch::After(int g, int p, uint16_t from, uint16_t to, int limit) {
    const std::size_t n = m_.ofPiece[p].size();
    const uint8_t* was = &m_.distance[p][m_.placements[from].local * n];
    const uint8_t* now = &m_.distance[p][m_.placements[to].local * n];
    std::vector<Covering>* out = limit >= 0 ? &lists_[g + 1] : nullptr;
    if (out) out->clear();
    int best = kFar;
    for (const Covering& c : lists_[g]) {
        const uint16_t place = locals_[c.tiling * kPieceCount + p];
        if (now[place] == kUnreachable) continue;
        const int sum = c.sum - was[place] + now[place];
        best = std::min(best, sum);
        if (out && Keep(c.tiling, sum, limit))
            out->push_back({c.tiling, static_cast<uint16_t>(sum)});
    }
    return best;
}

bool ExactSearch::OutOfTime() {
    // Cancelling is looked at every node: at a high bound one node can walk
    // millions of coverings, and a search told to stop must give its memory
    // back at once.  The clock is dearer, read every 4096.
    if (control_.Cancelled() || ((++nodes_ & 4095) == 0 && Clock::now() >= until_)) stopped_ = true;
    if (nodes_ > budget_) stopped_ = overBudget_ = true;
    return stopped_;
}

bool ExactSearch::Search(int g, Cells occupied, StateKey key) {
    if (OutOfTime()) return false;
    const int left = bound_ - g - 1; // steps allowed after the child's step
    std::vector<Child>& children = children_[g];
    children.clear();
    for (int p = 0; p < kPieceCount; ++p) {
        const uint16_t at = state_[p];
        const PieceSpot& here = m_.placements[at];
        const Cells others = occupied & ~here.cells;
        for (uint16_t to : here.next) {
            if (to == kNone || (m_.placements[to].cells & others)) continue;
            const int h = After(g, p, at, to);
            if (h > left) {
                // No covering at all within reach is a dead end, not a cut:
                // the coverings this depth dropped were cut already.
                if (h < kFar) cut_ = true;
                continue;
            }
            const StateKey next =
                key + m_.keyWeight[p] * m_.placements[to].local - m_.keyWeight[p] * here.local;
            seen_.Prefetch(next);
            children.push_back({next, static_cast<uint8_t>(p), to, static_cast<uint16_t>(h)});
        }
    }
    // Every child is marked as reached at g + 1 before any is searched: the
    // probes overlap in memory, and a child's position met again under an
    // earlier sibling, necessarily deeper, is left to the child itself.
    std::size_t kept = 0;
    for (const Child& c : children)
        if (seen_.Update(c.key, static_cast<uint32_t>(g + 1))) children[kept++] = c;
    children.resize(kept);
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return a.h < b.h; });
    // children_[g] is not touched deeper down, but keep a copy of each
    // child: the vector is ours for this depth only.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Child c = children_[g][i];
        const uint16_t at = state_[c.piece];
        state_[c.piece] = c.to;
        path_.push_back(state_);
        if (c.h == 0) return true;
        // Coverings at the bound where the pieces cannot all take shortest
        // paths are dropped here; with none left, the child is cut.
        After(g, c.piece, at, c.to, left);
        const Cells next = (occupied & ~m_.placements[at].cells) | m_.placements[c.to].cells;
        if (!lists_[g + 1].empty() && Search(g + 1, next, c.key)) return true;
        path_.pop_back();
        state_[c.piece] = at;
        if (stopped_) return false;
    }
    return false;
}

Rise RiseToShortest(ExactSearch& exact, const Config& from, int lowerBound, int atMost,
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
        const ExactSearch::PassOutcome outcome = exact.Pass(from, bound);
        if (outcome == ExactSearch::PassOutcome::Stopped) {
            rise.end = Rise::End::Stopped;
            return rise;
        }
        const bool found = outcome == ExactSearch::PassOutcome::Found;
        passes.push_back({bound, exact.Nodes(), exact.Seconds(), found, false});
        if (found) {
            rise.end = Rise::End::Found;
            rise.lowerBound = bound;
            return rise;
        }
        if (outcome == ExactSearch::PassOutcome::Exhausted) {
            rise.end = Rise::End::Unsolvable;
            return rise;
        }
        rise.lowerBound = bound + 1;
        if (raised) raised(rise.lowerBound);
    }
}

} // namespace solver::detail
