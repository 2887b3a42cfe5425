// The game as a line of positions: where it began, each step played since
// and the position it led to.  Undo walks back along the line and redo
// forward again; a new step where steps were taken back cuts them off.
// Whatever shows the game, keeps it or asks about it reads the position here.
// Each step keeps what it changed beyond the position (the origin a turn
// leaves behind, the record's words it wrote over), so that the record
// written from the line is the one the step left.
#pragma once

#include "pieces/step_engine.h"
#include "steps/step_change.h"
#include "steps/step_record.h"

#include <cstddef>
#include <vector>

class GameLine {
  public:
    GameLine() : positions_{rules::GamePosition{}} {}

    // A game from `start`, with no step before it.
    void Begin(const rules::GamePosition& start);
    // A step of the piece lying where the change says it lay, which the
    // change's action takes where the change says, as the rule book judges
    // it from here: the steps taken back are gone.  False, nothing changed,
    // when the rule book does not allow it.
    bool Played(const StepChange& change);
    bool Played(const Placement& from, const StepEntry& step);
    // One step back or forward along the line; false at its end.
    bool Back();
    bool Forward();
    // Forward over the next step, taken again as `change` now says it; false,
    // nothing changed, when it does not lead where the next step led.
    bool Retaken(const StepChange& change);

    const rules::GamePosition& Here() const { return positions_[at_]; }
    const rules::GamePosition& Start() const { return positions_.front(); }
    // The steps from the start to here, oldest first.
    std::vector<StepEntry> StepsHere() const;
    std::size_t Depth() const { return at_; }
    std::size_t Ahead() const { return steps_.size() - at_; }

  private:
    std::vector<rules::GamePosition> positions_; // one more than steps_
    std::vector<StepChange> steps_;              // steps_[i] leads from positions_[i]
    std::size_t at_ = 0;
};
