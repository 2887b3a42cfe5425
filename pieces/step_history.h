// The steps taken in this game as the line of the game holds them, read as
// a history: what can be taken back and what taken again.  It keeps nothing
// of its own.  Each entry holds what the board needs to put the piece back
// (its code and origin before and after the step) and what the record needs
// to be as it was (its end and the words the step wrote over).  Every step
// is there, also those past the record's limit, which are counted but not
// stored.
#pragma once

#include "pieces/game_line.h"
#include "steps/step_change.h"

#include <utility>
#include <vector>

class StepHistory {
  public:
    explicit StepHistory(GameLine& line) : line_(line) {}
    StepHistory(const StepHistory&) = delete;
    StepHistory& operator=(const StepHistory&) = delete;

    bool CanUndo() const { return line_.Depth() > 0; }
    bool CanRedo() const { return line_.Ahead() > 0; }
    int32 UndoCount() const { return static_cast<int32>(line_.Depth()); }

    // The whole history, to be kept with a game and put back with it: the
    // steps taken, oldest first, and the steps taken back, the next redo
    // last.
    std::vector<StepChange> Done() const { return line_.Done(); }
    std::vector<StepChange> Undone() const { return line_.Undone(); }
    void Restore(std::vector<StepChange> done, std::vector<StepChange> undone) {
        line_.Lay(std::move(done), std::move(undone));
    }

  private:
    GameLine& line_;
};
