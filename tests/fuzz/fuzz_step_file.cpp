// Fuzzing the step file on the rules alone: arbitrary bytes are read and
// loaded into the record by the same operations the game opens a file with,
// and the loaded record is then replayed tick by tick to its end by the
// game's own replay.  The invariants are
// those the windows rely on: a refusal's message stays short, the record
// end stays inside the record, the record written as a step file
// reads again to the same words, a replay ends within its word limit, draws
// only board cells and piece codes, and leaves the board record alone.
#include "steps/game_ops.h"
#include "steps/step_file.h"
#include "steps/step_record.h"
#include "tests/fuzz/replay_check.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {
using fuzz::Check;

std::unique_ptr<fuzz::StartedRecord> g_record;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_record = std::make_unique<fuzz::StartedRecord>();
    fuzz::InstallHeapCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PuzzleState& p = g_record->Fresh();
    StepBook book;

    // Opening a file, as the game opens one.
    const fuzz::ReadCost cost(size);
    const LoadedRecord loaded = ReadRecord(fuzz::Bytes(data, size));
    cost.Done();
    Check(loaded.reason.excerpt.size() <= fuzz::kLongestReason, "a refusal quotes little");
    Check((loaded.outcome == LoadedRecord::Refused) == bool(loaded.reason),
          "a refusal, and only one, says why");
    if (loaded.outcome != LoadedRecord::Accepted) return 0; // refused, nothing stored
    Check(static_cast<int32>(loaded.words.size()) <= kRecordWords, "words fit the record");
    const int32 puzzle = StoreRecord(p, book, loaded.words);
    Check(book.RecordEnd >= 0 && book.RecordEnd < kRecordWords, "record end inside the record");

    // Written as a step file, the record reads again to the same words: the
    // file's own, as far as a file holds them, and at least the puzzle (the
    // rest are the record's as they were).
    const int32 held = std::clamp(static_cast<int32>(loaded.words.size()), 1, kFileWords);
    const LoadedRecord again = ReadRecord(StepFileBytes(p.MoveRecord, held));
    Check(again.outcome == LoadedRecord::Accepted &&
              std::equal(again.words.begin(), again.words.end(), p.MoveRecord, p.MoveRecord + held),
          "a written record reads again to its words");
    if (puzzle == 0) return 0;

    // Accepted: the recorded puzzle's start, then the replay, as the game
    // replays it.
    fuzz::CheckReplay(p, book, puzzle, loaded.words);
    return 0;
}
