// The replay of a loaded record: the recorded puzzle at its start, then one
// recorded step a tick.  The engine says which piece each step moves and
// where that piece lay; only the origins and the count change on the state
// record, and the board record keeps the start layout.
#pragma once

#include "pieces/step_engine.h"
#include "puzzle/puzzle_state.h"
#include "steps/step_record.h"

// One tick: the end, or the piece's picture to take away (when erase is
// set) and the one to draw.
struct ReplayStep {
    bool end = true;
    bool erase = false; // a kind the replay does not know draws without erasing
    Placement was, now;
};

class Replay {
  public:
    // The recorded puzzle (the state's PuzzleNumber) laid out at its start,
    // the replay before the record's first step.
    void Start(PuzzleState& state, StepBook& book);
    // The replay from `start`, before the record's first step; the layout
    // on the state record is the caller's.
    void Start(const rules::GamePosition& start, StepBook& book);
    // The next recorded step, advancing the book's ReplayPos past it, with
    // the origin of the code it draws updated and the step counted.
    ReplayStep Next(PuzzleState& state, StepBook& book);

  private:
    rules::GamePosition at_; // the pieces as the replay has shown them
};
