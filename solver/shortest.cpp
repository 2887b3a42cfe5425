// The shortest game from a position, in the order the solver's README
// lists: answers at once (the rules, a known game, the quick plan), a lower
// bound, a few passes of the exact search from below, the quick plan's game
// shortened, passes looking for a shorter game, then the exact search with
// its bound raised from below until it meets the best game.
#include "solver/bound.h"
#include "solver/ida_search.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace solver {

using namespace detail;

namespace {

// The share of the time, and the most, spent shortening the first game.
constexpr double kShortenShare = 0.1, kShortenSeconds = 30;
constexpr std::size_t kShortenFrom = 20; // steps
// The share of the time, and the most, the first passes from below take.
constexpr double kBriefShare = 0.8, kBriefSeconds = 15;
// The share of the time, and the most, the plans may look for a first game
// before the passes from below start; where they find none in it, they look
// again without a limit after those passes, if those found none either.
// Where no known game is near, the plans' rounds of ever larger searches can
// take the whole solve for a game the passes would prove sooner, so they are
// held to a share; where a plan works it mostly works at once, and a share
// much smaller would keep a first answer waiting that the plans had ready.
constexpr double kPlanShare = 0.2, kPlanSeconds = 2;
// The share of the time, and the most, spent shortening the plans' game
// before it is told: a plan puts the pieces in one by one, each by its own
// search with the others still, so its game lies well above the shortest;
// windows of it re-planned by a bounded exact search take most of that back
// cheaply, and a hint should not show the long game.
constexpr double kPolishShare = 0.03, kPolishSeconds = 2;
// Positions a pass looking for a shorter game may expand (a few seconds).
constexpr std::uint64_t kImprovingBudget = 3000000;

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
int BoundFromOrigin(const Model& m, const KnownSolution& origin, const Config& to,
                    Control& control) {
    if (origin.start.puzzle != m.puzzle || !rules::IsLegal(origin.start)) return -1;
    const Config start = ToState(m, origin.start);
    if (start == to) return origin.lowerBound;
    LegGoal goal;
    goal.target = to;
    goal.maxNodes = kOriginNodes;
    std::vector<Config> path;
    if (Leg(m, start, goal, path, control) != LegOutcome::Found) return -1;
    return origin.lowerBound - static_cast<int>(path.size());
}

// One call of SolveShortest: the best answer so far, each step below
// improving it or ending the solve.
class ShortestSolve {
  public:
    ShortestSolve(const rules::GamePosition& position, const Options& options, Control& control,
                  const Improved& improved)
        : position_(position), options_(options), control_(control), improved_(improved),
          until_(SecondsAfter(Clock::now(), options.seconds)) {}

    Result Run() {
        if (AnsweredByTheRules() || AnsweredByKnownGame() || !TableReady() || AnsweredByPlan() ||
            AnsweredByBound())
            return best_;
        // One exact search throughout: what its passes learned before the
        // shortening still cuts the passes after it.
        std::optional<IdaSearch> search;
        const auto start = [&]() -> IdaSearch& {
            return search.emplace(table_->model, table_->coverings, options_.tableEntries, control_,
                                  until_, options_.listBytes, nullptr, options_.pairTableBytes);
        };
        if (RaisedBriefly(start())) return best_;
        if (best_.outcome != Outcome::Solved) {
            // The plans again, without a limit: the exact search gives its
            // memory back meanwhile, since the two held at once would hold
            // far more than either, keeping only the bound it raised.
            search.reset();
            if (AnsweredByPlan(false)) return best_;
            start();
        }
        IdaSearch& exact = *search;
        if (Shortened() || AnsweredByPatterns()) return best_;
        exact.Until(until_);
        exact.UsePatterns(patterns_);
        if (ImprovedByPasses(exact) || RaisedFromBelow(exact)) return best_;
        best_.proved = Settled();
        best_.message =
            std::to_string(best_.steps.size()) + " steps, " +
            (best_.proved ? "proved shortest" : "at least " + std::to_string(best_.lowerBound));
        Tell();
        return Done();
    }

