// Fuzzing the step file on the rules alone: arbitrary bytes are read and
// loaded into the record by the same operations the game opens a file with,
// and the loaded record is then replayed tick by tick to its end by the
// game's own replay.  The invariants are
// those the windows rely on: the record end stays inside the record, a
// replay ends within its word limit, draws only board cells and piece codes,
// and leaves the board record alone.  (Writing a record back is exact by
// construction and tested on its own; it is left out here for speed.)
#include "pieces/replay.h"
#include "steps/game_ops.h"
#include "steps/step_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<PuzzleState> g_start;
std::unique_ptr<PuzzleState> g_state;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool SameBoard(const PuzzleState& a, const int32 (&b)[kGridRows][kGridCols]) {
    return std::equal(&a.BoardGrid[0][0], &a.BoardGrid[0][0] + kGridRows * kGridCols, &b[0][0]);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The record as the program has it right after start: puzzle 1 loaded.
    g_start = std::make_unique<PuzzleState>(0);
    PuzzleState& p = *g_start;
    p.LoadShapeTables();
    p.PuzzleNumber = 1;
    p.MoveRecord[0] = 1;
    LoadPuzzleLayout(p, 1);
    g_state = std::make_unique<PuzzleState>(p);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PuzzleState& p = *g_state;
    p = *g_start;
    StepBook book;

    // Opening a file, as the game opens one.
    const LoadedRecord loaded =
        ReadRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    if (loaded.outcome != LoadedRecord::Accepted) return 0; // refused, nothing stored
    Check(static_cast<int32>(loaded.words.size()) <= kRecordWords, "words fit the record");
    const int32 puzzle = StoreRecord(p, book, loaded.words);
    Check(book.RecordEnd >= 0 && book.RecordEnd < kRecordWords, "record end inside the record");
    if (puzzle == 0) return 0;

    // Accepted: the recorded puzzle's start, then the replay, as the game
    // replays it.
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
        if (pos + 3 < static_cast<int32>(loaded.words.size()))
            Check(step.now.code == loaded.words[pos + 2], "replays the file's own step");
        Check(!step.erase || (step.was.code >= 0 && step.was.code < kCodeCount),
              "erases a table code");
        Check(book.StepCount == ticks, "counts each step");
    }
    Check(SameBoard(p, start), "a replay leaves the board record alone");
    return 0;
}
