// Hints and the automatic solve through the real main window: a hint's step
// is the player's own step, the automatic solve reaches the solved board and
// stops on 中止, the window keeps handling events while the solver works,
// cancelling works, an unsolvable board says so, a board where no piece can
// make a step says so at once, 残り手数 counts without a step, and
// pitamo-solve's output opens and replays in the game.
#include "app/collection_window.h"
#include "app/session_words.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "platform/tradiogroup.h"
#include "steps/step_file.h"
#include "tests/app_fixture.h"
#include "tests/dead_end.h"
#include "tests/step_files.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace {
// The step the player makes with the mouse (and 反転) that the record
// entry names.
void PlayAsPlayer(AppFixture& f, const StepEntry& s) {
    int code = 0;
    for (int c : Puzzle.PieceCodes) {
        const int dr = s.row - Puzzle.ShapeOrigins[c][0], dc = s.column - Puzzle.ShapeOrigins[c][1];
        if ((s.kind == Move && c == s.code && std::abs(dr) + std::abs(dc) == 1) ||
            (s.kind == Turn && dr == 0 && dc == 0 && Puzzle.TurnClockwise[c] == s.code) ||
            (s.kind == Flip && dr == 0 && dc == 0 && Puzzle.MirrorShapes[c] == s.code))
            code = c;
    }
    QVERIFY2(code != 0, "no piece makes the step");
    if (s.kind == Flip) {
        f.LeftPress(f.CoveredCell(code));
        f.Click(Form1->Button11);
        return;
    }
    const int dr = s.row - Puzzle.ShapeOrigins[code][0];
    const int dc = s.column - Puzzle.ShapeOrigins[code][1];
    const char what = s.kind == Turn ? 'T' : dr > 0 ? 'D' : dr < 0 ? 'U' : dc > 0 ? 'R' : 'L';
    f.PlayAction(what, code);
}

// Chooses puzzle n the way the player does: 画面初期, then パズル選択 and OK.
void ChoosePuzzle(AppFixture& f, int n) {
    f.answerModal = [n](QDialog& d) {
        if (&d == Form2) {
            QTest::mouseClick(Form2->RadioGroup1->Item(n - 1), Qt::LeftButton);
            Form2->Button1->click();
        }
        return 0;
    };
    Form1->Button2->click();
    Form1->Button3->click();
}

// Starts the collection's puzzle `id` the way the player does: パズル集, its
// row, 始める.
void ChooseFromCollection(AppFixture& f, const QString& id) {
    f.answerModal = [id](QDialog& d) {
        auto* w = dynamic_cast<CollectionWindow*>(&d);
        if (!w) return int(QDialog::Rejected);
        for (int row = 0; row < w->Table->rowCount(); ++row)
            if (w->Table->item(row, CollectionWindow::IdColumn)->text() == id)
                w->Table->setCurrentCell(row, 0);
        QTest::mouseClick(w->StartButton, Qt::LeftButton);
        return d.result();
    };
    Form1->Collection1->trigger();
    f.answerModal = [](QDialog&) { return int(QDialog::Rejected); };
}

// Where the board takes steps from the player, and where it takes none.
QString BoardOpen(bool open) {
    const bool enabled[] = {Form1->Image1->isEnabled(),    Form1->Button1->isEnabled(),
                            Form1->Button2->isEnabled(),   Form1->Button11->isEnabled(),
                            Form1->Button9->isEnabled(),   Form1->Open1->isEnabled(),
                            Form1->Hint2->isEnabled(),     Form1->AutoSolve1->isEnabled(),
                            Form1->StepsLeft1->isEnabled()};
    for (bool e : enabled)
        if (e != open) return open ? "a control is still locked" : "a control is not locked";
    return {};
}

// The main window with no table built ahead of a hint: a test builds the
// puzzle's table only where a search needs it (tableBuiltOnceThePlayerStarts
// checks the building ahead), instead of once for every game it starts.
struct HintFixture : AppFixture {
    HintFixture() { Form1->Session.tablesAhead = false; }
};

// The shipped game of a puzzle, read as the game reads step files.
solver::KnownSolution Shipped(int puzzle) {
    return {rules::StartPosition(puzzle), BestGame(puzzle)};
}

