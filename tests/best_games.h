// The shipped best games, read as the game reads step files.
#pragma once

#include "steps/game.h"
#include "steps/step_file.h"
#include "steps/step_record.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The bytes of a file, or none when it cannot be read.
inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The steps of a shipped best game, read as the game reads step files.
inline std::vector<int32> BestGameWords(int puzzle) {
    return ParseStepFile(FileBytes(PITAMO_BEST_GAMES "/puzzle" + std::to_string(puzzle) + ".txt"))
        .words;
}
// Empty when the file holds no whole game.
inline std::vector<StepEntry> BestGame(int puzzle) {
    const std::optional<Game> game = GameFromWords(BestGameWords(puzzle));
    return game ? game->steps : std::vector<StepEntry>{};
}
