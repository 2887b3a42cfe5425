// The player's record and the kept game on the rules alone: what a solve
// counts as, the record's text and what it refuses, when a step solves a
// game, and a kept game's text, its check by the rules and its return to
// the board.
#include "app/outcome_words.h"
#include "pieces/player_game.h"
#include "puzzle/candidates.h"
#include "steps/player_record.h"
#include "tests/bad_layouts.h"
#include "tests/rules_fixture.h"
#include "tests/step_files.h"

#include <QTest>

#include <functional>
#include <optional>

// What a row does to a kept game before it is checked.
using Damage = std::function<void(record::KeptGame&)>;
Q_DECLARE_METATYPE(Damage)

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
        QVERIFY2(f.rules.PlayStep(game[k]), qPrintable(QStringLiteral("step %1").arg(k + 1)));
        f.byHelp = false;
    }
}

void NewGame(Fixture& f, int puzzle) {
    f.LoadPuzzle(puzzle);
    f.book.RecordEnd = 0;
    f.book.StepCount = 0;
    f.rules.ClearHistory();
}

std::string Text(const QByteArray& b) {
    return b.toStdString();
}
} // namespace

class TestPlayerRecord : public QObject {
    Q_OBJECT
  private slots:
    // A sequence of solves ("steps[h] date", h for helped) and the puzzle's
    // record after it.
    void addSolve_data() {
        QTest::addColumn<QString>("solves");
        QTest::addColumn<int>("best");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("helped");
        QTest::addColumn<int>("seconds"); // the best time
        QTest::newRow("first own solve is the best")
            << "95 2026-01-01" << 95 << "2026-01-01" << 1 << 0 << 0;
        QTest::newRow("fewer steps replace the best")
            << "95 2026-01-01;88 2026-01-02" << 88 << "2026-01-02" << 2 << 0 << 0;
        QTest::newRow("more steps do not")
            << "88 2026-01-01;95 2026-01-02" << 88 << "2026-01-01" << 2 << 0 << 0;
        QTest::newRow("as many keep the first date")
            << "88 2026-01-01;88 2026-01-02" << 88 << "2026-01-01" << 2 << 0 << 0;
        QTest::newRow("a helped solve is never the best")
            << "80h 2026-01-01" << 0 << "" << 1 << 1 << 0;
        QTest::newRow("nor after an own one")
            << "95 2026-01-01;80h 2026-01-02" << 95 << "2026-01-01" << 2 << 1 << 0;
        QTest::newRow("refused: no steps") << "0 2026-01-01" << 0 << "" << 0 << 0 << 0;
        QTest::newRow("refused: no date") << "90 yesterday" << 0 << "" << 0 << 0 << 0;
        QTest::newRow("an own solve's time is kept")
            << "95 2026-01-01 300" << 95 << "2026-01-01" << 1 << 0 << 300;
        QTest::newRow("a shorter time replaces it, whatever the steps")
            << "95 2026-01-01 300;99 2026-01-02 200" << 95 << "2026-01-01" << 2 << 0 << 200;
        QTest::newRow("a longer one does not, nor a solve without a time")
            << "95 2026-01-01 300;90 2026-01-02 400;91 2026-01-03 0" << 90 << "2026-01-02" << 3 << 0
            << 300;
        QTest::newRow("a helped solve's time is not kept")
            << "95 2026-01-01 300;90h 2026-01-02 10" << 95 << "2026-01-01" << 2 << 1 << 300;
        QTest::newRow("refused: a time below zero") << "90 2026-01-01 -5" << 0 << "" << 0 << 0 << 0;
    }
    void addSolve() {
        QFETCH(QString, solves);
        QFETCH(int, best);
        QFETCH(QString, date);
        QFETCH(int, count);
        QFETCH(int, helped);
        QFETCH(int, seconds);
        record::PlayerRecord r;
        for (const QString& s : solves.split(';')) {
            const QStringList w = s.split(' ');
            const bool h = w[0].endsWith('h');
            const int steps = QString(w[0]).remove('h').toInt();
            const record::PlayerRecord before = r;
            const int time = w.size() > 2 ? w[2].toInt() : 0;
            const auto outcome = record::AddSolve(r, {3, steps, h, w[1].toStdString(), time});
            const int wasBest = before.of(3).best;
            const bool newBest = !h && steps > 0 && (wasBest == 0 || steps < wasBest) &&
                                 outcome != record::SolveOutcome::Refused;
            QCOMPARE(outcome == record::SolveOutcome::NewBest, newBest);
            if (outcome == record::SolveOutcome::Refused) QCOMPARE(r, before);
        }
        const record::PuzzleRecord& p = r.of(3);
        QCOMPARE(p.best, best);
        QCOMPARE(QString::fromStdString(p.bestDate), date);
        QCOMPARE(p.solves, count);
        QCOMPARE(p.helpedSolves, helped);
        QCOMPARE(p.bestSeconds, seconds);
        QCOMPARE(record::StandingOf(p),
                 count > 0 ? record::Standing::Solved : record::Standing::Untried);
        for (int n : {1, 2, 4, 5})
            QCOMPARE(r.of(n), record::PuzzleRecord{});
        // What the text keeps is the record.
        QCOMPARE(record::RecordFromText(record::RecordText(r)), std::optional(r));
    }

