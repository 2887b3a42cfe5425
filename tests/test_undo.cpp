// The 編集 menu through the real windows: steps taken with the mouse on the
// board image, taken back and again by the menu's commands, the picture, the
// counter, the record and the saved file checked each time.
#include "app/unit2pitamo.h"
#include "platform/tradiogroup.h"
#include "tests/state_snapshot.h"
#include "tests/step_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

// What a row does with the mouse, or with the files, on the real windows.
using MouseSteps = std::function<void(AppFixture&)>;
using FileSteps = std::function<void(StepFixture&)>;
Q_DECLARE_METATYPE(MouseSteps)
Q_DECLARE_METATYPE(FileSteps)

namespace {
// Everything an undo must give back, the picture included.
struct WindowState {
    QImage canvas;
    QString counter;
    StateSnapshot game;

    static WindowState Now() {
        return {Form1->Image1->Canvas.Image().copy(), Form1->Edit1->text(),
                StateSnapshot::Of(Puzzle, Form1->Session.RecordEnd(), Form1->Session.StepCount())};
    }
    QString Diff(const WindowState& o) const {
        if (canvas != o.canvas) return QStringLiteral("the picture differs");
        if (counter != o.counter) return QStringLiteral("回数 %1, not %2").arg(counter, o.counter);
        return game.Diff(o.game);
    }
};

#define QCOMPARE_WINDOW(got, want)                                                                 \
    do {                                                                                           \
        const QString d_ = (got).Diff(want);                                                       \
        QVERIFY2(d_.isEmpty(), qPrintable(d_));                                                    \
    } while (false)

bool UndoOn() {
    return Form1->Undo1->isEnabled();
}
bool RedoOn() {
    return Form1->Redo1->isEnabled();
}
} // namespace

class TestUndo : public QObject {
    Q_OBJECT

