

// The exact search: depth-first under a step bound, raised by one after each
// complete pass, so the first solution found is a shortest one and each pass
// that finds none proves the bound too small.  The heuristic is the least,
// over the coverings of the right half, of the summed lone-piece distances;
// each depth keeps only the coverings still within the bound, so a step
// costs a pass over those few rather than over all of them.  A table of the
// positions searched in this pass, with the fewest steps they were reached
// in, cuts repeated positions.
#include "seen_table.h"
#include "table.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace solver {

using namespace detail;

namespace {

struct Covering {
    uint32_t tiling;
    uint16_t sum; // summed lone-piece distances from the position at this depth
};

struct Child {
    StateKey key;
    uint8_t piece;
    uint16_t to;
    uint16_t h;
};

class Exact {
  public:
    Exact(const Model& m, const std::vector<Config>& tilings, std::size_t tableEntries,
          Control& control, Clock::time_point until)
        : m_(m), tilings_(tilings), control_(control), until_(until),
          seen_(FitsTable(m) ? tableEntries : 0) {
        locals_.resize(tilings.size() * kPieceCount);
        for (std::size_t t = 0; t < tilings.size(); ++t)
            for (int p = 0; p < kPieceCount; ++p)
                locals_[t * kPieceCount + p] = m.placements[tilings[t][p]].local;
    }

    enum class PassOutcome { Found, None, Exhausted, Stopped, OverBudget };

    // One complete pass under `bound`, expanding at most `budget` positions;
    // on Found, path_ holds the states.
    PassOutcome Pass(const State& from, int bound,
                     std::uint64_t budget = std::numeric_limits<std::uint64_t>::max()) {
        bound_ = bound;
        seen_.Clear();
        cut_ = false;
        stopped_ = overBudget_ = false;
        budget_ = budget;
        nodes_ = 0;
        state_ = from;
        path_.assign(1, from);
        lists_.resize(static_cast<std::size_t>(bound) + 2);
        children_.resize(static_cast<std::size_t>(bound) + 2);
        std::vector<Covering>& root = lists_[0];
        root.clear();
        for (uint32_t t = 0; t < tilings_.size(); ++t) {
            int sum = 0;
            for (int p = 0; p < kPieceCount && sum < kFar; ++p) {
                const int d = m_.Distance(p, from[p], tilings_[t][p]);
                sum += d == 255 ? kFar : d;
            }
            if (sum >= kFar) continue;
            if (sum > bound) {
                cut_ = true;
                continue;
            }
            root.push_back({t, static_cast<uint16_t>(sum)});
        }
        if (root.empty()) return cut_ ? PassOutcome::None : PassOutcome::Exhausted;
        const StateKey key = Key(m_, from);
        Remember(key, 0);
        const bool found = Search(0, Occupied(m_, from), key);
        if (overBudget_) return PassOutcome::OverBudget;
        if (stopped_) return PassOutcome::Stopped;
        if (found) return PassOutcome::Found;
        return cut_ ? PassOutcome::None : PassOutcome::Exhausted;
    }

    const std::vector<State>& Path() const { return path_; }
    std::uint64_t Nodes() const { return nodes_; }

  private:
    // Whether every whole-board key fits the table's slots.
    static bool FitsTable(const Model& m) {
        const int last = kPieceCount - 1;
        return SeenTable::Fits(m.keyWeight[last] * m.ofPiece[last].size() - 1);
    }

    // Whether the position was reached in this pass in no more steps; if not,
    // records it.
    bool Remember(StateKey key, int g) { return seen_.Update(key, static_cast<uint32_t>(g)); }

    // The least sum, over the coverings of depth g, after piece p steps from
    // placement `from` to `to`.
    int After(int g, int p, uint16_t from, uint16_t to) const {
        const std::size_t n = m_.ofPiece[p].size();
        const uint8_t* was = &m_.distance[p][m_.placements[from].local * n];
        const uint8_t* now = &m_.distance[p][m_.placements[to].local * n];
        int best = kFar;
        for (const Covering& c : lists_[g]) {
            const uint16_t place = locals_[c.tiling * kPieceCount + p];
            if (now[place] == 255) continue;
            best = std::min(best, c.sum - was[place] + now[place]);
        }
        return best;
    }

