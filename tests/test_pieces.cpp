// Selecting, stepping, turning and flipping, on the rules alone.
#include "pieces/rotation_shift.h"
#include "puzzle/shape_tables.h"
#include "tests/box_table.h"
#include "tests/rules_fixture.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <map>

namespace {
enum Dir { None, Down, Up, Right, Left };

bool Exception(int code) {
    return code == 5 || code == 7 || code == 30 || code == 52;
}

// The two tables of the step rule: presses outside the box, then inside it.
Dir Expected(int code, int dr, int dc) {
    const auto [h, w] = BoxTable(code);
    const bool inRows = 0 <= dr && dr < h, inCols = 0 <= dc && dc < w;
    if (!(inRows && inCols)) {
        if (dr < 0 && inCols) return Up;
        if (dr >= h && inCols) return (Exception(code) && dc == 1 && dr >= 4) ? Right : Down;
        if (dc < 0 && inRows) return Left;
        if (dc >= w && inRows) return Right;
        return None; // off a corner
    }
    if (dr == 0 && dc == 0) return None;
    if (dr == 0) return Right;
    if (dc == 0) return Down;
    if (h == 2) return dc == 1 ? None : Right;
    return Exception(code) ? Right : Down;
}

// Two games side by side, each with the view's test double writing down what
// was painted, so that a step played from the record can be compared with
// the player's own.
using LoggedFixture = RulesFixture;

// Empty when the two games are in the same state: board, pieces, record,
// counter and what was painted.
QString SameGame(const LoggedFixture& a, const LoggedFixture& b) {
    if (!std::equal(&a.P.BoardGrid[0][0], &a.P.BoardGrid[0][0] + kGridRows * kGridCols,
                    &b.P.BoardGrid[0][0]))
        return "board records differ";
    if (!std::equal(std::begin(a.P.PieceCodes), std::end(a.P.PieceCodes), b.P.PieceCodes))
        return "piece codes differ";
    if (!std::equal(&a.P.ShapeOrigins[0][0], &a.P.ShapeOrigins[0][0] + kCodeCount * 2,
                    &b.P.ShapeOrigins[0][0]))
        return "origins differ";
    if (!std::equal(a.P.MoveRecord, a.P.MoveRecord + kFileWords, b.P.MoveRecord))
        return "step records differ";
    if (a.book.StepCount != b.book.StepCount || a.book.RecordEnd != b.book.RecordEnd)
        return "step counts differ";
    if (a.P.PieceSelected != b.P.PieceSelected) return "selections differ";
    if (a.view.calls != b.view.calls) {
        const auto joined = [](const std::vector<std::string>& calls) {
            QStringList list;
            for (const std::string& c : calls)
                list << QString::fromStdString(c);
            return list.join("; ");
        };
        return "painted " + joined(b.view.calls) + " instead of " + joined(a.view.calls);
    }
    return {};
}
} // namespace

class TestPieces : public QObject {
    Q_OBJECT

