// What the solves of one puzzle share, the steps between the search's
// states and the rule book's positions, and the parts of the quick answer.
#pragma once

#include "solver/arrangements.h"
#include "solver/coverings.h"
#include "solver/model.h"
#include "solver/search.h"
#include "solver/solver.h"

#include <optional>

namespace solver {

class PuzzleTable {
  public:
    detail::Model model;
    detail::Coverings coverings; // shared by every search of the puzzle, never copied
};

namespace detail {

Config ToState(const Model& m, const rules::GamePosition& p);
// The steps a path of states takes from `start` (path[0] is start's state),
// each found by the rule book and applied by it; false if one is refused.
bool ToSteps(const Model& m, const rules::GamePosition& start, const std::vector<Config>& path,
             std::vector<StepEntry>& steps);
// The states a game passes from `start`, start's first; empty when a step is
// refused.
std::vector<Config> StatesAlong(const Model& m, const rules::GamePosition& start,
                                const std::vector<StepEntry>& steps);
// The least over the coverings of the summed lone-piece distances; kFar
// when none can be reached.
int LoneBound(const Model& m, const Coverings& coverings, const Config& s);

// The answer for a position that allows no step at all: unsolvable at
// once, with nothing to search.
Result NoLegalStep(Control& control);

enum class Reach { Solvable, Unsolvable, TooMany, Cancelled };
// Searches every position reachable from `from`, up to `limit` of them.
Reach ExhaustReachable(const Model& m, const Config& from, std::size_t limit, Control& control);
// The largest set of pieces (bit per piece) none of which could step even
// with every other piece gone: such pieces never move again.
unsigned LockedPieces(const Model& m, const Config& s);
// Whether the locked pieces lie where no covering of the right half has them.
bool LockedOut(const PuzzleTable& table, const Config& s, unsigned locked);

struct PlanLimits {
    // Plans compete for the shortest until `until` (each shortened a
    // little); otherwise the first that works ends the search, and so does
    // `until` once an answer is in hand (a known game's).
    bool compete = false;
    Clock::time_point until{};
    // With no answer in hand, the plans give up here (none: they go on
    // until one works).
    std::optional<Clock::time_point> giveUp;
};
enum class PlanOutcome { Found, None, OutOfTime, Cancelled };
// The plans over the coverings nearest `from` (none moves a locked piece);
// `best` (which may hold an answer given before, as states) becomes the
// shortest path found.
PlanOutcome SearchPlans(const PuzzleTable& table, const Config& from, unsigned locked,
                        const PlanLimits& limits, std::vector<Config>& best, Control& control);

} // namespace detail
} // namespace solver
