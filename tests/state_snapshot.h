// A game's snapshot (tests/game_snapshot.h) for the window tests, whose
// checks take Qt's strings.
#pragma once

#include "tests/game_snapshot.h"

#include <QString>

struct StateSnapshot : GameSnapshot {
    StateSnapshot() = default;
    StateSnapshot(const GameSnapshot& s) : GameSnapshot(s) {}

    static StateSnapshot Of(const PuzzleState& p, const StepBook& book) {
        return GameSnapshot::Of(p, book);
    }
    static StateSnapshot Of(const PuzzleState& p, int32 recordEnd, int32 stepCount) {
        return GameSnapshot::Of(p, recordEnd, stepCount);
    }

    // Empty when equal, else the first difference.
    QString Diff(const StateSnapshot& o) const { return QString::fromStdString(Difference(o)); }
};
