// Fuzzing the game file that names its layout, as the game opens one: the
// bytes are read and judged, the game of an accepted file is stored in the
// record and replayed to its end by the game's own replay.  The invariants
// are those the game relies on: a refusal's message stays short, an
// accepted layout passes the layout check and is the puzzle the game then
// plays, its steps are ones the replay can show, no more than the record
// keeps and each one the rules allow from the puzzle's start, and what is
// accepted reads again to the same layout and steps once written (also
// after an editor's byte-order mark) and as the game writes the record it
// stored.
#include "puzzle/catalogue.h"
#include "steps/game.h"
#include "steps/layout_game.h"
#include "tests/fuzz/follows_rules.h"
#include "tests/fuzz/replay_check.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {
using fuzz::Check;

std::unique_ptr<fuzz::StartedRecord> g_record;

bool SameLayout(const PuzzleLayout& a, const PuzzleLayout& b) {
    return PiecesOf(a) == PiecesOf(b) &&
           std::equal(&a.leftHalf[0][0], &a.leftHalf[0][0] + kBoardRows * 4, &b.leftHalf[0][0]);
}

// The file written for this layout and these steps reads again to them, and
// writing what it read gives the same bytes.
void CheckWritten(const PuzzleLayout& layout, const std::vector<StepEntry>& steps) {
    const std::string bytes = LayoutGameBytes(layout, steps);
    const LayoutGame again = ReadLayoutGame(bytes);
    Check(again.layout && SameLayout(*again.layout, layout) && again.steps == steps,
          "a written game reads again to its layout and steps");
    Check(LayoutGameBytes(*again.layout, again.steps) == bytes, "a game is written one way");
    const LayoutGame marked = ReadLayoutGame("\xEF\xBB\xBF" + bytes);
    Check(marked.layout && SameLayout(*marked.layout, layout) && marked.steps == steps,
          "an editor's byte-order mark before it changes nothing");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_record = std::make_unique<fuzz::StartedRecord>();
    fuzz::InstallHeapCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const fuzz::ReadCost cost(size);
    const LayoutGame read = ReadLayoutGame(bytes);
    cost.Done();
    Check(read.layout.has_value() == !read.problem, "a refusal, and only one, says why");
    Check(read.problem.excerpt.size() <= fuzz::kLongestReason, "a refusal quotes little");
    if (!read.layout) return 0;
    // The game chooses this reader by the file's first word.
    Check(LooksLikeLayoutGame(bytes), "an accepted file claims the format");
    Check(!LayoutProblem(*read.layout), "an accepted layout passes the layout check");
    Check(static_cast<int32>(read.steps.size()) <= kStoredSteps, "the steps fit the record");
    Check(std::all_of(read.steps.begin(), read.steps.end(), CanReplay),
          "every step is one the replay can show");
    CheckWritten(*read.layout, read.steps);

    // The game of the file: the puzzle of its layout, stored and replayed.
    const GameOrProblem game = GameFromLayoutFile(bytes);
    Check(game.game.has_value() == !game.problem, "a refused game says why");
    Check(game.problem.excerpt.size() <= fuzz::kLongestReason, "a refused game quotes little");
    if (!game.game) return 0;
    const int32 puzzle = game.game->puzzle;
    const PuzzleLayout* layout = LayoutOf(puzzle);
    Check(layout && SameLayout(*layout, *read.layout), "the game plays the file's layout");
    Check(game.game->steps == read.steps, "the game has the file's steps");
    Check(fuzz::FollowsTheRules(*game.game), "each step is one the rules allow");

    PuzzleState& p = g_record->Fresh();
    StepBook book;
    const std::vector<int32> words = GameWords(*game.game);
    Check(static_cast<int32>(words.size()) <= kRecordWords, "the game's words fit the record");
    StoreRecord(p, book, words);
    Check(book.RecordEnd >= 0 && book.RecordEnd < kRecordWords, "record end inside the record");
    // Saved again, as the game saves a puzzle beyond the five: the record's
    // game with the puzzle's layout.
    const std::optional<Game> stored =
        GameFromWords(std::vector<int32>(p.MoveRecord, p.MoveRecord + kRecordWords));
    Check(stored && stored->steps == read.steps, "the stored record holds the file's steps");
    CheckWritten(*layout, stored->steps);
    fuzz::CheckReplay(p, book, puzzle, words);
    return 0;
}