  private slots:
    void editMenu() {
        AppFixture f;
        const QList<QAction*> menus = Form1->menuBar()->actions();
        QCOMPARE(menus.size(), 6);
        QCOMPARE(menus[0]->text(), QStringLiteral("ファイル(&F)"));
        QCOMPARE(menus[1]->text(), QStringLiteral("編集(&E)"));
        QCOMPARE(menus[1]->menu(), Form1->EditMenu);
        QCOMPARE(Form1->EditMenu->actions(), QList<QAction*>({Form1->Undo1, Form1->Redo1}));
        QCOMPARE(Form1->Undo1->text(), QStringLiteral("元に戻す(&U)"));
        QCOMPARE(Form1->Undo1->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+Z")}));
        QCOMPARE(Form1->Redo1->text(), QStringLiteral("やり直し(&R)"));
        QCOMPARE(Form1->Redo1->shortcuts(),
                 QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        QVERIFY(!UndoOn());
        QVERIFY(!RedoOn());
    }

    // One table over the kinds of step, each taken with the mouse: the game
    // before it, and the step.
    void undoRedo_data() {
        QTest::addColumn<MouseSteps>("setUp");
        QTest::addColumn<MouseSteps>("step");
        // The tetromino into the right half and upright, where it has room.
        const MouseSteps upright = [](AppFixture& f) {
            for (int k = 0; k < 5; ++k)
                f.PlayAction('R', 11);
            f.PlayAction('T', 11);
            QCOMPARE(Form1->Session.StepCount(), 6);
        };
        QTest::newRow("move with the left button")
            << upright << MouseSteps([](AppFixture& f) { f.PlayAction('D', 12); });
        QTest::newRow("move with the right button") << upright << MouseSteps([](AppFixture& f) {
            f.LeftPress(f.Cell(3, 5));
            f.RightClick(f.Cell(7, 5)); // below its box
        });
        QTest::newRow("direction change")
            << upright << MouseSteps([](AppFixture& f) { f.PlayAction('T', 12); });
        QTest::newRow("rotation") << upright << MouseSteps([](AppFixture& f) {
            f.Click(Form1->Button9);
            f.PlayAction('T', 12); // to 39, three columns to the left
            QCOMPARE(Puzzle.ShapeOrigins[39][1], 2);
        });
        QTest::newRow("flip") << MouseSteps([](AppFixture& f) {
            QVERIFY(f.PlayUntilTheFlipFits());
        }) << MouseSteps([](AppFixture& f) {
            f.LeftPress(f.CoveredCell(Puzzle.PieceCodes[0]));
            f.Click(Form1->Button11);
        });
    }
    void undoRedo() {
        QFETCH(MouseSteps, setUp);
        QFETCH(MouseSteps, step);
        AppFixture f;
        setUp(f);
        if (QTest::currentTestFailed()) return;
        const int taken = Form1->Session.StepCount();
        const WindowState before = WindowState::Now();
        step(f);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Form1->Session.StepCount(), taken + 1);
        QVERIFY_CONSISTENT(f);
        const WindowState after = WindowState::Now();
        QVERIFY(UndoOn());
        QVERIFY(!RedoOn());

        f.LeftPress(f.CoveredCell(Puzzle.PieceCodes[1])); // a selection, which the undo drops
        QCOMPARE(Puzzle.PieceSelected, 1);
        Form1->Undo1->trigger();
        QCOMPARE_WINDOW(WindowState::Now(), before);
        QCOMPARE(Puzzle.PieceSelected, 0);
        QVERIFY_CONSISTENT(f);
        QVERIFY(UndoOn());
        QVERIFY(RedoOn());

        Form1->Redo1->trigger();
        QCOMPARE_WINDOW(WindowState::Now(), after);
        QVERIFY_CONSISTENT(f);
        QVERIFY(!RedoOn());

        for (int k = 0; k <= taken; ++k)
            Form1->Undo1->trigger();
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
        QVERIFY(!UndoOn());
        QVERIFY(RedoOn());
        QVERIFY_CONSISTENT(f);
        // A new step ends what could be redone.
        f.PlayAction('R', 11);
        QVERIFY(UndoOn());
        QVERIFY(!RedoOn());
    }

    // A game saved after steps taken back is the game played without them,
    // byte for byte; after the steps are taken again, the longer game.
    void savedAfterUndo_data() {
        QTest::addColumn<int>("played");
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("savedBefore");
        QTest::newRow("one step back") << 4 << 1 << false;
        QTest::newRow("one step back, saved before it") << 4 << 1 << true;
        QTest::newRow("two steps back, saved between") << 3 << 2 << false;
        QTest::newRow("all the way back") << 0 << 3 << false;
    }
    void savedAfterUndo() {
        QFETCH(int, played);
        QFETCH(int, extra);
        QFETCH(bool, savedBefore);
        QByteArray shorter, longer;
        {
            StepFixture f;
            for (int k = 0; k < played; ++k)
                f.PlayAction(k % 2 ? 'L' : 'R', 11);
            if (savedBefore) f.SaveAs("before.txt");
            f.SaveAs("shorter.txt");
            shorter = ReadAll(f.Path("shorter.txt"));
        }
        {
            StepFixture f;
            for (int k = 0; k < played; ++k)
                f.PlayAction(k % 2 ? 'L' : 'R', 11);
            if (savedBefore) f.SaveAs("before.txt");
            for (int k = played; k < played + extra; ++k) {
                f.PlayAction(k % 2 ? 'L' : 'R', 11);
                f.SaveAs(QStringLiteral("longer.txt"));
            }
            longer = ReadAll(f.Path("longer.txt"));
            for (int k = 0; k < extra; ++k)
                Form1->Undo1->trigger();
            f.SaveAs("undone.txt");
            QCOMPARE(ReadAll(f.Path("undone.txt")), shorter);
            for (int k = 0; k < extra; ++k)
                Form1->Redo1->trigger();
            f.SaveAs("redone.txt");
            QCOMPARE(ReadAll(f.Path("redone.txt")), longer);
        }
        QVERIFY(shorter != longer);
    }

    // Past the 301 steps that the record holds: the file of 301 steps
    // stays while the later ones are taken back, and the 301st comes out.
    void pastTheRecordsLimit() {
        StepFixture f;
        for (int k = 1; k <= 300; ++k)
            f.Step(3, k % 2 ? 0 : 1, 3, k % 2 ? 4 : 0);
        f.SaveAs("300.txt");
        f.Step(3, 0, 3, 4);
        f.SaveAs("301.txt");
        f.Step(3, 1, 3, 0);
        f.Step(3, 0, 3, 4);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("303"));
        Form1->Undo1->trigger();
        Form1->Undo1->trigger();
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("301"));
        f.SaveAs("undone-301.txt");
        QCOMPARE(ReadAll(f.Path("undone-301.txt")), ReadAll(f.Path("301.txt")));
        Form1->Undo1->trigger();
        f.SaveAs("undone-300.txt");
        QCOMPARE(ReadAll(f.Path("undone-300.txt")), ReadAll(f.Path("300.txt")));
        QVERIFY_CONSISTENT(f);
    }

    // Each command that reloads the board or the record ends the history.
    void reloadsEndTheHistory_data() {
        QTest::addColumn<FileSteps>("command");
        QTest::newRow("画面初期") << FileSteps([](StepFixture& f) { f.Click(Form1->Button2); });
        QTest::newRow("OK of the puzzle choice") << FileSteps([](StepFixture& f) {
            f.Click(Form1->Button2);
            f.answerModal = [](QDialog& d) {
                if (&d == Form2) Form2->Button1->click();
                return 0;
            };
            // The reset ended it already: take a step on the reloaded board
            // by the rules, so that the choice has something to end.
            Form1->Image1->setEnabled(true);
            f.Step(3, 0, 3, 4);
            QVERIFY(UndoOn());
            f.Click(Form1->Button3);
        });
        QTest::newRow("opening a step file")
            << FileSteps([](StepFixture& f) { f.Open("one.txt"); });
        QTest::newRow("再生") << FileSteps([](StepFixture& f) {
            f.Open("one.txt");
            f.Step(3, 0, 3, 4); // a step on the loaded puzzle
            QVERIFY(UndoOn());
            f.Click(Form1->Button5);
            f.ReplayToEnd();
        });
    }
    void reloadsEndTheHistory() {
        QFETCH(FileSteps, command);
        StepFixture f;
        f.Step(3, 0, 3, 4);
        f.SaveAs("one.txt");
        f.Step(3, 1, 3, 0);
        f.Step(3, 0, 3, 4);
        Form1->Undo1->trigger();
        QVERIFY(UndoOn());
        QVERIFY(RedoOn());
        command(f);
        if (QTest::currentTestFailed()) return;
        QVERIFY(!Form1->Session.CanUndo());
        QVERIFY(!Form1->Session.CanRedo());
        QVERIFY(!UndoOn());
        QVERIFY(!RedoOn());
    }

    // While a replay runs nothing is taken back, even a step the player took
    // on the board meanwhile; when it ends, that step can be.
    void nothingDuringAReplay() {
        StepFixture f;
        QVERIFY(WriteAll(f.Path("a.txt"), "1 3 1 11 0 127 \n\r\n"));
        f.Open("a.txt");
        f.Click(Form1->Button5);
        QVERIFY(Form1->Timer1->isActive());
        f.LeftPress(f.Cell(3, 0)); // the tetromino, before the replay moves it
        f.LeftPress(f.Cell(3, 4));
        QCOMPARE(Form1->Session.StepCount(), 1);
        QVERIFY(!Form1->Session.StepsDone().empty()); // kept, to take back later
        QVERIFY(!UndoOn());
        Form1->Undo1->trigger(); // disabled: nothing happens
        QCOMPARE(Form1->Session.StepCount(), 1);
        Form1->Undo1Click(Form1->Undo1); // and the handler refuses too
        QCOMPARE(Form1->Session.StepCount(), 1);
        f.Click(Form1->Button6); // 中止
        QVERIFY(UndoOn());
        Form1->Undo1->trigger();
        QCOMPARE(Form1->Session.StepCount(), 0);
    }
};

PITAMO_WIDGET_TEST_MAIN(TestUndo)
#include "test_undo.moc"