// Moves of the player's own (moves only, so the board stays solvable) until
// neither the shipped game nor one step off it passes here: a hint from
// here has to search.
void LeaveTheKnownLine(AppFixture& f) {
    const solver::KnownSolution shipped = Shipped(Puzzle.PuzzleNumber);
    QVERIFY(shipped.steps.size() > 10);
    rules::GamePosition previous;
    for (int k = 0; k < 8 && solver::FollowKnown(rules::PositionOf(Puzzle), shipped); ++k) {
        const rules::GamePosition here = rules::PositionOf(Puzzle);
        std::optional<StepEntry> chosen;
        for (int i = 0; i < kPieceCount; ++i)
            for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const StepEntry s{here.pieces[i].row + dr, here.pieces[i].col + dc,
                                  here.pieces[i].code, Move};
                rules::GamePosition next = here;
                if (!rules::ApplyStep(next, s) || next == previous) continue;
                if (!chosen || !solver::FollowKnown(next, shipped)) chosen = s;
            }
        QVERIFY(chosen);
        previous = here;
        PlayAsPlayer(f, *chosen);
    }
    QVERIFY(!solver::FollowKnown(rules::PositionOf(Puzzle), shipped));
    QVERIFY(Form1->Session.StepCount() > 0);
}

QString StepsLeft(std::size_t n, bool proved = false) {
    return QStringLiteral("完成まであと %1 手").arg(n) + (proved ? QStringLiteral("（最短）") : "");
}

// Whether the solution the hints follow is proved shortest from its start.
bool KnownProved() {
    const solver::KnownSolution* known = Form1->Session.KnownFinish();
    return known && known->lowerBound == static_cast<int>(known->steps.size());
}

// Whether the board lies on the shipped game of its puzzle (proved shortest).
bool OnShippedGame() {
    const solver::KnownSolution shipped = Shipped(Puzzle.PuzzleNumber);
    rules::GamePosition p = shipped.start;
    const rules::GamePosition now = rules::PositionOf(Puzzle);
    bool on = p == now;
    for (const StepEntry& s : shipped.steps)
        on = on || (rules::ApplyStep(p, s) && p == now);
    return on;
}
} // namespace

class TestHint : public QObject {
    Q_OBJECT

  private slots:
    // Each test's window would build puzzle 1's coverings again; held here,
    // every window's search shares them (tableBuiltOnceThePlayerStarts still
    // sees its window ask).  Holding the other puzzles' tables too cost more
    // to build here than the tests' own builds of them.
    void initTestCase() {
        solver::Control control;
        for (const int puzzle : {1})
            held_.push_back(solver::SharedTable(puzzle, control));
    }

