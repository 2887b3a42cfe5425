// The player's record and the kept game on the rules alone: what a solve
// counts as, the record's text and what it refuses, when a step solves a
// game, and a kept game's text, its check by the rules and its return to
// the board.
#include "pieces/player_game.h"
#include "puzzle/candidates.h"
#include "steps/player_record.h"
#include "tests/best_games.h"
#include "tests/check.h"
#include "tests/layout_faults.h"
#include "tests/rules_fixture.h"
#include "tests/split.h"
#include "tests/typed_outcomes.h"

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// What a row does to a kept game before it is checked.
using Damage = std::function<void(record::KeptGame&)>;

namespace {
// Rules whose history changes go to a SolveWatch, as the window's do.
struct Fixture : RulesFixture {
    record::SolveWatch watch;
    bool byHelp = false;
    std::vector<record::Solve> solves;
    Fixture() {
        view.onHistory = [this] {
            if (!rules.History.CanUndo() && !rules.History.CanRedo()) {
                watch.NewGame();
                return;
            }
            if (auto s = watch.Changed(rules::PositionOf(P), rules.History, byHelp, "2026-12-17"))
                solves.push_back(*s);
        };
    }
};

// Puzzle 1 from its start, with its first n best steps played.
void PlayBest(Fixture& f, int n, int helpedStep = -1) {
    const std::vector<StepEntry> game = BestGame(1);
    for (int k = 0; k < n; ++k) {
        f.byHelp = k == helpedStep;
        CHECK_MSG(f.rules.PlayStep(game[k]), "step " + std::to_string(k + 1));
        f.byHelp = false;
    }
}

void NewGame(Fixture& f, int puzzle) {
    f.LoadPuzzle(puzzle);
    f.book.RecordEnd = 0;
    f.book.StepCount = 0;
    f.rules.ClearHistory();
}

// Every `from` in `s` made `to`.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}
} // namespace

class TestPlayerRecord {
  public:
    // A sequence of solves ("steps[h] date", h for helped) and the puzzle's
    // record after it.
    void addSolve_data() {
        check::addColumn<std::string>("solves");
        check::addColumn<int>("best");
        check::addColumn<std::string>("date");
        check::addColumn<int>("count");
        check::addColumn<int>("helped");
        check::addColumn<int>("seconds"); // the best time
        check::newRow("first own solve is the best")
            << "95 2026-01-01" << 95 << "2026-01-01" << 1 << 0 << 0;
        check::newRow("fewer steps replace the best")
            << "95 2026-01-01;88 2026-01-02" << 88 << "2026-01-02" << 2 << 0 << 0;
        check::newRow("more steps do not")
            << "88 2026-01-01;95 2026-01-02" << 88 << "2026-01-01" << 2 << 0 << 0;
        check::newRow("as many keep the first date")
            << "88 2026-01-01;88 2026-01-02" << 88 << "2026-01-01" << 2 << 0 << 0;
        check::newRow("a helped solve is never the best")
            << "80h 2026-01-01" << 0 << "" << 1 << 1 << 0;
        check::newRow("nor after an own one")
            << "95 2026-01-01;80h 2026-01-02" << 95 << "2026-01-01" << 2 << 1 << 0;
        check::newRow("refused: no steps") << "0 2026-01-01" << 0 << "" << 0 << 0 << 0;
        check::newRow("refused: no date") << "90 yesterday" << 0 << "" << 0 << 0 << 0;
        check::newRow("an own solve's time is kept")
            << "95 2026-01-01 300" << 95 << "2026-01-01" << 1 << 0 << 300;
        check::newRow("a shorter time replaces it, whatever the steps")
            << "95 2026-01-01 300;99 2026-01-02 200" << 95 << "2026-01-01" << 2 << 0 << 200;
        check::newRow("a longer one does not, nor a solve without a time")
            << "95 2026-01-01 300;90 2026-01-02 400;91 2026-01-03 0" << 90 << "2026-01-02" << 3 << 0
            << 300;
        check::newRow("a helped solve's time is not kept")
            << "95 2026-01-01 300;90h 2026-01-02 10" << 95 << "2026-01-01" << 2 << 1 << 300;
        check::newRow("refused: a time below zero") << "90 2026-01-01 -5" << 0 << "" << 0 << 0 << 0;
    }
    void addSolve() {
        FETCH(std::string, solves);
        FETCH(int, best);
        FETCH(std::string, date);
        FETCH(int, count);
        FETCH(int, helped);
        FETCH(int, seconds);
        record::PlayerRecord r;
        for (const std::string& s : Split(solves, ';')) {
            const std::vector<std::string> w = Split(s, ' ');
            const bool h = w[0].ends_with('h');
            const int steps = std::stoi(w[0]);
            const record::PlayerRecord before = r;
            const int time = w.size() > 2 ? std::stoi(w[2]) : 0;
            const auto outcome = record::AddSolve(r, {3, steps, h, w[1], time});
            const int wasBest = before.of(3).best;
            const bool newBest = !h && steps > 0 && (wasBest == 0 || steps < wasBest) &&
                                 outcome != record::SolveOutcome::Refused;
            CHECK_EQ(outcome == record::SolveOutcome::NewBest, newBest);
            if (outcome == record::SolveOutcome::Refused) CHECK_EQ(r, before);
        }
        const record::PuzzleRecord& p = r.of(3);
        CHECK_EQ(p.best, best);
        CHECK_EQ(p.bestDate, date);
        CHECK_EQ(p.solves, count);
        CHECK_EQ(p.helpedSolves, helped);
        CHECK_EQ(p.bestSeconds, seconds);
        CHECK_EQ(record::StandingOf(p),
                 count > 0 ? record::Standing::Solved : record::Standing::Untried);
        for (int n : {1, 2, 4, 5})
            CHECK_EQ(r.of(n), record::PuzzleRecord{});
        // What the text keeps is the record.
        CHECK_EQ(record::RecordFromText(record::RecordText(r)), std::optional(r));
    }

