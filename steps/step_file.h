// The step file: one line of space-terminated decimal numbers (the words of
// the step record), then LF, then CR LF.  Reading checks the whole first line
// before anything is stored, so a bad file changes nothing.
#pragma once

#include "puzzle_state.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Words 0..words-1 of the record as the file's bytes.
QByteArray StepFileBytes(const int32* record, int words);

struct StepFileContent {
    enum Outcome {
        Words,   // the numbers of the first line, to be stored from word 0
        Ignored, // first character a space or 0, 6, 7, 8, 9: no puzzle file, no message
        Refused, // not a step file; `error` says why
    };
    Outcome outcome = Refused;
    std::vector<int32> words;
    QString error;
};

// Reads the file's bytes: a byte-order mark selects UTF-8 or UTF-16 (LE or
// BE), otherwise 8-bit text; lines end at CR, LF or CR LF; only the first
// line counts, and characters after its last space are not stored.
StepFileContent ParseStepFile(const QByteArray& bytes, int maxWords = kRecordWords);

// True when every step the replay would read (from word 1 up to the first end
// mark, or up to wordLimit) names a board row, a board column and a shape
// code, so that none of them can index outside the tables.
bool StepsWithinBoard(const int32* record, int wordLimit);
