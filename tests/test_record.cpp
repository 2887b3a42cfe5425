// The player's record and 続きから through the real main window: a solve is
// recorded with its steps and whether help made one, the best only when
// fewer; the record outlives the window; a file that is no record is set
// aside; a failed write is told once and leaves the old file; a game left at
// step 37 (by 終, 終了, the close box, or killed between two writes) comes
// back with 続きから; a kept game that does not replay is refused and left.
#include "app/collection_window.h"
#include "app/outcome_words.h"
#include "app/record_keeping.h"
#include "app/unit2pitamo.h"
#include "pieces/player_game.h"
#include "pieces/step_engine.h"
#include "platform/tradiogroup.h"
#include "solver/solver.h"
#include "steps/layout_game.h"
#include "steps/player_record.h"
#include "tests/app_fixture.h"
#include "tests/data_folder.h"
#include "tests/state_snapshot.h"
#include "tests/step_files.h"
#include "tests/step_fixture.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <map>
#include <sys/resource.h>
#include <tuple>

namespace {
QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
QString RecordFile() {
    return DataFolder() + "/record.txt";
}
// The one kept game in the folder (each window keeps its own file).
QString KeptFile() {
    const QStringList kept = QDir(DataFolder()).entryList({"kept-game*.txt"}, QDir::Files);
    return DataFolder() + "/" + (kept.size() == 1 ? kept[0] : QStringLiteral("no-kept-game"));
}

std::optional<record::PlayerRecord> StoredRecord() {
    const QByteArray b = ReadAll(RecordFile());
    return record::RecordFromText(b.toStdString());
}

void WriteRecordFile(const record::PlayerRecord& r) {
    QDir().mkpath(DataFolder());
    QVERIFY(WriteAll(RecordFile(), QByteArray::fromStdString(record::RecordText(r))));
}

// The steps of puzzle 1's best game from `from` on, made with the mouse.
void PlayBest(AppFixture& f, int from, int to) {
    const std::vector<StepEntry> game = BestGame(1);
    for (int k = from; k < to; ++k)
        QVERIFY2(f.PlayStep(game[k]), qPrintable(QStringLiteral("step %1").arg(k + 1)));
}

// What 続きから must give back: the game, the size and the steps to take back
// and again.
struct Snapshot {
    StateSnapshot game;
    int32 zoom = 0;
    std::vector<StepChange> done, undone;
    static Snapshot Now() {
        return {StateSnapshot::Of(Puzzle, Form1->Session.RecordEnd(), Form1->Session.StepCount()),
                Puzzle.ZoomLevel, Form1->Session.StepsDone(), Form1->Session.StepsUndone()};
    }
    bool operator==(const Snapshot&) const = default;
};

// A file size limit: writes beyond it fail, for root too.
struct WriteLimit {
    rlimit old{};
    explicit WriteLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};
} // namespace

class TestRecord : public QObject {
    Q_OBJECT
    OwnDataFolder data;

  private slots:
    // Every test's record in a folder of its own, never the user's.
    void init() {
        QVERIFY(data.Make());
        QVERIFY(DataFolder().startsWith(data.Path()));
    }
    void cleanup() { data.Drop(); }