    void standing() {
        record::PlayerRecord r;
        CHECK_EQ(record::StandingOf(r.of(2)), record::Standing::Untried);
        CHECK(record::MarkPlayed(r, 2));
        CHECK(!record::MarkPlayed(r, 2));
        CHECK(!record::MarkPlayed(r, 6));
        CHECK_EQ(record::StandingOf(r.of(2)), record::Standing::Trying);
        record::AddSolve(r, {2, 90, true, "2026-12-17"});
        CHECK_EQ(record::StandingOf(r.of(2)), record::Standing::Solved);
    }

    // A collection puzzle's play and solves are kept under its id and
    // layout; the layout decides which puzzle a line is, so a record written
    // under other ids still finds its puzzles.  A record of the five alone,
    // as written before the collection, still reads.
    void collectionRecord() {
        const CollectionPuzzle& first = Collection()[0];
        const CollectionPuzzle& second = Collection()[1];
        const int32 a = CollectionNumber(first.id), b = CollectionNumber(second.id);
        record::PlayerRecord r;
        CHECK(record::MarkPlayed(r, b));
        CHECK(!record::MarkPlayed(r, b));
        CHECK_EQ(record::AddSolve(r, {a, 90, false, "2026-12-17"}), record::SolveOutcome::NewBest);
        CHECK_EQ(record::AddSolve(r, {a, 80, true, "2026-12-18"}), record::SolveOutcome::Counted);
        CHECK_EQ(record::AddSolve(r, {kLoadedBase + 1, 80, false, "2026-12-18"}),
                 record::SolveOutcome::Refused);
        CHECK_EQ(r.Find(a)->best, 90);
        CHECK_EQ(r.Find(a)->solves, 2);
        CHECK(r.Find(b)->played);
        CHECK(!r.Find(CollectionNumber(Collection()[2].id)));
        CHECK_EQ(r.of(1), record::PuzzleRecord{});

        const std::string text = record::RecordText(r);
        std::string line = "collection " + std::string(second.id) + " pieces";
        for (const Placement& p : PiecesOfPuzzle(b))
            line += " " + std::to_string(p.code) + " " + std::to_string(p.row) + " " +
                    std::to_string(p.col);
        line += " played 1 solves 0 helped 0 best 0 date -\n";
        CHECK_MSG(text.find(line) != std::string::npos, text.c_str());
        CHECK_EQ(record::RecordFromText(text), std::optional(r));

        // Ids exchanged, as another build of the collection might have them.
        const std::string swapped = Replaced(
            Replaced(Replaced(text, first.id, "TMP"), second.id, first.id), "TMP", second.id);
        const auto read = record::RecordFromText(swapped);
        CHECK(read);
        CHECK_EQ(read->Find(a)->best, 90);
        CHECK(read->Find(b)->played);
        CHECK_EQ(read->Find(b)->solves, 0);

        const std::string before =
            "pitamo-record 1\n"
            "# puzzle N: played (0/1), solves, helped solves, own-hand best (0: none), its date\n"
            "puzzle 1 played 1 solves 2 helped 1 best 81 date 2026-12-01\n"
            "puzzle 2 played 1 solves 0 helped 0 best 0 date -\n"
            "puzzle 3 played 0 solves 0 helped 0 best 0 date -\n"
            "puzzle 4 played 0 solves 0 helped 0 best 0 date -\n"
            "puzzle 5 played 0 solves 0 helped 0 best 0 date -\n"
            "ended k_2\n"
            "end\n";
        const auto old = record::RecordFromText(before);
        CHECK(old);
        CHECK_EQ(old->of(1), (record::PuzzleRecord{true, 2, 1, 81, "2026-12-01"}));
        CHECK(old->of(2).played);
        CHECK(old->collection.empty());
        CHECK(!old->Find(a));
        CHECK_EQ(record::RecordText(*old), before); // and written as it was
    }