    void standing() {
        record::PlayerRecord r;
        QCOMPARE(record::StandingOf(r.of(2)), record::Standing::Untried);
        QVERIFY(record::MarkPlayed(r, 2));
        QVERIFY(!record::MarkPlayed(r, 2));
        QVERIFY(!record::MarkPlayed(r, 6));
        QCOMPARE(record::StandingOf(r.of(2)), record::Standing::Trying);
        record::AddSolve(r, {2, 90, true, "2026-12-17"});
        QCOMPARE(record::StandingOf(r.of(2)), record::Standing::Solved);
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
        QVERIFY(record::MarkPlayed(r, b));
        QVERIFY(!record::MarkPlayed(r, b));
        QCOMPARE(record::AddSolve(r, {a, 90, false, "2026-12-17"}), record::SolveOutcome::NewBest);
        QCOMPARE(record::AddSolve(r, {a, 80, true, "2026-12-18"}), record::SolveOutcome::Counted);
        QCOMPARE(record::AddSolve(r, {kLoadedBase + 1, 80, false, "2026-12-18"}),
                 record::SolveOutcome::Refused);
        QCOMPARE(r.Find(a)->best, 90);
        QCOMPARE(r.Find(a)->solves, 2);
        QVERIFY(r.Find(b)->played);
        QVERIFY(!r.Find(CollectionNumber(Collection()[2].id)));
        QCOMPARE(r.of(1), record::PuzzleRecord{});

        const std::string text = record::RecordText(r);
        std::string line = "collection " + std::string(second.id) + " pieces";
        for (const Placement& p : PiecesOfPuzzle(b))
            line += " " + std::to_string(p.code) + " " + std::to_string(p.row) + " " +
                    std::to_string(p.col);
        line += " played 1 solves 0 helped 0 best 0 date -\n";
        QVERIFY2(text.find(line) != std::string::npos, text.c_str());
        QCOMPARE(record::RecordFromText(text), std::optional(r));

        // Ids exchanged, as another build of the collection might have them.
        QString swapped = QString::fromStdString(text);
        swapped.replace(first.id, "TMP").replace(second.id, first.id).replace("TMP", second.id);
        const auto read = record::RecordFromText(swapped.toStdString());
        QVERIFY(read);
        QCOMPARE(read->Find(a)->best, 90);
        QVERIFY(read->Find(b)->played);
        QCOMPARE(read->Find(b)->solves, 0);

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
        QVERIFY(old);
        QCOMPARE(old->of(1), (record::PuzzleRecord{true, 2, 1, 81, "2026-12-01"}));
        QVERIFY(old->of(2).played);
        QVERIFY(old->collection.empty());
        QVERIFY(!old->Find(a));
        QCOMPARE(record::RecordText(*old), before); // and written as it was
    }