    void menu() {
        HintFixture f;
        const QList<QAction*> menus = Form1->menuBar()->actions();
        QCOMPARE(menus.size(), 6);
        QCOMPARE(menus[1]->text(), QStringLiteral("編集(&E)"));
        QCOMPARE(menus[2]->text(), QStringLiteral("パズル(&P)"));
        QCOMPARE(menus[3]->text(), QStringLiteral("ヒント(&T)"));
        QCOMPARE(menus[4]->text(), QStringLiteral("サウンド"));
        QCOMPARE(Form1->Hint1->actions(),
                 QList<QAction*>({Form1->Hint2, Form1->AutoSolve1, Form1->StepsLeft1}));
        QCOMPARE(Form1->Hint2->text(), QStringLiteral("ヒント(&H)"));
        QCOMPARE(Form1->Hint2->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
        QCOMPARE(Form1->AutoSolve1->text(), QStringLiteral("自動で解く(&A)"));
        QCOMPARE(Form1->AutoSolve1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+H")));
        QCOMPARE(Form1->StepsLeft1->text(), QStringLiteral("残り手数(&R)"));
    }

    // The table is built in the background once the player starts, not
    // while the window comes up; then for every puzzle loaded.
    void tableBuiltOnceThePlayerStarts() {
        AppFixture f;
        QTest::qWait(50);
        QCOMPARE(Form1->Session.TablesStarted(), 0);
        QVERIFY(!Form1->Session.HintTable());
        f.LeftPress(f.Cell(3, 0));
        f.LeftPress(f.Cell(3, 4)); // the one legal first step: 11 into the opening
        QCOMPARE(Form1->Session.StepCount(), 1);
        QCOMPARE(Form1->Session.TablesStarted(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(Form1->Session.HintTable(),
                                 120000); // slow in the sanitizer build
        QCOMPARE(solver::TablePuzzle(*Form1->Session.HintTable()), 1);
    }

    // Hints from the start (the shipped game) and from off it (a search):
    // each is the step the player would make, recorded, counted and painted
    // as if the player had made it, and nothing in the window moves.
    void hintIsThePlayersStep_data() {
        QTest::addColumn<bool>("offTheLine");
        QTest::newRow("from the start") << false;
        QTest::newRow("after steps of the player's own") << true;
    }
    void hintIsThePlayersStep() {
        QFETCH(bool, offTheLine);
        constexpr int kHints = 4;
        QList<int> words;
        QImage picture;
        int recordEnd = 0;
        QString edit;
        {
            HintFixture f;
            Form1->Session.SetImproveSeconds(0); // the solution stays the one first found
            const QRect image = Form1->Image1->geometry(), counter = Form1->Edit1->geometry();
            if (offTheLine) LeaveTheKnownLine(f);
            const int before = Form1->Session.StepCount();
            for (int k = 0; k < kHints; ++k) {
                Form1->Hint2->trigger();
                QTRY_VERIFY_WITH_TIMEOUT((Form1->Session.mode() != session::Mode::SearchingHint),
                                         120000);
                QCOMPARE(Form1->Session.StepCount(), before + k + 1);
                // Proved where the finish followed is, or where the board is
                // back on the shipped game, proved shortest.
                QCOMPARE(Form1->HintLine->text(),
                         StepsLeft(Form1->Session.KnownFinish()->steps.size() - k - 1,
                                   KnownProved() || OnShippedGame()));
            }
            QVERIFY_CONSISTENT(f);
            QVERIFY(BoardOpen(true).isEmpty());
            QCOMPARE(Form1->Image1->geometry(), image);
            QCOMPARE(Form1->Edit1->geometry(), counter);
            QVERIFY(f.infos.isEmpty());
            words = QList<int>(Puzzle.MoveRecord, Puzzle.MoveRecord + kFileWords);
            recordEnd = Form1->Session.RecordEnd();
            edit = Form1->Edit1->text();
            picture = Form1->Image1->Canvas.Image().copy();
        }
        HintFixture f;
        if (offTheLine) LeaveTheKnownLine(f);
        for (int k = Form1->Session.StepCount(); k < edit.toInt(); ++k)
            PlayAsPlayer(f, ReadStep(words.data(), k));
        QCOMPARE(QList<int>(Puzzle.MoveRecord, Puzzle.MoveRecord + kFileWords), words);
        QCOMPARE(Form1->Session.RecordEnd(), recordEnd);
        QCOMPARE(Form1->Edit1->text(), edit);
        QVERIFY(Form1->Image1->Canvas.Image() == picture);
    }

    void autoSolveFromTheStart_data() {
        QTest::addColumn<int>("puzzle");
        QTest::addColumn<int>("interval");
        QTest::newRow("puzzle 1") << 1 << 1000;
        QTest::newRow("puzzle 4, interval 1500") << 4 << 1500;
    }
    void autoSolveFromTheStart() {
        QFETCH(int, puzzle);
        QFETCH(int, interval);
        HintFixture f;
        if (puzzle != 1) ChoosePuzzle(f, puzzle);
        QCOMPARE(Puzzle.PuzzleNumber, puzzle);
        Form1->Timer1->setInterval(interval);
        Form1->AutoSolve1->trigger();
        QVERIFY(
            (Form1->Session.mode() == session::Mode::AutoSolving)); // the shipped game: no search
        QVERIFY(Form1->SolveTimer->isActive());
        QVERIFY(!Form1->Timer1->isActive());               // the replay's timer plays no solve
        QCOMPARE(Form1->SolveTimer->interval(), interval); // at the pace 設 sets
        QVERIFY(Form1->Button6->isEnabled());
        QVERIFY(BoardOpen(false).isEmpty());
        const int ticks = TickToEnd();
        QVERIFY(!(Form1->Session.mode() == session::Mode::AutoSolving));
        QCOMPARE(Form1->Session.StepCount(), ticks);
        QCOMPARE(Form1->Edit1->text(), QString::number(ticks));
        QVERIFY_CONSISTENT(f);
        Form1->Session.CheckSolved();
        QCOMPARE(Puzzle.Unsolved, 0);
        QVERIFY(BoardOpen(true).isEmpty());
        QVERIFY(!Form1->Button6->isEnabled());
        // The solve, recorded, is what the status line says last.
        QVERIFY2(Form1->HintLine->text().startsWith(QStringLiteral("完成！")),
                 qPrintable(Form1->HintLine->text()));
    }

    // After a hint the shortest finish from the board is sought in the
    // background: once it is proved, the status line says so, and the
    // answer the hints follow is that shortest finish.
    void hintImprovesInTheBackground() {
        HintFixture f;
        const solver::KnownSolution shipped = Shipped(1);
        for (std::size_t k = 0; k + 12 < shipped.steps.size(); ++k)
            QVERIFY(f.PlayStep(shipped.steps[k]));
        LeaveTheKnownLine(f);
        Form1->Hint2->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!(Form1->Session.mode() == session::Mode::SearchingHint), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(Form1->HintLine->text().endsWith(QStringLiteral("手（最短）")),
                                 120000);
        QVERIFY(KnownProved());
        // The rest is the shortest from here: no legal step leads to a
        // position whose own lower bound lets a shorter finish exist.
        const std::vector<StepEntry> rest =
            *solver::FollowKnown(rules::PositionOf(Puzzle), *Form1->Session.KnownFinish());
        QCOMPARE(Form1->HintLine->text(), StepsLeft(rest.size(), true));
        QVERIFY_CONSISTENT(f);
    }

    // One step off the proved line, the hint steps back onto it and says at
    // once that the rest is shortest; 自動で解く from there says so from its
    // first step.
    void provedOnceBackOnTheLine_data() {
        QTest::addColumn<bool>("forAuto");
        QTest::newRow("hint") << false;
        QTest::newRow("automatic solve") << true;
    }
    void provedOnceBackOnTheLine() {
        QFETCH(bool, forAuto);
        HintFixture f;
        Form1->Session.SetImproveSeconds(0);
        const solver::KnownSolution shipped = Shipped(1);
        std::vector<rules::GamePosition> line{shipped.start};
        for (const StepEntry& s : shipped.steps) {
            line.push_back(line.back());
            QVERIFY(rules::ApplyStep(line.back(), s));
        }
        constexpr int kAlong = 30;
        for (int k = 0; k < kAlong; ++k)
            QVERIFY(f.PlayStep(shipped.steps[k]));
        // A move of the player's own off the line, from where the best
        // finish the solver knows steps back onto it (the line is shortest
        // from there, but a finish that does not go back may be as short).
        const rules::GamePosition here = rules::PositionOf(Puzzle);
        solver::Control control;
        solver::Options options;
        options.table = solver::BuildTable(1, control);
        options.games = {std::make_shared<solver::KnownSolution>(*solver::ShippedGame(1))};
        std::optional<StepEntry> aside;
        for (const rules::LegalStep& s : rules::LegalSteps(here)) {
            rules::GamePosition next = here;
            rules::ApplyStep(next, s.step);
            if (s.action > rules::Action::Left ||
                std::find(line.begin(), line.end(), next) != line.end())
                continue;
            const solver::Result r = solver::Solve(next, options, control);
            QCOMPARE(r.outcome, solver::Outcome::Solved);
            rules::ApplyStep(next, r.steps.front());
            if (std::find(line.begin(), line.end(), next) != line.end()) {
                aside = s.step;
                break;
            }
        }
        QVERIFY(aside);
        PlayAsPlayer(f, *aside);
        (forAuto ? Form1->AutoSolve1 : Form1->Hint2)->trigger();
        if (forAuto) {
            QTRY_VERIFY_WITH_TIMEOUT((Form1->Session.mode() == session::Mode::AutoSolving), 120000);
            Form1->SolveTimerTimer(Form1->SolveTimer);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT((Form1->Session.mode() != session::Mode::SearchingHint),
                                     120000);
        }
        // Back on the line, with the rest of the game proved shortest.
        const auto on = std::find(line.begin(), line.end(), rules::PositionOf(Puzzle));
        QVERIFY(on != line.end());
        const std::size_t rest = line.end() - on - 1;
        QCOMPARE(rest, shipped.steps.size() - kAlong);
        QCOMPARE(Form1->HintLine->text(), StepsLeft(rest, true));
        if (forAuto) f.Click(Form1->Button6);
    }

    // 中止 stops it; until then presses on the board change nothing.
    void stopAutoSolve() {
        HintFixture f;
        Form1->AutoSolve1->trigger();
        QVERIFY((Form1->Session.mode() == session::Mode::AutoSolving));
        for (int k = 0; k < 3; ++k)
            Form1->SolveTimerTimer(Form1->SolveTimer);
        QCOMPARE(Form1->Session.StepCount(), 3);
        const QList<int> record(Puzzle.MoveRecord, Puzzle.MoveRecord + 20);
        f.LeftPress(f.Cell(3, 1)); // locked: nothing happens
        f.LeftPress(f.Cell(3, 6));
        Form1->Hint2->trigger();
        QCOMPARE(Form1->Session.StepCount(), 3);
        QCOMPARE(QList<int>(Puzzle.MoveRecord, Puzzle.MoveRecord + 20), record);
        f.Click(Form1->Button6);
        QVERIFY(!(Form1->Session.mode() == session::Mode::AutoSolving));
        QVERIFY(!Form1->SolveTimer->isActive());
        QVERIFY(BoardOpen(true).isEmpty());
        // From the start, the shipped game: proved shortest.
        QVERIFY(KnownProved());
        QCOMPARE(Form1->HintLine->text(),
                 StepsLeft(Form1->Session.KnownFinish()->steps.size() - 3, true));
        QVERIFY_CONSISTENT(f);
        Form1->Hint2->trigger(); // and the board takes hints again
        QCOMPARE(Form1->Session.StepCount(), 4);
    }

    // A long search: events are handled meanwhile, progress shows after
    // half a second, and 中止 ends it with the board as it was.
    void responsiveAndCancelled() {
        HintFixture f;
        LeaveTheKnownLine(f);
        const int steps = Form1->Session.StepCount();
        Form1->Session.SetFirstSeconds(600); // shortens for ten minutes unless cancelled
        const QList<int> record(Puzzle.MoveRecord, Puzzle.MoveRecord + kFileWords);
        QVERIFY(Form1->Undo1->isEnabled()); // the steps that left the line
        Form1->Hint2->trigger();
        QVERIFY((Form1->Session.mode() == session::Mode::SearchingHint));
        QVERIFY(BoardOpen(false).isEmpty());
        QVERIFY(!Form1->Undo1->isEnabled()); // nothing taken back under the search
        Form1->Undo1->trigger();
        QCOMPARE(Form1->Session.StepCount(), steps);
        bool handled = false, busy = false;
        QTimer::singleShot(0, Form1, [&] {
            handled = true;
            busy = (Form1->Session.mode() == session::Mode::SearchingHint);
        });
        QTRY_VERIFY(handled);
        QVERIFY(busy);
        QTRY_VERIFY_WITH_TIMEOUT(Form1->SolverProgress && Form1->SolverProgress->isVisible(),
                                 20000);
        QVERIFY(Form1->SolvingClock.elapsed() >= 500);
        QVERIFY((Form1->Session.mode() == session::Mode::SearchingHint));
        auto* cancel = Form1->SolverProgress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("中止"));
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!(Form1->Session.mode() == session::Mode::SearchingHint), 60000);
        QCOMPARE(QList<int>(Puzzle.MoveRecord, Puzzle.MoveRecord + kFileWords), record);
        QCOMPARE(Form1->Session.StepCount(), steps);
        QVERIFY(BoardOpen(true).isEmpty());
        QVERIFY(Form1->Undo1->isEnabled());
        QVERIFY(f.infos.isEmpty());
        QVERIFY_CONSISTENT(f);
    }

    // Puzzle 2's T turned once while the U holds it against the wall: turns
    // go clockwise only and the next one is blocked, so it never leaves.
    void unsolvable() {
        HintFixture f;
        ChoosePuzzle(f, 2);
        const int codes[kPieceCount] = {15, 2, 22, 27, 13, 12, 23, 6, 9};
        const int origins[kPieceCount][2] = {{0, 0}, {0, 2}, {4, 0}, {2, 0}, {4, 1},
                                             {3, 8}, {5, 0}, {5, 1}, {4, 3}};
        rules::GamePosition board = Form1->Session.Position();
        for (int i = 0; i < kPieceCount; ++i)
            board.pieces[i] = {codes[i], origins[i][0], origins[i][1]};
        Form1->Session.SetUp(board);
        Form1->DrawBoard();
        Form1->DrawAllPieces();
        QVERIFY_CONSISTENT(f);
        Form1->Hint2->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!(Form1->Session.mode() == session::Mode::SearchingHint), 120000);
        QCOMPARE(f.infos.size(), 1);
        QVERIFY(f.infos[0].contains(QStringLiteral("完成できません")));
        QVERIFY(f.infos[0].contains(QStringLiteral("元に戻す")));
        QCOMPARE(Form1->Session.StepCount(), 0);
        QVERIFY(BoardOpen(true).isEmpty());
        // The message box sets each line as it is broken here: none is so
        // long that the box wraps it and leaves a word or two alone.
        QMessageBox box(QMessageBox::Information, QApplication::applicationName(), f.infos[0],
                        QMessageBox::Ok, Form1);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QVERIFY2(!label->wordWrap(), qPrintable(f.infos[0]));
    }

    // C023 walked by the player to where no piece can make a step: ヒント,
    // 自動で解く and 残り手数 say at once that only 元に戻す leads on, with
    // no search, box or step; after 元に戻す the line is gone.
    void deadEnd() {
        HintFixture f;
        ChooseFromCollection(f, QStringLiteral("C023"));
        QCOMPARE(Puzzle.PuzzleNumber, CollectionNumber("C023"));
        const std::vector<StepEntry> walk = testing::DeadEndWalk();
        for (const StepEntry& step : walk)
            QVERIFY(f.PlayStep(step));
        QVERIFY(rules::PositionOf(Puzzle) == testing::DeadEnd());
        QCOMPARE(Form1->Edit1->text(), QString::number(walk.size()));
        const QImage picture = Form1->Image1->Canvas.Image().copy();
        const QString said =
            QStringLiteral("どの図形片も動かせません。「元に戻す」で手を戻すほかありません。");
        for (QAction* asked : {Form1->Hint2, Form1->AutoSolve1, Form1->StepsLeft1}) {
            Form1->HintLine->clear();
            QVERIFY(asked->isEnabled());
            asked->trigger();
            QCOMPARE(Form1->HintLine->text(), said);
            QCOMPARE(Form1->Session.mode(), session::Mode::Playing);
            QVERIFY(!Form1->SolverPoll->isActive());
            QVERIFY(!Form1->SolveTimer->isActive());
            QVERIFY(BoardOpen(true).isEmpty());
            QCOMPARE(Form1->Edit1->text(), QString::number(walk.size()));
            QVERIFY(Form1->Image1->Canvas.Image() == picture);
        }
        QVERIFY(f.infos.isEmpty());
        QVERIFY(Form1->Undo1->isEnabled());
        Form1->Undo1->trigger();
        QCOMPARE(Form1->Edit1->text(), QString::number(walk.size() - 1));
        QVERIFY(Form1->HintLine->text().isEmpty());
        QVERIFY_CONSISTENT(f);
    }

    // 残り手数 says on the status line what a hint would, and moves nothing:
    // at once on the shipped game, after "searching" off it.
    void stepsLeft() {
        HintFixture f;
        const std::size_t n = BestGame(1).size();
        const QImage start = Form1->Image1->Canvas.Image().copy();
        QVERIFY(Form1->StepsLeft1->isEnabled());
        Form1->StepsLeft1->trigger();
        QCOMPARE(Form1->HintLine->text(), StepsLeft(n, true));
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
        QVERIFY(!Form1->Undo1->isEnabled());
        QVERIFY(Form1->Image1->Canvas.Image() == start);

        LeaveTheKnownLine(f);
        const QString count = Form1->Edit1->text();
        const QList<int> record(Puzzle.MoveRecord, Puzzle.MoveRecord + kFileWords);
        const QImage picture = Form1->Image1->Canvas.Image().copy();
        Form1->StepsLeft1->trigger();
        QCOMPARE(Form1->Session.mode(), session::Mode::SearchingHint);
        QCOMPARE(Form1->HintLine->text(), QStringLiteral("解を探しています…"));
        QVERIFY(BoardOpen(false).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!(Form1->Session.mode() == session::Mode::SearchingHint), 120000);
        QVERIFY2(Form1->HintLine->text().startsWith(QStringLiteral("完成まであと ")),
                 qPrintable(Form1->HintLine->text()));
        QCOMPARE(Form1->Edit1->text(), count);
        QCOMPARE(QList<int>(Puzzle.MoveRecord, Puzzle.MoveRecord + kFileWords), record);
        QVERIFY(Form1->Image1->Canvas.Image() == picture);
        QVERIFY(BoardOpen(true).isEmpty());
        QVERIFY(f.infos.isEmpty());
        QVERIFY_CONSISTENT(f);
    }

    // After 開く the picture is the game before the file, while the board
    // record holds the start of the file's puzzle: no hint may play there.
    void noHintOnAStalePicture() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteAll(dir.filePath("p2.txt"),
                         ReadAll(QStringLiteral(SOLVER_BEST_DIR "/puzzle2.txt"))));
        HintFixture f;
        f.responder.openFileName = [&](const dialogs::FileDialogOptions&) {
            return dir.filePath("p2.txt");
        };
        f.LeftPress(f.Cell(3, 0));
        f.LeftPress(f.Cell(3, 4)); // a step of puzzle 1
        Form1->Hint2->trigger();   // and a hint's word on the status line
        QTRY_VERIFY_WITH_TIMEOUT(!(Form1->Session.mode() == session::Mode::SearchingHint), 120000);
        QVERIFY(!Form1->HintLine->text().isEmpty());
        Form1->Open1->trigger();
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(Puzzle.PuzzleNumber, 2);
        QVERIFY(Form1->HintLine->text().isEmpty());
        QVERIFY(!Form1->Hint2->isEnabled());
        QVERIFY(!Form1->AutoSolve1->isEnabled());
        QVERIFY(!Form1->StepsLeft1->isEnabled());
        const QImage picture = Form1->Image1->Canvas.Image().copy();
        const QList<int> record(Puzzle.MoveRecord, Puzzle.MoveRecord + kFileWords);
        const int steps = Form1->Session.StepCount();
        for (int k = 0; k < 2; ++k) {
            Form1->Hint2->trigger();
            Form1->AutoSolve1->trigger();
            Form1->Hint2Click(Form1->Hint2); // the handlers refuse too
            Form1->AutoSolve1Click(Form1->AutoSolve1);
            Form1->StepsLeft1->trigger();
            Form1->StepsLeft1Click(Form1->StepsLeft1);
        }
        QTest::qWait(100);
        QVERIFY(!(Form1->Session.mode() == session::Mode::SearchingHint));
        QVERIFY(!(Form1->Session.mode() == session::Mode::AutoSolving));
        QVERIFY(!Form1->SolveTimer->isActive());
        QVERIFY(Form1->Image1->Canvas.Image() == picture);
        QCOMPARE(QList<int>(Puzzle.MoveRecord, Puzzle.MoveRecord + kFileWords), record);
        QCOMPARE(Form1->Session.StepCount(), steps);
        QVERIFY(Form1->HintLine->text().isEmpty());
        QVERIFY(f.infos.isEmpty());
        // A puzzle chosen: the board plays, and hints with it.
        ChoosePuzzle(f, 2);
        QVERIFY(Form1->Hint2->isEnabled());
        QVERIFY(Form1->AutoSolve1->isEnabled());
        QVERIFY(Form1->StepsLeft1->isEnabled());
        Form1->Hint2->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!(Form1->Session.mode() == session::Mode::SearchingHint), 120000);
        QCOMPARE(Form1->Session.StepCount(), 1);
        QVERIFY_CONSISTENT(f);
    }

    // The status line says only what is true of the board on the screen.
    // The status line says what is proved of the finish it names.
    void stepsLeftText_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("bound");
        QTest::addColumn<QString>("text");
        QTest::newRow("solved") << 0 << 0 << QStringLiteral("完成しました。");
        QTest::newRow("nothing proved") << 73 << -1 << QStringLiteral("完成まであと 73 手");
        QTest::newRow("bound of nothing") << 73 << 0 << QStringLiteral("完成まであと 73 手");
        QTest::newRow("proof open")
            << 73 << 70 << QStringLiteral("完成まであと 73 手（最短 70 手以上）");
        QTest::newRow("one short")
            << 73 << 72 << QStringLiteral("完成まであと 73 手（最短 72 手以上）");
        QTest::newRow("proved") << 73 << 73 << QStringLiteral("完成まであと 73 手（最短）");
        QTest::newRow("more than proved") << 5 << 9 << QStringLiteral("完成まであと 5 手（最短）");
    }
    void stepsLeftText() {
        QFETCH(int, left);
        QFETCH(int, bound);
        QFETCH(QString, text);
        QCOMPARE(words::StatusLine({session::Status::Says::StepsLeft, left, bound}), text);
    }

    void hintLineFollowsTheBoard_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("画面初期") << "reset";
        QTest::newRow("パズル選択") << "choose";
        QTest::newRow("再生") << "replay";
        QTest::newRow("a step of the player's") << "step";
        QTest::newRow("開く") << "open";
    }
    void hintLineFollowsTheBoard() {
        QFETCH(QString, command);
        if (!QStringList{"reset", "choose", "replay", "step", "open"}.contains(command))
            QFAIL(qPrintable("a command this test does not know: " + command));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteAll(dir.filePath("p3.txt"), "3 127 \n\r\n"));
        HintFixture f;
        f.responder.openFileName = [&](const dialogs::FileDialogOptions&) {
            return command == "open" ? dir.filePath("p3.txt") : QString();
        };
        f.responder.saveFileName = [](const dialogs::FileDialogOptions&) { return QString(); };
        if (command == "replay") {
            // A solved game and 保存 in the save window: 再生 is shown.
            SolveByHand();
            f.answerModal = [](QDialog& d) {
                if (&d == Form3) Form3->Button1->click();
                return 0;
            };
            Form1->Open1->trigger(); // its file dialog cancelled
            QVERIFY(Form1->Button5->isVisibleTo(Form1));
        }
        Form1->Hint2->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!(Form1->Session.mode() == session::Mode::SearchingHint), 120000);
        QVERIFY(!Form1->HintLine->text().isEmpty());
        if (command == "reset") {
            f.Click(Form1->Button2);
        } else if (command == "choose") {
            f.Click(Form1->Button2);                 // which says nothing of a board it leaves...
            Form1->HintLine->setText(StepsLeft(93)); // ...as a line from before would
            f.answerModal = [](QDialog& d) {
                if (&d == Form2) Form2->Button1->click();
                return 0;
            };
            f.Click(Form1->Button3);
        } else if (command == "replay") {
            f.Click(Form1->Button5);
            QVERIFY(Form1->HintLine->text().isEmpty());
            Form1->Timer1Timer(Form1->Timer1); // the game has no step: the replay ends
            // The board keeps the replay's picture: the lines say what to do.
            QVERIFY2(Form1->NextLine->text().contains(QStringLiteral("「画面初期」")),
                     qPrintable(Form1->NextLine->text()));
            return;
        } else if (command == "step") {
            const StepEntry next = Form1->Session.KnownFinish()->steps.at(1); // the solution's own
            PlayAsPlayer(f, next);
            QCOMPARE(Form1->Session.StepCount(), 2);
        } else if (command == "open") {
            Form1->Open1->trigger();
            QCOMPARE(Puzzle.PuzzleNumber, 3);
        }
        QVERIFY2(Form1->HintLine->text().isEmpty(), qPrintable(Form1->HintLine->text()));
    }

    // While the solver or the automatic solve has the board, the focus
    // waits where no key acts: not on the counter with its digits selected.
    void focusWhileTheBoardIsLocked() {
        HintFixture f;
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->Image1->setFocus();
        QCOMPARE(Form1->focusWidget(), Form1->Image1);
        Form1->AutoSolve1->trigger();
        QVERIFY((Form1->Session.mode() == session::Mode::AutoSolving));
        QVERIFY(Form1->focusWidget() != Form1->Edit1);
        QVERIFY(!Form1->Edit1->hasSelectedText());
        QVERIFY(!Form1->focusWidget() || !Form1->focusWidget()->isEnabled() ||
                Form1->focusWidget()->focusPolicy() == Qt::NoFocus);
        f.Click(Form1->Button6);
        QCOMPARE(Form1->focusWidget(), Form1->Image1); // the keys go back to the board
    }

    // pitamo-solve's game opens through 開く and replays to the solved board.
    void toolGameReplays() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Half of puzzle 5's shipped game given, the rest solved by the tool.
        QByteArray shipped = ReadAll(QStringLiteral(SOLVER_BEST_DIR "/puzzle5.txt"));
        QList<QByteArray> words = shipped.left(shipped.indexOf('\n')).split(' ');
        QVERIFY(words.size() > 200);
        QByteArray half;
        for (int i = 0; i < 1 + 4 * 40; ++i)
            half += words[i] + ' ';
        half += "127 \n\r\n";
        QVERIFY(WriteAll(dir.filePath("half.txt"), half));
        QProcess tool;
        tool.start(PITAMO_SOLVE_PATH, {"5", "--from", dir.filePath("half.txt")});
        QVERIFY(tool.waitForFinished(300000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(WriteAll(dir.filePath("game.txt"), tool.readAllStandardOutput()));

        HintFixture f;
        f.responder.openFileName = [&](const dialogs::FileDialogOptions&) {
            return dir.filePath("game.txt");
        };
        Form1->Open1->trigger();
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(Puzzle.PuzzleNumber, 5);
        QVERIFY(Form1->Button5->isVisible());
        f.Click(Form1->Button5);
        int ticks = 0;
        while (Form1->Timer1->isActive() && ticks < 1000) {
            Form1->Timer1Timer(Form1->Timer1);
            ++ticks;
        }
        QVERIFY(Form1->Session.StepCount() > 40);
        // The pieces' final picture: every cell of the right half shows a
        // piece, none the empty board.
        const TCanvas& canvas = Form1->Image1->Canvas;
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 5; c < kBoardCols; ++c) {
                const QRgb got = canvas.Pixel(Puzzle.CellLeft[r][c] + Puzzle.CellPixels / 2,
                                              Puzzle.CellTop[r][c] + Puzzle.CellPixels / 2) |
                                 0xFF000000u;
                QVERIFY2(got != (boardcheck::Blue() | 0xFF000000u),
                         qPrintable(QStringLiteral("cell (%1, %2) is empty").arg(r).arg(c)));
            }
    }

  private:
    std::vector<std::shared_ptr<const solver::PuzzleTable>> held_;
};

PITAMO_WIDGET_TEST_MAIN(TestHint)
#include "test_hint.moc"
