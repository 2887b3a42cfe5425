#include "steps/game_ops.h"

#include "puzzle/layouts.h"
#include "steps/step_file.h"

#include <algorithm>

void LoadPuzzleLayout(PuzzleState& p, int32 puzzle) {
    p.LoadBoard(puzzle);
    p.LoadPieceCodes(puzzle);
    p.LoadShapeOrigins(puzzle);
}

void StartRecord(PuzzleState& p, int32 puzzle) {
    p.ClearMoveRecord();
    p.MoveRecord[0] = puzzle;
}

void StartBook(PuzzleState& p, StepBook& book) {
    book.RecordEnd = 0;
    book.StepCount = 0;
    p.Unsolved = 1;
}

LoadedRecord ReadRecord(std::string_view bytes) {
    LoadedRecord r;
    StepFileContent content = ParseStepFile(bytes);
    if (content.outcome == StepFileContent::Ignored) {
        r.outcome = LoadedRecord::Ignored;
        return r;
    }
    if (content.outcome == StepFileContent::Refused) {
        r.reason = std::move(content.error);
        return r;
    }
    // A step the replay could not show refuses the whole file.
    if (const auto problem = FirstUnreplayableStep(content.words)) {
        const StepEntry& s = problem->step;
        r.reason = {.fault = FileFault::StepNotShown,
                    .at = static_cast<int>(problem->index) + 1,
                    .step = s};
        return r;
    }
    r.outcome = LoadedRecord::Accepted;
    r.words = std::move(content.words);
    return r;
}

int32 StoreRecord(PuzzleState& p, StepBook& book, const std::vector<int32>& words) {
    // At most kRecordWords are copied; a shorter list leaves the record's later words as they
    // were.
    std::copy_n(words.begin(), std::min<std::size_t>(words.size(), kRecordWords), p.MoveRecord);
    const RecordScan scan = ScanLoadedRecord(p.MoveRecord);
    if (scan.lastEndMark) book.RecordEnd = *scan.lastEndMark;
    // Files with a step that cannot be replayed are refused before they are
    // stored, so a stored record is never bad.
    book.BadRecord = 0;
    return ValidPuzzle(p.MoveRecord[0]) ? p.MoveRecord[0] : 0;
}
