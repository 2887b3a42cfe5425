// Playing with the keyboard and by dragging, through the real board image of
// the main window: keys pressed on Image1, the pointer moved over it with a
// button held, the board record, the counter and the picture checked.
#include "app/unit2pitamo.h"
#include "tests/app_fixture.h"
#include "tests/reading_order.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Form1->Image1, Qt::Key(key), modifiers);
}

// Tab until the piece `code` is selected.
void TabTo(int code) {
    for (int k = 0; k < kPieceCount && (Puzzle.PieceSelected != 1 || Puzzle.SelectedCode != code);
         ++k)
        Key(Qt::Key_Tab);
}

// The board image as the screen shows it.
QImage Shown() {
    return Form1->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
QImage CanvasNow() {
    return Form1->Image1->Canvas.Image().convertToFormat(QImage::Format_RGB32);
}

// The pixels where the screen and the canvas differ.
QRect Differences(const QImage& a, const QImage& b) {
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

// The box of a piece's cells on the picture.
QRect PieceBox(int code) {
    const int s = Puzzle.CellPixels;
    const int r0 = Puzzle.ShapeOrigins[code][0], c0 = Puzzle.ShapeOrigins[code][1];
    return QRect(Puzzle.CellLeft[r0][c0], Puzzle.CellTop[r0][c0], s * Puzzle.BoxCols(code),
                 s * Puzzle.BoxRows(code));
}
} // namespace

class TestBoardKeys : public QObject {
    Q_OBJECT

  private slots:
    void theBoardHasTheFocus() {
        AppFixture f;
        QCOMPARE(Form1->focusWidget(), Form1->Image1);
        f.Click(Form1->Button9); // a button takes it
        QCOMPARE(Form1->focusWidget(), Form1->Button9);
        f.LeftPress(f.Cell(7, 7)); // a click on the board gives it back
        QCOMPARE(Form1->focusWidget(), Form1->Image1);
        // Tab acts on the pieces and leaves the focus where it is.
        Key(Qt::Key_Tab);
        QCOMPARE(Puzzle.PieceSelected, 1);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Form1->focusWidget(), Form1->Image1);
    }

    void tabOrder() {
        AppFixture f;
        const std::vector<int> order = ReadingOrder(Puzzle);
        const QList<int> want(order.begin(), order.end());
        QList<int> forwards, backwards;
        for (int k = 0; k < 2 * kPieceCount; ++k) {
            Key(Qt::Key_Tab);
            forwards << Puzzle.SelectedCode;
        }
        QCOMPARE(forwards, want + want);
        Key(Qt::Key_Escape);
        QCOMPARE(Puzzle.PieceSelected, 0);
        for (int k = 0; k < kPieceCount; ++k) {
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            backwards.prepend(Puzzle.SelectedCode);
        }
        QCOMPARE(backwards, want);
        QCOMPARE(Form1->Session.StepCount(), 0);
        QVERIFY_CONSISTENT(f);
    }

    void arrows_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wantCol"); // of tetromino 11, after two presses
        QTest::newRow("right, into the opening") << int(Qt::Key_Right) << 2;
        QTest::newRow("left, off the edge") << int(Qt::Key_Left) << 0;
        QTest::newRow("up, into the tromino") << int(Qt::Key_Up) << 0;
        QTest::newRow("down, into the domino") << int(Qt::Key_Down) << 0;
    }
    void arrows() {
        QFETCH(int, key);
        QFETCH(int, wantCol);
        AppFixture f;
        TabTo(11);
        QCOMPARE(Puzzle.SelectedCode, 11);
        const QImage start = CanvasNow();
        Key(key);
        Key(key);
        QCOMPARE(Puzzle.ShapeOrigins[11][0], 3);
        QCOMPARE(Puzzle.ShapeOrigins[11][1], wantCol);
        QCOMPARE(Form1->Edit1->text(), QString::number(wantCol));
        QCOMPARE(Puzzle.PieceSelected, 1); // still in hand
        QCOMPARE(Puzzle.SelectedCode, 11);
        QCOMPARE(Form1->Undo1->isEnabled(), wantCol > 0);
        for (int k = 0; k < wantCol; ++k)
            QCOMPARE(ReadStep(Puzzle.MoveRecord, k), (StepEntry{3, k + 1, 11, Move}));
        QVERIFY_CONSISTENT(f);
        for (int k = 0; k < wantCol; ++k)
            Form1->Undo1->trigger();
        QCOMPARE(CanvasNow(), start);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
    }

    // Space and Enter as a double click, F as 反転, Escape lets go.  The
    // tetromino first walks into the right half, where it can turn.
    void turnsFlipsAndEscape_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("rotation");
        QTest::addColumn<int>("wantCode");
        QTest::addColumn<int>("wantRow");
        QTest::addColumn<int>("wantCol");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Space turns") << int(Qt::Key_Space) << false << 12 << 3 << 5 << true;
        QTest::newRow("Enter turns") << int(Qt::Key_Return) << false << 12 << 3 << 5 << true;
        QTest::newRow("keypad Enter turns") << int(Qt::Key_Enter) << false << 12 << 3 << 5 << true;
        QTest::newRow("Space rotates with 回転")
            << int(Qt::Key_Space) << true << 12 << 3 << 5 << true;
        QTest::newRow("F: the tetromino has no mirror")
            << int(Qt::Key_F) << false << 11 << 3 << 5 << true;
        QTest::newRow("Escape lets go") << int(Qt::Key_Escape) << false << 11 << 3 << 5 << false;
    }
    void turnsFlipsAndEscape() {
        QFETCH(int, key);
        QFETCH(bool, rotation);
        QFETCH(int, wantCode);
        QFETCH(int, wantRow);
        QFETCH(int, wantCol);
        QFETCH(bool, selected);
        AppFixture f;
        if (rotation) f.Click(Form1->Button9);
        f.LeftPress(f.Cell(7, 7)); // the board again, and a press off any piece
        TabTo(11);
        for (int k = 0; k < 5; ++k)
            Key(Qt::Key_Right);
        QCOMPARE(Puzzle.ShapeOrigins[11][1], 5);
        Key(key);
        QCOMPARE(Puzzle.PieceCodes[3], wantCode);
        QCOMPARE(Puzzle.ShapeOrigins[wantCode][0], wantRow);
        QCOMPARE(Puzzle.ShapeOrigins[wantCode][1], wantCol);
        QCOMPARE(Puzzle.PieceSelected, selected ? 1 : 0);
        QCOMPARE(Form1->Session.StepCount(), wantCode == 11 ? 5 : 6);
        if (wantCode != 11) {
            QCOMPARE(ReadStep(Puzzle.MoveRecord, 5), (StepEntry{wantRow, wantCol, wantCode, Turn}));
            QCOMPARE(Puzzle.SelectedCode, wantCode);
        }
        QVERIFY_CONSISTENT(f);
    }

    void flipWithF() {
        AppFixture f;
        QVERIFY(f.PlayUntilTheFlipFits());
        const int steps = Form1->Session.StepCount();
        const int code = Puzzle.PieceCodes[0];
        const int row = Puzzle.ShapeOrigins[code][0], col = Puzzle.ShapeOrigins[code][1];
        const int mirrored = Puzzle.MirrorShapes[code];
        QVERIFY(mirrored != 0 && mirrored != code);
        TabTo(code);
        Key(Qt::Key_F);
        QCOMPARE(Puzzle.PieceCodes[0], mirrored);
        QCOMPARE(ReadStep(Puzzle.MoveRecord, steps), (StepEntry{row, col, mirrored, Flip}));
        QCOMPARE(Puzzle.PieceSelected, 1);
        QCOMPARE(Puzzle.SelectedCode, mirrored);
        QVERIFY_CONSISTENT(f);
        Form1->Undo1->trigger();
        QCOMPARE(Puzzle.PieceCodes[0], code);
        QCOMPARE(Form1->Session.StepCount(), steps);
        QVERIFY_CONSISTENT(f);
    }

    // The frame is painted over the picture on the screen, never into the
    // canvas; with nothing in hand the screen shows the canvas as it is.
    void focusFrame() {
        AppFixture f;
        f.LeftPress(f.Cell(3, 0)); // selected with the mouse: framed
        QCOMPARE(Puzzle.PieceSelected, 1);
        QVERIFY(Shown() != CanvasNow());
        f.LeftPress(f.Cell(3, 4)); // a step with the mouse
        QCOMPARE(Shown(), CanvasNow());
        const QImage afterMouse = CanvasNow();

        Key(Qt::Key_Escape);
        TabTo(11);
        QCOMPARE(CanvasNow(), afterMouse); // the canvas untouched
        const QRect frame = Differences(Shown(), CanvasNow());
        QVERIFY(!frame.isEmpty());
        QVERIFY2(PieceBox(11).contains(frame), "the frame lies within the piece's cells");
        // Round its cells: it reaches the box's four sides.
        QCOMPARE(frame.left(), PieceBox(11).left());
        QCOMPARE(frame.right(), PieceBox(11).right());
        QCOMPARE(frame.top(), PieceBox(11).top());
        QCOMPARE(frame.bottom(), PieceBox(11).bottom());

        // A key step, then one with the mouse: the same picture in the canvas
        // as two mouse steps give.
        Key(Qt::Key_Right);
        QVERIFY(Differences(Shown(), CanvasNow()).intersects(PieceBox(11)));
        QTest::mousePress(f.image(), Qt::LeftButton, {}, QPoint(5, 5)); // off the board
        QTest::mouseRelease(f.image(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Puzzle.PieceSelected, 1); // the piece stays in hand, and framed
        QVERIFY(Differences(Shown(), CanvasNow()).intersects(PieceBox(11)));
        Key(Qt::Key_Escape);
        QCOMPARE(Shown(), CanvasNow());
        const QImage afterKey = CanvasNow();
        {
            Form1->Undo1->trigger();
            f.LeftPress(f.Cell(3, 1));
            f.LeftPress(f.Cell(3, 5));
            QCOMPARE(CanvasNow(), afterKey);
        }
        // Escape: nothing in hand, no frame.
        Key(Qt::Key_Tab);
        QVERIFY(Shown() != CanvasNow());
        Key(Qt::Key_Escape);
        QCOMPARE(Shown(), CanvasNow());
    }

    // A piece taken with the mouse gets the keys' frame, on the screen
    // alone: the canvas is the one a selection by the keys leaves, and the
    // next press that puts the piece down takes the frame away.
    void mouseSelectionFramed() {
        AppFixture f;
        TabTo(11);
        const QImage byKeys = Shown(), canvasByKeys = CanvasNow();
        QVERIFY(byKeys != canvasByKeys);
        Key(Qt::Key_Escape);
        QCOMPARE(Puzzle.PieceSelected, 0);
        f.LeftPress(f.CoveredCell(11));
        QCOMPARE(Puzzle.PieceSelected, 1);
        QCOMPARE(Puzzle.SelectedCode, 11);
        QCOMPARE(CanvasNow(), canvasByKeys);
        QCOMPARE(Shown(), byKeys); // the same frame as the keys give it
        QVERIFY(PieceBox(11).contains(Differences(Shown(), CanvasNow())));
        f.LeftPress(f.Cell(3, 4)); // a step: the piece is put down
        QCOMPARE(Puzzle.PieceSelected, 0);
        QCOMPARE(Shown(), CanvasNow());
        // A right click steps too: its release drops the frame.
        f.LeftPress(f.CoveredCell(11));
        QVERIFY(Form1->KeyboardFrame);
        QTest::mouseClick(f.image(), Qt::RightButton, {}, f.Cell(3, 0));
        QCOMPARE(Puzzle.PieceSelected, 0);
        QVERIFY(!Form1->KeyboardFrame);
        QCOMPARE(Shown(), CanvasNow());
    }

    // The frame shows only while the keys come to the board and a piece is
    // in hand: a reload or a choice of puzzle drops it for good, a focus
    // elsewhere hides it until the board has the focus again.
    void frameOnlyWhileTheKeysComeHere_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("画面初期") << "reset";
        QTest::newRow("パズル選択") << "choose";
        QTest::newRow("開く") << "open";
        QTest::newRow("the focus on a button") << "button";
    }
    void frameOnlyWhileTheKeysComeHere() {
        QFETCH(QString, command);
        if (!QStringList{"reset", "choose", "open", "button"}.contains(command))
            QFAIL(qPrintable("a command this test does not know: " + command));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteAll(dir.filePath("p1.txt"), "1 127 \n\r\n"));
        AppFixture f;
        f.responder.openFileName = [&](const dialogs::FileDialogOptions&) {
            return dir.filePath("p1.txt");
        };
        TabTo(11);
        QVERIFY(Shown() != CanvasNow());
        if (command == "reset") {
            f.Click(Form1->Button2);
        } else if (command == "choose") {
            f.Click(Form1->Button2);
            Form1->KeyboardFrame = true; // as if the reset had left it
            f.answerModal = [](QDialog& d) {
                if (&d == Form2) Form2->Button1->click();
                return 0;
            };
            f.Click(Form1->Button3);
        } else if (command == "open") {
            Form1->Open1->trigger(); // puzzle 1 from its start: 11 where it was
        } else {
            f.Click(Form1->Button9);
            QCOMPARE(Form1->focusWidget(), Form1->Button9);
        }
        QCOMPARE(Shown(), CanvasNow());
        Form1->Image1->setFocus(); // the keys come back to the board
        if (command == "button") {
            QVERIFY(Shown() != CanvasNow()); // 11 is still in hand
        } else {
            QVERIFY(!Form1->KeyboardFrame);
            QCOMPARE(Shown(), CanvasNow());
        }
    }

    // ---- Dragging ----

    void drag_data() {
        QTest::addColumn<QPoint>("from"); // cells: row, column
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<int>("wantCol"); // of tetromino 11
        QTest::addColumn<bool>("selectedAfter");
        QTest::newRow("three cells")
            << QPoint(3, 0) << QList<QPoint>{{3, 1}, {3, 2}, {3, 3}} << 3 << false;
        QTest::newRow("three cells in one motion")
            << QPoint(3, 0) << QList<QPoint>{{3, 3}} << 3 << false;
        QTest::newRow("into the border")
            << QPoint(3, 1) << QList<QPoint>{{3, 5}, {3, 8}, {3, 9}, {3, 11}} << 5 << false;
        QTest::newRow("into the tromino") << QPoint(3, 1) << QList<QPoint>{{1, 1}} << 0 << true;
        QTest::newRow("press and release") << QPoint(3, 0) << QList<QPoint>{} << 0 << true;
    }
    void drag() {
        QFETCH(QPoint, from);
        QFETCH(QList<QPoint>, path);
        QFETCH(int, wantCol);
        QFETCH(bool, selectedAfter);
        AppFixture f;
        const QImage start = CanvasNow();
        const QPoint at = f.Cell(from.x(), from.y());
        QTest::mousePress(f.image(), Qt::LeftButton, {}, at);
        QPoint last = at;
        for (const QPoint& cell : path) {
            last = f.Cell(cell.x(), cell.y());
            QTest::mouseMove(f.image(), last);
        }
        QTest::mouseRelease(f.image(), Qt::LeftButton, {}, last);
        QCOMPARE(Puzzle.ShapeOrigins[11][1], wantCol);
        QCOMPARE(Form1->Session.StepCount(), wantCol);
        QCOMPARE(Puzzle.PieceSelected, selectedAfter ? 1 : 0);
        QCOMPARE(Form1->Undo1->isEnabled(), wantCol > 0);
        QVERIFY_CONSISTENT(f);
        // The release stepped nothing more, and each step comes back.
        for (int k = 0; k < wantCol; ++k)
            QCOMPARE(ReadStep(Puzzle.MoveRecord, k), (StepEntry{3, k + 1, 11, Move}));
        QCOMPARE(ReadStep(Puzzle.MoveRecord, wantCol), StepEntry{});
        for (int k = 0; k < wantCol; ++k)
            Form1->Undo1->trigger();
        QCOMPARE(CanvasNow(), start);
        QCOMPARE(Puzzle.MoveRecord[1], 0);
    }

    // Motion short of the platform's drag distance leaves a press a press.
    void wobbleIsAClick() {
        AppFixture f;
        const int d = QApplication::startDragDistance();
        QVERIFY(d > 3 && d <= Puzzle.CellPixels / 2);
        // Near the right side of the tetromino's first cell, so that the
        // wobble crosses into the next one.
        const QPoint at = f.Cell(3, 0) + QPoint(Puzzle.CellPixels / 2 - 2, 0);
        // Towards the right, less than the distance: still a press.
        QTest::mousePress(f.image(), Qt::LeftButton, {}, at);
        QTest::mouseMove(f.image(), at + QPoint(d - 1, 0));
        QTest::mouseRelease(f.image(), Qt::LeftButton, {}, at + QPoint(d - 1, 0));
        QCOMPARE(Puzzle.PieceSelected, 1);
        QCOMPARE(Form1->Session.StepCount(), 0);
        // Selected: a press and a motion into the next cell is a drag of the
        // piece pressed on; its release steps nothing besides.
        QTest::mousePress(f.image(), Qt::LeftButton, {}, at);
        QTest::mouseMove(f.image(), f.Cell(3, 1));
        QTest::mouseRelease(f.image(), Qt::LeftButton, {}, f.Cell(3, 1));
        QCOMPARE(Form1->Session.StepCount(), 1);
        QCOMPARE(Puzzle.ShapeOrigins[11][1], 1);
        QCOMPARE(Puzzle.PieceSelected, 0);
        // The right button's release steps a selected piece; a drag with it
        // held moves nothing.
        QTest::mousePress(f.image(), Qt::RightButton, {}, f.Cell(3, 1));
        QTest::mouseMove(f.image(), f.Cell(3, 4));
        QTest::mouseRelease(f.image(), Qt::RightButton, {}, f.Cell(3, 4));
        QCOMPARE(Form1->Session.StepCount(), 1);
        QVERIFY_CONSISTENT(f);
    }
};

PITAMO_WIDGET_TEST_MAIN(TestBoardKeys)
#include "test_board_keys.moc"
