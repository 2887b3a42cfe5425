// Selecting, stepping, turning and flipping through the real board image
// of the main window, with the board record checked after every event.
#include "tests/app_fixture.h"

#include <QPushButton>
#include <QTest>

class TestBoardPlay : public QObject {
    Q_OBJECT

  private slots:
    void tetrominoIntoTheOpening() {
        AppFixture f;
        f.LeftPress(f.Cell(3, 0));
        QCOMPARE(Puzzle.PieceSelected, 1);
        QCOMPARE(Puzzle.SelectedCode, 11);
        QVERIFY_CONSISTENT(f);
        f.LeftPress(f.Cell(3, 4));
        QCOMPARE(Puzzle.ShapeOrigins[11][0], 3);
        QCOMPARE(Puzzle.ShapeOrigins[11][1], 1);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));
        QCOMPARE(QList<int>({Puzzle.MoveRecord[1], Puzzle.MoveRecord[2], Puzzle.MoveRecord[3],
                             Puzzle.MoveRecord[4]}),
                 QList<int>({3, 1, 11, 0}));
        QCOMPARE(Puzzle.PieceSelected, 0);
        QVERIFY_CONSISTENT(f);
    }

    void blockedTromino() {
        AppFixture f;
        const QImage before = f.image()->Canvas.Image().copy();
        f.LeftPress(f.Cell(2, 0));
        QCOMPARE(Puzzle.SelectedCode, 9);
        f.LeftPress(f.Cell(2, 6)); // cell (2, 3) holds the T piece
        QCOMPARE(Puzzle.ShapeOrigins[9][1], 0);
        QCOMPARE(Puzzle.PieceSelected, 0);
        QCOMPARE(Form1->Session.StepCount(), 0);
        QCOMPARE(Puzzle.MoveRecord[1], 0);
        QCOMPARE(f.image()->Canvas.Image(), before);
        QVERIFY_CONSISTENT(f);
    }

    void pressesThatGiveNoStep() {
        AppFixture f;
        f.LeftPress(f.Cell(3, 0)); // tetromino 11 at (3, 0), box 1 x 4
        f.LeftPress(f.Cell(2, 4)); // off its top-right corner
        QCOMPARE(Puzzle.PieceSelected, 1);
        f.LeftPress(f.Cell(3, 0)); // its origin
        QCOMPARE(Puzzle.PieceSelected, 1);
        f.RightClick(f.Cell(2, 4)); // the right button, off the corner
        QCOMPARE(Puzzle.PieceSelected, 1);
        QTest::mousePress(f.image(), Qt::LeftButton, {}, QPoint(5, 5)); // off the board
        QTest::mouseRelease(f.image(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Puzzle.PieceSelected, 1);
        QCOMPARE(Form1->Session.StepCount(), 0);
        f.LeftPress(f.Cell(3, 7)); // beside the box, in its row
        QCOMPARE(Puzzle.ShapeOrigins[11][1], 1);
        QCOMPARE(Form1->Session.StepCount(), 1);
        QVERIFY_CONSISTENT(f);
    }

    void rightButtonStepsOnRelease() {
        AppFixture f;
        QTest::mouseRelease(f.image(), Qt::RightButton, {}, f.Cell(3, 4)); // nothing selected
        QCOMPARE(Form1->Session.StepCount(), 0);
        f.LeftPress(f.Cell(3, 0));
        QTest::mousePress(f.image(), Qt::RightButton, {}, f.Cell(3, 4));
        QCOMPARE(Form1->Session.StepCount(), 0); // the press alone does nothing
        QCOMPARE(Puzzle.PieceSelected, 1);
        QTest::mouseRelease(f.image(), Qt::RightButton, {}, f.Cell(3, 4));
        QCOMPARE(Form1->Session.StepCount(), 1);
        QCOMPARE(Puzzle.ShapeOrigins[11][1], 1);
        QVERIFY_CONSISTENT(f);
    }

    // Walks the tetromino into the right half and down, then presses five
    // cells above it: it moves one cell.
    void farPressMovesOneCell() {
        AppFixture f;
        const std::pair<QPoint, QPoint> steps[] = {
            {f.Cell(3, 0), f.Cell(3, 8)}, {f.Cell(3, 1), f.Cell(3, 8)},
            {f.Cell(3, 2), f.Cell(3, 8)}, {f.Cell(3, 3), f.Cell(3, 8)},
            {f.Cell(3, 4), f.Cell(3, 8)}, // now at (3, 5)
            {f.Cell(3, 5), f.Cell(7, 5)}, {f.Cell(4, 5), f.Cell(7, 5)},
            {f.Cell(5, 5), f.Cell(7, 5)}, {f.Cell(6, 5), f.Cell(7, 5)}, // now at (7, 5)
        };
        for (auto [select, press] : steps) {
            f.LeftPress(select);
            f.LeftPress(press);
            QVERIFY_CONSISTENT(f);
        }
        QCOMPARE(Puzzle.ShapeOrigins[11][0], 7);
        QCOMPARE(Puzzle.ShapeOrigins[11][1], 5);
        f.LeftPress(f.Cell(7, 6));
        f.LeftPress(f.Cell(2, 6));
        QCOMPARE(Puzzle.ShapeOrigins[11][0], 6);
        QCOMPARE(Form1->Session.StepCount(), 10);
        QVERIFY_CONSISTENT(f);
    }

    void step302IsCountedNotStored() {
        AppFixture f;
        for (int k = 1; k <= 302; ++k) {
            const bool out = k % 2 == 1; // to (3, 1) and back to (3, 0)
            f.LeftPress(f.Cell(3, out ? 0 : 1));
            f.LeftPress(f.Cell(3, out ? 4 : 0));
            if (k == 301) {
                QCOMPARE(Form1->Session.RecordEnd(), 1204);
                QCOMPARE(Puzzle.MoveRecord[1201], 3);
                QCOMPARE(Puzzle.MoveRecord[1202], 1);
            }
        }
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("302"));
        QCOMPARE(Form1->Session.RecordEnd(), 1204);
        QCOMPARE(Puzzle.MoveRecord[1205], 0);
        QCOMPARE(Puzzle.MoveRecord[1201], 3);
        QVERIFY_CONSISTENT(f);
    }

    // Puts a piece of another puzzle in the right half of puzzle 1 in place
    // of the monomino, and repaints.
    static void PutInRightHalf(int code, int row, int col) {
        rules::GamePosition board = Form1->Session.Position();
        QCOMPARE(board.pieces[8].code, 22);
        board.pieces[8] = {code, row, col};
        Form1->Session.SetUp(board);
        Form1->DrawBoard();
        Form1->DrawAllPieces();
    }

    void doubleClickTurns_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("rotation");
        QTest::addColumn<int>("newCode");
        QTest::addColumn<int>("newRow");
        QTest::addColumn<int>("newCol");
        QTest::newRow("P 3 direction") << 3 << 6 << false << 4 << 2 << 6;
        QTest::newRow("P 3 rotation") << 3 << 6 << true << 4 << 1 << 7;
        QTest::newRow("hexomino 36 rotation") << 36 << 5 << true << 33 << 4 << 5;
        QTest::newRow("square stays") << 15 << 6 << false << 15 << 2 << 6;
        QTest::newRow("monomino stays in rotation") << 22 << 6 << true << 22 << 2 << 6;
    }
    void doubleClickTurns() {
        QFETCH(int, code);
        QFETCH(int, col);
        QFETCH(bool, rotation);
        QFETCH(int, newCode);
        QFETCH(int, newRow);
        QFETCH(int, newCol);
        AppFixture f;
        if (code == 15 || code == 22) { // pieces of puzzle 1: moved over
            rules::GamePosition board = Form1->Session.Position();
            for (Placement& piece : board.pieces)
                if (piece.code == code) piece = {code, 2, col};
            Form1->Session.SetUp(board);
            Form1->DrawBoard();
            Form1->DrawAllPieces();
        } else {
            PutInRightHalf(code, 2, col);
        }
        QVERIFY_CONSISTENT(f);
        if (rotation) {
            f.Click(Form1->Button9);
            QCOMPARE(Form1->Button9->text(),
                     QString::number(Puzzle.ShapeAngles[Puzzle.SelectedCode]) +
                         QStringLiteral("度"));
        }
        // A covered cell of the box: the double click's first press selects.
        int i = 0, j = 0;
        while (!Puzzle.ShapeMasks[code][i][j])
            ++j;
        f.DoubleClick(f.Cell(2 + i, col + j));
        QCOMPARE(Puzzle.ShapeOrigins[newCode][0], newRow);
        QCOMPARE(Puzzle.ShapeOrigins[newCode][1], newCol);
        QVERIFY(std::count(Puzzle.PieceCodes, Puzzle.PieceCodes + 9, newCode) == 1);
        QCOMPARE(Form1->Session.StepCount(), newCode == code ? 0 : 1);
        // The second press selects what lies under the cursor again.
        const int under = Puzzle.BoardGrid[2 + i][col + j];
        QCOMPARE(Puzzle.PieceSelected, under != 0 ? 1 : 0);
        QVERIFY_CONSISTENT(f);
        if (rotation) {
            f.Click(Form1->Button9);
            QCOMPARE(Form1->Button9->text(), QStringLiteral("回転"));
            QCOMPARE(Form1->Session.RotateOn(), false);
        }
    }

    void flipButton() {
        AppFixture f;
        PutInRightHalf(27, 2, 6);
        f.LeftPress(f.Cell(2, 6));
        QCOMPARE(Puzzle.SelectedCode, 27);
        f.Click(Form1->Button11);
        QCOMPARE(Puzzle.PieceCodes[8], 47);
        QCOMPARE(QList<int>({Puzzle.MoveRecord[1], Puzzle.MoveRecord[2], Puzzle.MoveRecord[3],
                             Puzzle.MoveRecord[4]}),
                 QList<int>({2, 6, 47, 2}));
        QCOMPARE(Puzzle.PieceSelected, 0);
        QVERIFY_CONSISTENT(f);
        // The T piece does not flip and stays selected.
        f.LeftPress(f.Cell(1, 3));
        QCOMPARE(Puzzle.SelectedCode, 5);
        f.Click(Form1->Button11);
        QCOMPARE(Puzzle.PieceSelected, 1);
        QCOMPARE(Form1->Session.StepCount(), 1);
        QVERIFY_CONSISTENT(f);
    }

    void rotationButtonTwice() {
        AppFixture f;
        f.Click(Form1->Button9);
        QCOMPARE(Form1->Button9->text(), QStringLiteral("360度")); // the monomino, drawn last
        QCOMPARE(Form1->Session.RotateOn(), true);
        f.Click(Form1->Button9);
        QCOMPARE(Form1->Button9->text(), QStringLiteral("回転"));
        // Double clicks change direction again: the tromino 9 at (2, 0)
        // turns in place only if it fits, which it does not here.
        f.LeftPress(f.Cell(3, 0));
        f.LeftPress(f.Cell(3, 4));          // tetromino to (3, 1)
        f.DoubleClick(f.Cell(3, 1));        // turns it to 12 at (3, 1): rows 3..6 of column 1
        QCOMPARE(Puzzle.PieceCodes[3], 11); // blocked by the domino below
        QVERIFY_CONSISTENT(f);
    }
};

PITAMO_WIDGET_TEST_MAIN(TestBoardPlay)
#include "test_board_play.moc"
