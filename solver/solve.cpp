// The quick answer, step by step: what settles a position at once (solved,
// on a game proved shortest, locked, few positions reachable), the known
// games, the plans, then the shortening.
#include "solver/known_games.h"
#include "solver/table.h"

#include <algorithm>

namespace solver {

using namespace detail;

namespace {
// How many reachable positions are searched to the end before the plans
// (a few milliseconds), and after every plan has failed.
constexpr std::size_t kFewPositions = 20000;
constexpr std::size_t kManyPositions = 3000000;
// Without time given, how long the plans may look for a first that works
// when a known game has given an answer already: where none works soon,
// their rounds of ever larger searches would keep that answer back for
// seconds.
constexpr double kPlansBesideAnAnswer = 0.5; // seconds

Result Finish(Outcome outcome, std::string message) {
    Result r;
    r.outcome = outcome;
    r.message = std::move(message);
    return r;
}

Result Answer(std::vector<StepEntry> steps, std::string how, Control& control) {
    Result r;
    r.outcome = Outcome::Solved;
    r.steps = std::move(steps);
    r.message = std::to_string(r.steps.size()) + " steps" + how;
    control.Report(Stage::Done, 1);
    return r;
}

} // namespace

Result detail::NoLegalStep(Control& control) {
    Result r = Finish(Outcome::Unsolvable, "no step can be made from the position");
    r.noLegalStep = true;
    r.proved = true;
    control.Report(Stage::Done, 1);
    return r;
}

namespace {
KnownGames GamesOf(const Options& options) {
    KnownGames games = options.games;
    if (options.known && std::find(games.begin(), games.end(), options.known) == games.end())
        games.push_back(options.known);
    return games;
}

// The rest of a known game proved shortest from its start, where the
// position is on it: shortest from here too, with nothing to search.
std::optional<std::vector<StepEntry>> ProvedRest(const rules::GamePosition& position,
                                                 const KnownGames& games) {
    for (const auto& game : games) {
        if (!game || game->lowerBound < static_cast<int>(game->steps.size())) continue;
        std::optional<std::vector<StepEntry>> rest = FollowKnown(position, *game);
        if (!rest || rest->size() > game->steps.size()) continue;
        rules::GamePosition on = game->start;
        for (std::size_t k = 0; k < game->steps.size() - rest->size(); ++k)
            rules::ApplyStep(on, game->steps[k]);
        if (on == position) return rest;
    }
    return std::nullopt;
}

// Unsolvable when some pieces are locked where no covering has them, or
// when every position reachable (few of them) is unsolved.
std::optional<Result> SettledAtOnce(const PuzzleTable& table, const Config& from, unsigned locked,
                                    Control& control) {
    if (LockedOut(table, from, locked))
        return Finish(Outcome::Unsolvable,
                      "some pieces are locked where the right half cannot be covered");
    // Where few positions can be reached at all, searching them all settles
    // whether any is solved; the plans would only guess.
    switch (ExhaustReachable(table.model, from, kFewPositions, control)) {
    case Reach::Cancelled:
        return Finish(Outcome::Cancelled, "cancelled");
    case Reach::Unsolvable:
        return Finish(Outcome::Unsolvable, "no position that can be reached covers the right half");
    default:
        return std::nullopt;
    }
}

// When no plan works: plans that all jam prove nothing; every position
// reachable does.
Result NoPlanWorked(const Model& m, const Config& from, Control& control) {
    switch (ExhaustReachable(m, from, kManyPositions, control)) {
    case Reach::Cancelled:
        return Finish(Outcome::Cancelled, "cancelled");
    case Reach::Unsolvable:
        return Finish(Outcome::Unsolvable, "no position that can be reached covers the right half");
    default:
        return Finish(Outcome::NotFound, "no solution found");
    }
}
} // namespace

Result Solve(const rules::GamePosition& position, const Options& options, Control& control) {
    const Clock::time_point started = Clock::now();
    const auto until = SecondsAfter(started, options.seconds);
    if (!rules::IsLegal(position))
        return Finish(Outcome::Unsolvable, "the position is not one the rules allow");
    if (rules::IsSolved(position)) {
        Result r = Answer({}, " (already solved)", control);
        r.lowerBound = 0;
        r.proved = true;
        return r;
    }
    if (!rules::HasLegalStep(position)) return NoLegalStep(control);
    const KnownGames games = GamesOf(options);
    if (auto rest = ProvedRest(position, games)) {
        Result r = Answer(std::move(*rest), ", as found before, proved shortest", control);
        r.lowerBound = static_cast<int>(r.steps.size());
        r.proved = true;
        return r;
    }

    std::shared_ptr<const PuzzleTable> table = options.table;
    if (!table || table->model.puzzle != position.puzzle)
        table = BuildTable(position.puzzle, control);
    if (control.Cancelled()) return Finish(Outcome::Cancelled, "cancelled");
    if (!table) return Finish(Outcome::NotFound, "no table for this puzzle");
    const Model& m = table->model;
    const Config from = ToState(m, position);
    if (std::count(from.begin(), from.end(), kNone) != 0)
        return Finish(Outcome::NotFound, "a piece lies where the search has no place for it");

    control.Report(Stage::Search, 0);
    const unsigned locked = LockedPieces(m, from);
    if (auto settled = SettledAtOnce(*table, from, locked, control)) return *settled;

    // Stepping to the nearest position of a known game and following it is
    // the answer to beat.
    std::vector<Config> best;
    if (!games.empty())
        if (auto via = BestViaKnown(position, from, games, *table, control)) {
            if (via->lowerBound >= static_cast<int>(via->steps.size())) {
                Result r = Answer(std::move(via->steps), ", proved shortest", control);
                r.lowerBound = via->lowerBound;
                r.proved = true;
                return r;
            }
            best = StatesAlong(m, position, via->steps);
        }
    // Cancelled once a game is in hand, the answer keeps it (as the shortest
    // search's does), for a caller that ends a search early on purpose.
    const auto cancelled = [&] {
        Result r = Finish(Outcome::Cancelled, "cancelled");
        if (!best.empty() && !ToSteps(m, position, best, r.steps)) r.steps.clear();
        return r;
    };
    if (control.Cancelled()) return cancelled();

    PlanLimits limits;
    limits.compete = options.seconds > 0;
    limits.until = options.seconds > 0 ? started + (until - started) * 3 / 4
                                       : SecondsAfter(started, kPlansBesideAnAnswer);
    if (options.seconds <= 0 && options.planSeconds > 0)
        limits.giveUp = SecondsAfter(started, options.planSeconds);
    const PlanOutcome plans = SearchPlans(*table, from, locked, limits, best, control);
    if (plans == PlanOutcome::Cancelled) return cancelled();
    if (plans == PlanOutcome::OutOfTime)
        return Finish(Outcome::NotFound, "no solution found in time");
    if (best.empty()) return NoPlanWorked(m, from, control);

    if (options.seconds > 0) Shorten(m, best, until, control, true);
    if (control.Cancelled()) return cancelled();
    std::vector<StepEntry> steps;
    if (!ToSteps(m, position, best, steps))
        return Finish(Outcome::NotFound, "the path found could not be written as steps");
    return Answer(std::move(steps), "", control);
}

} // namespace solver
