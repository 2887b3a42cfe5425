// What the solves of one puzzle share, and the steps between the search's
// states and the rule book's positions.
#pragma once

#include "model.h"
#include "search.h"
#include "solver.h"
#include "tilings.h"

namespace solver {

class PuzzleTable {
  public:
    detail::Model model;
    std::vector<detail::Config> tilings;
};

namespace detail {

State ToState(const Model& m, const rules::GamePosition& p);
// The steps a path of states takes from `start` (path[0] is start's state),
// each found by the rule book and applied by it; false if one is refused.
bool ToSteps(const Model& m, const rules::GamePosition& start, const std::vector<State>& path,
             std::vector<StepEntry>& steps);
// The least over the coverings of the summed lone-piece distances; 100000
// when none can be reached.
int CoveringBound(const Model& m, const std::vector<Config>& tilings, const State& s);
inline constexpr int kFar = 100000;

enum class Reach { Solvable, Unsolvable, TooMany, Cancelled };
// Searches every position reachable from `from`, up to `limit` of them.
Reach ExhaustReachable(const Model& m, const State& from, std::size_t limit, Control& control);

} // namespace detail
} // namespace solver
