// Starting a puzzle and loading a record from a step file's bytes: the
// operations on the state record and the book that the game's session, the
// tools and the fuzzer all call (the replay, which asks the step engine, is
// pieces/replay.h).  Nothing is shown here.
#pragma once

#include "steps/file_refusal.h"
#include "steps/step_record.h"

#include <string>
#include <string_view>
#include <vector>

// Puzzle n's layout on the board: the board record, the pieces' codes and
// their origins.  An unknown n loads nothing.
void LoadPuzzleLayout(PuzzleState& state, int32 puzzle);
// A new record for puzzle n: only its number, then zeros.
void StartRecord(PuzzleState& state, int32 puzzle);
// A new game's book: nothing counted, nothing recorded, not solved.
void StartBook(PuzzleState& state, StepBook& book);

// A step file read for loading: its words when accepted, or why it is not.
struct LoadedRecord {
    enum Outcome {
        Accepted, // `words` go into the record from word 0
        Ignored,  // no step file and no message: nothing changes
        Refused,  // `reason` says why; nothing changes
    };
    Outcome outcome = Refused;
    std::vector<int32> words;
    FileRefusal reason;
};
// The whole file is judged before anything is stored: its numbers, and every
// step the replay would read.
LoadedRecord ReadRecord(std::string_view bytes);
// Stores accepted words, finds the end mark, clears BadRecord.  Returns the
// recorded puzzle when the game knows it, else 0 (the words stay stored).
int32 StoreRecord(PuzzleState& state, StepBook& book, const std::vector<int32>& words);
