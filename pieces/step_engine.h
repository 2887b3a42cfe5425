// The rule book: what every step the player can make does, defined once.  A
// piece lies at a placement (its code and the origin of its 4 x 4 mask box);
// an action (a move, a turn in place, a rotation about the pivot, a flip)
// takes it to another placement when the tables allow it and the new cells
// are free.  The player's input, undo and redo, the replay, the hints and the
// solver all ask this engine; none decides a step on its own.
#pragma once

#include "puzzle/board_geometry.h"
#include "puzzle/catalogue.h"
#include "puzzle/puzzle_state.h"
#include "steps/step_change.h"
#include "steps/step_record.h"

#include <array>
#include <optional>
#include <vector>

namespace rules {

inline constexpr Action kAllActions[] = {Action::Down, Action::Up,     Action::Right, Action::Left,
                                         Action::Turn, Action::Rotate, Action::Flip};
inline constexpr int kActionCount = 7;

// How the record names a step of that action: a rotation is recorded as a
// turn, at its shifted origin.
constexpr StepKind KindOf(Action a) {
    return a == Action::Turn || a == Action::Rotate ? Turn : a == Action::Flip ? Flip : Move;
}

using ::Placement;

// The cells a code covers with its mask box at (row, col); 0 when the code
// has no cells or any of them lies off the board.  The wall is not part of
// this: like another piece, it is something a footprint must not meet.
BoardCells Footprint(int32 code, int32 row, int32 col);
inline BoardCells Footprint(const Placement& p) {
    return Footprint(p.code, p.row, p.col);
}

// Where an action takes a piece by the tables alone, without looking at what
// lies around it: nothing for a code that does not turn or flip, a rotation
// refused at the top or left edge, or a move off the top or left edge.
std::optional<Placement> Target(const Placement& from, Action a);

// The action's result when the piece in its new place covers only board
// cells outside `blocked` (the cells of everything else: the wall, the
// other pieces).
std::optional<Placement> TryAction(const Placement& from, Action a, BoardCells blocked);

// The codes a piece can take by turns and flips, starting with `code`.
std::vector<int32> CodeFamily(int32 code);

// A game position: the puzzle and where each of its nine pieces lies, in the
// order of the puzzle's list of pieces.
struct GamePosition {
    int32 puzzle = 0;
    std::array<Placement, kPieceCount> pieces{};
    bool operator==(const GamePosition&) const = default;
};

// Puzzle n's start (puzzle 0 and no pieces for an unknown n).
GamePosition StartPosition(int32 puzzle);
// The position the state record holds: PuzzleNumber, PieceCodes and their
// origins.
GamePosition PositionOf(const PuzzleState& state);
// The state record made to hold `position`'s pieces: each piece that lies
// elsewhere lifted off the board grid, then put down where the position
// says, in the order of the list (SelectedCode left at the last put down).
void WritePosition(PuzzleState& state, const GamePosition& position);
// The board record of a position, made anew: the puzzle's wall and border,
// each piece's cells holding its code, PieceCodes and PuzzleNumber as the
// position says.  The origins are left as they are: those of the codes not
// on the board are no part of a position.  An unknown puzzle changes nothing.
void WriteBoard(PuzzleState& state, const GamePosition& position);
// Of nine pieces with these codes, the one whose codes include `code`, or
// -1 (the pieces are of different kinds, so there is one at most).
int PieceOfCode(const int32 (&pieceCodes)[kPieceCount], int32 code);
// The piece of a puzzle whose codes include `code`, or -1.
int PieceOfCode(int32 puzzle, int32 code);
// Every piece with a code of its own family, wholly on the board, clear of
// the wall and of the other pieces.
bool IsLegal(const GamePosition& position);
// Legal, and the right half covered.
bool IsSolved(const GamePosition& position);
// What a board holds: the wall and every piece.
BoardCells Taken(const GamePosition& position);
// The cells a piece may not step into: all that the board holds (`taken`,
// its own cells among them) but the piece's own cells.  The one answer for
// a position here and for the window's board grid.
BoardCells BlockedAround(BoardCells taken, const Placement& own);
// The cells blocked around `piece` of a position.
BoardCells Blocked(const GamePosition& position, int piece);

// The record's entry of a step that ends at `after`.
constexpr StepEntry EntryOf(const Placement& after, Action a) {
    return {after.row, after.col, after.code, KindOf(a)};
}

struct LegalStep {
    int piece = 0;
    Action action = Action::Down;
    StepEntry step;
};
// The step a piece's action makes from a legal position, if the rules allow it.
std::optional<LegalStep> StepOf(const GamePosition& position, int piece, Action a);
// Every step the rules allow from a legal position; a rotation that lands
// where the turn in place does is the same step and is listed once.
std::vector<LegalStep> LegalSteps(const GamePosition& position);
// Whether a legal position allows any step at all.  A rotation about the
// pivot cannot always be taken back, so a game can reach a board where no
// piece can move, turn or flip: only an undo leads on from there.
bool HasLegalStep(const GamePosition& position);
// The action that takes a piece from `from` to the recorded step with
// `blocked` around it, if the rules allow one.  A turn in place comes before
// a rotation: where both land alike they are the same step.
std::optional<Action> ActionFor(const Placement& from, const StepEntry& step, BoardCells blocked);
// The piece and action a recorded step stands for from here, if it is a
// step the rules allow.
std::optional<LegalStep> Recognise(const GamePosition& position, const StepEntry& step);
// Applies a recorded step the rules allow; otherwise false, nothing changed.
bool ApplyStep(GamePosition& position, const StepEntry& step);
// Of steps played from a layout's start, the first (0-based) that the rules
// do not allow where the steps before it leave the board; nothing when the
// rules allow them all.  Asks no puzzle number, so that a layout read from a
// file is judged before it is given one.
std::optional<std::size_t> FirstDisallowedStep(const PuzzleLayout& layout,
                                               const std::vector<StepEntry>& steps);

} // namespace rules