    void Filter(int g, int p, uint16_t from, uint16_t to, int limit) {
        const std::size_t n = m_.ofPiece[p].size();
        const uint8_t* was = &m_.distance[p][m_.placements[from].local * n];
        const uint8_t* now = &m_.distance[p][m_.placements[to].local * n];
        std::vector<Covering>& out = lists_[g + 1];
        out.clear();
        for (const Covering& c : lists_[g]) {
            const uint16_t place = locals_[c.tiling * kPieceCount + p];
            if (now[place] == 255) continue;
            const int sum = c.sum - was[place] + now[place];
            if (sum <= limit)
                out.push_back({c.tiling, static_cast<uint16_t>(sum)});
            else
                cut_ = true;
        }
    }

    bool Search(int g, Cells occupied, StateKey key) {
        if ((++nodes_ & 4095) == 0 && (control_.Cancelled() || Clock::now() >= until_)) {
            stopped_ = true;
            return false;
        }
        if (nodes_ > budget_) {
            stopped_ = overBudget_ = true;
            return false;
        }
        if (stopped_) return false;
        const int left = bound_ - g - 1; // steps allowed after the child's step
        std::vector<Child>& children = children_[g];
        children.clear();
        for (int p = 0; p < kPieceCount; ++p) {
            const uint16_t at = state_[p];
            const Placement& here = m_.placements[at];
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
            if (Remember(c.key, g + 1)) children[kept++] = c;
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
            Filter(g, c.piece, at, c.to, left);
            const Cells next = (occupied & ~m_.placements[at].cells) | m_.placements[c.to].cells;
            if (Search(g + 1, next, c.key)) return true;
            path_.pop_back();
            state_[c.piece] = at;
            if (stopped_) return false;
        }
        return false;
    }

    const Model& m_;
    const std::vector<Config>& tilings_;
    Control& control_;
    Clock::time_point until_;
    SeenTable seen_;
    std::vector<uint16_t> locals_; // the coverings' placements, as each piece's local index
    std::vector<std::vector<Covering>> lists_;
    std::vector<std::vector<Child>> children_;
    State state_{};
    std::vector<State> path_;
    int bound_ = 0;
    bool cut_ = false, stopped_ = false, overBudget_ = false;
    std::uint64_t nodes_ = 0, budget_ = 0;
};

// The share of the time, and the most, spent shortening the first game.
constexpr double kShortenShare = 0.1, kShortenSeconds = 30;
constexpr std::size_t kShortenFrom = 20; // steps
// Positions a pass looking for a shorter game may expand (a few seconds).
constexpr std::uint64_t kImprovingBudget = 3000000;

Result Ended(Result r, Control& control) {
    control.Report(Stage::Done, 1);
    return r;
}

// How many of the known solution's steps lead to the position, when the
// rest given is the rest of it from there (not one step off it); -1 if not.
int StepsAlong(const rules::GamePosition& from, const KnownSolution& known,
               const std::vector<StepEntry>& rest) {
    if (rest.size() > known.steps.size()) return -1;
    rules::GamePosition at = known.start;
    const std::size_t k = known.steps.size() - rest.size();
    for (std::size_t i = 0; i < k; ++i)
        if (!rules::ApplyStep(at, known.steps[i])) return -1;
    return at == from ? static_cast<int>(k) : -1;
}

// Positions the search for the fewest steps from a proved start may expand:
// a few hundredths of a second.
constexpr std::size_t kOriginNodes = 50000;

// The known game's proved bound less the fewest steps from its start to
// `to` (the shortest path the lone distances' A* finds); -1 when none is
// found within its budget.
int BoundFromOrigin(const Model& m, const KnownSolution& origin, const State& to,
                    Control& control) {
    if (origin.start.puzzle != m.puzzle || !rules::IsLegal(origin.start)) return -1;
    const State start = ToState(m, origin.start);
    if (start == to) return origin.lowerBound;
    LegGoal goal;
    goal.target = to;
    goal.maxNodes = kOriginNodes;
    std::vector<State> path;
    if (Leg(m, start, goal, path, control) != LegOutcome::Found) return -1;
    return origin.lowerBound - static_cast<int>(path.size());
}

} // namespace

