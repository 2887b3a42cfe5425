// Whether a game's steps are ones the rules allow, worked out step by step
// by the step engine from the puzzle's start, apart from the readers' own
// judgement of them: what the seeds are made to and the fuzzers hold a file
// accepted to.
#pragma once

#include "pieces/step_engine.h"
#include "steps/game.h"

#include <algorithm>

namespace fuzz {

// Each step is one the rules allow where the steps before it left the pieces.
inline bool FollowsTheRules(const Game& game) {
    rules::GamePosition at = rules::StartPosition(game.puzzle);
    return std::all_of(game.steps.begin(), game.steps.end(),
                       [&](const StepEntry& step) { return rules::ApplyStep(at, step); });
}

} // namespace fuzz
