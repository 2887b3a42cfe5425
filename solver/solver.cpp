#include "solver.h"

#include "bound.h"
#include "flat_map.h"
#include "layouts.h"
#include "table.h"

#include <algorithm>

namespace solver {

using namespace detail;

int32 TablePuzzle(const PuzzleTable& table) {
    return table.model.puzzle;
}
std::size_t TableStates(const PuzzleTable& table) {
    return table.tilings.size();
}

void Control::Report(Stage s, double fraction) {
    stage.store(static_cast<int>(s), std::memory_order_relaxed);
    permille.store(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 1000),
                   std::memory_order_relaxed);
}

Progress Control::Read() const {
    return {static_cast<Stage>(stage.load(std::memory_order_relaxed)),
            permille.load(std::memory_order_relaxed) / 1000.0};
}

std::optional<std::vector<StepEntry>> FollowKnown(const rules::GamePosition& from,
                                                  const KnownSolution& known) {
    if (!rules::IsLegal(from) || from.puzzle != known.start.puzzle) return std::nullopt;
    std::vector<rules::GamePosition> line{known.start};
    for (const StepEntry& step : known.steps) {
        rules::GamePosition next = line.back();
        if (!rules::ApplyStep(next, step)) return std::nullopt; // not a solution of these rules
        line.push_back(next);
    }
    if (!rules::IsSolved(line.back())) return std::nullopt;
    auto rest = [&](std::size_t k) {
        return std::vector<StepEntry>(known.steps.begin() + static_cast<std::ptrdiff_t>(k),
                                      known.steps.end());
    };
    // The last visit counts, should the known solution pass a position twice.
    for (std::size_t k = line.size(); k-- > 0;)
        if (line[k] == from) return rest(k);
    std::optional<std::vector<StepEntry>> best;
    std::size_t bestAt = 0;
    for (const rules::LegalStep& step : rules::LegalSteps(from)) {
        rules::GamePosition next = from;
        rules::ApplyStep(next, step.step);
        for (std::size_t k = line.size(); k-- > 0 && !(best && k <= bestAt);)
            if (line[k] == next) {
                best = rest(k);
                best->insert(best->begin(), step.step);
                bestAt = k;
                break;
            }
    }
    return best;
}

// ---------------------------------------------------------------------------
// The table a puzzle's solves share.

std::shared_ptr<const PuzzleTable> BuildTable(int32 puzzle, Control& control) {
    if (!ValidPuzzle(puzzle)) return nullptr;
    control.Report(Stage::Table, 0);
    auto table = std::make_shared<PuzzleTable>();
    table->model = BuildModel(puzzle);
    control.Report(Stage::Table, 0.5);
    table->tilings = RightTilings(table->model, control);
    if (control.Cancelled() || table->tilings.empty()) return nullptr;
    control.Report(Stage::Table, 1);
    return table;
}