    // A best time is written after the date and read back; a record without
    // one is written as before times were kept, so it reads both ways.
    void timeRoundTrip() {
        record::PlayerRecord r;
        record::AddSolve(r, {2, 120, false, "2026-03-04", 754});
        record::AddSolve(r, {CollectionNumber(Collection()[0].id), 77, false, "2026-03-05", 61});
        record::AddSolve(r, {3, 99, false, "2026-03-06"}); // no time known
        const std::string text = record::RecordText(r);
        QVERIFY2(text.find("puzzle 2 played 1 solves 1 helped 0 best 120 date 2026-03-04 time "
                           "754\n") != std::string::npos,
                 text.c_str());
        QVERIFY(text.find(" date 2026-03-05 time 61\n") != std::string::npos);
        QVERIFY(text.find("puzzle 3 played 1 solves 1 helped 0 best 99 date 2026-03-06\n") !=
                std::string::npos);
        const auto read = record::RecordFromText(text);
        QCOMPARE(read, std::optional(r));
        QCOMPARE(read->of(2).bestSeconds, 754);
        QCOMPARE(read->Find(CollectionNumber(Collection()[0].id))->bestSeconds, 61);
        QCOMPARE(read->of(3).bestSeconds, 0);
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
        QVERIFY(own[0] > kLoadedBase && own[1] > kLoadedBase && own[0] != own[1]);
        QVERIFY(record::Recordable(own[0]));
        record::PlayerRecord r;
        QVERIFY(record::MarkPlayed(r, own[1]));
        QCOMPARE(record::AddSolve(r, {own[0], 77, false, "2027-01-05"}),
                 record::SolveOutcome::NewBest);
        QCOMPARE(r.collection.size(), std::size_t(2));
        QCOMPARE(r.Find(own[0])->best, 77);
        QVERIFY(r.Find(own[1])->played);
        QCOMPARE(r.Find(own[1])->solves, 0);
        const std::string text = record::RecordText(r);
        std::string line = "collection - pieces";
        for (const Placement& p : PiecesOf(*LayoutOf(own[0])))
            line += " " + std::to_string(p.code) + " " + std::to_string(p.row) + " " +
                    std::to_string(p.col);
        line += " played 1 solves 1 helped 0 best 77 date 2027-01-05\n";
        QVERIFY2(text.find(line) != std::string::npos, text.c_str());
        QCOMPARE(record::RecordFromText(text), std::optional(r));
        // A number no layout was admitted for is no puzzle to keep.
        QVERIFY(!record::Recordable(kLoadedLimit + kLoadedBase));
    }

    // A collection line naming no layout makes the record no record of ours.
    void badLayoutInRecordRefused_data() { AddBadLayoutRows(); }
    void badLayoutInRecordRefused() {
        QFETCH(LayoutPieces, pieces);
        record::PlayerRecord r;
        record::MarkPlayed(r, CollectionNumber(Collection()[0].id));
        QVERIFY(record::RecordFromText(record::RecordText(r)));
        r.collection[0].pieces = pieces;
        QVERIFY(!record::RecordFromText(record::RecordText(r)));
    }

    // Anything but a whole record of this format is refused.
    void refusedRecordText_data() {
        QTest::addColumn<QByteArray>("text");
        record::PlayerRecord r;
        record::AddSolve(r, {1, 95, false, "2026-12-17"});
        const QByteArray good = QByteArray::fromStdString(record::RecordText(r));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a step file") << QByteArray("1 3 4 5 0 127 \n\r\n");
        QTest::newRow("another heading")
            << QByteArray(good).replace("pitamo-record 1", "pitamo-record 2");
        QTest::newRow("a puzzle missing") << QByteArray(good).replace("puzzle 2 ", "puzzle 3 ");
        QTest::newRow("garbage in a count") << QByteArray(good).replace("solves 1", "solves x");
        QTest::newRow("a best without a date") << QByteArray(good).replace("2026-12-17", "-");
        QTest::newRow("more helped than solves")
            << QByteArray(good).replace("helped 0 best 95", "helped 2 best 95");
        QTest::newRow("something after the end") << good + "puzzle 6\n";
        QTest::newRow("an ended game with a bad name")
            << QByteArray(good).replace("end\n", "ended ../x\nend\n");
        QTest::newRow("an ended game without a name")
            << QByteArray(good).replace("end\n", "ended\nend\n");
        QTest::newRow("zeros") << QByteArray(good.size(), '\0');
        QByteArray timed = QByteArray(good).replace("2026-12-17\n", "2026-12-17 time 40\n");
        QVERIFY(record::RecordFromText(Text(timed)));
        QTest::newRow("a time of none") << QByteArray(timed).replace("time 40", "time 0");
        QTest::newRow("a time that is no count") << QByteArray(timed).replace("time 40", "time x");
        QTest::newRow("a time without its word") << QByteArray(timed).replace("time 40", "when 40");
        QTest::newRow("a time without a number") << QByteArray(timed).replace("time 40", "time");
        QTest::newRow("a time without an own-hand best")
            << QByteArray(good).replace("puzzle 2 played 0 solves 0 helped 0 best 0 date -",
                                        "puzzle 2 played 0 solves 0 helped 0 best 0 date - time 5");
        record::PlayerRecord c = r;
        record::MarkPlayed(c, CollectionNumber(Collection()[0].id));
        const QByteArray withCollection = QByteArray::fromStdString(record::RecordText(c));
        const QByteArray collectionLine = withCollection.mid(
            withCollection.indexOf("collection "),
            withCollection.indexOf("\nend") - withCollection.indexOf("collection ") + 1);
        QTest::newRow("a collection puzzle twice")
            << QByteArray(withCollection).replace("end\n", collectionLine + "end\n");
        QTest::newRow("a collection line short of a number")
            << QByteArray(withCollection).replace(" played 1 solves 0", " played solves 0");
        QByteArray moved = QByteArray(withCollection).replace(collectionLine, "ended k_2\n");
        moved.insert(moved.size() - 4, collectionLine);
        QTest::newRow("a collection line after an ended game") << moved;
    }
    void refusedRecordText() {
        QFETCH(QByteArray, text);
        QVERIFY(!record::RecordFromText(Text(text)));
    }

