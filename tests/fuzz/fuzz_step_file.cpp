// Fuzzing the step file on the rules alone: arbitrary bytes are parsed,
// checked, loaded into the record as opening a file does, scanned, and the
// loaded record is then replayed tick by tick to its end.  The invariants are
// those the windows rely on: the record end stays inside the record, a
// replay ends within its word limit, draws only board cells and piece codes,
// and leaves the board record alone.  (Writing a record back is exact by
// construction and tested on its own; it is left out here for speed.)
#include "step_file.h"
#include "step_record.h"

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
    p.LoadShapeMasks();
    p.LoadTurnClockwise();
    p.LoadTurnAnticlockwise();
    p.LoadShapeAngles();
    p.LoadMirrorShapes();
    p.PuzzleNumber = 1;
    p.MoveRecord[0] = 1;
    p.LoadBoard(1);
    p.LoadPieceCodes(1);
    p.LoadShapeOrigins(1);
    g_state = std::make_unique<PuzzleState>(p);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PuzzleState& p = *g_state;
    p = *g_start;
    int32 recordEnd = 0;

    const StepFileContent content =
        ParseStepFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (content.outcome != StepFileContent::Words) return 0;
    Check(static_cast<int32>(content.words.size()) <= kRecordWords, "words fit the record");
    if (FirstUnreplayableStep(content.words)) return 0; // refused, nothing stored
    std::copy(content.words.begin(), content.words.end(), p.MoveRecord);
    const RecordScan scan = ScanLoadedRecord(p.MoveRecord);
    if (scan.lastEndMark) recordEnd = *scan.lastEndMark;
    Check(recordEnd >= 0 && recordEnd < kRecordWords, "record end inside the record");
    const int32 puzzle = p.MoveRecord[0];
    if (puzzle < 1 || puzzle > 5) return 0;

    // Accepted: the recorded puzzle's start, then the replay.
    p.PuzzleNumber = puzzle;
    p.ClearShapeOrigins();
    p.LoadBoard(puzzle);
    p.LoadPieceCodes(puzzle);
    p.LoadShapeOrigins(puzzle);
    int32 start[kGridRows][kGridCols];
    std::copy(&p.BoardGrid[0][0], &p.BoardGrid[0][0] + kGridRows * kGridCols, &start[0][0]);
    int ticks = 0;
    for (int32 pos = 1;; pos += 4) {
        const ReplayTick t = DecodeReplayTick(p, pos);
        Check(++ticks <= kStoredSteps + 2, "the replay ends at its word limit");
        if (t.end) break;
        Check(CanReplay({t.row, t.column, t.drawCode, Move}), "draws a board cell and a code");
        // Within the file's own words, every step the replay reaches is one
        // the file was judged on.
        if (pos + 3 < static_cast<int32>(content.words.size()))
            Check(t.kind == content.words[pos + 3], "replays the file's own step");
        Check(!t.erase || (t.eraseCode >= 0 && t.eraseCode < kCodeCount), "erases a table code");
        p.ShapeOrigins[t.drawCode][0] = t.row;
        p.ShapeOrigins[t.drawCode][1] = t.column;
    }
    Check(SameBoard(p, start), "a replay leaves the board record alone");
    return 0;
}