    // A best time is written after the date and read back; a record without
    // one is written as before times were kept, so it reads both ways.
    void timeRoundTrip() {
        record::PlayerRecord r;
        record::AddSolve(r, {2, 120, false, "2026-03-04", 754});
        record::AddSolve(r, {CollectionNumber(Collection()[0].id), 77, false, "2026-03-05", 61});
        record::AddSolve(r, {3, 99, false, "2026-03-06"}); // no time known
        const std::string text = record::RecordText(r);
        CHECK_MSG(text.find("puzzle 2 played 1 solves 1 helped 0 best 120 date 2026-03-04 time "
                            "754\n") != std::string::npos,
                  text.c_str());
        CHECK(text.find(" date 2026-03-05 time 61\n") != std::string::npos);
        CHECK(text.find("puzzle 3 played 1 solves 1 helped 0 best 99 date 2026-03-06\n") !=
              std::string::npos);
        const auto read = record::RecordFromText(text);
        CHECK_EQ(read, std::optional(r));
        CHECK_EQ(read->of(2).bestSeconds, 754);
        CHECK_EQ(read->Find(CollectionNumber(Collection()[0].id))->bestSeconds, 61);
        CHECK_EQ(read->of(3).bestSeconds, 0);
    }

    // A layout of the player's own (a new puzzle, an edited or an opened
    // one) is kept by its layout as a collection puzzle is, under "-".
    void ownLayoutRecord() {
        CandidateDraw draw(3);
        std::set<LayoutKey> seen = ShippedKeys(true);
        int drawn = 0;
        std::vector<int32> own;
        for (int k = 0; k < 2; ++k)
            own.push_back(
                PuzzleOfLayout(*LayoutOfPieces(NextNewCandidate(draw, seen, drawn)).layout));
        CHECK(own[0] > kLoadedBase && own[1] > kLoadedBase && own[0] != own[1]);
        CHECK(record::Recordable(own[0]));
        record::PlayerRecord r;
        CHECK(record::MarkPlayed(r, own[1]));
        CHECK_EQ(record::AddSolve(r, {own[0], 77, false, "2027-01-05"}),
                 record::SolveOutcome::NewBest);
        CHECK_EQ(r.collection.size(), std::size_t(2));
        CHECK_EQ(r.Find(own[0])->best, 77);
        CHECK(r.Find(own[1])->played);
        CHECK_EQ(r.Find(own[1])->solves, 0);
        const std::string text = record::RecordText(r);
        std::string line = "collection - pieces";
        for (const Placement& p : PiecesOf(*LayoutOf(own[0])))
            line += " " + std::to_string(p.code) + " " + std::to_string(p.row) + " " +
                    std::to_string(p.col);
        line += " played 1 solves 1 helped 0 best 77 date 2027-01-05\n";
        CHECK_MSG(text.find(line) != std::string::npos, text.c_str());
        CHECK_EQ(record::RecordFromText(text), std::optional(r));
        // A number no layout was admitted for is no puzzle to keep.
        CHECK(!record::Recordable(kLoadedLimit + kLoadedBase));
    }

