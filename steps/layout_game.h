// The game file of a puzzle beyond the five: it names its layout itself, so
// that it opens wherever the puzzle came from.  Plain text, lines ending in
// LF (CR LF is read too):
//
//   PITAMO-PUZZLE-GAME 1
//   code row column        nine lines: each piece's shape code and origin
//   row column code kind ... 127
//
// The last line holds the steps as the step file's words do (four numbers a
// step), then the end mark.  Step files of puzzles 1..5 keep their own format
// (steps/step_file.h).
#pragma once

#include "puzzle/catalogue.h"
#include "steps/file_refusal.h"
#include "steps/game.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kLayoutGameHeader = "PITAMO-PUZZLE-GAME 1";
inline constexpr std::string_view kLayoutGameMagic = "PITAMO-PUZZLE-GAME";

// The file's bytes for a game of this layout.
std::string LayoutGameBytes(const PuzzleLayout& layout, const std::vector<StepEntry>& steps);

// Whether the bytes claim to be this format (its first word), so that a
// reader chooses between it and the step file.
bool LooksLikeLayoutGame(std::string_view bytes);

struct LayoutGame {
    std::optional<PuzzleLayout> layout; // checked: LayoutProblem found nothing
    std::vector<StepEntry> steps;
    FileRefusal problem; // why the file is refused; none when read
};
// Reads and checks the whole file: the header, nine sound pieces, steps the
// replay can show (at most the record's), the end mark and nothing after it.
LayoutGame ReadLayoutGame(std::string_view bytes);

// The game of such a file, its layout given a puzzle number
// (PuzzleOfLayout); nothing, and why, when it is refused.
struct GameOrProblem {
    std::optional<Game> game;
    FileRefusal problem;
};
GameOrProblem GameFromLayoutFile(std::string_view bytes);
