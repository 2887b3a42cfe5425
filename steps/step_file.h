// The step file: one line of space-terminated decimal numbers (the words of
// the step record), then LF, then CR LF.  Reading checks the whole first line
// before anything is stored, so a bad file changes nothing.  Bytes in, bytes
// out: opening and saving files is the windows' business.
#pragma once

#include "steps/file_refusal.h"
#include "steps/step_record.h"

#include <string>
#include <string_view>
#include <vector>

// Words 0..words-1 of the record as the file's bytes.
std::string StepFileBytes(const int32* record, int words = kFileWords);

struct StepFileContent {
    enum Outcome {
        Words,   // the numbers of the first line, to be stored from word 0
        Ignored, // first character a space or 0, 6, 7, 8, 9: no puzzle file, no message
        Refused, // not a step file; `error` says why
    };
    Outcome outcome = Refused;
    std::vector<int32> words;
    FileRefusal error;
};

// Step files are small; a larger file is no step file and is not read.
inline constexpr long long kLargestStepFile = 16 * 1024 * 1024;

// Reads the file's bytes: a byte-order mark selects UTF-8 or UTF-16 (LE or
// BE), otherwise 8-bit text (Latin-1); lines end at CR, LF or CR LF; only the
// first line counts, and characters after its last space are not stored.
StepFileContent ParseStepFile(std::string_view bytes, int maxWords = kRecordWords);
