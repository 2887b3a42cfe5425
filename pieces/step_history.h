// The steps taken in this game, kept so that they can be taken back one at a
// time and taken again.  Each entry holds what the board needs to put the
// piece back (its code and origin before and after the step) and what the
// record needs to be as it was (its end and the words the step wrote over).
// The history keeps every step, also those past the record's limit, which
// are counted but not stored.
#pragma once

#include "pieces/step_engine.h"
#include "puzzle/puzzle_state.h"
#include "steps/step_change.h"

#include <utility>
#include <vector>

class StepHistory {
  public:
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    int32 UndoCount() const { return static_cast<int32>(done_.size()); }

    // A step taken by the player: what was undone can no longer be redone.
    void Taken(const StepChange& change) {
        done_.push_back(change);
        undone_.clear();
    }
    // The step taken again by a redo.
    void Redone(const StepChange& change) { done_.push_back(change); }

    const StepChange& LastDone() const { return done_.back(); }
    const StepChange& LastUndone() const { return undone_.back(); }
    void MoveLastToUndone() {
        undone_.push_back(done_.back());
        done_.pop_back();
    }
    void DropLastUndone() { undone_.pop_back(); }
    void Clear() {
        done_.clear();
        undone_.clear();
    }

    // The whole history, to be kept with a game and put back with it: the
    // steps taken, oldest first, and the steps taken back, the next redo
    // last.
    const std::vector<StepChange>& Done() const { return done_; }
    const std::vector<StepChange>& Undone() const { return undone_; }
    void Restore(std::vector<StepChange> done, std::vector<StepChange> undone) {
        done_ = std::move(done);
        undone_ = std::move(undone);
    }

  private:
    std::vector<StepChange> done_;
    std::vector<StepChange> undone_;
};
