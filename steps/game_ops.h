// Starting a puzzle, loading a record from a step file's bytes and replaying
// it: the operations on the state record and the book that the windows, the
// tools and the fuzzer all call.  Nothing is shown here.
#pragma once

#include "step_record.h"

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
        Refused,  // `reason` (UTF-8) says why; nothing changes
    };
    Outcome outcome = Refused;
    std::vector<int32> words;
    std::string reason;
};
// The whole file is judged before anything is stored: its numbers, and every
// step the replay would read.
LoadedRecord ReadRecord(std::string_view bytes);
// Stores accepted words, finds the end mark, clears BadRecord.  Returns the
// recorded puzzle when the game knows it, else 0 (the words stay stored).
int32 StoreRecord(PuzzleState& state, StepBook& book, const std::vector<int32>& words);

// The replay: the recorded puzzle at its start, then one step a tick.  Only
// the origins and the count change; the board record keeps the start.
void StartReplay(PuzzleState& state, StepBook& book);
// The next recorded step, advancing the book's ReplayPos past it, with the
// origin of the piece it moves updated and the step counted; `end` once the
// record has no more.  `was` is where the piece's picture stood before the
// step, `now` where it stands after.
struct ReplayStep {
    bool end = true;
    bool erase = false; // a kind the replay does not know draws without erasing
    Placement was, now;
};
ReplayStep NextReplayStep(PuzzleState& state, StepBook& book);
