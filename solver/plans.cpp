// The quick answer: a covering of the right half, an order in which its
// pieces can reach their places one by one, and one weighted-A* search per
// piece.
#include "solver/bound.h"
#include "solver/table.h"

#include <algorithm>

namespace solver::detail {

namespace {
// Orders in which the pieces of a covering can be put in place one by one, each
// reaching its place alone past those already there.  Pieces nearer their
// places come first, which in the crowded left half are the ones near the
// opening.
bool FindOrder(const Model& m, const Config& from, const Config& covering, Plan& plan,
               int& budget) {
    std::array<int, kPieceCount> order{};
    std::array<bool, kPieceCount> used{};
    auto dfs = [&](auto&& self, int k, Cells frozen) -> bool {
        if (k == kPieceCount) return true;
        if (--budget < 0) return false;
        std::array<int, kPieceCount> candidates{};
        int n = 0;
        for (int p = 0; p < kPieceCount; ++p)
            if (!used[p] && ReachableAlone(m, p, from[p], covering[p], frozen)) candidates[n++] = p;
        if (n < kPieceCount - k) {
            // A piece that cannot reach its place now never will: places only fill.
            return false;
        }
        std::sort(candidates.begin(), candidates.begin() + n, [&](int a, int b) {
            return m.Distance(a, from[a], covering[a]) < m.Distance(b, from[b], covering[b]);
        });
        for (int i = 0; i < n; ++i) {
            const int p = candidates[i];
            used[p] = true;
            order[k] = p;
            if (self(self, k + 1, frozen | m.placements[covering[p]].cells)) return true;
            used[p] = false;
        }
        return false;
    };
    if (!dfs(dfs, 0, 0)) return false;
    plan.covering = covering;
    plan.order = order;
    return true;
}

// Puts the pieces in place in the plan's order, one search per piece with
// the pieces already placed kept still.
LegOutcome FollowPlan(const Model& m, const Config& from, const Plan& plan, int weight,
                      std::size_t budget, std::vector<Config>& path, Control& control) {
    path.assign(1, from);
    LegGoal goal;
    goal.target.fill(kNone);
    goal.weight = weight;
    goal.maxNodes = budget;
    for (int k = 0; k < kPieceCount; ++k) {
        const int p = plan.order[k];
        goal.target[p] = plan.covering[p];
        std::vector<Config> leg;
        const LegOutcome outcome = Leg(m, path.back(), goal, leg, control);
        if (outcome != LegOutcome::Found) return outcome;
        path.insert(path.end(), leg.begin(), leg.end());
        goal.frozen |= 1u << p;
        goal.target[p] = kNone;
        control.Report(Stage::Search, (k + 1.0) / kPieceCount);
    }
    return LegOutcome::Found;
}

// How many of the nearest coverings are tried.
constexpr std::size_t kCoveringsTried = 400;

// The coverings with the least lone sums from `from` (a locked piece only
// where it lies), kCoveringsTried of them at most, the least first and in
// the coverings' order among equals.  The sum S at which there are enough is
// found first; then every covering below S is taken, and at S the first
// ones in order.
std::vector<Config> Nearest(const Model& m, const Coverings& coverings, const Config& from,
                            unsigned locked) {
    Coverings::Costs costs = coverings.LoneCosts(m, from);
    for (int p = 0; p < kPieceCount; ++p)
        if (locked >> p & 1)
            for (uint16_t pl : m.ofPiece[p])
                if (pl != from[p]) costs[pl] = kFar;
    int limit = coverings.Least(costs);
    if (limit >= kFar) return {};
    std::size_t below = 0; // coverings under the limit
    for (;;) {
        std::size_t n = 0;
        const bool more = coverings.Within(
            costs, limit, [&](const Config&, int) { return ++n < kCoveringsTried; });
        if (n >= kCoveringsTried || !more) break;
        below = n;
        ++limit;
    }
    std::vector<std::pair<int, Config>> found;
    std::size_t atLimit = 0;
    coverings.Within(costs, limit, [&](const Config& t, int sum) {
        if (sum < limit || atLimit++ < kCoveringsTried - below) found.push_back({sum, t});
        return found.size() < kCoveringsTried;
    });
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Config> nearest;
    for (const auto& f : found)
        nearest.push_back(f.second);
    return nearest;
}
} // namespace

PlanOutcome SearchPlans(const PuzzleTable& table, const Config& from, unsigned locked,
                        const PlanLimits& limits, std::vector<Config>& best, Control& control) {
    const Model& m = table.model;
    // Coverings nearest the pieces as they lie are tried first.
    const std::vector<Config> ranked = Nearest(m, table.coverings, from, locked);
    const std::size_t tries = ranked.size();

    // Plans are tried cheaply first, all of them (a small search per piece,
    // so a plan whose order jams gives up soon; the plan that works is often
    // far down the list), then with more room, then with other leg weights.
    // Each covering's order is found once.  A plan whose leg ran out of states
    // is dead whatever the weight; only plans that ran out of room are tried
    // again.  Without time given the first plan that works is the answer;
    // otherwise the later rounds compete for the shortest.
    struct Round {
        int weight;
        std::size_t budget;
    };
    const Round rounds[] = {{3, 12000},  {3, 40000},  {3, 150000}, {5, 150000},
                            {2, 150000}, {4, 150000}, {3, 600000}};
    enum class Tried : uint8_t { No, NoOrder, Dead, OverBudget, Found };
    std::vector<Tried> tried(tries, Tried::No);
    std::vector<Plan> plans(tries);
    std::vector<Config> path;
    bool found = false;
    // Competing, the plans run until their time is up (an answer given
    // before competes too); otherwise until the first one works, or, with an
    // answer in hand, until their time is up.
    bool gaveUp = false;
    auto enough = [&] {
        if (best.empty() && limits.giveUp && Clock::now() >= *limits.giveUp) gaveUp = true;
        return gaveUp || (!limits.compete && found) ||
               (!best.empty() && Clock::now() >= limits.until);
    };
    for (const Round& round : rounds) {
        for (std::size_t i = 0; i < tries && !enough(); ++i) {
            if (control.Cancelled()) return PlanOutcome::Cancelled;
            if (tried[i] == Tried::No) {
                int budget = 200;
                if (!FindOrder(m, from, ranked[i], plans[i], budget)) tried[i] = Tried::NoOrder;
            }
            if (tried[i] == Tried::NoOrder || tried[i] == Tried::Dead) continue;
            const LegOutcome outcome =
                FollowPlan(m, from, plans[i], round.weight, round.budget, path, control);
            if (outcome == LegOutcome::Cancelled) return PlanOutcome::Cancelled;
            tried[i] = outcome == LegOutcome::Found       ? Tried::Found
                       : outcome == LegOutcome::Exhausted ? Tried::Dead
                                                          : Tried::OverBudget;
            if (outcome != LegOutcome::Found) continue;
            const auto quick =
                limits.compete
                    ? std::min(limits.until, Clock::now() + std::chrono::milliseconds(300))
                    : Clock::now();
            Shorten(m, path, quick, control, false);
            found = true;
            if (best.empty() || path.size() < best.size()) best.swap(path);
        }
        if (enough()) break;
    }
    return found ? PlanOutcome::Found : gaveUp ? PlanOutcome::OutOfTime : PlanOutcome::None;
}

} // namespace solver::detail
