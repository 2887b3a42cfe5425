// The game as a session holds it: its line of positions (its one history,
// with every code's origin as the pictures stand), its puzzle, and the board
// the rules judge the player's input on and take their steps on the line
// with, written from the line.  The state record the drawing
// reads is written whole from here and never read back.
#pragma once

#include "pieces/game_line.h"
#include "pieces/player_game.h"
#include "pieces/step_history.h"
#include "puzzle/puzzle_state.h"
#include "steps/kept_game.h"
#include "steps/step_change.h"
#include "steps/step_record.h"

#include <optional>

class LineBoard {
  public:
    // The rules' first board is the record as given (its constructor's values).
    explicit LineBoard(const PuzzleState& first);

    // The board the rules work on.  Its pieces, codes, puzzle and origins
    // are written from the line by Write(); its selection, its record of
    // steps and its view geometry are the rules' own.
    PuzzleState& Board() { return board_; }
    const PuzzleState& Board() const { return board_; }
    // The line the rules take their steps on, undo and redo walk.
    GameLine& Line() { return line_; }
    const rules::GamePosition& Here() const { return line_.Here(); }
    const rules::GamePosition& Start() const { return line_.Start(); }
    int32 Puzzle() const { return puzzle_; }

    // Puzzle n at its start, the origins its layout's (an unknown n keeps
    // them).  The steps stay on the line, to be cleared or walked from there.
    void Begin(int32 puzzle);
    // A board set up by hand, the game going on from there, the steps kept.
    void SetUp(const rules::GamePosition& position);
    // A kept game whose steps were put on the line: walked from its start to
    // where it was, its origins as kept.
    void Resume(const record::KeptGame& game);
    // A replay drew a piece here: its picture moved, the line did not.
    void ReplayShows(const Placement& now);

    // Every piece of the line's position drawn where it lies: not so after a
    // replay, which moves only the pictures' origins.
    bool ShownWhereTheyLie() const;
    // The board as the rules left it is the one the line writes.
    bool BoardAgrees(bool replaying) const;
    // The piece in the player's hand where it lies, when it lies where it
    // was picked.
    std::optional<Placement> Picked() const;
    // What a kept game is written from.
    record::GameFacts Facts(const StepBook& book, const StepHistory& history) const;

    void Write();                     // the rules' board written from the line
    void WriteTo(PuzzleState& shown); // and the state record written whole from it

  private:
    GameLine line_;
    int32 puzzle_ = 0;
    PuzzleState board_;
};