namespace detail {

State ToState(const Model& m, const rules::GamePosition& p) {
    State s;
    for (int i = 0; i < kPieceCount; ++i)
        s[i] = m.FindCode(i, p.pieces[i].code, p.pieces[i].row, p.pieces[i].col);
    return s;
}

bool ToSteps(const Model& m, const rules::GamePosition& start, const std::vector<State>& path,
             std::vector<StepEntry>& steps) {
    rules::GamePosition at = start;
    steps.clear();
    for (std::size_t i = 1; i < path.size(); ++i) {
        int p = -1;
        for (int q = 0; q < kPieceCount; ++q)
            if (path[i][q] != path[i - 1][q]) p = q;
        if (p < 0) return false;
        const Placement& a = m.placements[path[i - 1][p]];
        const Placement& b = m.placements[path[i][p]];
        int dir = -1;
        for (int d = 0; d < kDirections && dir < 0; ++d)
            if (a.next[d] == path[i][p]) dir = d;
        if (dir < 0) return false;
        // The shape's step, made with the code the piece really has.
        const rules::Action action = rules::kAllActions[dir];
        const std::optional<rules::LegalStep> step = rules::StepOf(at, p, action);
        if (!step || m.shapeOfCode[p][step->step.code] != b.shape || step->step.row != b.row ||
            step->step.column != b.col || !rules::ApplyStep(at, step->step))
            return false;
        steps.push_back(step->step);
    }
    return true;
}

int CoveringBound(const Model& m, const std::vector<Config>& tilings, const State& s) {
    int best = kFar;
    for (const Config& t : tilings)
        best = std::min(best, LoneSum(m, s, t, best));
    return best;
}

Reach ExhaustReachable(const Model& m, const State& from, std::size_t limit, Control& control) {
    FlatMap<uint8_t, StateKey> seen(1024);
    std::vector<State> queue{from};
    seen.insert(Key(m, from), 0);
    for (std::size_t at = 0; at < queue.size(); ++at) {
        if ((at & 4095) == 4095 && control.Cancelled()) return Reach::Cancelled;
        const State s = queue[at];
        if ((Occupied(m, s) & kRightHalfCells) == kRightHalfCells) return Reach::Solvable;
        const bool room = EachNext(m, s, 0, [&](const State& n) {
            if (!seen.insert(Key(m, n), 0).second) return true;
            if (queue.size() >= limit) return false;
            queue.push_back(n);
            return true;
        });
        if (!room) return Reach::TooMany;
    }
    return Reach::Unsolvable;
}

} // namespace detail

namespace {
// The largest set of pieces none of which could step even with every other
// piece gone: such pieces never move again, whatever is done.
unsigned LockedPieces(const Model& m, const State& s) {
    unsigned locked = (1u << kPieceCount) - 1;
    for (bool changed = true; changed;) {
        changed = false;
        Cells held = 0;
        for (int p = 0; p < kPieceCount; ++p)
            if (locked >> p & 1) held |= m.placements[s[p]].cells;
        for (int p = 0; p < kPieceCount; ++p) {
            if (!(locked >> p & 1)) continue;
            const Cells others = held & ~m.placements[s[p]].cells;
            for (uint16_t to : m.placements[s[p]].next)
                if (to != kNone && !(m.placements[to].cells & others)) {
                    locked &= ~(1u << p);
                    changed = true;
                    break;
                }
            if (changed) break;
        }
    }
    return locked;
}

// Orders in which the pieces of a tiling can be put in place one by one, each
// reaching its place alone past those already there.  Pieces nearer their
// places come first, which in the crowded left half are the ones near the
// opening.
bool FindOrder(const Model& m, const State& from, const Config& tiling, Plan& plan, int& budget) {
    std::array<int, kPieceCount> order{};
    std::array<bool, kPieceCount> used{};
    auto dfs = [&](auto&& self, int k, Cells frozen) -> bool {
        if (k == kPieceCount) return true;
        if (--budget < 0) return false;
        std::array<int, kPieceCount> candidates{};
        int n = 0;
        for (int p = 0; p < kPieceCount; ++p)
            if (!used[p] && ReachableAlone(m, p, from[p], tiling[p], frozen)) candidates[n++] = p;
        if (n < kPieceCount - k) {
            // A piece that cannot reach its place now never will: places only fill.
            return false;
        }
        std::sort(candidates.begin(), candidates.begin() + n, [&](int a, int b) {
            return m.Distance(a, from[a], tiling[a]) < m.Distance(b, from[b], tiling[b]);
        });
        for (int i = 0; i < n; ++i) {
            const int p = candidates[i];
            used[p] = true;
            order[k] = p;
            if (self(self, k + 1, frozen | m.placements[tiling[p]].cells)) return true;
            used[p] = false;
        }
        return false;
    };
    if (!dfs(dfs, 0, 0)) return false;
    plan.tiling = tiling;
    plan.order = order;
    return true;
}

// Puts the pieces in place in the plan's order, one search per piece with
// the pieces already placed kept still.
LegOutcome FollowPlan(const Model& m, const State& from, const Plan& plan, int weight,
                      std::size_t budget, std::vector<State>& path, Control& control) {
    path.assign(1, from);
    LegGoal goal;
    goal.target.fill(kNone);
    goal.weight = weight;
    goal.maxNodes = budget;
    for (int k = 0; k < kPieceCount; ++k) {
        const int p = plan.order[k];
        goal.target[p] = plan.tiling[p];
        std::vector<State> leg;
        const LegOutcome outcome = Leg(m, path.back(), goal, leg, control);
        if (outcome != LegOutcome::Found) return outcome;
        path.insert(path.end(), leg.begin(), leg.end());
        goal.frozen |= 1u << p;
        goal.target[p] = kNone;
        control.Report(Stage::Search, (k + 1.0) / kPieceCount);
    }
    return LegOutcome::Found;
}

int SumToTiling(const Model& m, const State& from, const Config& t, unsigned locked) {
    for (int p = 0; p < kPieceCount; ++p)
        if ((locked >> p & 1) && t[p] != from[p]) return kFar;
    return LoneSum(m, from, t);
}

// How many reachable positions are searched to the end before the plans
// (a few milliseconds), and after every plan has failed.
constexpr std::size_t kFewPositions = 20000;
constexpr std::size_t kManyPositions = 3000000;

Result Finish(Outcome outcome, std::string message) {
    Result r;
    r.outcome = outcome;
    r.message = std::move(message);
    return r;
}
} // namespace