  private:
    void Tell() {
        if (improved_) improved_(best_);
    }
    Result& Done() {
        control_.Report(Stage::Done, 1);
        return best_;
    }
    // Ends the solve with the answer as it stands, proved.
    bool Proved(Outcome outcome, std::string message = {}) {
        best_.outcome = outcome;
        if (!message.empty()) best_.message = std::move(message);
        best_.proved = true;
        Tell();
        Done();
        return true;
    }
    // The game in hand has reached the lower bound: said so, whichever step
    // settled it.
    bool ProvedShortest() { return Proved(Outcome::Solved, best_.message + ", proved shortest"); }
    bool Settled() const {
        return best_.outcome == Outcome::Solved &&
               best_.lowerBound >= static_cast<int>(best_.steps.size());
    }
    bool Cancelled() {
        best_.outcome = Outcome::Cancelled;
        best_.message = "cancelled";
        return true;
    }
    void Improve(std::vector<StepEntry> steps) {
        best_.outcome = Outcome::Solved;
        best_.steps = std::move(steps);
        best_.message = std::to_string(best_.steps.size()) + " steps";
        Tell();
    }

    bool AnsweredByTheRules() {
        if (!rules::IsLegal(position_)) {
            best_.outcome = Outcome::Unsolvable;
            best_.message = "the position is not one the rules allow";
            Done();
            return true;
        }
        if (!rules::IsSolved(position_)) {
            if (rules::HasLegalStep(position_)) return false;
            best_ = NoLegalStep(control_);
            Tell();
            return true;
        }
        best_.lowerBound = 0;
        return Proved(Outcome::Solved, "already solved");
    }

    // A known solution through this position answers first; the rest of a
    // shortest one is itself shortest from any position on it.
    bool AnsweredByKnownGame() {
        if (!options_.known) return false;
        std::optional<std::vector<StepEntry>> steps = FollowKnown(position_, *options_.known);
        if (!steps) return false;
        best_.outcome = Outcome::Solved;
        best_.steps = std::move(*steps);
        best_.message = std::to_string(best_.steps.size()) + " steps, as found before";
        const int along = StepsAlong(position_, *options_.known, best_.steps);
        if (along >= 0 && options_.known->lowerBound >= 0)
            best_.lowerBound = options_.known->lowerBound - along;
        if (Settled()) return ProvedShortest();
        Tell();
        return false;
    }

    bool TableReady() {
        table_ = options_.table;
        if (!table_ || table_->model.puzzle != position_.puzzle)
            table_ = BuildTable(position_.puzzle, control_);
        if (control_.Cancelled()) return !Cancelled();
        if (!table_) {
            best_.message = "no table for this puzzle";
            return false;
        }
        from_ = ToState(table_->model, position_);
        return true;
    }

    // `brief`: within a share of the time (a game the plans do not find
    // soon, the exact search may find first).
    bool AnsweredByPlan(bool brief = true) {
        if (best_.outcome == Outcome::Solved) return false;
        Options quick = options_;
        quick.seconds = 0;
        quick.planSeconds = !brief ? 0
                            : options_.planSeconds > 0
                                ? options_.planSeconds
                                : std::min(options_.seconds * kPlanShare, kPlanSeconds);
        // The known games too, as the plain solve has them: the way back to
        // one of them is its answer to beat, and the plans alone can end far
        // above it, where no time is left to shorten what they found.
        for (const auto& game : {options_.known, options_.origin})
            if (game &&
                std::find(quick.games.begin(), quick.games.end(), game) == quick.games.end())
                quick.games.push_back(game);
        quick.known = nullptr;
        quick.table = table_;
        Result first = Solve(position_, quick, control_);
        // Asked again after passes, what they raised and searched stays.
        const auto take = [&] {
            best_.outcome = first.outcome;
            best_.steps = std::move(first.steps);
            best_.message = std::move(first.message);
        };
        if (first.outcome == Outcome::Unsolvable) {
            take();
            return Proved(Outcome::Unsolvable);
        }
        if (first.outcome == Outcome::Cancelled) {
            take();
            return true;
        }
        if (first.outcome == Outcome::Solved) {
            take();
            Polish();
            Tell();
        }
        return false;
    }

    // The plans' game bettered for a small share of the time before anyone
    // sees it: the plans compete with the way back to it, and the best is
    // shortened over windows.  Short games are left to the exact search.
    void Polish() {
        if (options_.seconds <= 0 || best_.steps.size() < kShortenFrom) return;
        Options polish = options_;
        polish.seconds = std::min({options_.seconds * kPolishShare, kPolishSeconds,
                                   std::chrono::duration<double>(until_ - Clock::now()).count()});
        if (polish.seconds <= 0) return;
        polish.known = std::make_shared<KnownSolution>(KnownSolution{position_, best_.steps});
        polish.table = table_;
        Result r = Solve(position_, polish, control_);
        if (r.outcome != Outcome::Solved || r.steps.size() >= best_.steps.size()) return;
        best_.steps = std::move(r.steps);
        best_.message = std::to_string(best_.steps.size()) + " steps";
    }