    // A collection line naming no layout makes the record no record of ours.
    void badLayoutInRecordRefused_data() { AddBadLayoutRows(); }
    void badLayoutInRecordRefused() {
        FETCH(LayoutPieces, pieces);
        record::PlayerRecord r;
        record::MarkPlayed(r, CollectionNumber(Collection()[0].id));
        CHECK(record::RecordFromText(record::RecordText(r)));
        r.collection[0].pieces = pieces;
        CHECK(!record::RecordFromText(record::RecordText(r)));
    }

    // Anything but a whole record of this format is refused.
    void refusedRecordText_data() {
        check::addColumn<std::string>("text");
        record::PlayerRecord r;
        record::AddSolve(r, {1, 95, false, "2026-12-17"});
        const std::string good = record::RecordText(r);
        check::newRow("empty") << std::string();
        check::newRow("a step file") << std::string("1 3 4 5 0 127 \n\r\n");
        check::newRow("another heading") << Replaced(good, "pitamo-record 1", "pitamo-record 2");
        check::newRow("a puzzle missing") << Replaced(good, "puzzle 2 ", "puzzle 3 ");
        check::newRow("garbage in a count") << Replaced(good, "solves 1", "solves x");
        check::newRow("a best without a date") << Replaced(good, "2026-12-17", "-");
        check::newRow("more helped than solves")
            << Replaced(good, "helped 0 best 95", "helped 2 best 95");
        check::newRow("something after the end") << good + "puzzle 6\n";
        check::newRow("an ended game with a bad name")
            << Replaced(good, "end\n", "ended ../x\nend\n");
        check::newRow("an ended game without a name") << Replaced(good, "end\n", "ended\nend\n");
        check::newRow("zeros") << std::string(good.size(), '\0');
        std::string timed = Replaced(good, "2026-12-17\n", "2026-12-17 time 40\n");
        CHECK(record::RecordFromText(timed));
        check::newRow("a time of none") << Replaced(timed, "time 40", "time 0");
        check::newRow("a time that is no count") << Replaced(timed, "time 40", "time x");
        check::newRow("a time without its word") << Replaced(timed, "time 40", "when 40");
        check::newRow("a time without a number") << Replaced(timed, "time 40", "time");
        check::newRow("a time without an own-hand best")
            << Replaced(good, "puzzle 2 played 0 solves 0 helped 0 best 0 date -",
                        "puzzle 2 played 0 solves 0 helped 0 best 0 date - time 5");
        record::PlayerRecord c = r;
        record::MarkPlayed(c, CollectionNumber(Collection()[0].id));
        const std::string withCollection = record::RecordText(c);
        const std::string collectionLine = withCollection.substr(
            withCollection.find("collection "),
            withCollection.find("\nend") - withCollection.find("collection ") + 1);
        check::newRow("a collection puzzle twice")
            << Replaced(withCollection, "end\n", collectionLine + "end\n");
        check::newRow("a collection line short of a number")
            << Replaced(withCollection, " played 1 solves 0", " played solves 0");
        std::string moved = Replaced(withCollection, collectionLine, "ended k_2\n");
        moved.insert(moved.size() - 4, collectionLine);
        check::newRow("a collection line after an ended game") << moved;
    }
    void refusedRecordText() {
        FETCH(std::string, text);
        CHECK(!record::RecordFromText(text));
    }

    // A record cut off anywhere is no record.
    void cutRecordText() {
        record::PlayerRecord r;
        record::AddSolve(r, {4, 120, false, "2026-12-17"});
        r.endedGames = {"mjq1x2-3abc", "k_2"}; // kept games whose solve is counted
        record::AddSolve(r, {CollectionNumber(Collection()[0].id), 77, false, "2026-12-18"});
        CHECK_EQ(record::RecordFromText(record::RecordText(r)), std::optional(r));
        const std::string text = record::RecordText(r);
        CHECK(record::RecordFromText(text));
        for (std::size_t n = 0; n < text.size(); ++n)
            CHECK_MSG(!record::RecordFromText(std::string_view(text).substr(0, n)),
                      "cut at " + std::to_string(n));
    }

