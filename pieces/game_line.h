// The game as a line of positions: where it began, each step played since,
// the position it leads to and every code's origin as the pictures stand.
// It is the game's one history: undo walks back along the line and redo
// forward again; a new step where steps were taken back cuts them off.
// Whatever shows the game, keeps it or asks about it reads it here.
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
    // A game from `start`, with no step before it.
    void Begin(const rules::GamePosition& start);
    // The steps gone, the game going on from where it is.
    void Forget();
    // The pieces put at `position` (a puzzle's start again, a board set up
    // by hand), the steps kept: undo and redo walk them from there, as far
    // as the pieces lie where the steps say.
    void Restart(const rules::GamePosition& position);
    // Steps put back (a kept game's), the next redo last in `undone`; the
    // position stays as it is.
    void Lay(std::vector<StepChange> done, std::vector<StepChange> undone);
    // The line restarted at `start` and its steps up to here walked again.
    void WalkFrom(const rules::GamePosition& start);

    // A step of the piece lying where the change says it lay, which the
    // change's action takes where the change says, as the rule book judges
    // it from here: the steps taken back are gone.  False, nothing changed,
    // when the rule book does not allow it.
    bool Played(const StepChange& change);
    bool Played(const Placement& from, const StepEntry& step);
    // A step the rules took on their board: kept, the steps taken back
    // gone; the position follows where the rule book allows it from here.
    void Took(const StepChange& change);
    // One step back or forward along the line; false at its end.
    bool Back();
    bool Forward();
    // Forward over the next step, taken again as `change` now says it; false,
    // nothing changed, when it does not lead where the next step led.
    bool Retaken(const StepChange& change);

    const rules::GamePosition& Here() const { return here_; }
    const rules::GamePosition& Start() const { return start_; }
    // The step that led here and the one ahead; only where there is one.
    const StepChange& Behind() const { return steps_[at_ - 1]; }
    const StepChange& Next() const { return steps_[at_]; }
    // The steps from the start to here, oldest first, and those ahead,
    // the next one last.
    std::vector<StepChange> Done() const;
    std::vector<StepChange> Undone() const;
    std::vector<StepEntry> StepsHere() const;
    std::size_t Depth() const { return at_; }
    std::size_t Ahead() const { return steps_.size() - at_; }

    const CodeOrigins& Origins() const { return origins_; }
    void SetOrigin(int32 code, int32 row, int32 col) { origins_[code] = {row, col}; }
    void SetOrigins(const CodeOrigins& origins) { origins_ = origins; }

  private:
    // The change's step from here, when the rule book allows it.
    bool Apply(const StepChange& change);
    // The change taken back: its piece where it lay, the origins as they were.
    void Unapply(const StepChange& change);

    rules::GamePosition start_{}, here_{};
    std::vector<StepChange> steps_; // the first at_ lead here
    std::size_t at_ = 0;
    // The line's pieces' own, those turns left behind (kept from the steps'
    // changes), and where a replay moved them without the line.
    CodeOrigins origins_{};
};
