#include "steps/step_record.h"

#include <algorithm>
#include <cstdint>

StepEntry ReadStep(const int32* record, int32 k) {
    const int32 w = StepWord(k);
    auto word = [record](int32 i) { return i >= 0 && i < kRecordWords ? record[i] : 0; };
    return {word(w), word(w + 1), word(w + 2), word(w + 3)};
}

namespace {
// 0 <= v < size in one comparison: a negative v is a large unsigned one.
// (The fuzzer traces every comparison, and replays check every step.)
constexpr bool Below(int32 v, int32 size) {
    return static_cast<std::uint32_t>(v) < static_cast<std::uint32_t>(size);
}
} // namespace

bool CanReplay(const StepEntry& s) {
    static_assert(Move == 0 && Turn == 1 && Flip == 2, "the kinds are 0, 1 and 2");
    return Below(s.row, kBoardRows) && Below(s.column, kBoardCols) && Below(s.code, kCodeCount) &&
           Below(s.kind, Flip + 1);
}

void AppendStep(int32* record, StepBook& book, const StepEntry& step) {
    ++book.StepCount;
    if (book.StepCount >= book.MaxSteps + 2) return;
    ++book.RecordEnd;
    // The words past the file's length are never written: limits set above
    // the format's own are held to it.
    if (book.RecordEnd >= std::min(book.MaxRecordWords, kMaxRecordWords) + 5) return;
    record[book.RecordEnd] = step.row;
    record[book.RecordEnd + 1] = step.column;
    record[book.RecordEnd + 2] = step.code;
    record[book.RecordEnd + 3] = step.kind;
    book.RecordEnd += 3;
}

void WriteEndMark(int32* record, int32 recordEnd) {
    // recordEnd runs on past the step area for steps that are counted but no
    // longer stored; the mark is written only while it lands in the record.
    if (recordEnd + 1 >= 0 && recordEnd + 1 < kRecordWords) record[recordEnd + 1] = kEndMark;
}

RecordScan ScanLoadedRecord(const int32* record) {
    RecordScan scan;
    for (int32 j = 4; j < kStepWordsEnd; j += 4)
        if (record[j + 1] == kEndMark) scan.lastEndMark = j + 1;
    return scan;
}

std::optional<StepProblem> FirstUnreplayableStep(const std::vector<int32>& words) {
    const auto size = static_cast<int32>(words.size());
    for (int32 k = 0; StepWord(k) < std::min(size, kFileWords); ++k) {
        const int32 w = StepWord(k);
        if (words[w] == kEndMark) break;
        // Words the file does not hold are not judged: a short file is
        // replayed with whatever the record holds there.
        StepEntry s{words[w], 0, 0, Move};
        if (w + 1 < size) s.column = words[w + 1];
        if (w + 2 < size) s.code = words[w + 2];
        if (w + 3 < size) s.kind = words[w + 3];
        if (!CanReplay(s)) return StepProblem{k, s};
    }
    return std::nullopt;
}

std::optional<StepEntry> RecordedStep(const PuzzleState& p, int32 pos, int32 maxRecordWords) {
    if (pos < 1 || pos >= std::min(maxRecordWords, kMaxRecordWords) + 6 ||
        pos + 3 >= kRecordWords || p.MoveRecord[pos] == kEndMark)
        return std::nullopt;
    const StepEntry step{p.MoveRecord[pos], p.MoveRecord[pos + 1], p.MoveRecord[pos + 2],
                         p.MoveRecord[pos + 3]};
    // Loading refuses such records; a record changed since is not drawn from.
    if (!CanReplay({step.row, step.column, step.code, Move})) return std::nullopt;
    return step;
}