    // The sharper covering bound, and the bounds carried from proved starts.
    bool AnsweredByBound() {
        const Model& m = table_->model;
        const int covering = ConflictBound(m, table_->coverings, from_);
        best_.lowerBound = std::max(best_.lowerBound, covering < kFar ? covering : -1);
        // `known` is searched from only when it is not the origin itself.
        const KnownSolution* other =
            options_.known != options_.origin ? options_.known.get() : nullptr;
        for (const KnownSolution* proved : {options_.origin.get(), other})
            if (proved && proved->lowerBound > 0)
                best_.lowerBound =
                    std::max(best_.lowerBound, BoundFromOrigin(m, *proved, from_, control_));
        if (best_.lowerBound < 0)
            return Proved(Outcome::Unsolvable, "no covering of the right half can be reached");
        if (Settled()) return ProvedShortest();
        return false;
    }

    // The pattern tables, when asked for, built once the quick searches
    // have given their memory back: they serve the exact search, and their
    // bound may raise the start's.
    bool AnsweredByPatterns() {
        if (options_.patternBytes == 0) return false;
        const Model& m = table_->model;
        patterns_ =
            PatternBound::Build(m, table_->coverings, from_, options_.patternBytes, control_);
        if (control_.Cancelled()) return Cancelled();
        if (const int v = patterns_.Value(m, from_); v < kFar)
            best_.lowerBound = std::max(best_.lowerBound, v);
        return Settled() && ProvedShortest();
    }

    // Where there is time and the game is long, the plans compete and the
    // best game is shortened by exact searches over windows of it: a good game
    // early makes a good hint, and the exact search below has less to beat.
    // Short finishes are left to the exact search, which settles them sooner.
    bool Shortened() {
        if (options_.seconds <= 0 || best_.steps.size() < kShortenFrom) return false;
        Options shorten = options_;
        // Within the solve's own clock, whatever the brief passes left of it.
        shorten.seconds = std::min({options_.seconds * kShortenShare, kShortenSeconds,
                                    std::chrono::duration<double>(until_ - Clock::now()).count()});
        if (shorten.seconds <= 0) return false;
        shorten.known = std::make_shared<KnownSolution>(KnownSolution{position_, best_.steps});
        shorten.table = table_;
        Result r = Solve(position_, shorten, control_);
        if (r.outcome == Outcome::Cancelled) {
            best_.outcome = Outcome::Cancelled;
            return true;
        }
        if (r.outcome == Outcome::Solved && r.steps.size() < best_.steps.size())
            Improve(std::move(r.steps));
        return Settled() && ProvedShortest();
    }

    bool OutOfTime() {
        best_.message =
            (best_.outcome == Outcome::Solved ? std::to_string(best_.steps.size()) + " steps, "
                                              : std::string("no solution found, ")) +
            "at least " + std::to_string(best_.lowerBound) +
            (control_.Cancelled() ? " (cancelled)" : " (out of time)");
        if (control_.Cancelled()) best_.outcome = Outcome::Cancelled;
        return true;
    }

    // Shorter games first, so that a hint improves while it waits: a pass
    // under one step less than the best game soon finds a shorter one where
    // there is room.  A pass that needs more than its share of positions ends
    // this; one that finds nothing proves the best game shortest.
    bool ImprovedByPasses(IdaSearch& exact) {
        const auto improveUntil = Clock::now() + (until_ - Clock::now()) / 3;
        while (best_.outcome == Outcome::Solved && !Settled() && Clock::now() < improveUntil) {
            const int bound = static_cast<int>(best_.steps.size()) - 1;
            // At the lower bound, this pass is the rise's last: cut short by
            // a budget, the rise would only search it again.
            const IdaSearch::PassOutcome outcome = LastPass(best_.lowerBound)
                                                       ? exact.Pass(from_, bound)
                                                       : exact.Pass(from_, bound, kImprovingBudget);
            if (outcome == IdaSearch::PassOutcome::Stopped) return OutOfTime();
            if (outcome == IdaSearch::PassOutcome::OverBudget) break;
            const bool found = outcome == IdaSearch::PassOutcome::Found;
            best_.passes.push_back({bound, exact.Nodes(), exact.Seconds(), found, true});
            if (!found) {
                best_.lowerBound = std::max(best_.lowerBound, bound + 1);
                break;
            }
            std::vector<StepEntry> steps;
            if (!ToSteps(table_->model, position_, exact.Path(), steps)) break;
            Improve(std::move(steps));
        }
        return false;
    }