    // A record cut off anywhere is no record.
    void cutRecordText() {
        record::PlayerRecord r;
        record::AddSolve(r, {4, 120, false, "2026-12-17"});
        r.endedGames = {"mjq1x2-3abc", "k_2"}; // kept games whose solve is counted
        record::AddSolve(r, {CollectionNumber(Collection()[0].id), 77, false, "2026-12-18"});
        QCOMPARE(record::RecordFromText(record::RecordText(r)), std::optional(r));
        const std::string text = record::RecordText(r);
        QVERIFY(record::RecordFromText(text));
        for (std::size_t n = 0; n < text.size(); ++n)
            QVERIFY2(!record::RecordFromText(std::string_view(text).substr(0, n)),
                     qPrintable(QStringLiteral("cut at %1").arg(n)));
    }

    // The best game of puzzle 1, played by the rules: only its last step
    // solves it, with as many steps as it has; one step by help makes the
    // solve helped, also when that step is taken back and again.
    void solveByAStep_data() {
        QTest::addColumn<int>("helpedStep"); // -1: none
        QTest::newRow("own hand") << -1;
        QTest::newRow("the first step by help") << 0;
        QTest::newRow("the last step by help") << int(BestGame(1).size()) - 1;
    }
    void solveByAStep() {
        QFETCH(int, helpedStep);
        Fixture f;
        NewGame(f, 1);
        const int n = int(BestGame(1).size());
        PlayBest(f, n - 1, helpedStep);
        QVERIFY(f.solves.empty());
        f.byHelp = helpedStep == n - 1;
        QVERIFY(f.rules.PlayStep(BestGame(1)[n - 1]));
        f.byHelp = false;
        QCOMPARE(f.solves.size(), std::size_t(1));
        QCOMPARE(f.solves[0].puzzle, 1);
        QCOMPARE(f.solves[0].steps, n);
        QCOMPARE(f.solves[0].helped, helpedStep >= 0);
        // Taken back and again: the same solve, not a second one.
        QVERIFY(f.rules.UndoStep());
        QVERIFY(f.rules.RedoStep());
        QCOMPARE(f.solves.size(), std::size_t(1));
        // A new game starts unhelped.
        NewGame(f, 1);
        PlayBest(f, n);
        QCOMPARE(f.solves.size(), std::size_t(2));
        QVERIFY(!f.solves[1].helped);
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
        QVERIFY(!record::HistoryFromStart(rules::PositionOf(f.P), f.rules.History));
        f.rules.History.Restore(done, {});
        QVERIFY(record::HistoryFromStart(rules::PositionOf(f.P), f.rules.History));
    }

    // A game left at step 37 with two steps taken back: its text gives it
    // back whole, and put on a fresh board it is the same game.
    void keptGame() {
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 39);
        QVERIFY(f.rules.UndoStep());
        QVERIFY(f.rules.UndoStep());
        const record::KeptGame kept = record::KeepGame(f.P, f.rules, true);
        QCOMPARE(kept.done.size(), std::size_t(37));
        QCOMPARE(kept.undone.size(), std::size_t(2));
        QCOMPARE(words::KeptGameFaultText(record::KeptGameProblem(kept)), QString());
        const std::string text = record::KeptGameText(kept);
        QCOMPARE(record::KeptGameFromText(text), std::optional(kept));