int LowerBound(const rules::GamePosition& position, const PuzzleTable& table) {
    if (!rules::IsLegal(position) || position.puzzle != table.model.puzzle) return -1;
    const int best = CoveringBound(table.model, table.tilings, ToState(table.model, position));
    return best < kFar ? best : -1;
}

Result Solve(const rules::GamePosition& position, const Options& options, Control& control) {
    const Clock::time_point started = Clock::now();
    if (!rules::IsLegal(position))
        return Finish(Outcome::Unsolvable, "the position is not one the rules allow");
    if (rules::IsSolved(position)) {
        control.Report(Stage::Done, 1);
        return Finish(Outcome::Solved, "already solved");
    }
    if (options.known && options.seconds <= 0)
        if (auto steps = FollowKnown(position, *options.known)) {
            Result r;
            r.outcome = Outcome::Solved;
            r.steps = std::move(*steps);
            r.message = std::to_string(r.steps.size()) + " steps, as found before";
            control.Report(Stage::Done, 1);
            return r;
        }
    std::shared_ptr<const PuzzleTable> table = options.table;
    if (!table || table->model.puzzle != position.puzzle)
        table = BuildTable(position.puzzle, control);
    if (control.Cancelled()) return Finish(Outcome::Cancelled, "cancelled");
    if (!table) return Finish(Outcome::NotFound, "no table for this puzzle");
    const Model& m = table->model;
    const State from = ToState(m, position);
    if (std::count(from.begin(), from.end(), kNone) != 0)
        return Finish(Outcome::NotFound, "a piece lies where the search has no place for it");

    control.Report(Stage::Search, 0);
    const unsigned locked = LockedPieces(m, from);
    if (locked) {
        bool fits = true;
        for (int p = 0; p < kPieceCount; ++p)
            if ((locked >> p & 1) && m.placements[from[p]].side != Side::Right) fits = false;
        if (fits)
            fits = std::any_of(table->tilings.begin(), table->tilings.end(), [&](const Config& t) {
                for (int p = 0; p < kPieceCount; ++p)
                    if ((locked >> p & 1) && t[p] != from[p]) return false;
                return true;
            });
        if (!fits)
            return Finish(Outcome::Unsolvable,
                          "some pieces are locked where the right half cannot be covered");
    }
    // Where few positions can be reached at all, searching them all settles
    // whether any is solved; the plans below would only guess.
    const Reach near = ExhaustReachable(m, from, kFewPositions, control);
    if (near == Reach::Cancelled) return Finish(Outcome::Cancelled, "cancelled");
    if (near == Reach::Unsolvable)
        return Finish(Outcome::Unsolvable, "no position that can be reached covers the right half");

    // Tilings nearest the pieces as they lie are tried first.
    std::vector<std::pair<int, uint32_t>> ranked;
    ranked.reserve(table->tilings.size());
    for (uint32_t i = 0; i < table->tilings.size(); ++i) {
        const int cost = SumToTiling(m, from, table->tilings[i], locked);
        if (cost < kFar) ranked.push_back({cost, i});
    }
    const std::size_t tries = std::min<std::size_t>(ranked.size(), 400);
    std::partial_sort(ranked.begin(), ranked.begin() + tries, ranked.end());

    const auto until = started + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(options.seconds));
    const auto plansUntil = started + (until - started) * 3 / 4;
    // Plans are tried cheaply first, all of them (a small search per piece,
    // so a plan whose order jams gives up soon; the plan that works is often
    // far down the list), then with more room, then with other leg weights.
    // Each tiling's order is found once.  A plan whose leg ran out of states
    // is dead whatever the weight; only plans that ran out of room are tried
    // again.  Without time given the first plan that works is the answer;
    // otherwise the later rounds compete for the shortest, and the best is
    // shortened with what time is left.
    struct Round {
        int weight;
        std::size_t budget;
    };
    const Round rounds[] = {{3, 12000},  {3, 40000},  {3, 150000}, {5, 150000},
                            {2, 150000}, {4, 150000}, {3, 600000}};
    enum class Tried : uint8_t { No, NoOrder, Dead, OverBudget, Found };
    std::vector<Tried> tried(tries, Tried::No);
    std::vector<Plan> plans(tries);
    std::vector<State> best, path;
    // A solution found before competes too: shortening may improve it.
    if (options.known)
        if (const auto steps = FollowKnown(position, *options.known)) {
            rules::GamePosition at = position;
            best.push_back(from);
            for (const StepEntry& step : *steps) {
                rules::ApplyStep(at, step);
                best.push_back(ToState(m, at));
            }
        }
    auto enough = [&] {
        return !best.empty() && (options.seconds <= 0 || Clock::now() >= plansUntil);
    };
    for (const Round& round : rounds) {
        for (std::size_t i = 0; i < tries && !enough(); ++i) {
            if (control.Cancelled()) return Finish(Outcome::Cancelled, "cancelled");
            if (tried[i] == Tried::No) {
                int budget = 200;
                if (!FindOrder(m, from, table->tilings[ranked[i].second], plans[i], budget))
                    tried[i] = Tried::NoOrder;
            }
            if (tried[i] == Tried::NoOrder || tried[i] == Tried::Dead) continue;
            const LegOutcome outcome =
                FollowPlan(m, from, plans[i], round.weight, round.budget, path, control);
            if (outcome == LegOutcome::Cancelled) return Finish(Outcome::Cancelled, "cancelled");
            tried[i] = outcome == LegOutcome::Found       ? Tried::Found
                       : outcome == LegOutcome::Exhausted ? Tried::Dead
                                                          : Tried::OverBudget;
            if (outcome != LegOutcome::Found) continue;
            if (options.seconds > 0) {
                const auto quick = std::min(until, Clock::now() + std::chrono::milliseconds(300));
                Shorten(m, path, quick, control, false);
            } else {
                Shorten(m, path, Clock::now(), control, false);
            }
            if (best.empty() || path.size() < best.size()) best.swap(path);
        }
        if (enough()) break;
    }
    if (best.empty()) {
        // Plans that all jam prove nothing; every position reachable does.
        switch (ExhaustReachable(m, from, kManyPositions, control)) {
        case Reach::Cancelled:
            return Finish(Outcome::Cancelled, "cancelled");
        case Reach::Unsolvable:
            return Finish(Outcome::Unsolvable,
                          "no position that can be reached covers the right half");
        default:
            return Finish(Outcome::NotFound, "no solution found");
        }
    }
    if (options.seconds > 0) {
        Shorten(m, best, until, control, true);
    }
    if (control.Cancelled()) return Finish(Outcome::Cancelled, "cancelled");
    const std::vector<State>& path1 = best;

    Result r;
    if (!ToSteps(m, position, path1, r.steps))
        return Finish(Outcome::NotFound, "the path found could not be written as steps");
    r.outcome = Outcome::Solved;
    r.message = std::to_string(r.steps.size()) + " steps";
    control.Report(Stage::Done, 1);
    return r;
}

} // namespace solver
