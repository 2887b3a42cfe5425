// The game's replay of a record loaded from a file, tick by tick to its end,
// with what the windows rely on while it runs: it ends within its word
// limit, draws only board cells and piece codes, shows the file's own steps
// and leaves the board record alone.
#pragma once

#include "pieces/replay.h"
#include "steps/game_ops.h"
#include "steps/step_record.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace fuzz {

// The record as the program has it right after start (puzzle 1 loaded),
// made once, and the working copy each input starts from.
class StartedRecord {
  public:
    StartedRecord() : start_(std::make_unique<PuzzleState>(0)) {
        PuzzleState& p = *start_;
        p.LoadShapeTables();
        p.PuzzleNumber = 1;
        p.MoveRecord[0] = 1;
        LoadPuzzleLayout(p, 1);
        state_ = std::make_unique<PuzzleState>(p);
    }
    PuzzleState& Fresh() {
        *state_ = *start_;
        return *state_;
    }

  private:
    std::unique_ptr<PuzzleState> start_, state_;
};

inline bool SameBoard(const PuzzleState& a, const int32 (&b)[kGridRows][kGridCols]) {
    return std::equal(&a.BoardGrid[0][0], &a.BoardGrid[0][0] + kGridRows * kGridCols, &b[0][0]);
}

// `words` were stored in the record of `p` for `puzzle`, which the game knows.
inline void CheckReplay(PuzzleState& p, StepBook& book, int32 puzzle,
                        const std::vector<int32>& words) {
    p.PuzzleNumber = puzzle;
    LoadPuzzleLayout(p, puzzle);
    Replay replay;
    replay.Start(p, book);
    int32 start[kGridRows][kGridCols];
    std::copy(&p.BoardGrid[0][0], &p.BoardGrid[0][0] + kGridRows * kGridCols, &start[0][0]);
    for (int ticks = 1;; ++ticks) {
        const int32 pos = book.ReplayPos + 1;
        const ReplayStep step = replay.Next(p, book);
        Check(ticks <= kStoredSteps + 2, "the replay ends at its word limit");
        if (step.end) break;
        Check(CanReplay({step.now.row, step.now.col, step.now.code, Move}),
              "draws a board cell and a code");
        // Within the file's own words, every step the replay reaches is one
        // the file was judged on.
        if (pos + 3 < static_cast<int32>(words.size()))
            Check(step.now.code == words[pos + 2], "replays the file's own step");
        Check(!step.erase || (step.was.code >= 0 && step.was.code < kCodeCount),
              "erases a table code");
        Check(book.StepCount == ticks, "counts each step");
    }
    Check(SameBoard(p, start), "a replay leaves the board record alone");
}

} // namespace fuzz
