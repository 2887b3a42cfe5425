// The game as a session holds it: its line of positions, its puzzle, every
// code's origin as the pictures stand, and the board the rules judge the
// player's input on, written from the line.  The state record the drawing
// reads is written whole from here and never read back.
#pragma once

#include "pieces/game_line.h"
#include "pieces/player_game.h"
#include "pieces/step_history.h"
#include "puzzle/puzzle_state.h"
#include "steps/kept_game.h"
#include "steps/step_change.h"
#include "steps/step_record.h"

#include <cstddef>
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
    const rules::GamePosition& Here() const { return line_.Here(); }
    const rules::GamePosition& Start() const { return line_.Start(); }
    int32 Puzzle() const { return puzzle_; }

    // Puzzle n at its start, the origins its layout's (an unknown n keeps them).
    void Begin(int32 puzzle);
    // A board set up by hand, the game going on from there.
    void SetUp(const rules::GamePosition& position);
    // A kept game: its steps taken, then those taken back walked back again.
    void Resume(const record::KeptGame& game);
    // The line walked as the rules' history went: a step, a redo, an undo,
    // or the history cleared (the board staying where it is).
    void Follow(const StepHistory& history);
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
    // The history's sizes when the line last followed it.
    std::size_t done_ = 0, undone_ = 0;
    int32 puzzle_ = 0;
    // The line's pieces' own, those turns left behind (kept from the steps'
    // changes), and where a replay moved them without the line.
    CodeOrigins origins_{};
    PuzzleState board_;
};
