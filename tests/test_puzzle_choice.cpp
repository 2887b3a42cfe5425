// Choosing and resetting a puzzle in the real windows, and a whole game
// played with the mouse.
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "platform/tradiogroup.h"
#include "tests/app_fixture.h"
#include "tests/step_files.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class TestPuzzleChoice : public QObject {
    Q_OBJECT

  private slots:
    void selectionWindow() {
        AppFixture f;
        QCOMPARE(Form2->windowTitle(), QStringLiteral("ゲーム選択"));
        QCOMPARE(Form2->size(), QSize(200, 300));
        const QLabel* labels[] = {Form2->Label1, Form2->Label2, Form2->Label3, Form2->Label4,
                                  Form2->Label5};
        const char* captions[] = {"ぴたも\u30001\u3000", "ぴたも\u30002", "ぴたも\u30003",
                                  "ぴたも\u30004", "ぴたも\u30005"};
        const int tops[] = {44, 71, 97, 123, 150};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(labels[i]->text(), QString::fromUtf8(captions[i]));
            QCOMPARE(labels[i]->x(), 20);
            QVERIFY(qAbs(labels[i]->geometry().center().y() - (tops[i] + 6)) <= 1);
            // Nothing of the text cut off, and nothing under the radio group.
            QVERIFY(labels[i]->width() >=
                    labels[i]->fontMetrics().horizontalAdvance(labels[i]->text().trimmed()));
            QVERIFY2(labels[i]->geometry().right() < Form2->RadioGroup1->x(),
                     qPrintable(labels[i]->text()));
            // Each item level with its label.
            const QRadioButton* item = Form2->RadioGroup1->Item(i);
            const int itemCentre = item->mapTo(Form2, item->rect().center()).y();
            QVERIFY2(qAbs(itemCentre - labels[i]->geometry().center().y()) <= 1,
                     qPrintable(QStringLiteral("item %1 at %2, label at %3")
                                    .arg(i + 1)
                                    .arg(itemCentre)
                                    .arg(labels[i]->geometry().center().y())));
            QCOMPARE(Form2->RadioGroup1->ItemText(i), QString::number(i + 1));
        }
        QCOMPARE(Form2->RadioGroup1->geometry(), QRect(70, 25, 45, 150));
        QCOMPARE(Form2->RadioGroup1->ItemIndex(), 0);
        QCOMPARE(Form2->Button1->text(), QStringLiteral("OK&&閉じる"));
        QCOMPARE(Form2->Button1->geometry(), QRect(16, 208, 75, 25));
    }

    // Chooses puzzle n in the selection window, closing it with OK or with
    // its close box.
    static void Choose(AppFixture& f, int n, bool ok = true) {
        f.answerModal = [n, ok](QDialog& d) {
            if (&d == Form2) {
                QTest::mouseClick(Form2->RadioGroup1->Item(n - 1), Qt::LeftButton);
                if (ok)
                    Form2->Button1->click();
                else
                    Form2->reject();
            }
            return 0;
        };
        Form1->Button3->click();
    }

    void resetAndChoose_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lastCode");
        const int last[] = {22, 10, 29, 18, 33};
        for (int n = 1; n <= 5; ++n)
            for (int size = 1; size <= 3; size += 2)
                QTest::addRow("puzzle %d size %d", n, size) << n << size << last[n - 1];
    }
    void resetAndChoose() {
        QFETCH(int, n);
        QFETCH(int, size);
        QFETCH(int, lastCode);
        AppFixture f;
        for (int s = 1; s < size; ++s)
            f.Click(Form1->Button1);
        f.LeftPress(f.Cell(3, 0));
        f.LeftPress(f.Cell(3, 4)); // one step, unsolved
        f.LeftPress(f.Cell(3, 1)); // and a selection that the reset must drop
        f.Click(Form1->Button2);
        QVERIFY(f.modalsShown.isEmpty()); // unsolved: no save window
        QVERIFY(Form1->Button3->isVisibleTo(Form1));
        QVERIFY(Form1->Button3->isEnabled());
        QVERIFY(!Form1->Image1->isEnabled());
        QVERIFY(!Form1->Button1->isEnabled());
        QCOMPARE(Form1->Session.StepCount(), 1); // kept
        QCOMPARE(Puzzle.BoardGrid[3][0], 11);    // already the start layout
        QCOMPARE(Puzzle.PieceSelected, 0);
        // The picture is the empty board: the left half shows blue cells.
        QCOMPARE(f.image()->Canvas.Pixel(f.Cell(3, 0).x(), f.Cell(3, 0).y()), boardcheck::Blue());
        f.LeftPress(f.Cell(3, 0)); // a disabled board takes no press
        QCOMPARE(Puzzle.PieceSelected, 0);

        Choose(f, n);
        QCOMPARE(Puzzle.PuzzleNumber, n);
        QCOMPARE(Puzzle.MoveRecord[0], n);
        QCOMPARE(Puzzle.MoveRecord[1], 0);
        QCOMPARE(Form1->Session.StepCount(), 0);
        QCOMPARE(Form1->Session.RecordEnd(), 0);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
        QVERIFY(!Form1->Button3->isVisibleTo(Form1));
        QVERIFY(Form1->Image1->isEnabled());
        QVERIFY(Form1->Button1->isEnabled());
        QCOMPARE(Puzzle.ZoomLevel, size);
        QCOMPARE(Puzzle.SelectedCode, lastCode);
        QVERIFY_CONSISTENT(f);
        f.Click(Form1->Button9);
        QCOMPARE(Form1->Button9->text(),
                 QString::number(Puzzle.ShapeAngles[lastCode]) + QStringLiteral("度"));
    }

    void chooseWithTheCloseBox() {
        AppFixture f;
        f.LeftPress(f.Cell(3, 0));
        f.LeftPress(f.Cell(3, 4));
        f.Click(Form1->Button2);
        Choose(f, 4, false);
        QCOMPARE(Puzzle.PuzzleNumber, 4);
        QCOMPARE(Puzzle.MoveRecord[0], 4);
        QCOMPARE(Puzzle.MoveRecord[1], 0);       // the record is cleared
        QCOMPARE(Form1->Session.StepCount(), 1); // but the count stays
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));
        QVERIFY(Form1->Button3->isVisibleTo(Form1));
        QVERIFY_CONSISTENT(f);
    }

    // Choosing the puzzle already loaded restarts it.
    void chooseTheSamePuzzle() {
        AppFixture f;
        f.LeftPress(f.Cell(3, 0));
        f.LeftPress(f.Cell(3, 4));
        f.Click(Form1->Button2);
        Choose(f, 1);
        QCOMPARE(Puzzle.ShapeOrigins[11][1], 0);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
        QVERIFY_CONSISTENT(f);
    }

    // An opened file clears the radio group; the next choice starts at item 1.
    void radioGroupAfterOpeningAFile() {
        AppFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath("p3.txt");
        QVERIFY(WriteAll(path, "3 127 \n\r\n"));
        f.responder.openFileName = [path](const dialogs::FileDialogOptions&) { return path; };
        Form1->Open1->trigger();
        QCOMPARE(Form2->RadioGroup1->ItemIndex(), -1);
        QCOMPARE(Puzzle.PuzzleNumber, 3);
        int seen = 0;
        f.answerModal = [&seen](QDialog& d) {
            if (&d == Form2) seen = Form2->RadioGroup1->ItemIndex();
            return 0;
        };
        Form1->Button3->setEnabled(true);
        Form1->Button3->click();
        QCOMPARE(seen, 0);
        QCOMPARE(Puzzle.PuzzleNumber, 1); // the first item, picked as the window came
    }

    // The whole of puzzle 1, solved with mouse events only; then the reset
    // offers the save window once and its 保存 writes the steps.
    // The shipped best game of puzzle 1, played with the mouse alone: every
    // step lands as recorded, and the saved game is the shipped file.
    void solvePuzzleOne() {
        AppFixture f;
        const std::vector<StepEntry> game = BestGame(1);
        QVERIFY(game.size() > 60);
        int steps = 0;
        for (const StepEntry& s : game) {
            QCOMPARE(Puzzle.PieceSelected, 0);
            QVERIFY2(f.PlayStep(s), qPrintable(QStringLiteral("step %1").arg(steps + 1)));
            ++steps;
            QCOMPARE(Form1->Session.StepCount(), steps);
            QCOMPARE(ReadStep(Puzzle.MoveRecord, steps - 1), s);
            QCOMPARE(Puzzle.PieceSelected, 0);
            QVERIFY_CONSISTENT(f);
        }
        const std::vector<int32> words = BestGameWords(1);
        const QList<int> expected(words.begin(), words.end());

        QTemporaryDir dir;
        const QString path = dir.filePath("solved.txt");
        f.responder.saveFileName = [path](const dialogs::FileDialogOptions&) { return path; };
        f.answerModal = [](QDialog& d) {
            if (&d == Form3) Form3->Button1->click(); // 保存
            return 0;
        };
        f.Click(Form1->Button2);
        QCOMPARE(f.modalsShown.size(), 1);
        QCOMPARE(Puzzle.Unsolved, 0);
        QCOMPARE(ReadAll(path), ExpectedFile(expected));
        QVERIFY(Form1->Button5->isVisibleTo(Form1));
        // A second reset finds the right half empty again.
        f.Click(Form1->Button2);
        QCOMPARE(f.modalsShown.size(), 1);
        QCOMPARE(Puzzle.Unsolved, 1);
    }
};

PITAMO_WIDGET_TEST_MAIN(TestPuzzleChoice)
#include "test_puzzle_choice.moc"
