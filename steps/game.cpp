/*
 * Turns a game into the flat words of the step record and back; a step file's bytes go through the
 * same words.
 */
#include "steps/game.h"

#include "steps/step_file.h"

std::vector<int32> GameWords(const Game& game) {
    // The braces make one word holding the puzzle number, not that many zeros.
    std::vector<int32> words{game.puzzle};
    for (const StepEntry& s : game.steps)
        words.insert(words.end(), {s.row, s.column, s.code, s.kind});
    words.push_back(kEndMark);
    if (words.size() < static_cast<std::size_t>(kFileWords)) words.resize(kFileWords, 0);
    return words;
}

std::optional<Game> GameFromWords(const std::vector<int32>& words) {
    if (words.empty()) return std::nullopt;
    const auto size = static_cast<int32>(words.size());
    Game game{words[0], {}};
    for (int32 k = 0; StepWord(k) < size && words[StepWord(k)] != kEndMark; ++k) {
        // Tested before the four words are read, so a step cut off by the end of the list is not
        // read past it.
        if (StepWord(k) + 3 >= size) return std::nullopt;
        const int32 w = StepWord(k);
        game.steps.push_back({words[w], words[w + 1], words[w + 2], words[w + 3]});
    }
    return game;
}

std::optional<Game> GameFromStepFile(std::string_view bytes) {
    const StepFileContent content = ParseStepFile(bytes);
    if (content.outcome != StepFileContent::Words) return std::nullopt;
    return GameFromWords(content.words);
}
