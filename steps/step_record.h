// The record of steps: its layout, limits and operations.  Word 0 holds the
// puzzle number; each step then takes four words (the piece's new origin row
// and column, its code after the step, the kind of step), and the end mark
// stands in the row word after the last step.  This header is the one place
// that spells these numbers.
#pragma once

#include "puzzle/board_geometry.h"
#include "puzzle/puzzle_state.h"

#include <optional>
#include <vector>

inline constexpr int32 kEndMark = 127;
enum StepKind : int32 { Move = 0, Turn = 1, Flip = 2 };

// The main window's limits: steps past MaxSteps + 1 are counted but not
// stored, and the file holds MaxRecordWords + 6 words.
inline constexpr int32 kMaxSteps = 300;
inline constexpr int32 kMaxRecordWords = 1200;
inline constexpr int32 kStoredSteps = kMaxSteps + 1;        // 301 steps fit
inline constexpr int32 kStepWordsEnd = kMaxRecordWords + 5; // a stored step starts below
inline constexpr int32 kFileWords = kMaxRecordWords + 6;    // words written to a file
static_assert(kFileWords <= kRecordWords);
static_assert(1 + 4 * kStoredSteps == kStepWordsEnd);

// The main window's step bookkeeping, which the rules keep up to date: the
// steps counted, where the record's last step ends, where the replay reads,
// the limits of the record, whether the last file loaded held a bad step
// kind, and whether a double click rotates.
struct StepBook {
    int32 StepCount = 0;
    int32 RecordEnd = 0;
    int32 ReplayPos = 0;
    int32 BadRecord = 0;
    int32 RotateMode = 0;
    int32 MaxSteps = kMaxSteps;
    int32 MaxRecordWords = kMaxRecordWords;
};

struct StepEntry {
    int32 row = 0, column = 0, code = 0, kind = 0;
    bool operator==(const StepEntry&) const = default;
};

// The word where step k (0-based) starts.
constexpr int32 StepWord(int32 k) {
    return 1 + 4 * k;
}
// Step k as stored; words past the record read as 0.
StepEntry ReadStep(const int32* record, int32 k);
// A step that names a board cell, a code of the shape tables (codes 0 and
// 59 have no picture and draw nothing) and a kind of step, so that replaying
// it cannot index outside the tables.
bool CanReplay(const StepEntry& step);

// Counts a step and stores it while the record has room (the book's limits),
// advancing RecordEnd to the step's last word.
void AppendStep(int32* record, StepBook& book, const StepEntry& step);
// The end mark behind the last recorded step, while that word is in the record.
void WriteEndMark(int32* record, int32 recordEnd);

// Where the last end mark of a loaded record stands (in the row word of a
// step slot), if it has one.
struct RecordScan {
    std::optional<int32> lastEndMark;
};
RecordScan ScanLoadedRecord(const int32* record);

// A step file is judged on the numbers it holds, up to its first end mark
// and as far as the replay reads: the first step (0-based, with the words
// the file holds of it) that the replay cannot use, if any.
struct StepProblem {
    int32 index;
    StepEntry step;
};
std::optional<StepProblem> FirstUnreplayableStep(const std::vector<int32>& words);

// The recorded step the replay reads at word pos, or nothing at the end
// (the end mark, the word limit, or a step that names no board cell or no
// code of the tables).  The replay never reads a step that starts at word
// maxRecordWords + 6 or later.
std::optional<StepEntry> RecordedStep(const PuzzleState& state, int32 pos,
                                      int32 maxRecordWords = kMaxRecordWords);