Result SolveShortest(const rules::GamePosition& position, const Options& options, Control& control,
                     const Improved& improved) {
    const Clock::time_point started = Clock::now();
    const auto until = started + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(options.seconds));
    auto tell = [&](const Result& r) {
        if (improved) improved(r);
    };
    Result best;
    if (!rules::IsLegal(position)) {
        best.outcome = Outcome::Unsolvable;
        best.message = "the position is not one the rules allow";
        return Ended(best, control);
    }
    if (rules::IsSolved(position)) {
        best.outcome = Outcome::Solved;
        best.message = "already solved";
        best.lowerBound = 0;
        best.proved = true;
        tell(best);
        return Ended(best, control);
    }

    // A known solution through this position answers first; the rest of a
    // shortest one is itself shortest from any position on it.
    if (options.known)
        if (auto steps = FollowKnown(position, *options.known)) {
            best.outcome = Outcome::Solved;
            best.steps = std::move(*steps);
            best.message = std::to_string(best.steps.size()) + " steps, as found before";
            const int along = StepsAlong(position, *options.known, best.steps);
            if (along >= 0 && options.known->lowerBound >= 0)
                best.lowerBound = options.known->lowerBound - along;
            if (best.lowerBound >= static_cast<int>(best.steps.size())) {
                best.proved = true;
                best.message += ", proved shortest";
                tell(best);
                return Ended(best, control);
            }
            tell(best);
        }

    std::shared_ptr<const PuzzleTable> table = options.table;
    if (!table || table->model.puzzle != position.puzzle)
        table = BuildTable(position.puzzle, control);
    if (control.Cancelled()) {
        best.outcome = Outcome::Cancelled;
        best.message = "cancelled";
        return best;
    }
    if (!table) {
        best.message = "no table for this puzzle";
        return best;
    }

    if (best.outcome != Outcome::Solved) {
        Options quick = options;
        quick.seconds = 0;
        quick.known = nullptr;
        quick.table = table;
        Result first = Solve(position, quick, control);
        if (first.outcome == Outcome::Unsolvable) {
            first.proved = true;
            tell(first);
            return Ended(first, control);
        }
        if (first.outcome == Outcome::Cancelled) return first;
        if (first.outcome == Outcome::Solved) {
            best = std::move(first);
            tell(best);
        }
    }

    const Model& m = table->model;
    const State from = ToState(m, position);
    best.lowerBound = std::max(best.lowerBound, LowerBound(position, *table));
    // `known` is searched from only when it is not the origin itself.
    const KnownSolution* other = options.known != options.origin ? options.known.get() : nullptr;
    for (const KnownSolution* proved : {options.origin.get(), other})
        if (proved && proved->lowerBound > 0)
            best.lowerBound = std::max(best.lowerBound, BoundFromOrigin(m, *proved, from, control));
    auto settled = [&] {
        return best.outcome == Outcome::Solved &&
               best.lowerBound >= static_cast<int>(best.steps.size());
    };
    if (best.lowerBound < 0) {
        best.outcome = Outcome::Unsolvable;
        best.message = "no covering of the right half can be reached";
        best.proved = true;
        tell(best);
        return Ended(best, control);
    }
    if (settled()) {
        best.proved = true;
        tell(best);
        return Ended(best, control);
    }

    // Where there is time and the game is long, the plans compete and the
    // best game is shortened by exact searches over windows of it: a good game
    // early makes a good hint, and the exact search below has less to beat.
    // Short finishes are left to the exact search, which settles them sooner.
    if (!settled() && options.seconds > 0 && best.steps.size() >= kShortenFrom) {
        Options shorten = options;
        shorten.seconds = std::min(options.seconds * kShortenShare, kShortenSeconds);
        shorten.known = std::make_shared<KnownSolution>(KnownSolution{position, best.steps});
        shorten.table = table;
        Result r = Solve(position, shorten, control);
        if (r.outcome == Outcome::Cancelled) {
            best.outcome = Outcome::Cancelled;
            return best;
        }
        if (r.outcome == Outcome::Solved && r.steps.size() < best.steps.size()) {
            best.steps = std::move(r.steps);
            best.message = std::to_string(best.steps.size()) + " steps";
            tell(best);
        }
    }

    if (settled()) {
        best.proved = true;
        tell(best);
        return Ended(best, control);
    }

    Exact exact(m, table->tilings, options.tableEntries, control, until);
    const Clock::time_point exactStarted = Clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - exactStarted).count();
    };
    auto outOfTime = [&] {
        best.message =
            (best.outcome == Outcome::Solved ? std::to_string(best.steps.size()) + " steps, "
                                             : std::string("no solution found, ")) +
            "at least " + std::to_string(best.lowerBound) +
            (control.Cancelled() ? " (cancelled)" : " (out of time)");
        if (control.Cancelled()) best.outcome = Outcome::Cancelled;
        return best;
    };

    // Shorter games first, so that a hint improves while it waits: a pass
    // under one step less than the best game soon finds a shorter one where
    // there is room.  A pass that needs more than its share of positions ends
    // this; one that finds nothing proves the best game shortest.
    const auto improveUntil = exactStarted + (until - exactStarted) / 3;
    while (best.outcome == Outcome::Solved && !settled() && Clock::now() < improveUntil) {
        const int bound = static_cast<int>(best.steps.size()) - 1;
        const Exact::PassOutcome outcome = exact.Pass(from, bound, kImprovingBudget);
        if (outcome == Exact::PassOutcome::Stopped) return outOfTime();
        if (outcome == Exact::PassOutcome::OverBudget) break;
        best.passes.push_back(
            {bound, exact.Nodes(), elapsed(), outcome == Exact::PassOutcome::Found, true});
        if (outcome != Exact::PassOutcome::Found) {
            best.lowerBound = std::max(best.lowerBound, bound + 1);
            break;
        }
        std::vector<StepEntry> steps;
        if (!ToSteps(m, position, exact.Path(), steps)) break;
        best.steps = std::move(steps);
        best.message = std::to_string(best.steps.size()) + " steps";
        tell(best);
    }

    for (int bound = best.lowerBound;; ++bound) {
        if (best.outcome == Outcome::Solved && bound >= static_cast<int>(best.steps.size())) break;
        control.Report(Stage::Prove, best.outcome == Outcome::Solved
                                         ? double(bound - best.lowerBound) /
                                               std::max<double>(1, best.steps.size() - bound)
                                         : 0);
        const Exact::PassOutcome outcome = exact.Pass(from, bound);
        const double seconds = elapsed();
        if (outcome == Exact::PassOutcome::Stopped) return outOfTime();
        best.passes.push_back(
            {bound, exact.Nodes(), seconds, outcome == Exact::PassOutcome::Found, false});
        if (outcome == Exact::PassOutcome::Found) {
            std::vector<StepEntry> steps;
            if (!ToSteps(m, position, exact.Path(), steps)) {
                best.message = "the path found could not be written as steps";
                return best;
            }
            best.outcome = Outcome::Solved;
            best.steps = std::move(steps);
            best.lowerBound = bound;
            break;
        }
        if (outcome == Exact::PassOutcome::Exhausted) {
            // Every position reachable was searched and none is solved.
            best.outcome = Outcome::Unsolvable;
            best.steps.clear();
            best.message = "no position that can be reached covers the right half";
            best.proved = true;
            tell(best);
            return Ended(best, control);
        }
        best.lowerBound = bound + 1;
        best.message =
            (best.outcome == Outcome::Solved ? std::to_string(best.steps.size()) + " steps, "
                                             : std::string("none found yet, ")) +
            "at least " + std::to_string(best.lowerBound);
        tell(best);
    }
    best.proved = settled();
    best.message =
        std::to_string(best.steps.size()) + " steps, " +
        (best.proved ? "proved shortest" : "at least " + std::to_string(best.lowerBound));
    tell(best);
    return Ended(best, control);
}

} // namespace solver
