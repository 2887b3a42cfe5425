// What a step changed, as the history keeps it to take the step back and
// again, and as a kept game writes it down: the action that made it, the
// piece's code and origin before and after, and the record's words it wrote
// over.
#pragma once

#include "puzzle/puzzle_state.h"

#include <array>

namespace rules {
// What a step does to a piece: a move, a turn in place, a rotation about the
// pivot, a flip.
enum class Action : int32 { Down, Up, Right, Left, Turn, Rotate, Flip };
} // namespace rules

// Every code's origin (row, column) as the board has them: the pieces' own,
// and those a turn left behind, which a step's change keeps.
using CodeOrigins = std::array<std::array<int32, 2>, kCodeCount>;

struct StepChange {
    int32 codeBefore = 0, rowBefore = 0, colBefore = 0;
    int32 codeAfter = 0, rowAfter = 0, colAfter = 0;
    int32 kind = 0;
    rules::Action action = rules::Action::Down; // what made it, taken again by a redo
    // ShapeOrigins[codeAfter] before the step: a turn leaves the old code's
    // origin behind, so taking it back leaves the new code's origin as it was.
    int32 staleRowAfter = 0, staleColAfter = 0;
    // The record before the step: its end, and the words from the one after
    // the end on, which the step's entry and an end mark written behind it by
    // a later save cover.
    int32 recordEndBefore = 0;
    int32 recordEndAfter = 0;
    static constexpr int32 kWordsKept = 5;
    int32 wordsBefore[kWordsKept] = {};
    bool operator==(const StepChange&) const = default;
};