    // With the pairs in the bound, a few passes from below settle most
    // finishes far sooner than shortening the quick game would improve it:
    // they come first, for a share of the time, and what follows starts
    // from the bound they raised.
    // The last pass, too, is left to run to the solve's own clock: a pass
    // stopped teaches nothing, and every step after would search it again.
    bool RaisedBriefly(IdaSearch& exact) {
        if (options_.seconds <= 0) return false;
        const auto brief =
            SecondsAfter(Clock::now(), std::min(options_.seconds * kBriefShare, kBriefSeconds));
        exact.Until(LastPass(best_.lowerBound) ? until_ : std::min(until_, brief));
        return RaisedFromBelow(exact, true) || (Settled() && ProvedShortest());
    }

    // Whether a pass under `bound` is the last the rise needs (the bound
    // one step under the best game): one that finds nothing proves the best
    // game shortest.
    bool LastPass(int bound) const {
        return best_.outcome == Outcome::Solved &&
               bound + 1 >= static_cast<int>(best_.steps.size());
    }

    // The complete search: bounds raised one by one from the lower bound,
    // each pass that finds nothing telling the raised bound.  A brief one
    // stopped by its clock leaves the rest to the steps after it.
    bool RaisedFromBelow(IdaSearch& exact, bool brief = false) {
        const int atMost =
            best_.outcome == Outcome::Solved ? static_cast<int>(best_.steps.size()) : -1;
        const Rise rise =
            RiseToShortest(exact, from_, best_.lowerBound, atMost, best_.passes, [&](int bound) {
                best_.lowerBound = bound;
                if (brief && LastPass(bound)) exact.Until(until_);
                best_.message = (best_.outcome == Outcome::Solved
                                     ? std::to_string(best_.steps.size()) + " steps, "
                                     : std::string("none found yet, ")) +
                                "at least " + std::to_string(bound);
                Tell();
            });
        best_.lowerBound = std::max(best_.lowerBound, rise.lowerBound);
        switch (rise.end) {
        case Rise::End::Stopped:
            return brief && !control_.Cancelled() ? false : OutOfTime();
        case Rise::End::Unsolvable:
            // Every position reachable was searched and none is solved.
            best_.steps.clear();
            return Proved(Outcome::Unsolvable,
                          "no position that can be reached covers the right half");
        case Rise::End::Found: {
            std::vector<StepEntry> steps;
            if (!ToSteps(table_->model, position_, exact.Path(), steps)) {
                best_.message = "the path found could not be written as steps";
                return true;
            }
            Improve(std::move(steps));
            return false;
        }
        case Rise::End::Settled:
            return false;
        }
        return false;
    }

    const rules::GamePosition& position_;
    const Options& options_;
    Control& control_;
    const Improved& improved_;
    const Clock::time_point until_;
    std::shared_ptr<const PuzzleTable> table_;
    Config from_{};
    PatternBound patterns_; // empty unless options.patternBytes
    Result best_;
};

} // namespace

bool FitToMemory(Options& options, std::size_t bytes) {
    // The table holds twice as many 16-byte slots as positions, and while it
    // grows its old slots stay beside the new ones: 48 bytes a position at
    // that moment.  It takes three quarters at most, a power of two; the
    // list takes what the table leaves.
    constexpr std::size_t kFewest = std::size_t(1) << 14, kMost = std::size_t(1) << 30;
    constexpr std::size_t kGrowingBytes = 48;
    const std::size_t patterns = std::min(options.patternBytes, bytes / 4);
    const std::size_t pairs = std::min(options.pairTableBytes, bytes / 8);
    const std::size_t usable = bytes - bytes / 8 - patterns - pairs;
    std::size_t entries = kFewest;
    if (entries * kGrowingBytes > usable / 4 * 3) return false;
    while (2 * entries * kGrowingBytes <= usable / 4 * 3 && entries < kMost)
        entries *= 2;
    options.tableEntries = entries;
    options.listBytes = usable - entries * kGrowingBytes;
    options.patternBytes = patterns;
    options.pairTableBytes = pairs;
    return true;
}

Result SolveShortest(const rules::GamePosition& position, const Options& options, Control& control,
                     const Improved& improved) {
    return ShortestSolve(position, options, control, improved).Run();
}

} // namespace solver
