#include "puzzle/layouts.h"
#include "solver/solver.h"

namespace solver {

namespace detail {
extern const char* const kShippedGameFiles[5];
} // namespace detail

namespace {
// The fewest steps a game of each puzzle can take from its start, proved by
// the exact search (README.md in this folder has each proof's figures).
constexpr int kProvedLeast[kPuzzleCount] = {75, 80, 75, 79, 73};
} // namespace

std::optional<KnownSolution> ShippedGame(int32 puzzle) {
    if (!ValidPuzzle(puzzle)) return std::nullopt;
    const std::optional<Game> game = GameFromStepFile(detail::kShippedGameFiles[puzzle - 1]);
    if (!game || game->puzzle != puzzle) return std::nullopt;
    KnownSolution known{rules::StartPosition(puzzle), game->steps, kProvedLeast[puzzle - 1]};
    rules::GamePosition p = known.start;
    for (const StepEntry& step : known.steps)
        if (!rules::ApplyStep(p, step)) return std::nullopt;
    if (!rules::IsSolved(p)) return std::nullopt;
    return known;
}

} // namespace solver