    // Puzzle 1 solved with the best game, the first step by the player, a
    // hint or (from the tenth) the automatic solve, over a record that had
    // a best or none.
    void solve_data() {
        QTest::addColumn<QString>("help");
        QTest::addColumn<int>("bestBefore"); // 0: never solved
        QTest::addColumn<bool>("helped");
        QTest::addColumn<bool>("newBest");
        const int n = int(BestGame(1).size());
        QTest::newRow("first solve, own hand") << "none" << 0 << false << true;
        QTest::newRow("fewer steps than the best") << "none" << n + 10 << false << true;
        QTest::newRow("more steps than the best") << "none" << n - 10 << false << false;
        QTest::newRow("one hint step") << "hint" << 0 << true << false;
        QTest::newRow("one hint step, fewer than the best") << "hint" << n + 10 << true << false;
        QTest::newRow("the automatic solve") << "auto" << 0 << true << false;
    }
    void solve() {
        QFETCH(QString, help);
        QFETCH(int, bestBefore);
        QFETCH(bool, helped);
        QFETCH(bool, newBest);
        const int n = int(BestGame(1).size());
        record::PlayerRecord before;
        if (bestBefore > 0) {
            record::AddSolve(before, {1, bestBefore, false, "2026-01-01"});
            WriteRecordFile(before);
        }
        AppFixture f;
        if (help == "none") {
            PlayBest(f, 0, n);
        } else if (help == "hint") {
            Form1->Hint2->trigger();
            QCOMPARE(Form1->Session.StepCount(), 1);
            PlayBest(f, 1, n);
        } else if (help == "auto") {
            PlayBest(f, 0, 10);
            Form1->Timer1->setInterval(1);
            Form1->AutoSolve1->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!(Form1->Session.mode() == session::Mode::AutoSolving) &&
                                         !(Form1->Session.mode() == session::Mode::SearchingHint),
                                     60000);
        } else {
            QFAIL("unknown help");
        }
        QVERIFY(rules::IsSolved(rules::PositionOf(Puzzle)));
        const auto stored = StoredRecord();
        QVERIFY2(stored, "no record written");
        const record::PuzzleRecord& p = stored->of(1);
        QCOMPARE(p.solves, bestBefore > 0 ? 2 : 1);
        QCOMPARE(p.helpedSolves, helped ? 1 : 0);
        const int best = newBest ? Form1->Session.StepCount() : bestBefore;
        QCOMPARE(p.best, best);
        QCOMPARE(QString::fromStdString(p.bestDate),
                 newBest ? QDate::currentDate().toString(Qt::ISODate)
                         : QString::fromStdString(before.of(1).bestDate));
        for (int k : {2, 3, 4, 5})
            QCOMPARE(stored->of(k), record::PuzzleRecord{});
        // The status line says it, after whatever the step's handler said.
        const QString line =
            QStringLiteral("完成！ %1 手（%2あなたの最少 %3・%4の最短 %5 手）")
                .arg(Form1->Session.StepCount())
                .arg(helped ? QStringLiteral("ヒントあり・") : QString())
                .arg(best > 0 ? QStringLiteral("%1 手").arg(best) : QStringLiteral("－"))
                .arg(ShortestKnown(1).proved ? QStringLiteral("証明済み") : QStringLiteral("既知"))
                .arg(n);
        QTRY_COMPARE(Form1->HintLine->text(), line);
        QVERIFY(f.errors.isEmpty());
    }

    // Closed and opened again, the window shows what was recorded; 記録を
    //消す clears it only when the player says yes.
    void recordWindow() {
        record::PlayerRecord r;
        record::AddSolve(r, {2, 120, false, "2026-03-04"});
        record::AddSolve(r, {2, 90, true, "2026-03-05"});
        record::MarkPlayed(r, 4);
        WriteRecordFile(r);
        {
            AppFixture f;
            PlayBest(f, 0, 1); // a step in puzzle 1: now being tried
        }
        AppFixture f;
        Form1->Record1->trigger();
        RecordWindow* w = Form1->Records->window;
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("記録"));
        auto row = [w](int r) {
            QStringList cells;
            for (int c = 0; c < RecordWindow::Columns; ++c)
                cells << w->Table->item(r, c)->text();
            return cells;
        };
        QCOMPARE(row(0)[RecordWindow::StandingColumn], QStringLiteral("挑戦中"));
        // The shipped games are proved shortest.
        QCOMPARE(row(0)[RecordWindow::ShortestColumn],
                 QStringLiteral("%1 手（証明済み）").arg(BestGame(1).size()));
        QCOMPARE(row(1),
                 QStringList({QStringLiteral("ぴたも 2"), QStringLiteral("完成"),
                              QStringLiteral("120 手（2026-03-04）"), QStringLiteral("－"),
                              QStringLiteral("2 回（うちヒントあり 1 回）"),
                              QStringLiteral("%1 手（証明済み）").arg(BestGame(2).size())}));
        QCOMPARE(row(2)[RecordWindow::StandingColumn], QStringLiteral("未挑戦"));
        QCOMPARE(row(3)[RecordWindow::StandingColumn], QStringLiteral("挑戦中"));
        QVERIFY(!w->Note->isVisible());

        QString asked;
        int answer = QMessageBox::No;
        f.answerModal = [&](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) asked = box->text();
            return answer;
        };
        w->ClearButton->click();
        QVERIFY(asked.contains(QStringLiteral("消します")));
        QCOMPARE(StoredRecord()->of(2).best, 120);
        answer = QMessageBox::Yes;
        w->ClearButton->click();
        QCOMPARE(StoredRecord(), std::optional(record::PlayerRecord{}));
        for (int r = 0; r < record::kPuzzles; ++r)
            QCOMPARE(row(r)[RecordWindow::StandingColumn], QStringLiteral("未挑戦"));
    }

    // A record file that is not one is set aside, whole, and a fresh record
    // takes the solve; the window says where the old file went.
    void badRecordFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        record::PlayerRecord r;
        record::AddSolve(r, {3, 100, false, "2026-01-01"});
        const QByteArray good = QByteArray::fromStdString(record::RecordText(r));
        QTest::newRow("cut off") << good.left(good.size() / 2);
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
        QTest::newRow("another program's") << QByteArray("[General]\nbest=3\n");
        QTest::newRow("empty") << QByteArray();
    }
    void badRecordFile() {
        QFETCH(QByteArray, bytes);
        QDir().mkpath(DataFolder());
        QVERIFY(WriteAll(RecordFile(), bytes));
        AppFixture f;
        PlayBest(f, 0, int(BestGame(1).size()));
        const auto stored = StoredRecord();
        QVERIFY2(stored, "no fresh record");
        QCOMPARE(stored->of(1).solves, 1);
        QCOMPARE(stored->of(3), record::PuzzleRecord{});
        const QStringList aside = QDir(DataFolder()).entryList({"record.txt.bad-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(ReadAll(DataFolder() + "/" + aside[0]), bytes);
        Form1->Record1->trigger();
        QVERIFY(Form1->Records->window->Note->isVisible());
        QVERIFY(Form1->Records->window->Note->text().contains(aside[0]));
        QVERIFY(f.errors.isEmpty());
    }

    // When nothing can be written, the player is told once, not at every
    // write, and the old record stays as it was.
    void failedWrite() {
        record::PlayerRecord r;
        record::AddSolve(r, {1, 500, false, "2026-01-01"});
        WriteRecordFile(r);
        const QByteArray old = ReadAll(RecordFile());
        AppFixture f;
        {
            const WriteLimit limit(200);             // room for the lock file, not for the record
            PlayBest(f, 0, int(BestGame(1).size())); // many kept-game writes and the solve's
        }
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors[0].contains(QStringLiteral("書き込めません")), qPrintable(f.errors[0]));
        QCOMPARE(ReadAll(RecordFile()), old);
        QVERIFY(!QFile::exists(KeptFile()));
    }

    // A game left at step 37 with two steps taken back, at view size 2,
    // comes back whole with 続きから after the program starts again, also
    // when 画面初期 left it; killed instead, it comes back as it was at the
    // last write.
    void carryOn_data() {
        QTest::addColumn<QString>("leaving");
        QTest::newRow("終") << "button";
        QTest::newRow("終了") << "menu";
        QTest::newRow("close box") << "close";
        QTest::newRow("killed between two writes") << "killed";
        // Left for another game, then killed: kept as it was all the same.
        QTest::newRow("画面初期, then killed") << "reset";
    }
    void carryOn() {
        QFETCH(QString, leaving);
        std::vector<Snapshot> seen; // after each step, undo and redo
        {
            AppFixture f;
            QVERIFY(!Form1->Continue1->isEnabled());
            Form1->Button1Click(Form1->Button1); // view size 2
            const std::vector<StepEntry> game = BestGame(1);
            for (int k = 0; k < 39; ++k) {
                QVERIFY(f.PlayStep(game[k]));
                seen.push_back(Snapshot::Now());
            }
            for (int k = 0; k < 2; ++k) {
                Form1->Undo1->trigger();
                seen.push_back(Snapshot::Now());
            }
            QCOMPARE(Form1->Session.StepCount(), 37);
            QVERIFY(Form1->Continue1->isEnabled()); // kept every few steps
            if (leaving == "button")
                f.Click(Form1->Button4);
            else if (leaving == "menu")
                Form1->Exit1->trigger();
            else if (leaving == "close")
                Form1->close();
            else if (leaving == "reset")
                f.Click(Form1->Button2);
            else if (leaving != "killed") // the window goes without a word
                QFAIL("unknown way of leaving");
            QVERIFY(f.errors.isEmpty());
        }
        const std::size_t written = leaving == "killed"
                                        ? seen.size() / record::kKeepEvery * record::kKeepEvery
                                        : seen.size();
        const Snapshot expected = seen[written - 1];
        QVERIFY(leaving != "killed" || !(expected == seen.back()));

        AppFixture f;
        // Started again: puzzle 1 from its start, as always.
        QCOMPARE(Form1->Session.StepCount(), 0);
        QCOMPARE(Puzzle.PuzzleNumber, 1);
        QTRY_VERIFY(Form1->Continue1->isEnabled());
        Form1->Continue1->trigger();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        const Snapshot now = Snapshot::Now();
        const QString d = now.game.Diff(expected.game);
        QVERIFY2(d.isEmpty(), qPrintable(d));
        QCOMPARE(now.zoom, 2);
        QVERIFY(now.done == expected.done);
        QVERIFY(now.undone == expected.undone);
        QVERIFY_CONSISTENT(f);
        // Undo and redo go on from there, and the game plays on to the solve.
        QCOMPARE(Form1->Undo1->isEnabled(), !expected.done.empty());
        QCOMPARE(Form1->Redo1->isEnabled(), !expected.undone.empty());
        while (Form1->Redo1->isEnabled())
            Form1->Redo1->trigger();
        PlayBest(f, Form1->Session.StepCount(), int(BestGame(1).size()));
        QVERIFY(rules::IsSolved(rules::PositionOf(Puzzle)));
        QCOMPARE(StoredRecord()->of(1).best, int(BestGame(1).size()));
        // A finished game leaves nothing to carry on.
        QVERIFY(!QFile::exists(KeptFile()));
        QVERIFY(!Form1->Continue1->isEnabled());
    }

    // A kept game that cannot be put back is refused with a message, the
    // board stays as it was and the file stays for the player.
    void refusedKeptGame_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a step that the rules do not allow") << "step";
        QTest::newRow("not a kept game") << "garbage";
        QTest::newRow("cut off") << "cut";
    }
    void refusedKeptGame() {
        QFETCH(QString, damage);
        {
            AppFixture f;
            PlayBest(f, 0, 12);
            Form1->close();
        }
        QByteArray bytes = ReadAll(KeptFile());
        QVERIFY(!bytes.isEmpty());
        if (damage == "step") {
            auto game = record::KeptGameFromText(bytes.toStdString());
            QVERIFY(game);
            game->done[4].colAfter += 2;
            bytes = QByteArray::fromStdString(record::KeptGameText(*game));
        } else if (damage == "garbage") {
            bytes = "pitamo-kept-game 1\npuzzle one\n";
        } else if (damage == "cut") {
            bytes.chop(10);
        } else {
            QFAIL("unknown damage");
        }
        QVERIFY(WriteAll(KeptFile(), bytes));
        {
            AppFixture f;
            const Snapshot before = Snapshot::Now();
            QTRY_VERIFY(Form1->Continue1->isEnabled());
            Form1->Continue1->trigger();
            QCOMPARE(f.errors.size(), 1);
            QVERIFY2(f.errors[0].contains(QStringLiteral("そのまま残してあります")),
                     qPrintable(f.errors[0]));
            if (damage == "step")
                QVERIFY2(f.errors[0].contains(QStringLiteral("5 手目")), qPrintable(f.errors[0]));
            QVERIFY(Snapshot::Now() == before);
            QCOMPARE(ReadAll(KeptFile()), bytes);
            // Left alone when the program is left with no game of its own...
            Form1->close();
            QCOMPARE(ReadAll(KeptFile()), bytes);
        }
        // ...and set aside, whole, when a new game is kept in its place.
        AppFixture g;
        QTRY_VERIFY(Form1->Continue1->isEnabled());
        Form1->Continue1->trigger();
        PlayBest(g, 0, record::kKeepEvery);
        const QStringList aside = QDir(DataFolder()).entryList({"kept-game*.txt.bad-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(ReadAll(DataFolder() + "/" + aside[0]), bytes);
        QCOMPARE(record::KeptGameFromText(ReadAll(KeptFile()).toStdString())->stepCount,
                 record::kKeepEvery);
    }

    // 続きから over a game in progress asks first; "no" leaves the game.
    void continueAsksOverAGame() {
        {
            AppFixture f;
            PlayBest(f, 0, 7);
            Form1->close();
        }
        AppFixture f;
        PlayBest(f, 0, 2);
        const Snapshot two = Snapshot::Now();
        int asked = 0, answer = QMessageBox::No;
        f.answerModal = [&](QDialog& d) {
            asked += qobject_cast<QMessageBox*>(&d) != nullptr;
            return answer;
        };
        QTRY_VERIFY(Form1->Continue1->isEnabled());
        Form1->Continue1->trigger();
        QCOMPARE(asked, 1);
        QVERIFY(Snapshot::Now() == two);
        answer = QMessageBox::Yes;
        Form1->Continue1->trigger();
        QCOMPARE(asked, 2);
        QCOMPARE(Form1->Session.StepCount(), 7);
    }

    // A collection puzzle through the real window: chosen in パズル集 (by
    // grade, today's puzzle named), stepped on Image1, a hint, 自動で解く to
    // the solve, saved in the file that names its layout, opened and
    // replayed; then a game of it kept, carried on with 続きから in a new
    // window and solved by hand, and パズル集 shows the best and the mark.
    void collectionPuzzleThroughTheWindow() {
        // The shortest puzzle of the collection, so that the test stays quick.
        const CollectionPuzzle& entry =
            *std::min_element(Collection().begin(), Collection().end(),
                              [](const auto& a, const auto& b) { return a.shortest < b.shortest; });
        const int32 n = CollectionNumber(entry.id);
        const std::vector<StepEntry> best = solver::ShippedGame(n)->steps;
        QStringList listed; // what the window showed for the puzzle, each time
        auto choose = [&](StepFixture& f) {
            f.answerModal = [&](QDialog& d) {
                auto* w = dynamic_cast<CollectionWindow*>(&d);
                if (!w) return int(QDialog::Rejected);
                const int32 today = Form1->Records->keeper.TodaysPuzzle();
                const CollectionPuzzle& todays = *CollectionEntry(today);
                if (!w->Today->text().contains(todays.id) ||
                    !w->Today->text().contains(words::GradeText(todays.grade)) ||
                    w->Table->rowCount() != int(Collection().size()))
                    return int(QDialog::Rejected);
                Grade last = Grade::Easy;
                for (int row = 0; row < w->Table->rowCount(); ++row) {
                    const Grade g =
                        CollectionEntry(
                            CollectionNumber(w->Table->item(row, 0)->text().toStdString()))
                            ->grade;
                    if (g < last) return int(QDialog::Rejected); // easiest first
                    last = g;
                    if (w->Table->item(row, 0)->text() == entry.id) {
                        QStringList cells;
                        for (int c = 0; c < CollectionWindow::Columns; ++c)
                            cells << w->Table->item(row, c)->text();
                        listed << cells.join('|');
                        w->Table->setCurrentCell(row, 0);
                    }
                }
                QTest::mouseClick(w->StartButton, Qt::LeftButton);
                return d.result();
            };
            Form1->Collection1->trigger();
            f.answerModal = [](QDialog&) { return int(QDialog::Rejected); };
        };
        const QString shortest = QStringLiteral("%1 手").arg(entry.shortest);
        const QString grade = words::GradeText(entry.grade);
        {
            StepFixture f;
            f.PlayStep(BestGame(1)[0]); // a game of puzzle 1, left for the collection's
            choose(f);
            QVERIFY(!listed.isEmpty());
            QCOMPARE(listed.takeFirst(),
                     QString(entry.id) + "|" + grade + "|" + shortest + "|－|－|");
            QCOMPARE(Puzzle.PuzzleNumber, n);
            QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
            QVERIFY(!Form1->Undo1->isEnabled());
            QVERIFY_CONSISTENT(f);
            for (int k = 0; k < 3; ++k)
                QVERIFY(f.PlayStep(best[k]));
            QCOMPARE(Form1->Edit1->text(), QStringLiteral("3"));
            QVERIFY_CONSISTENT(f);
            Form1->Hint2->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(Form1->Session.mode() == session::Mode::Playing, 60000);
            QCOMPARE(Form1->Session.StepCount(), 4);
            QVERIFY(!Form1->HintLine->text().isEmpty());
            Form1->AutoSolve1->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(Form1->Session.mode() == session::Mode::AutoSolving, 60000);
            for (int ticks = 0; Form1->SolveTimer->isActive() && ticks < 1000; ++ticks)
                Form1->SolveTimerTimer(Form1->SolveTimer);
            QVERIFY(rules::IsSolved(rules::PositionOf(Puzzle)));
            QVERIFY_CONSISTENT(f);
            const std::optional<record::PlayerRecord> stored = StoredRecord();
            QVERIFY(stored);
            const record::PuzzleRecord* played = stored->Find(n);
            QVERIFY(played);
            QCOMPARE(played->solves, 1);
            QCOMPARE(played->helpedSolves, 1);
            QCOMPARE(played->best, 0); // a helped solve is never the best

            const int steps = Form1->Session.StepCount();
            f.SaveAs("collection.txt");
            const QByteArray bytes = ReadAll(f.Path("collection.txt"));
            const LayoutGame read = ReadLayoutGame(std::string_view(bytes.data(), bytes.size()));
            QVERIFY2(read.layout, qPrintable(words::FileRefusalText(read.problem)));
            QCOMPARE(PuzzleOfLayout(*read.layout), n);
            QCOMPARE(int(read.steps.size()), steps);
            const QImage solved = f.image()->Canvas.Image().copy();
            f.Click(Form1->Button2);
            f.Open("collection.txt");
            QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
            QCOMPARE(Puzzle.PuzzleNumber, n);
            f.Click(Form1->Button5);
            QCOMPARE(f.ReplayToEnd(), steps + 1);
            QCOMPARE(Form1->Edit1->text(), QString::number(steps));
            QCOMPARE(f.image()->Canvas.Image(), solved);

            // A game of it, kept every few steps.
            choose(f);
            QVERIFY(!listed.isEmpty());
            QCOMPARE(listed.takeFirst(),
                     QString(entry.id) + "|" + grade + "|" + shortest + "|－|－|△"); // by help
            QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
            for (int k = 0; k < 6; ++k)
                QVERIFY(f.PlayStep(best[k]));
            Form1->close(); // kept as it is
            QVERIFY(f.errors.isEmpty());
        }
        StepFixture f;
        QCOMPARE(Puzzle.PuzzleNumber, 1);
        QTRY_VERIFY(Form1->Continue1->isEnabled());
        // Both games are offered, the newest first: puzzle 1's, left for
        // the collection's at its first step, stays beside it.
        QStringList offered;
        f.answerModal = [&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>();
            if (!list) return int(QDialog::Rejected);
            for (int row = 0; row < list->count(); ++row)
                offered << list->item(row)->text();
            list->setCurrentRow(0);
            return int(QDialog::Accepted);
        };
        Form1->Continue1->trigger();
        f.answerModal = [](QDialog&) { return int(QDialog::Rejected); };
        QCOMPARE(offered.size(), 2);
        QVERIFY2(offered[1].startsWith(QStringLiteral("ぴたも 1、1 手目")), qPrintable(offered[1]));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
        QCOMPARE(Puzzle.PuzzleNumber, n);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("6"));
        QVERIFY_CONSISTENT(f);
        for (std::size_t k = 6; k < best.size(); ++k)
            QVERIFY(f.PlayStep(best[k]));
        QVERIFY(rules::IsSolved(rules::PositionOf(Puzzle)));
        QCOMPARE(StoredRecord()->Find(n)->best, entry.shortest);
        choose(f);
        QVERIFY(!listed.isEmpty());
        QCOMPARE(listed.takeFirst(),
                 QString(entry.id) + "|" + grade + "|" + shortest + "|" + shortest +
                     "|－|○");                               // a game carried on has no time
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0")); // started again
    }

    // The caption names a file only while its game is played, and the
    // status bar names the puzzle: a game saved, then puzzle 2 chosen; a
    // file opened, then a collection puzzle from パズル集; 画面初期.
    void captionAndPuzzleFollowThePlay() {
        StepFixture f;
        const QString plain = QStringLiteral("ピタモパズル");
        QCOMPARE(Form1->PuzzleLine->text(), QStringLiteral("ぴたも 1"));
        QVERIFY(f.PlayStep(BestGame(1)[0]));
        f.SaveAs("one.txt");
        QCOMPARE(Form1->windowTitle(), f.Caption("one.txt"));
        f.answerModal = [](QDialog& d) {
            if (&d == Form2) {
                QTest::mouseClick(Form2->RadioGroup1->Item(1), Qt::LeftButton);
                Form2->Button1->click();
            }
            return 0;
        };
        f.Click(Form1->Button2);
        QCOMPARE(Form1->PuzzleLine->text(), QString()); // no puzzle on the board
        f.Click(Form1->Button3);
        QCOMPARE(Puzzle.PuzzleNumber, 2);
        QCOMPARE(Form1->windowTitle(), plain);
        QCOMPARE(Form1->PuzzleLine->text(), QStringLiteral("ぴたも 2"));

        f.Open("one.txt");
        QCOMPARE(Form1->windowTitle(), f.Caption("one.txt"));
        QCOMPARE(Form1->PuzzleLine->text(), QStringLiteral("ぴたも 1")); // what 再生 plays
        const CollectionPuzzle& entry = Collection().back();
        f.answerModal = [&](QDialog& d) {
            auto* w = dynamic_cast<CollectionWindow*>(&d);
            if (!w) return int(QDialog::Rejected);
            for (int row = 0; row < w->Table->rowCount(); ++row)
                if (w->Table->item(row, 0)->text() == entry.id) w->Table->setCurrentCell(row, 0);
            QTest::mouseClick(w->StartButton, Qt::LeftButton);
            return d.result();
        };
        Form1->Collection1->trigger();
        QCOMPARE(Puzzle.PuzzleNumber, CollectionNumber(entry.id));
        QCOMPARE(Form1->windowTitle(), plain);
        QCOMPARE(Form1->PuzzleLine->text(),
                 QString(entry.id) + " " + words::GradeText(entry.grade));
        QVERIFY(f.errors.isEmpty());
    }

    // An own-hand solve's play time runs from the first step to the solving
    // one on the session's clock; 記録 shows the best beside the fewest steps.
    void bestTimeShown() {
        AppFixture f;
        qint64 now = 5000;
        Form1->Records->clock = [&] { return now; };
        const std::vector<StepEntry> game = BestGame(1);
        QVERIFY(f.PlayStep(game[0]));
        now += 3'600'000; // an hour on the first step
        PlayBest(f, 1, int(game.size()) - 1);
        now += 754'000;
        PlayBest(f, int(game.size()) - 1, int(game.size()));
        QVERIFY(rules::IsSolved(rules::PositionOf(Puzzle)));
        QCOMPARE(StoredRecord()->of(1).bestSeconds, 4354);
        Form1->Record1->trigger();
        RecordWindow* w = Form1->Records->window;
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->Table->item(0, RecordWindow::TimeColumn)->text(), QStringLiteral("1:12:34"));
        QCOMPARE(w->Table->item(1, RecordWindow::TimeColumn)->text(), QStringLiteral("－"));
        QCOMPARE(w->Table->horizontalHeaderItem(RecordWindow::TimeColumn)->text(),
                 QStringLiteral("最速"));
        QVERIFY(f.errors.isEmpty());
    }

    // パズル集 tells a solve by the player's own hand (○, with its best time)
    // from solves with help only (△), says when today's puzzle is solved, and
    // within a grade lists the shorter puzzles first, then by id.
    void collectionMarks() {
        AppFixture f;
        const int32 today = Form1->Records->keeper.TodaysPuzzle();
        std::vector<int32> others;
        for (const CollectionPuzzle& e : Collection())
            if (CollectionNumber(e.id) != today) others.push_back(CollectionNumber(e.id));
        QVERIFY(others.size() >= 2);
        const int32 helped = others[0], own = others[1];
        record::PlayerRecord r;
        record::AddSolve(r, {helped, 60, true, "2026-12-01"});
        record::AddSolve(r, {own, 70, false, "2026-12-02", 83});
        record::AddSolve(r, {own, 65, true, "2026-12-03", 20}); // help sets no time
        record::AddSolve(r, {today, 90, false, "2026-12-04"});
        WriteRecordFile(r);
        QString todayText, legend;
        std::map<int32, QStringList> cells;
        std::vector<const CollectionPuzzle*> order;
        f.answerModal = [&](QDialog& d) {
            auto* w = dynamic_cast<CollectionWindow*>(&d);
            if (!w) return int(QDialog::Rejected);
            todayText = w->Today->text();
            for (int row = 0; row < w->Table->rowCount(); ++row) {
                const int32 n = CollectionNumber(w->Table->item(row, 0)->text().toStdString());
                order.push_back(CollectionEntry(n));
                for (int c = 0; c < CollectionWindow::Columns; ++c)
                    cells[n] << w->Table->item(row, c)->text();
            }
            legend = w->Legend->text();
            return int(QDialog::Rejected);
        };
        Form1->Collection1->trigger();
        QVERIFY(legend.contains(QStringLiteral("○")) && legend.contains(QStringLiteral("△")));
        QCOMPARE(todayText, QStringLiteral("今日のパズル：%1（%2）　完成済み")
                                .arg(CollectionEntry(today)->id,
                                     words::GradeText(CollectionEntry(today)->grade)));
        QCOMPARE(cells[helped][CollectionWindow::SolvedColumn], QStringLiteral("△"));
        QCOMPARE(cells[helped][CollectionWindow::BestColumn], QStringLiteral("－"));
        QCOMPARE(cells[helped][CollectionWindow::TimeColumn], QStringLiteral("－"));
        QCOMPARE(cells[own][CollectionWindow::SolvedColumn], QStringLiteral("○"));
        QCOMPARE(cells[own][CollectionWindow::BestColumn], QStringLiteral("70 手"));
        QCOMPARE(cells[own][CollectionWindow::TimeColumn], QStringLiteral("1:23"));
        QCOMPARE(cells[today][CollectionWindow::SolvedColumn], QStringLiteral("○"));
        QCOMPARE(order.size(), Collection().size());
        bool shorterFirstMatters = false; // some grade's ids are not in length order
        for (std::size_t k = 1; k < order.size(); ++k) {
            const auto key = [](const CollectionPuzzle* e) {
                return std::tuple(e->grade, e->shortest, std::string(e->id));
            };
            QVERIFY2(key(order[k - 1]) < key(order[k]), order[k]->id);
        }
        for (std::size_t a = 0; a < Collection().size(); ++a)
            for (std::size_t b = a + 1; b < Collection().size(); ++b)
                if (Collection()[a].grade == Collection()[b].grade &&
                    Collection()[a].shortest > Collection()[b].shortest)
                    shorterFirstMatters = true;
        QVERIFY(shorterFirstMatters);

        // Solved with help only, today's puzzle says so.
        record::PlayerRecord byHelp;
        record::AddSolve(byHelp, {today, 90, true, "2026-12-04"});
        WriteRecordFile(byHelp);
        cells.clear();
        order.clear();
        Form1->Collection1->trigger();
        QVERIFY(todayText.endsWith(QStringLiteral("　完成済み（ヒントあり）")));
        QCOMPARE(cells[today][CollectionWindow::SolvedColumn], QStringLiteral("△"));
        QVERIFY(f.errors.isEmpty());
    }

    // 今日のパズルを始める starts the puzzle of the day, named with its grade.
    void puzzleOfTheDayStarted() {
        AppFixture f;
        const QDate today = QDate::currentDate();
        const int32 n =
            PuzzleOfTheDay(today.year(), unsigned(today.month()), unsigned(today.day()));
        QVERIFY(CollectionEntry(n));
        QString shown;
        f.answerModal = [&](QDialog& d) {
            auto* w = dynamic_cast<CollectionWindow*>(&d);
            if (!w) return int(QDialog::Rejected);
            shown = w->Today->text();
            QTest::mouseClick(w->TodayButton, Qt::LeftButton);
            return d.result();
        };
        Form1->Collection1->trigger();
        QCOMPARE(shown,
                 QStringLiteral("今日のパズル：%1（%2）")
                     .arg(CollectionEntry(n)->id, words::GradeText(CollectionEntry(n)->grade)));
        QCOMPARE(Puzzle.PuzzleNumber, n);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
        QVERIFY_CONSISTENT(f);
    }
};

PITAMO_WIDGET_TEST_MAIN(TestRecord)
#include "test_record.moc"
