// Finishes known before: the shipped games and what the searches found while
// the program runs.  An answer is never longer than stepping back to the
// nearest position of one of them and following it from there.
#pragma once

#include "solver/solver.h"
#include "solver/table.h"

#include <memory>
#include <optional>
#include <vector>

namespace solver {

// A finish through a known game: steps to one of its positions, then the
// rest of it.
struct ViaKnown {
    std::vector<StepEntry> steps;
    // Steps taken before the known game is joined (0: on it).
    int stepsToJoin = 0;
    // No finish from the position is shorter (-1: nothing proved): the rest
    // of a game proved shortest from its start, where the position is on it.
    int lowerBound = -1;
};

namespace detail {

// How far a search for the way back to a known game may go: positions
// expanded for one of its positions, and for all of them together.
struct BackBudget {
    std::size_t perTarget = 20000;
    std::size_t total = 150000;
};

// The best finish from `from` through any of `games` (those of another
// puzzle, or that do not solve it, are passed over): for each position of
// each game, the fewest steps to it (an A* over the lone-piece distances,
// within the budget) plus the steps left of the game there.  The positions
// whose least possible cost beats the best so far are tried, cheapest first.
std::optional<ViaKnown> BestViaKnown(const rules::GamePosition& from, const Config& at,
                                     const KnownGames& games, const PuzzleTable& table,
                                     Control& control, const BackBudget& budget = {});

} // namespace detail
} // namespace solver