        Fixture g;
        NewGame(g, 3);
        record::RestoreGame(kept, g.P, g.rules);
        g.watch.Resumed(37, kept.helped);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(g.P.BoardGrid), sizeof g.P.BoardGrid),
                 QByteArray(reinterpret_cast<const char*>(f.P.BoardGrid), sizeof f.P.BoardGrid));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(g.P.MoveRecord), sizeof g.P.MoveRecord),
                 QByteArray(reinterpret_cast<const char*>(f.P.MoveRecord), sizeof f.P.MoveRecord));
        QCOMPARE(
            QByteArray(reinterpret_cast<const char*>(g.P.ShapeOrigins), sizeof g.P.ShapeOrigins),
            QByteArray(reinterpret_cast<const char*>(f.P.ShapeOrigins), sizeof f.P.ShapeOrigins));
        QCOMPARE(g.book.StepCount, 37);
        QCOMPARE(g.book.RecordEnd, f.book.RecordEnd);
        QCOMPARE(g.rules.History.Done(), f.rules.History.Done());
        QCOMPARE(g.rules.History.Undone(), f.rules.History.Undone());
        // And it plays on: the two steps again, and the rest to the solve.
        QVERIFY(g.rules.RedoStep());
        QVERIFY(g.rules.RedoStep());
        const std::vector<StepEntry> best = BestGame(1);
        for (std::size_t k = 39; k < best.size(); ++k)
            QVERIFY(g.rules.PlayStep(best[k]));
        QCOMPARE(g.solves.size(), std::size_t(1));
        QVERIFY(g.solves[0].helped); // kept with the game
    }

    // A kept game whose steps do not lead where it says by the rules is
    // refused, with the reason.
    void refusedKeptGame_data() {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a step moved elsewhere")
            << Damage([](record::KeptGame& g) { g.done[9].rowAfter += 2; }) << "10 手目";
        QTest::newRow("a step of another code") << Damage([](record::KeptGame& g) {
            g.done[9].codeAfter = g.done[9].codeAfter == 1 ? 2 : 1;
        }) << "10 手目";
        QTest::newRow("a piece not where the steps lead")
            << Damage([](record::KeptGame& g) { g.origins[g.pieceCodes[0]][1] += 1; })
            << "駒の位置";
        QTest::newRow("a redo that cannot be made")
            << Damage([](record::KeptGame& g) { g.undone[0].rowAfter += 3; }) << "やり直し";
        QTest::newRow("another puzzle")
            << Damage([](record::KeptGame& g) { g.puzzle = g.record[0] = 2; }) << "";
        QTest::newRow("a count below the steps")
            << Damage([](record::KeptGame& g) { g.stepCount = 5; }) << "回数";
    }
    void refusedKeptGame() {
        QFETCH(Damage, damage);
        QFETCH(QString, reason);
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 20);
        QVERIFY(f.rules.UndoStep());
        record::KeptGame kept = record::KeepGame(f.P, f.rules, false);
        QVERIFY(!record::KeptGameProblem(kept));
        damage(kept);
        const QString problem = words::KeptGameFaultText(record::KeptGameProblem(kept));
        QVERIFY2(!problem.isEmpty(), "a damaged game is not refused");
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        // Its text still reads: the check is the rules', not the format's.
        QCOMPARE(record::KeptGameFromText(record::KeptGameText(kept)), std::optional(kept));
    }

    // How the kept game's lines part their words: spaces, any number of
    // them, after the key; nothing else.
    void keptGameSpacing_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("reads");
        QTest::newRow("two spaces between numbers") << "codes "
                                                    << "codes  " << true;
        QTest::newRow("a space at a line's end") << "\nend\n"
                                                 << " \nend\n"
                                                 << true;
        QTest::newRow("a space before the key") << "\ncount "
                                                << "\n count " << false;
        QTest::newRow("the key joined to its number") << "\ncount "
                                                      << "\ncount" << false;
        QTest::newRow("a tab between numbers") << "codes "
                                               << "codes\t" << false;
        QTest::newRow("a number with a plus sign") << "\nview "
                                                   << "\nview +" << false;
    }
    void keptGameSpacing() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QFETCH(bool, reads);
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 2);
        const record::KeptGame kept = record::KeepGame(f.P, f.rules, false);
        QString text = QString::fromStdString(record::KeptGameText(kept));
        QVERIFY(text.contains(written));
        text.replace(text.indexOf(written), written.size(), read);
        const auto back = record::KeptGameFromText(text.toStdString());
        QCOMPARE(back.has_value(), reads);
        if (reads) QCOMPARE(*back, kept);
    }

    // A kept game cut off anywhere, or another file, is no kept game.
    void cutKeptGame() {
        Fixture f;
        NewGame(f, 1);
        PlayBest(f, 3);
        const std::string text = record::KeptGameText(record::KeepGame(f.P, f.rules, false));
        QVERIFY(record::KeptGameFromText(text));
        for (std::size_t n = 0; n < text.size(); ++n)
            QVERIFY2(!record::KeptGameFromText(std::string_view(text).substr(0, n)),
                     qPrintable(QStringLiteral("cut at %1").arg(n)));
        record::PlayerRecord r;
        QVERIFY(!record::KeptGameFromText(record::RecordText(r)));
    }
};

QTEST_APPLESS_MAIN(TestPlayerRecord)
#include "test_player_record.moc"
