// What the state record and the step book hold of a game: the board, the
// origins, the piece list, the record, its end and the step count.  Tests
// take one before and after a change and compare; Diff names the first
// difference.
#pragma once

#include "puzzle/puzzle_state.h"
#include "steps/step_record.h"

#include <QString>

#include <iterator>
#include <vector>

struct StateSnapshot {
    std::vector<int32> board, origins, codes, record;
    int32 recordEnd = 0, stepCount = 0;

    static StateSnapshot Of(const PuzzleState& p, const StepBook& book) {
        return Of(p, book.RecordEnd, book.StepCount);
    }
    static StateSnapshot Of(const PuzzleState& p, int32 recordEnd, int32 stepCount) {
        StateSnapshot s;
        s.board.assign(&p.BoardGrid[0][0], &p.BoardGrid[0][0] + kGridRows * kGridCols);
        s.origins.assign(&p.ShapeOrigins[0][0], &p.ShapeOrigins[0][0] + kCodeCount * 2);
        s.codes.assign(std::begin(p.PieceCodes), std::end(p.PieceCodes));
        s.record.assign(std::begin(p.MoveRecord), std::end(p.MoveRecord));
        s.recordEnd = recordEnd;
        s.stepCount = stepCount;
        return s;
    }
    bool operator==(const StateSnapshot&) const = default;

    // Empty when equal, else the first difference.
    QString Diff(const StateSnapshot& o) const {
        auto first = [](const char* what, const std::vector<int32>& a,
                        const std::vector<int32>& b) -> QString {
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i] != b[i])
                    return QStringLiteral("%1[%2]: %3, not %4")
                        .arg(what)
                        .arg(i)
                        .arg(a[i])
                        .arg(b[i]);
            return {};
        };
        for (const QString& d :
             {first("BoardGrid", board, o.board), first("ShapeOrigins", origins, o.origins),
              first("PieceCodes", codes, o.codes), first("MoveRecord", record, o.record)})
            if (!d.isEmpty()) return d;
        if (recordEnd != o.recordEnd)
            return QStringLiteral("RecordEnd %1, not %2").arg(recordEnd).arg(o.recordEnd);
        if (stepCount != o.stepCount)
            return QStringLiteral("StepCount %1, not %2").arg(stepCount).arg(o.stepCount);
        return {};
    }
};
