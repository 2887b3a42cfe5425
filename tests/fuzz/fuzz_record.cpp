// Fuzzing the player's record as the game reads it (record.txt): the
// invariants are those the record window, パズル集 and the next solve rely
// on.  A record read holds only figures these rules can write (no more
// helped solves than solves, a best only with an own-hand solve and its
// date), collection entries of sound and distinct layouts with ids and
// ended games of valid names; written, it reads again to the same record,
// also after the game counts a solve and a first step in it, and with one
// of its layouts kept twice it is refused.
#include "puzzle/catalogue.h"
#include "steps/player_record.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {
using fuzz::Check;
using namespace record;

bool IsDate(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

void CheckFigures(const PuzzleRecord& p) {
    Check(p.solves >= 0 && p.helpedSolves >= 0 && p.helpedSolves <= p.solves,
          "no more helped solves than solves");
    Check(p.solves == 0 || p.played, "a solved puzzle was played");
    Check(p.best >= 0, "a best is a count of steps");
    if (p.best == 0) {
        Check(p.bestDate.empty(), "no date without a best");
    } else {
        Check(p.solves > p.helpedSolves, "a best comes from an own-hand solve");
        Check(IsDate(p.bestDate), "a best has its date");
    }
}

// Whether no two entries keep the same layout: sorted, in n log n, as a
// record may hold many thousand.
bool LayoutsDistinct(const std::vector<LayoutRecord>& collection) {
    std::vector<std::array<int32, 3 * kPieceCount>> keys;
    keys.reserve(collection.size());
    for (const LayoutRecord& c : collection) {
        std::array<int32, 3 * kPieceCount>& key = keys.emplace_back();
        for (int p = 0; p < kPieceCount; ++p) {
            key[3 * p] = c.pieces[p].code;
            key[3 * p + 1] = c.pieces[p].row;
            key[3 * p + 2] = c.pieces[p].col;
        }
    }
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

void CheckWritten(const PlayerRecord& r) {
    const std::string text = RecordText(r);
    const std::optional<PlayerRecord> again = RecordFromText(text);
    Check(again && *again == r, "a written record reads again to itself");
    Check(RecordText(*again) == text, "a record is written one way");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InstallHeapCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ReadCost cost(size);
    const std::optional<PlayerRecord> read = RecordFromText(fuzz::Bytes(data, size));
    cost.Done();
    if (!read) return 0;
    for (const PuzzleRecord& p : read->puzzles)
        CheckFigures(p);
    for (std::size_t i = 0; i < read->collection.size(); ++i) {
        const LayoutRecord& c = read->collection[i];
        CheckFigures(c.puzzle);
        Check(ValidGameName(c.id) && c.id.size() <= 16, "a collection id is a short name");
        const LayoutOrProblem layout = LayoutOfPieces(c.pieces);
        Check(layout.layout && !LayoutProblem(*layout.layout), "a kept layout is sound");
    }
    Check(LayoutsDistinct(read->collection), "each layout is kept once");
    for (const std::string& name : read->endedGames)
        Check(ValidGameName(name), "an ended game has a valid name");
    CheckWritten(*read);

    // The game counts a solve in it and marks a first step, of one of the
    // five and of a collection puzzle, each chosen by the input, and writes
    // it again.
    PlayerRecord changed = *read;
    const auto collection = Collection();
    const int32 five = 1 + static_cast<int32>(size % kPuzzles);
    const int32 other =
        collection.empty() ? five : CollectionNumber(collection[size % collection.size()].id);
    for (const int32 n : {five, other}) {
        const SolveOutcome outcome =
            AddSolve(changed, {n, 1 + static_cast<int32>(size % 300), size % 2 == 1, "2027-01-05"});
        const PuzzleRecord* p = changed.Find(n);
        Check(p != nullptr, "a puzzle counted is in the record");
        Check(outcome == SolveOutcome::Refused || StandingOf(*p) == Standing::Solved,
              "a counted puzzle is solved");
        CheckFigures(*p);
    }
    MarkPlayed(changed, collection.empty()
                            ? five
                            : CollectionNumber(collection[(size / 7) % collection.size()].id));
    CheckWritten(changed);

    // A layout kept twice, as no record of these rules holds it, is refused
    // (a copied line is rare among the mutations, so one is made here).
    if (!read->collection.empty()) {
        PlayerRecord twice = *read;
        twice.collection.push_back(twice.collection[size % twice.collection.size()]);
        twice.collection.back().id = "again";
        Check(!RecordFromText(RecordText(twice)), "a layout kept twice is refused");
    }
    return 0;
}
