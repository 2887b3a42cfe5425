// Fuzzing the kept game (kept-game-*.txt) as 続きから reads it: the text is
// read, the puzzle it names found and the game judged by the rules, and a
// game the game accepts is put back on a board with its history.  The
// invariants are those the game relies on once it plays on: a text read
// writes again to the same game; a game put back is a legal position its
// steps reach by the rules from the puzzle's start, and kept again it is
// the same game; every step of its history can be taken back to the start
// and taken again, every step it redoes too, and nothing is painted off the
// board meanwhile.
#include "pieces/play_rules.h"
#include "pieces/player_game.h"
#include "pieces/step_engine.h"
#include "steps/kept_game.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <memory>

namespace {
using fuzz::Check;
using namespace record;

std::unique_ptr<PuzzleState> g_start;
std::unique_ptr<PuzzleState> g_state;

// The window's painting: only pieces of the tables on the board.
struct CheckedView : BoardView {
    void PieceLeft(const Placement& was) override {
        Check(rules::Footprint(was) != 0, "takes away a piece on the board");
    }
    void PieceCovers(const Placement& now) override {
        Check(rules::Footprint(now) != 0, "draws a piece on the board");
    }
    void StepCountChanged() override {}
    void HistoryChanged() override {}
};

// The fields the board and the history give back when a game is kept again;
// the view size and the layout line are the window's and the catalogue's.
bool SameGame(const KeptGame& a, KeptGame b) {
    while (!b.record.empty() && b.record.back() == 0)
        b.record.pop_back(); // the words past the last are 0 on the board too
    return a.puzzle == b.puzzle && a.stepCount == b.stepCount && a.recordEnd == b.recordEnd &&
           a.helped == b.helped && a.record == b.record && a.pieceCodes == b.pieceCodes &&
           a.origins == b.origins && a.done == b.done && a.undone == b.undone;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_start = std::make_unique<PuzzleState>(0);
    PuzzleState& p = *g_start;
    p.LoadShapeTables();
    p.SetCellCoordinates(20, 20);
    g_state = std::make_unique<PuzzleState>(p);
    fuzz::InstallHeapCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ReadCost cost(size);
    const std::optional<KeptGame> read = KeptGameFromText(fuzz::Bytes(data, size));
    cost.Done();
    if (!read) return 0;
    const std::string text = KeptGameText(*read);
    const std::optional<KeptGame> again = KeptGameFromText(text);
    Check(again && *again == *read, "a written kept game reads again to itself");
    Check(KeptGameText(*again) == text, "a kept game is written one way");

    // As 続きから judges it.
    KeptGame game = *read;
    if (KeptGamePuzzle(game) || KeptGameProblem(game)) return 0;

    PuzzleState& p = *g_state;
    p = *g_start;
    StepBook book;
    CheckedView view;
    PlayRules rules(p, book, view);
    RestoreGame(game, p, rules);
    const rules::GamePosition board = rules::PositionOf(p);
    Check(rules::IsLegal(board), "a game put back is a legal position");
    rules::GamePosition at = rules::StartPosition(game.puzzle);
    for (const StepChange& c : game.done)
        Check(rules::ApplyStep(at, {c.rowAfter, c.colAfter, c.codeAfter, c.kind}),
              "each step of the game is one the rules allow");
    Check(at == board, "the game's steps lead to the board");
    p.ZoomLevel = game.view;
    Check(SameGame(KeepGame(p, rules, game.helped), game), "kept again, it is the same game");

    for (std::size_t k = 0; k < game.done.size(); ++k)
        Check(rules.UndoStep(), "each step of the game can be taken back");
    Check(rules::PositionOf(p) == rules::StartPosition(game.puzzle),
          "taken back, the game is at the puzzle's start");
    Check(book.StepCount >= 0, "the count stays a count");
    for (std::size_t k = 0; k < game.done.size() + game.undone.size(); ++k)
        Check(rules.RedoStep(), "each step taken back can be taken again");
    Check(rules::IsLegal(rules::PositionOf(p)), "the game taken again is a legal position");
    Check(book.RecordEnd >= 0 && book.RecordEnd < kRecordWords, "record end inside the record");
    return 0;
}