    // The best game of puzzle 1, played by the rules: only its last step
    // solves it, with as many steps as it has; one step by help makes the
    // solve helped, also when that step is taken back and again.
    void solveByAStep_data() {
        check::addColumn<int>("helpedStep"); // -1: none
        check::newRow("own hand") << -1;
        check::newRow("the first step by help") << 0;
        check::newRow("the last step by help") << int(BestGame(1).size()) - 1;
    }
    void solveByAStep() {
        FETCH(int, helpedStep);
        Fixture f;
        NewGame(f, 1);
        const int n = int(BestGame(1).size());
        PlayBest(f, n - 1, helpedStep);
        CHECK(f.solves.empty());
        f.byHelp = helpedStep == n - 1;
        CHECK(f.rules.PlayStep(BestGame(1)[n - 1]));
        f.byHelp = false;
        CHECK_EQ(f.solves.size(), std::size_t(1));
        CHECK_EQ(f.solves[0].puzzle, 1);
        CHECK_EQ(f.solves[0].steps, n);
        CHECK_EQ(f.solves[0].helped, helpedStep >= 0);
        // Taken back and again: the same solve, not a second one.
        CHECK(f.rules.UndoStep());
        CHECK(f.rules.RedoStep());
        CHECK_EQ(f.solves.size(), std::size_t(1));
        // A new game starts unhelped.
        NewGame(f, 1);
        PlayBest(f, n);
        CHECK_EQ(f.solves.size(), std::size_t(2));
        CHECK(!f.solves[1].helped);
    }

