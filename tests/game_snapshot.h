// What the state record and the step book hold of a game: the board, the
// origins, the piece list, the record, its end and the step count.  Tests
// take one before and after a change and compare; Difference names the
// first difference.
#pragma once

#include "puzzle/puzzle_state.h"
#include "steps/step_record.h"

#include <iterator>
#include <string>
#include <vector>

struct GameSnapshot {
    std::vector<int32> board, origins, codes, record;
    int32 recordEnd = 0, stepCount = 0;

    static GameSnapshot Of(const PuzzleState& p, const StepBook& book) {
        return Of(p, book.RecordEnd, book.StepCount);
    }
    static GameSnapshot Of(const PuzzleState& p, int32 recordEnd, int32 stepCount) {
        GameSnapshot s;
        s.board.assign(&p.BoardGrid[0][0], &p.BoardGrid[0][0] + kGridRows * kGridCols);
        s.origins.assign(&p.ShapeOrigins[0][0], &p.ShapeOrigins[0][0] + kCodeCount * 2);
        s.codes.assign(std::begin(p.PieceCodes), std::end(p.PieceCodes));
        s.record.assign(std::begin(p.MoveRecord), std::end(p.MoveRecord));
        s.recordEnd = recordEnd;
        s.stepCount = stepCount;
        return s;
    }
    bool operator==(const GameSnapshot&) const = default;

    // Empty when equal, else the first difference.
    std::string Difference(const GameSnapshot& o) const {
        auto first = [](const char* what, const std::vector<int32>& a,
                        const std::vector<int32>& b) -> std::string {
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i] != b[i])
                    return std::string(what) + "[" + std::to_string(i) +
                           "]: " + std::to_string(a[i]) + ", not " + std::to_string(b[i]);
            return {};
        };
        for (const std::string& d :
             {first("BoardGrid", board, o.board), first("ShapeOrigins", origins, o.origins),
              first("PieceCodes", codes, o.codes), first("MoveRecord", record, o.record)})
            if (!d.empty()) return d;
        if (recordEnd != o.recordEnd)
            return "RecordEnd " + std::to_string(recordEnd) + ", not " +
                   std::to_string(o.recordEnd);
        if (stepCount != o.stepCount)
            return "StepCount " + std::to_string(stepCount) + ", not " +
                   std::to_string(o.stepCount);
        return {};
    }
};