  private slots:
    // Every code on an open board with room on all sides, every pressed cell.
    void stepRuleIsExhaustive() {
        int steps = 0;
        for (int code = 1; code <= 58; ++code) {
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 9; ++c) {
                    RulesFixture f;
                    f.OpenBoard();
                    const int r0 = 2, c0 = 2;
                    f.Put(code, r0, c0);
                    f.rules.SelectPiece(code);
                    f.P.ClickX = f.X(c);
                    f.P.ClickY = f.Y(r);
                    f.rules.TryStep();
                    const Dir want = Expected(code, r - r0, c - c0);
                    const int row = f.P.ShapeOrigins[code][0], col = f.P.ShapeOrigins[code][1];
                    const QString where =
                        QStringLiteral("code %1 cell (%2, %3)").arg(code).arg(r).arg(c);
                    const int wantRow = r0 + (want == Down) - (want == Up);
                    const int wantCol = c0 + (want == Right) - (want == Left);
                    QVERIFY2(row == wantRow && col == wantCol, qPrintable(where));
                    QVERIFY2(f.book.StepCount == (want == None ? 0 : 1), qPrintable(where));
                    QVERIFY2(f.P.PieceSelected == (want == None ? 1 : 0), qPrintable(where));
                    QVERIFY2(f.P.SelectedPieceOnBoard(), qPrintable(where));
                    steps += want != None;
                }
        }
        qInfo("%d steps out of %d presses", steps, 58 * 72);
    }

    void rotationShiftTable_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("wantRow");
        QTest::addColumn<int>("wantCol");
        for (const RotationShiftRow& s : kRotationShifts)
            for (int code : s.codes) {
                if (code == 0) break;
                // Away from every bound: the full shift.
                QTest::addRow("%d free", code)
                    << code << 4 << 4 << false << 4 + s.dRow << 4 + s.dCol;
                if (s.refuseRowAtMost >= 0)
                    QTest::addRow("%d refused row", code)
                        << code << s.refuseRowAtMost << 4 << true << 0 << 0;
                if (s.refuseColAtMost >= 0)
                    QTest::addRow("%d refused col", code)
                        << code << 4 << s.refuseColAtMost << true << 0 << 0;
                if (s.rowLimit < 99) {
                    QTest::addRow("%d at row limit", code)
                        << code << s.rowLimit << 4 << false << s.rowLimit + s.dRow << 4 + s.dCol;
                    QTest::addRow("%d past row limit", code)
                        << code << s.rowLimit + 1 << 4 << false << s.rowLimit + 1 << 4 + s.dCol;
                }
                if (s.colLimit < 99) {
                    QTest::addRow("%d at col limit", code)
                        << code << 4 << s.colLimit << false << 4 + s.dRow << s.colLimit + s.dCol;
                    QTest::addRow("%d past col limit", code)
                        << code << 4 << s.colLimit + 1 << false << 4 + s.dRow << s.colLimit + 1;
                }
            }
    }
    void rotationShiftTable() {
        QFETCH(int, code);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, refused);
        QFETCH(int, wantRow);
        QFETCH(int, wantCol);
        // The rotation that turns into `code`, from the origin (row, col).
        const auto to =
            rules::Target({kShapeTable[code].turnAnticlockwise, row, col}, rules::Action::Rotate);
        QCOMPARE(!to.has_value(), refused);
        if (!refused) {
            QCOMPARE(to->code, code);
            QCOMPARE(to->row, wantRow);
            QCOMPARE(to->col, wantCol);
        }
    }

    void shiftTableCoversEveryTurningCode() {
        RulesFixture f;
        std::map<int, int> seen;
        for (const RotationShiftRow& s : kRotationShifts)
            for (int code : s.codes)
                if (code != 0) ++seen[code];
        for (int code = 1; code <= 58; ++code)
            QCOMPARE(seen[code], (code == 15 || code == 22) ? 0 : 1);
    }

    // Direction changes, rotations and flips on a board of their own.
    void turns_data() {
        QTest::addColumn<QString>("board"); // "open" or "walled"
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("op"); // "dir", "rot" or "flip"
        QTest::addColumn<int>("newCode");
        QTest::addColumn<int>("newRow");
        QTest::addColumn<int>("newCol");
        QTest::addColumn<bool>("selectedAfter");
        const bool deselected = false, kept = true;
        QTest::newRow("P 1 direction")
            << "walled" << 1 << 1 << 5 << "dir" << 2 << 1 << 5 << deselected;
        QTest::newRow("P 1 rotation")
            << "walled" << 1 << 1 << 5 << "rot" << 2 << 1 << 5 << deselected;
        QTest::newRow("P 3 direction")
            << "walled" << 3 << 1 << 5 << "dir" << 4 << 1 << 5 << deselected;
        QTest::newRow("P 3 rotation")
            << "walled" << 3 << 1 << 5 << "rot" << 4 << 0 << 6 << deselected;
        QTest::newRow("hexomino 36 rotation")
            << "walled" << 36 << 2 << 5 << "rot" << 33 << 4 << 5 << deselected;
        QTest::newRow("tromino 10 rotation blocked by the wall")
            << "walled" << 10 << 2 << 5 << "rot" << 10 << 2 << 5 << deselected;
        QTest::newRow("tromino 10 direction")
            << "walled" << 10 << 2 << 5 << "dir" << 37 << 2 << 5 << deselected;
        QTest::newRow("to 3 from column 0 refused")
            << "open" << 2 << 3 << 0 << "rot" << 2 << 3 << 0 << deselected;
        QTest::newRow("to 4 from row 0 refused")
            << "open" << 3 << 0 << 3 << "rot" << 3 << 0 << 3 << deselected;
        QTest::newRow("Z 27 flip")
            << "open" << 27 << 3 << 3 << "flip" << 47 << 3 << 3 << deselected;
        QTest::newRow("square 15 direction")
            << "open" << 15 << 3 << 3 << "dir" << 15 << 3 << 3 << kept;
        QTest::newRow("square 15 flip") << "open" << 15 << 3 << 3 << "flip" << 15 << 3 << 3 << kept;
        QTest::newRow("monomino 22 rotation")
            << "open" << 22 << 3 << 3 << "rot" << 22 << 3 << 3 << kept;
        QTest::newRow("T 5 flip") << "open" << 5 << 3 << 3 << "flip" << 5 << 3 << 3 << kept;
        QTest::newRow("direction blocked by border")
            << "open" << 12 << 4 << 7 << "dir" << 12 << 4 << 7 << deselected;
    }
    void turns() {
        QFETCH(QString, board);
        if (!QStringList{"open", "walled"}.contains(board)) QFAIL("a case this test does not know");
        QFETCH(int, code);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, op);
        if (!QStringList{"dir", "rot", "flip"}.contains(op))
            QFAIL("a case this test does not know");
        QFETCH(int, newCode);
        QFETCH(int, newRow);
        QFETCH(int, newCol);
        QFETCH(bool, selectedAfter);
        RulesFixture f;
        board == "walled" ? f.WalledBoard() : f.OpenBoard();
        f.Put(code, row, col);
        f.Press(row + (f.P.ShapeMasks[code][0][0] ? 0 : 1), col); // a covered cell
        QCOMPARE(f.P.PieceSelected, 1);
        QCOMPARE(f.P.SelectedCode, code);
        if (op == "dir") f.rules.ChangeDirection();
        if (op == "rot") f.rules.RotatePiece();
        if (op == "flip") f.rules.FlipPiece();
        const bool changed = newCode != code;
        QCOMPARE(f.P.PieceCodes[0], newCode);
        QCOMPARE(f.P.ShapeOrigins[newCode][0], newRow);
        QCOMPARE(f.P.ShapeOrigins[newCode][1], newCol);
        QCOMPARE(f.P.PieceSelected, selectedAfter ? 1 : 0);
        QCOMPARE(f.P.TurnBlocked, 0);
        QCOMPARE(f.book.StepCount, changed ? 1 : 0);
        f.P.SelectedCode = newCode;
        QVERIFY(f.P.SelectedPieceOnBoard());
        if (changed) {
            const int kind = op == "flip" ? Flip : Turn;
            QCOMPARE(f.P.MoveRecord[1], newRow);
            QCOMPARE(f.P.MoveRecord[2], newCol);
            QCOMPARE(f.P.MoveRecord[3], newCode);
            QCOMPARE(f.P.MoveRecord[4], kind);
        } else {
            QCOMPARE(f.P.MoveRecord[1], 0);
        }
    }

    void fourRotationsReturn_data() {
        QTest::addColumn<int>("code");
        for (int code = 1; code <= 58; ++code)
            if (code != 15 && code != 22) QTest::addRow("%d", code) << code;
    }
    // Wherever four rotations in a row all succeed, the piece is back at its
    // code and origin; and every kind has such places.
    void fourRotationsReturn() {
        QFETCH(int, code);
        int cycles = 0;
        for (int r0 = 0; r0 < 8; ++r0)
            for (int c0 = 0; c0 < 9; ++c0) {
                RulesFixture f;
                f.OpenBoard();
                if (r0 + f.P.BoxRows(code) > 8 || c0 + f.P.BoxCols(code) > 9) continue;
                f.Put(code, r0, c0);
                for (int k = 0; k < 4; ++k) {
                    f.rules.SelectPiece(f.P.PieceCodes[0]); // again before each rotation
                    f.P.ClickX = f.X(0);
                    f.P.ClickY = f.Y(0);
                    f.rules.RotatePiece();
                }
                if (f.book.StepCount != 4) continue;
                ++cycles;
                QCOMPARE(f.P.PieceCodes[0], code);
                QCOMPARE(f.P.ShapeOrigins[code][0], r0);
                QCOMPARE(f.P.ShapeOrigins[code][1], c0);
                for (int k = 1; k <= 4; ++k)
                    QCOMPARE(f.P.MoveRecord[4 * k], int(Turn));
                QCOMPARE(f.P.MoveRecord[15], code);
            }
        QVERIFY(cycles > 0);
    }

    // Turning and flipping need a selection and a last press on the board,
    // tried on pieces that could turn or flip where they lie.
    void entryChecks_data() {
        QTest::addColumn<QString>("kase");
        QTest::addColumn<QString>("op");
        for (const char* op : {"dir", "rot", "flip"}) {
            QTest::addRow("%s, selected (control)", op) << "selected" << op;
            QTest::addRow("%s, last press off the board", op) << "off" << op;
            QTest::addRow("%s, nothing selected", op) << "unselected" << op;
        }
    }
    void entryChecks() {
        QFETCH(QString, kase);
        QFETCH(QString, op);
        RulesFixture f;
        f.OpenBoard();
        const int code = 1; // the P pentomino: it turns and it flips
        f.Put(code, 2, 2);
        f.Press(2, 2);
        QCOMPARE(f.P.PieceSelected, 1);
        if (kase == "off")
            f.rules.BoardMouseDown(mbRight, 5, 5);
        else if (kase == "unselected")
            f.P.PieceSelected = 0;
        else if (kase != "selected")
            QFAIL("a case this test does not know");
        const int selected = f.P.PieceSelected;
        if (op == "dir")
            f.rules.ChangeDirection();
        else if (op == "rot")
            f.rules.RotatePiece();
        else if (op == "flip")
            f.rules.FlipPiece();
        else
            QFAIL("an operation this test does not know");
        const bool changes = kase == "selected";
        QCOMPARE(f.P.PieceCodes[0] != code, changes);
        QCOMPARE(f.book.StepCount, changes ? 1 : 0);
        if (!changes) QCOMPARE(f.P.PieceSelected, selected);
    }

    void recordLimits() {
        RulesFixture f;
        f.LoadPuzzle(1);
        for (int k = 1; k <= 302; ++k) {
            AppendStep(f.P.MoveRecord, f.book, {k % 8, k % 9, 22, Move});
            if (k == 301) {
                QCOMPARE(f.book.RecordEnd, 1204);
                QCOMPARE(f.P.MoveRecord[1201], 301 % 8);
                QCOMPARE(f.P.MoveRecord[1202], 301 % 9);
                QCOMPARE(f.P.MoveRecord[1203], 22);
                QCOMPARE(f.P.MoveRecord[1204], int(Move));
            }
        }
        QCOMPARE(f.book.StepCount, 302);
        QCOMPARE(f.book.RecordEnd, 1204);
        QCOMPARE(f.P.MoveRecord[1205], 0);
        // A record end already past the step area stores nothing more.
        f.book.StepCount = 0;
        f.book.RecordEnd = 1204;
        AppendStep(f.P.MoveRecord, f.book, {0, 0, 22, Move});
        QCOMPARE(f.book.RecordEnd, 1205);
        QCOMPARE(f.P.MoveRecord[1205], 0);
    }

    // A selection whose piece left its place is dropped, never lifted.
    void staleSelection_data() {
        QTest::addColumn<QString>("kase");
        QTest::newRow("board reloaded") << "reload";
        QTest::newRow("origin moved") << "moved";
        QTest::newRow("code not on board") << "gone";
    }
    void staleSelection() {
        QFETCH(QString, kase);
        if (!QStringList{"reload", "moved", "gone"}.contains(kase))
            QFAIL("a case this test does not know");
        RulesFixture f;
        f.LoadPuzzle(1);
        f.Press(3, 0);
        QCOMPARE(f.P.SelectedCode, 11);
        f.Press(3, 4); // steps to (3, 1)
        QCOMPARE(f.P.ShapeOrigins[11][1], 1);
        f.Press(3, 1);
        QCOMPARE(f.P.PieceSelected, 1);
        if (kase == "reload") f.LoadPuzzle(2); // 11 now lies at (4, 0)
        if (kase == "moved") f.P.ShapeOrigins[11][1] = 2;
        if (kase == "gone") // turned into another code behind the selection's back
            for (int& code : f.P.PieceCodes)
                if (code == 11) code = 30;
        int board[kGridRows][kGridCols];
        std::copy(&f.P.BoardGrid[0][0], &f.P.BoardGrid[0][0] + 132, &board[0][0]);
        f.rules.BoardMouseUp(mbRight, f.X(4), f.Y(3));
        f.rules.ChangeDirection();
        f.rules.FlipPiece();
        QCOMPARE(f.P.PieceSelected, 0);
        QVERIFY(std::equal(&board[0][0], &board[0][0] + 132, &f.P.BoardGrid[0][0]));
        QCOMPARE(f.book.StepCount, 1);
    }

    // A step played from the record (a hint's) does to the game exactly what
    // the player's press, double click or 反転 does: same board, record,
    // counter and painting.  Rotation mode does not change a played turn.
    void playStepAsPlayer_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("rotateMode");
        for (int code = 1; code <= 58; ++code)
            for (const char* op : {"down", "up", "right", "left", "turn", "flip"})
                QTest::addRow("%d %s", code, op) << code << QString(op) << false;
        for (int code : {1, 3, 36})
            QTest::addRow("%d turn in rotation mode", code) << code << "turn" << true;
    }
    void playStepAsPlayer() {
        QFETCH(int, code);
        QFETCH(QString, op);
        QFETCH(bool, rotateMode);
        LoggedFixture player, hint;
        for (LoggedFixture* f : {&player, &hint}) {
            f->WalledBoard();
            f->Put(code, 2, 5); // in the right half, the wall to its left
            f->P.PieceSelected = 0;
        }
        // A press beside the box in the step's direction, and where it goes.
        const int h = player.P.BoxRows(code), w = player.P.BoxCols(code);
        const std::map<QString, std::array<int, 4>> moves{{"down", {2 + h, 5, 1, 0}},
                                                          {"up", {1, 5, -1, 0}},
                                                          {"right", {2, 5 + w, 0, 1}},
                                                          {"left", {2, 4, 0, -1}}};
        StepEntry would{2, 5, code, Move};
        player.rules.SelectPiece(code);
        player.P.ClickX = player.X(5);
        player.P.ClickY = player.Y(2);
        if (moves.count(op)) {
            const auto [r, c, dr, dc] = moves.at(op);
            // Beside a box that touches the border there is no cell to press,
            // and no room to step.
            if (r < kBoardRows && c < kBoardCols) {
                player.P.ClickX = player.X(c);
                player.P.ClickY = player.Y(r);
                player.rules.TryStep();
            }
            would = {2 + dr, 5 + dc, code, Move};
        } else if (op == "turn") {
            player.rules.ChangeDirection();
            would = {2, 5, hint.P.TurnClockwise[code], Turn};
        } else if (op == "flip") {
            player.rules.FlipPiece();
            would = {2, 5, hint.P.MirrorShapes[code], Flip};
        } else {
            QFAIL("a case this test does not know");
        }
        hint.book.RotateMode = rotateMode ? 1 : 0;
        if (player.book.StepCount == 0) {
            // The player could not: neither can the step that names it.
            QVERIFY(!hint.rules.PlayStep(would));
            QCOMPARE(hint.book.StepCount, 0);
            QCOMPARE(hint.P.ShapeOrigins[code][0], 2);
            QCOMPARE(hint.P.ShapeOrigins[code][1], 5);
            QCOMPARE(hint.P.PieceCodes[0], code);
            QVERIFY(hint.view.calls.empty());
            return;
        }
        QCOMPARE(ReadStep(player.P.MoveRecord, 0), would);
        QCOMPARE(player.book.StepCount, 1);
        const StepEntry step = ReadStep(player.P.MoveRecord, 0);
        QVERIFY(hint.rules.PlayStep(step));
        const QString why = SameGame(player, hint);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void playStepRefused_data() {
        QTest::addColumn<QString>("kase");
        QTest::newRow("two cells away") << "far";
        QTest::newRow("into another piece") << "blocked";
        QTest::newRow("turn into a code the piece does not turn to") << "wrong turn";
        QTest::newRow("pieces moved by a replay") << "replayed";
        QTest::newRow("no such code") << "code 0";
    }
    void playStepRefused() {
        QFETCH(QString, kase);
        LoggedFixture f;
        f.LoadPuzzle(1); // the I4 (11) at (3, 0), the opening to its right
        StepEntry step{3, 1, 11, Move};
        if (kase == "far") {
            step.column = 2;
        } else if (kase == "blocked") {
            step = {2, 0, 11, Move};
        } else if (kase == "wrong turn") {
            step = {3, 0, 11, Turn};
            QVERIFY(f.P.TurnClockwise[11] != 11);
        } else if (kase == "replayed") {
            f.P.ShapeOrigins[11][1] = 1; // only the origin, as a replay leaves it
        } else if (kase == "code 0") {
            step = {3, 0, 0, Turn};
        } else {
            QFAIL("a case this test does not know");
        }
        LoggedFixture before;
        before.LoadPuzzle(1);
        std::copy(&f.P.ShapeOrigins[0][0], &f.P.ShapeOrigins[0][0] + kCodeCount * 2,
                  &before.P.ShapeOrigins[0][0]);
        QVERIFY(!f.rules.PlayStep(step));
        f.P.PieceSelected = before.P.PieceSelected; // a refused step may drop the selection
        const QString why = SameGame(before, f);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The step the rules allow is taken, once the board is as recorded.
        if (kase != "replayed") QVERIFY(f.rules.PlayStep({3, 1, 11, Move}));
    }
};

QTEST_APPLESS_MAIN(TestPieces)
#include "test_pieces.moc"
