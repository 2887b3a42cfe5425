// The player's record: for each puzzle, whether it was played, how often it
// was solved, how many of those solves had help (a hint or the automatic
// solve made a step), and the fewest steps of a solve made by the player's
// own hand, with its date, and the shortest play time of one; the same for
// each collection puzzle played, named by its id and its layout.  Also its
// text, which a person can read, and the rules that change it.  Files and
// locks are the program's business.
#pragma once

#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "puzzle/puzzle_state.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace record {

inline constexpr int32 kPuzzles = kPuzzleCount;

struct PuzzleRecord {
    bool played = false;    // a step was taken in a game of it
    int32 solves = 0;       // every solve, helped or not
    int32 helpedSolves = 0; // of those, the solves in which help made a step
    int32 best = 0;         // the fewest steps of an own-hand solve; 0: none yet
    std::string bestDate;   // YYYY-MM-DD of that solve; empty while best is 0
    int32 bestSeconds = 0;  // the shortest play time of an own-hand solve; 0: none known
    bool operator==(const PuzzleRecord&) const = default;
};

// A collection puzzle's record.  The layout decides which puzzle it is: the
// id is the one it had when written, so a record outlives a collection whose
// ids or numbers changed.
struct LayoutRecord {
    std::string id;
    std::array<Placement, kPieceCount> pieces{};
    PuzzleRecord puzzle;
    bool operator==(const LayoutRecord&) const = default;
};

// The id a layout of the player's own is kept under: a new puzzle, an
// edited or an opened one, neither one of the five nor of the collection.
inline constexpr std::string_view kOwnLayoutId = "-";

struct PlayerRecord {
    std::array<PuzzleRecord, kPuzzles> puzzles{};
    // The collection puzzles and the layouts of the player's own played, in
    // the order first played.
    std::vector<LayoutRecord> collection;
    // The names of kept games whose game was solved and counted here, so
    // that a kept game still on disk (its removal cut short) is never
    // carried on and counted again.  Kept only while such a file exists.
    std::vector<std::string> endedGames;
    bool operator==(const PlayerRecord&) const = default;
    // Puzzle n (1..kPuzzles).
    PuzzleRecord& of(int32 n) { return puzzles[static_cast<std::size_t>(n - 1)]; }
    const PuzzleRecord& of(int32 n) const { return puzzles[static_cast<std::size_t>(n - 1)]; }
    // Puzzle n's record, one of the five or of the collection; nullptr when
    // the record holds none for it.
    const PuzzleRecord* Find(int32 n) const;
};

// Where the player stands with a puzzle: 未挑戦, 挑戦中, 完成.
enum class Standing { Untried, Trying, Solved };
Standing StandingOf(const PuzzleRecord& puzzle);

using ::ValidPuzzle;
// Whether the record keeps a puzzle: one of the five, of the collection or
// a layout of the player's own.
bool Recordable(int32 puzzle);

// A game of puzzle n (Recordable) had its first step.  False when nothing changed.
bool MarkPlayed(PlayerRecord& record, int32 puzzle);

struct Solve {
    int32 puzzle = 0;
    int32 steps = 0;     // the steps from the puzzle's start to the solved board
    bool helped = false; // help made a step of the game
    std::string date;    // YYYY-MM-DD
    int32 seconds = 0;   // its play time, from the first step; 0: not known
};
enum class SolveOutcome {
    Refused, // no puzzle, no steps or no date: nothing changed
    Counted, // counted, and not the player's best
    NewBest, // the player's fewest steps so far
};
// Counts a solve.  Only an own-hand solve with fewer steps than the best so
// far becomes the best: a helped solve never does, nor an equal one (the
// date stays that of the first solve with that count).  The best time is
// the shortest of the own-hand solves' times, whatever their steps.
SolveOutcome AddSolve(PlayerRecord& record, const Solve& solve);

// Whether `name` can stand for a kept game in the record: 1 to 64 letters,
// digits, '-' and '_'.
bool ValidGameName(std::string_view name);

// The record's text: a heading line, a line per puzzle, a line per
// collection puzzle played, a line per ended game, an end line.  A text of
// the five alone (as written before the collection) still reads.
std::string RecordText(const PlayerRecord& record);
// The record a text holds; nothing when the text is not a whole record of
// this format (another file, a damaged or cut-off one).
std::optional<PlayerRecord> RecordFromText(std::string_view text);

} // namespace record