    // A board solved behind the history's back (not by the history's steps
    // from the start) is no solve.
    void noSolveWithoutTheGame() {
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 3);
        // The history forgets its first steps, as after a file is opened
        // mid-game: it no longer leads from the start to the board.
        const std::vector<StepChange> done = f.rules.History.Done();
        f.rules.History.Restore({done.begin() + 1, done.end()}, {});
        CHECK(!record::HistoryFromStart(rules::PositionOf(f.P), f.rules.History));
        f.rules.History.Restore(done, {});
        CHECK(record::HistoryFromStart(rules::PositionOf(f.P), f.rules.History));
    }

    // A game left at step 37 with two steps taken back: its text gives it
    // back whole, and put on a fresh board it is the same game.
    void keptGame() {
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 39);
        CHECK(f.rules.UndoStep());
        CHECK(f.rules.UndoStep());
        const record::KeptGame kept = record::KeepGame(f.P, f.rules, true);
        CHECK_EQ(kept.done.size(), std::size_t(37));
        CHECK_EQ(kept.undone.size(), std::size_t(2));
        CHECK_EQ(record::KeptGameProblem(kept), record::KeptGameFault{});
        const std::string text = record::KeptGameText(kept);
        CHECK_EQ(record::KeptGameFromText(text), std::optional(kept));

        Fixture g;
        NewGame(g, 3);
        record::RestoreGame(kept, g.P, g.rules);
        g.watch.Resumed(37, kept.helped);
        CHECK_EQ(std::string(reinterpret_cast<const char*>(g.P.BoardGrid), sizeof g.P.BoardGrid),
                 std::string(reinterpret_cast<const char*>(f.P.BoardGrid), sizeof f.P.BoardGrid));
        CHECK_EQ(std::string(reinterpret_cast<const char*>(g.P.MoveRecord), sizeof g.P.MoveRecord),
                 std::string(reinterpret_cast<const char*>(f.P.MoveRecord), sizeof f.P.MoveRecord));
        CHECK_EQ(
            std::string(reinterpret_cast<const char*>(g.P.ShapeOrigins), sizeof g.P.ShapeOrigins),
            std::string(reinterpret_cast<const char*>(f.P.ShapeOrigins), sizeof f.P.ShapeOrigins));
        CHECK_EQ(g.book.StepCount, 37);
        CHECK_EQ(g.book.RecordEnd, f.book.RecordEnd);
        CHECK_EQ(g.rules.History.Done(), f.rules.History.Done());
        CHECK_EQ(g.rules.History.Undone(), f.rules.History.Undone());
        // And it plays on: the two steps again, and the rest to the solve.
        CHECK(g.rules.RedoStep());
        CHECK(g.rules.RedoStep());
        const std::vector<StepEntry> best = BestGame(1);
        for (std::size_t k = 39; k < best.size(); ++k)
            CHECK(g.rules.PlayStep(best[k]));
        CHECK_EQ(g.solves.size(), std::size_t(1));
        CHECK(g.solves[0].helped); // kept with the game
    }

    // A kept game whose steps do not lead where it says by the rules is
    // refused, with the reason.
    void refusedKeptGame_data() {
        check::addColumn<Damage>("damage");
        check::addColumn<record::KeptGameFault>("reason");
        using enum record::KeptGameFaultKind;
        const auto fault = [](record::KeptGameFaultKind kind, int32 at = 0) {
            return record::KeptGameFault{kind, at};
        };
        check::newRow("a step moved elsewhere")
            << Damage([](record::KeptGame& g) { g.done[9].rowAfter += 2; })
            << fault(StepBreaksRules, 10);
        check::newRow("a step of another code") << Damage([](record::KeptGame& g) {
            g.done[9].codeAfter = g.done[9].codeAfter == 1 ? 2 : 1;
        }) << fault(StepBreaksRules, 10);
        check::newRow("a piece not where the steps lead")
            << Damage([](record::KeptGame& g) { g.origins[g.pieceCodes[0]][1] += 1; })
            << fault(PiecesAside);
        check::newRow("a redo that cannot be made")
            << Damage([](record::KeptGame& g) { g.undone[0].rowAfter += 3; })
            << fault(RedoBreaksRules, 1);
        check::newRow("another puzzle")
            << Damage([](record::KeptGame& g) { g.puzzle = g.record[0] = 2; })
            << fault(StepBreaksRules, 1); // puzzle 1's first step, on puzzle 2
        check::newRow("a count below the steps")
            << Damage([](record::KeptGame& g) { g.stepCount = 5; }) << fault(Numbers);
    }
    void refusedKeptGame() {
        FETCH(Damage, damage);
        FETCH(record::KeptGameFault, reason);
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 20);
        CHECK(f.rules.UndoStep());
        record::KeptGame kept = record::KeepGame(f.P, f.rules, false);
        CHECK(!record::KeptGameProblem(kept));
        damage(kept);
        const record::KeptGameFault problem = record::KeptGameProblem(kept);
        CHECK_MSG(problem, "a damaged game is not refused");
        CHECK_EQ(problem, reason);
        // Its text still reads: the check is the rules', not the format's.
        CHECK_EQ(record::KeptGameFromText(record::KeptGameText(kept)), std::optional(kept));
    }

    // How the kept game's lines part their words: spaces, any number of
    // them, after the key; nothing else.
    void keptGameSpacing_data() {
        check::addColumn<std::string>("written");
        check::addColumn<std::string>("read");
        check::addColumn<bool>("reads");
        check::newRow("two spaces between numbers") << "codes "
                                                    << "codes  " << true;
        check::newRow("a space at a line's end") << "\nend\n"
                                                 << " \nend\n"
                                                 << true;
        check::newRow("a space before the key") << "\ncount "
                                                << "\n count " << false;
        check::newRow("the key joined to its number") << "\ncount "
                                                      << "\ncount" << false;
        check::newRow("a tab between numbers") << "codes "
                                               << "codes\t" << false;
        check::newRow("a number with a plus sign") << "\nview "
                                                   << "\nview +" << false;
    }
    void keptGameSpacing() {
        FETCH(std::string, written);
        FETCH(std::string, read);
        FETCH(bool, reads);
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 2);
        const record::KeptGame kept = record::KeepGame(f.P, f.rules, false);
        std::string text = record::KeptGameText(kept);
        CHECK(text.find(written) != std::string::npos);
        text.replace(text.find(written), written.size(), read);
        const auto back = record::KeptGameFromText(text);
        CHECK_EQ(back.has_value(), reads);
        if (reads) CHECK_EQ(*back, kept);
    }

    // A kept game cut off anywhere, or another file, is no kept game.
    void cutKeptGame() {
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 3);
        const std::string text = record::KeptGameText(record::KeepGame(f.P, f.rules, false));
        CHECK(record::KeptGameFromText(text));
        for (std::size_t n = 0; n < text.size(); ++n)
            CHECK_MSG(!record::KeptGameFromText(std::string_view(text).substr(0, n)),
                      "cut at " + std::to_string(n));
        record::PlayerRecord r;
        CHECK(!record::KeptGameFromText(record::RecordText(r)));
    }
};

CHECK_MAIN(TestPlayerRecord, CASE(addSolve), CASE(standing), CASE(collectionRecord),
           CASE(timeRoundTrip), CASE(ownLayoutRecord), CASE(badLayoutInRecordRefused),
           CASE(refusedRecordText), CASE(cutRecordText), CASE(solveByAStep),
           CASE(noSolveWithoutTheGame), CASE(keptGame), CASE(refusedKeptGame),
           CASE(keptGameSpacing), CASE(cutKeptGame))
