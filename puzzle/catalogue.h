// Every puzzle the game can start, by number: the five (1..5), the
// collection (kCollectionBase + 1 on, shipped with the game) and layouts
// read from a game file that are neither (kLoadedBase + 1 on, admitted while
// the program runs).  The step engine, the solver and the drawing ask here
// for a puzzle's layout, so a collection puzzle passes through them as the
// five do.  A layout from outside the program is checked (LayoutProblem)
// before anything believes it.
#pragma once

#include "puzzle/board_geometry.h"
#include "puzzle/layouts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

inline constexpr int32 kCollectionBase = 100; // C001 is puzzle 101
inline constexpr int32 kLoadedBase = 1000;    // the first layout read from a file is 1001
inline constexpr int32 kLoadedLimit = 4096;   // layouts admitted in one run at most (~0.8 MB)

// A collection puzzle's grade, from its proved shortest game and the size of
// the proof.
enum class Grade : int32 { Easy = 0, Medium = 1, Hard = 2, VeryHard = 3, ExtremelyHard = 4 };
inline constexpr int32 kGradeCount = 5;

struct CollectionPuzzle {
    const char* id; // "C001", ...
    PuzzleLayout layout;
    Grade grade;
    int32 shortest;          // steps of the proved shortest game
    std::int64_t proofNodes; // positions the proof expanded; -1 when its log kept none
    int32 startBound;        // the lower bound at the start, before the search
};

std::span<const CollectionPuzzle> Collection();
// The collection puzzle of a number, or nullptr.
const CollectionPuzzle* CollectionEntry(int32 puzzle);
// The number of a collection id ("C001" -> 101), or 0.
int32 CollectionNumber(std::string_view id);

// The puzzle of the day: the same collection puzzle for every player on a
// date (year, month 1..12, day 1..31), a different one on the next day while
// the collection lasts; 0 for an impossible date or an empty collection.
int32 PuzzleOfTheDay(int year, unsigned month, unsigned day);

// The layout of a puzzle number, or nullptr for a number the game does not
// know.
const PuzzleLayout* LayoutOf(int32 puzzle);
inline bool KnownPuzzle(int32 puzzle) {
    return LayoutOf(puzzle) != nullptr;
}
// A puzzle's own name: "1".."5", "C001"; the number itself for any other.
std::string PuzzleName(int32 puzzle);

// The first thing wrong with pieces laid on the left half, checked piece by
// piece in their order (an unknown shape, a kind twice, an origin off the
// board, a cell outside the left half, an overlap with an earlier piece),
// then whether they cover the left half (a gap; fewer than nine pieces
// leave one).  `piece` is the index of the piece at fault (-1 for a gap).
// BoardDisagrees: sound pieces, but the board drawn from them is not theirs.
enum class LayoutFaultKind {
    UnknownShape,
    KindTwice,
    OffBoard,
    OutsideLeftHalf,
    Overlap,
    Gap,
    BoardDisagrees
};
struct LayoutFault {
    LayoutFaultKind kind = LayoutFaultKind::Gap;
    int piece = -1;
    int32 code = 0;
    bool operator==(const LayoutFault&) const = default;
};
std::optional<LayoutFault> PlacementFault(std::span<const Placement> pieces);

// Why a layout cannot be a puzzle, or nothing when it can: nine pieces of codes the shape tables
// hold, no kind twice, each mask at its origin inside the left half, covering the left half
// exactly, and the board drawn from them.
std::optional<LayoutFault> LayoutProblem(const PuzzleLayout& layout);
// The layout of nine pieces (their codes and origins, in order), or why
// there is none.
struct LayoutOrProblem {
    std::optional<PuzzleLayout> layout;
    LayoutFault problem; // when there is no layout
};
LayoutOrProblem LayoutOfPieces(const std::array<Placement, kPieceCount>& pieces);
// A layout's nine pieces, in order: what LayoutOfPieces takes back.
std::array<Placement, kPieceCount> PiecesOf(const PuzzleLayout& layout);

// The number of a sound layout: one of the five or of the collection when it
// is theirs (same codes and origins in the same order), otherwise a number
// of its own, the same for the same layout for the rest of the run.  0 when
// the layout is unsound or too many were admitted.  Safe from any thread.
int32 PuzzleOfLayout(const PuzzleLayout& layout);

// The piece kind of a code: the smallest code reached by its turns and
// flips (0 for a code the tables do not hold).
int32 KindOfCode(int32 code);
