// A whole game: the puzzle and its steps, as the record and the step file
// hold them.  The shipped best games, the solver's answers and the games the
// player saves are all of this one type.
#pragma once

#include "steps/step_record.h"

#include <optional>
#include <string_view>
#include <vector>

struct Game {
    int32 puzzle = 0;
    std::vector<StepEntry> steps;
    bool operator==(const Game&) const = default;
};

// The record's words of a game: the puzzle, four words a step, the end mark,
// then zeros up to the file's length (longer when the game has more steps
// than the record stores).
std::vector<int32> GameWords(const Game& game);
// The game the record's words hold: its steps up to the end mark or the last
// word; nothing when the words are empty or end inside a step.
std::optional<Game> GameFromWords(const std::vector<int32>& words);
// A step file's bytes as a game; nothing when the file is refused or ignored.
std::optional<Game> GameFromStepFile(std::string_view bytes);
