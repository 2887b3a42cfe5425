// Taking steps back and again, playing with keys and dragging, on the rules
// alone: the board, the origins, the piece list, the record, its end and the
// count after an undo are what they were before the step, and after a redo
// what they were after it.
#include "pieces/game_line.h"
#include "pieces/rotation_shift.h"
#include "tests/reading_order.h"
#include "tests/rules_fixture.h"
#include "tests/state_snapshot.h"
#include "tests/step_files.h"

#include <QFile>
#include <QTest>

#include <vector>

namespace {
using Fixture = RulesFixture;

// What an undo must give back.
template <class F> StateSnapshot SnapshotOf(const F& f) {
    return StateSnapshot::Of(f.P, f.book);
}

#define QCOMPARE_SNAPSHOT(got, want)                                                               \
    do {                                                                                           \
        const QString d_ = (got).Diff(want);                                                       \
        QVERIFY2(d_.isEmpty(), qPrintable(d_));                                                    \
    } while (false)

// A piece at a place of the piece list, on the board.
template <class F> void Place(F& f, int index, int code, int row, int col) {
    f.P.PieceCodes[index] = code;
    f.P.ShapeOrigins[code][0] = row;
    f.P.ShapeOrigins[code][1] = col;
    f.P.SelectedCode = code;
    f.P.RestorePiece();
}

template <class F> void Select(F& f, int code) {
    f.rules.SelectPiece(code);
    f.P.ClickX = f.X(f.P.ShapeOrigins[code][1]);
    f.P.ClickY = f.Y(f.P.ShapeOrigins[code][0]);
}

// One action of the kept solution, through the rules a key uses.
bool PlayAction(Fixture& f, char what, int code) {
    Select(f, code);
    switch (what) {
    case 'D':
        return f.rules.StepSelected(StepDown);
    case 'U':
        return f.rules.StepSelected(StepUp);
    case 'R':
        return f.rules.StepSelected(StepRight);
    case 'L':
        return f.rules.StepSelected(StepLeft);
    case 'T':
        return f.rules.KeyTurn();
    default:
        return false;
    }
}

// One recorded step of a kept game, through the rules a key uses.
bool PlayStep(Fixture& f, const StepEntry& s) {
    if (s.kind == Turn) {
        const int before = f.P.TurnAnticlockwise[s.code];
        Select(f, before);
        // A turn recorded at another origin is a rotation about the pivot.
        const bool rotate =
            s.row != f.P.ShapeOrigins[before][0] || s.column != f.P.ShapeOrigins[before][1];
        f.book.RotateMode = rotate ? 1 : 0;
        const bool made = f.rules.KeyTurn();
        f.book.RotateMode = 0;
        return made;
    }
    if (s.kind == Flip) {
        Select(f, f.P.MirrorShapes[s.code]);
        return f.rules.KeyFlip();
    }
    const int dr = s.row - f.P.ShapeOrigins[s.code][0], dc = s.column - f.P.ShapeOrigins[s.code][1];
    return PlayAction(f, dr > 0 ? 'D' : dr < 0 ? 'U' : dc > 0 ? 'R' : 'L', s.code);
}

} // namespace

class TestStepHistory : public QObject {
    Q_OBJECT

  private slots:
    // One table over the kinds of step.  Each step is the second of the
    // game, behind a move of the monomino, so that the record and the count
    // start from something.
    void undoRedo_data() {
        QTest::addColumn<QString>("kind"); // move, turn, rotation, flip
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("how"); // the direction of a move, else unused
        QTest::newRow("move down") << "move" << 6 << int(StepDown);
        QTest::newRow("move up") << "move" << 6 << int(StepUp);
        QTest::newRow("move right") << "move" << 6 << int(StepRight);
        QTest::newRow("move left") << "move" << 6 << int(StepLeft);
        QTest::newRow("turn in place P") << "turn" << 1 << 0;
        QTest::newRow("turn in place hexomino") << "turn" << 36 << 0;
        QTest::newRow("turn in place straight tetromino") << "turn" << 11 << 0;
        RulesFixture t; // for the tables
        for (const RotationShiftRow& s : kRotationShifts)
            for (int after : {s.codes[0], s.codes[1]}) {
                if (after == 0) continue;
                const int before = t.P.TurnAnticlockwise[after];
                QTest::addRow("rotation %d to %d, shift (%d, %d)", before, after, s.dRow, s.dCol)
                    << "rotation" << before << 0;
            }
        for (int code = 1; code <= 58; ++code)
            if (t.P.MirrorShapes[code] != 0 && t.P.MirrorShapes[code] != code)
                QTest::addRow("flip %d", code) << "flip" << code << 0;
    }
    void undoRedo() {
        QFETCH(QString, kind);
        if (!QStringList{"move", "turn", "rotation", "flip"}.contains(kind))
            QFAIL("a kind of step this test does not know");
        QFETCH(int, code);
        QFETCH(int, how);
        // A place on the open board where the step succeeds, with a rotation's
        // full shift; searched, so that each shape finds one.
        int row = -1, col = -1;
        for (int r = 1; r < 7 && row < 0; ++r)
            for (int c = 1; c < 8 && row < 0; ++c) {
                Fixture probe;
                probe.OpenBoard();
                std::fill(std::begin(probe.P.PieceCodes), std::end(probe.P.PieceCodes), 0);
                if (r + probe.P.BoxRows(code) > 7 || c + probe.P.BoxCols(code) > 8) continue;
                Place(probe, 0, code, r, c);
                Place(probe, 1, 22, 7, 1); // where the monomino will be
                Select(probe, code);
                probe.book.RotateMode = kind == "rotation" ? 1 : 0;
                if (kind == "move") probe.rules.StepSelected(StepDirection(how));
                if (kind == "turn" || kind == "rotation") probe.rules.BoardDblClick();
                if (kind == "flip") probe.rules.FlipPiece();
                if (probe.book.StepCount != 1) continue;
                if (kind == "rotation") {
                    const RotationShiftRow& s = RotationShiftFor(probe.P.PieceCodes[0]);
                    const int* o = probe.P.ShapeOrigins[probe.P.PieceCodes[0]];
                    if (o[0] != r + s.dRow || o[1] != c + s.dCol) continue;
                }
                row = r, col = c;
            }
        QVERIFY2(row >= 0, "no place where the step succeeds");

        Fixture f;
        f.OpenBoard();
        std::fill(std::begin(f.P.PieceCodes), std::end(f.P.PieceCodes), 0);
        Place(f, 0, code, row, col);
        Place(f, 1, 22, 7, 0); // the monomino, out of the way
        f.P.MoveRecord[0] = 1;
        Select(f, 22);
        QVERIFY(f.rules.StepSelected(StepRight));
        // A turn leaves the old code's origin behind; give the new code's a
        // value of its own, which the undo must give back.
        const int changed = kind == "flip" ? f.P.MirrorShapes[code] : f.P.TurnClockwise[code];
        if (changed != code) f.P.ShapeOrigins[changed][0] = 5, f.P.ShapeOrigins[changed][1] = 6;
        const StateSnapshot before = SnapshotOf(f);

        Select(f, code);
        f.book.RotateMode = kind == "rotation" ? 1 : 0;
        if (kind == "move") QVERIFY(f.rules.StepSelected(StepDirection(how)));
        if (kind == "turn" || kind == "rotation") f.rules.BoardDblClick();
        if (kind == "flip") f.rules.FlipPiece();
        QCOMPARE(f.book.StepCount, 2);
        const StateSnapshot after = SnapshotOf(f);
        const int codeAfter = f.P.PieceCodes[0];
        const int rowAfter = f.P.ShapeOrigins[codeAfter][0],
                  colAfter = f.P.ShapeOrigins[codeAfter][1];
        QVERIFY(kind == "move" ? codeAfter == code : codeAfter != code);
        QCOMPARE(f.rules.History.UndoCount(), 2);

        f.view.calls.clear();
        f.P.PieceSelected = 1; // a selection, which the undo drops
        QVERIFY(f.rules.UndoStep());
        QCOMPARE_SNAPSHOT(SnapshotOf(f), before);
        QCOMPARE(f.P.PieceSelected, 0);
        // Painted as a step: the piece where it is goes, as it was is drawn.
        QCOMPARE(f.view.calls, (std::vector<std::string>{
                                   BoardViewLog::Call("erase", {codeAfter, rowAfter, colAfter}),
                                   BoardViewLog::Call("draw", {code, row, col})}));
        QVERIFY(f.rules.CanRedo());
        QCOMPARE(f.rules.History.UndoCount(), 1);

        f.view.calls.clear();
        QVERIFY(f.rules.RedoStep());
        QCOMPARE_SNAPSHOT(SnapshotOf(f), after);
        QCOMPARE(f.P.PieceSelected, 0);
        QCOMPARE(f.view.calls, (std::vector<std::string>{
                                   BoardViewLog::Call("erase", {code, row, col}),
                                   BoardViewLog::Call("draw", {codeAfter, rowAfter, colAfter})}));
        QVERIFY(!f.rules.CanRedo());

        // Both steps back: the start, with an empty record.
        QVERIFY(f.rules.UndoStep());
        QVERIFY(f.rules.UndoStep());
        QVERIFY(!f.rules.CanUndo());
        QCOMPARE(f.book.RecordEnd, 0);
        QCOMPARE(f.book.StepCount, 0);
        for (int w = 1; w < kRecordWords; ++w)
            QCOMPARE(f.P.MoveRecord[w], 0);
    }

    // The whole kept solution of puzzle 1, back to the start one step at a
    // time and forward again, each state as it was.
    void wholeGameBackAndForth() {
        Fixture f;
        f.LoadPuzzle(1);
        std::vector<StateSnapshot> states{SnapshotOf(f)};
        for (const StepEntry& s : BestGame(1)) {
            QVERIFY(PlayStep(f, s));
            states.push_back(SnapshotOf(f));
        }
        QVERIFY(states.size() > 60);
        for (size_t k = states.size() - 1; k > 0; --k) {
            QVERIFY(f.rules.UndoStep());
            QCOMPARE_SNAPSHOT(SnapshotOf(f), states[k - 1]);
        }
        QVERIFY(!f.rules.UndoStep());
        QCOMPARE_SNAPSHOT(SnapshotOf(f), states[0]);
        for (size_t k = 1; k < states.size(); ++k) {
            QVERIFY(f.rules.RedoStep());
            QCOMPARE_SNAPSHOT(SnapshotOf(f), states[k]);
        }
        QVERIFY(!f.rules.RedoStep());
    }

    // Steps 302 on are counted but not stored: taking them back leaves the
    // record alone, and the steps before them come back out of it.
    void pastTheRecordsLimit() {
        Fixture f;
        f.LoadPuzzle(1);
        std::vector<StateSnapshot> states{SnapshotOf(f)};
        for (int k = 1; k <= 305; ++k) {
            QVERIFY(PlayAction(f, k % 2 ? 'R' : 'L', 11));
            states.push_back(SnapshotOf(f));
        }
        QCOMPARE(f.book.StepCount, 305);
        QCOMPARE(f.book.RecordEnd, 1204);
        // A save's end mark behind the 301st step stays while the steps that
        // were never stored are taken back.
        WriteEndMark(f.P.MoveRecord, f.book.RecordEnd);
        std::vector<StateSnapshot> saved = states;
        for (int k = 301; k <= 305; ++k)
            saved[k].record[1205] = kEndMark;
        for (int k = 305; k >= 1; --k) {
            QVERIFY(f.rules.UndoStep());
            QCOMPARE_SNAPSHOT(SnapshotOf(f), saved[k - 1]);
        }
        for (int k = 1; k <= 305; ++k) {
            QVERIFY(f.rules.RedoStep());
            QCOMPARE_SNAPSHOT(SnapshotOf(f), states[k]);
        }
    }

    // An end mark written behind the last step (by a save or the solved
    // check) goes with the steps taken back: the record is then the shorter
    // game's, and so is the file a save makes of it.
    void endMarkBehindTheSteps_data() {
        QTest::addColumn<int>("played");     // the shorter game's steps
        QTest::addColumn<int>("extra");      // steps played on and taken back
        QTest::addColumn<bool>("markFirst"); // the shorter game saved too
        QTest::newRow("one step back") << 3 << 1 << false;
        QTest::newRow("one step back, saved before it") << 3 << 1 << true;
        QTest::newRow("three steps back") << 2 << 3 << false;
        QTest::newRow("back from the first step") << 0 << 1 << false;
        QTest::newRow("back to the 301st step") << 301 << 3 << false;
        QTest::newRow("back across the 301st step") << 299 << 4 << true;
    }
    void endMarkBehindTheSteps() {
        QFETCH(int, played);
        QFETCH(int, extra);
        QFETCH(bool, markFirst);
        auto play = [](Fixture& f, int from, int count, bool markEach) {
            for (int k = from; k < from + count; ++k) {
                QVERIFY(PlayAction(f, k % 2 ? 'L' : 'R', 11));
                if (markEach) WriteEndMark(f.P.MoveRecord, f.book.RecordEnd);
            }
        };
        Fixture shorter;
        shorter.LoadPuzzle(1);
        play(shorter, 0, played, false);
        if (markFirst) WriteEndMark(shorter.P.MoveRecord, shorter.book.RecordEnd);
        WriteEndMark(shorter.P.MoveRecord, shorter.book.RecordEnd); // its save

        Fixture longer;
        longer.LoadPuzzle(1);
        play(longer, 0, played, false);
        if (markFirst) WriteEndMark(longer.P.MoveRecord, longer.book.RecordEnd);
        play(longer, played, extra, true); // saved after each step
        for (int k = 0; k < extra; ++k)
            QVERIFY(longer.rules.UndoStep());
        WriteEndMark(longer.P.MoveRecord, longer.book.RecordEnd); // its save
        QCOMPARE_SNAPSHOT(SnapshotOf(longer), SnapshotOf(shorter));
    }

    void newStepEndsWhatCouldBeRedone() {
        Fixture f;
        f.LoadPuzzle(1);
        QVERIFY(PlayAction(f, 'R', 11));
        QVERIFY(PlayAction(f, 'R', 11));
        QVERIFY(f.rules.UndoStep());
        QVERIFY(f.rules.CanRedo());
        // A step that does not fit is no step: the redo stays.
        QVERIFY(!PlayAction(f, 'U', 11));
        QVERIFY(f.rules.CanRedo());
        const int shown = f.view.historyShown;
        QVERIFY(PlayAction(f, 'L', 11));
        QVERIFY(!f.rules.CanRedo());
        QVERIFY(f.view.historyShown > shown);
        QCOMPARE(f.rules.History.UndoCount(), 2);
        QVERIFY(!f.rules.RedoStep());
        QCOMPARE(f.P.ShapeOrigins[11][1], 0);
    }

    // The game as a line of positions: back and forward walk it, a new step
    // where steps were taken back cuts them off, and a step of no piece on
    // the board changes nothing.
    void gameLineWalksBackAndForth() {
        const std::vector<StepEntry> best = BestGame(1);
        std::vector<rules::GamePosition> after{rules::StartPosition(1)};
        GameLine line;
        line.Begin(after[0]);
        for (int k = 0; k < 3; ++k) {
            const auto legal = rules::Recognise(after.back(), best.at(k));
            QVERIFY(legal);
            after.push_back(after.back());
            QVERIFY(rules::ApplyStep(after.back(), best[k]));
            QVERIFY(line.Played(after[k].pieces[legal->piece], best[k]));
            QCOMPARE(line.Here(), after.back());
        }
        QVERIFY(!line.Forward());
        QVERIFY(line.Back() && line.Back());
        QCOMPARE(line.Here(), after[1]);
        QCOMPARE(line.Depth(), std::size_t{1});
        QCOMPARE(line.Ahead(), std::size_t{2});
        QVERIFY(line.Forward());
        QCOMPARE(line.Here(), after[2]);
        QCOMPARE(line.StepsHere(), std::vector<StepEntry>(best.begin(), best.begin() + 2));
        QVERIFY(!line.Played({22, 0, 0}, best[2]));
        QCOMPARE(line.Here(), after[2]);
        QCOMPARE(line.Ahead(), std::size_t{1});
        // The step back to where step 2 began, played anew: step 3 is gone.
        const auto legal = rules::Recognise(after[1], best[1]);
        QVERIFY(legal);
        const Placement was = after[1].pieces[legal->piece];
        QVERIFY(line.Played(after[2].pieces[legal->piece], {was.row, was.col, was.code, Move}));
        QCOMPARE(line.Ahead(), std::size_t{0});
        QCOMPARE(line.Depth(), std::size_t{3});
        QCOMPARE(line.Here().pieces, after[1].pieces);
        while (line.Back()) {
        }
        QCOMPARE(line.Here(), after[0]);
        QCOMPARE(line.Start(), after[0]);
    }

    void nothingToTakeBack() {
        Fixture f;
        f.LoadPuzzle(1);
        const StateSnapshot start = SnapshotOf(f);
        f.Press(3, 0);
        QCOMPARE(f.P.PieceSelected, 1);
        QVERIFY(!f.rules.UndoStep());
        QCOMPARE(f.P.PieceSelected, 0); // the selection is dropped all the same
        QVERIFY(!f.rules.RedoStep());
        QCOMPARE_SNAPSHOT(SnapshotOf(f), start);
        QVERIFY(f.view.calls.empty());
    }

    void clearedHistory() {
        Fixture f;
        f.LoadPuzzle(1);
        QVERIFY(PlayAction(f, 'R', 11));
        QVERIFY(PlayAction(f, 'R', 11));
        QVERIFY(f.rules.UndoStep());
        const int shown = f.view.historyShown;
        f.rules.ClearHistory();
        QCOMPARE(f.view.historyShown, shown + 1);
        QVERIFY(!f.rules.CanUndo());
        QVERIFY(!f.rules.CanRedo());
        const StateSnapshot kept = SnapshotOf(f);
        QVERIFY(!f.rules.UndoStep());
        QCOMPARE_SNAPSHOT(SnapshotOf(f), kept);
    }

    // A board changed behind the history's back (a replay moves origins
    // only) ends the history; the board is not touched.
    void staleHistoryIsDropped() {
        Fixture f;
        f.LoadPuzzle(1);
        QVERIFY(PlayAction(f, 'R', 11));
        f.P.ShapeOrigins[11][1] = 0; // as a replay leaves it: the board says 1
        const StateSnapshot kept = SnapshotOf(f);
        QVERIFY(!f.rules.UndoStep());
        QCOMPARE_SNAPSHOT(SnapshotOf(f), kept);
        QVERIFY(!f.rules.CanUndo());
    }

    // ---- Keys ----

    void tabOrder() {
        for (int puzzle = 1; puzzle <= 5; ++puzzle) {
            Fixture f;
            f.LoadPuzzle(puzzle);
            const std::vector<int> order = ReadingOrder(f.P);
            const QList<int> want(order.begin(), order.end());
            QCOMPARE(want.size(), kPieceCount);
            QList<int> forwards, backwards;
            for (int k = 0; k < kPieceCount + 1; ++k) {
                f.rules.SelectNextPiece(false);
                QCOMPARE(f.P.PieceSelected, 1);
                forwards << f.P.SelectedCode;
            }
            QCOMPARE(forwards.mid(0, kPieceCount), want);
            QCOMPARE(forwards.last(), want.first()); // round again
            f.rules.DropKeySelection();
            for (int k = 0; k < kPieceCount; ++k) {
                f.rules.SelectNextPiece(true);
                backwards.prepend(f.P.SelectedCode);
            }
            QCOMPARE(backwards, want);
        }
    }

    void keyStep_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("fits");
        // Tetromino 11 at (3, 0) in puzzle 1: only the opening is free.
        QTest::newRow("right, into the opening") << int(StepRight) << true;
        QTest::newRow("left, off the edge") << int(StepLeft) << false;
        QTest::newRow("up, into the tromino") << int(StepUp) << false;
        QTest::newRow("down, into the domino") << int(StepDown) << false;
    }
    void keyStep() {
        QFETCH(int, direction);
        QFETCH(bool, fits);
        Fixture f;
        f.LoadPuzzle(1);
        while (f.P.PieceSelected != 1 || f.P.SelectedCode != 11)
            f.rules.SelectNextPiece(false);
        const StateSnapshot before = SnapshotOf(f);
        QCOMPARE(f.rules.KeyStep(StepDirection(direction)), fits);
        // Selected after a key, moved or not, so that keys can follow keys.
        QCOMPARE(f.P.PieceSelected, 1);
        QCOMPARE(f.P.SelectedCode, 11);
        if (!fits) {
            QCOMPARE_SNAPSHOT(SnapshotOf(f), before);
            return;
        }
        QCOMPARE(f.P.ShapeOrigins[11][1], 1);
        QCOMPARE(f.book.StepCount, 1);
        QCOMPARE(ReadStep(f.P.MoveRecord, 0), (StepEntry{3, 1, 11, Move}));
        QVERIFY(f.rules.KeyStep(StepDirection(direction)));
        QCOMPARE(f.P.ShapeOrigins[11][1], 2);
        QVERIFY(f.rules.UndoStep());
        QVERIFY(f.rules.UndoStep());
        QCOMPARE_SNAPSHOT(SnapshotOf(f), before);
    }

    // Space, Enter and F act on the selected piece whatever the mouse last
    // pressed, and it stays selected under its new code.
    void keyTurnsAndFlips_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("rotateMode");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("wantCode");
        QTest::addColumn<int>("wantRow");
        QTest::addColumn<int>("wantCol");
        QTest::newRow("turn P") << "turn" << 0 << 3 << 4 << 1 << 5;
        QTest::newRow("rotate P") << "turn" << 1 << 3 << 4 << 0 << 6;
        QTest::newRow("flip Z") << "flip" << 0 << 27 << 47 << 1 << 5;
        QTest::newRow("flip T: none") << "flip" << 0 << 5 << 5 << 1 << 5;
    }
    void keyTurnsAndFlips() {
        QFETCH(QString, key);
        if (key != "turn" && key != "flip") QFAIL("a key this test does not know");
        QFETCH(int, rotateMode);
        QFETCH(int, code);
        QFETCH(int, wantCode);
        QFETCH(int, wantRow);
        QFETCH(int, wantCol);
        Fixture f;
        f.WalledBoard();
        std::fill(std::begin(f.P.PieceCodes), std::end(f.P.PieceCodes), 0);
        Place(f, 0, code, 1, 5);
        f.book.RotateMode = rotateMode;
        f.rules.BoardMouseDown(mbLeft, 5, 5); // the last press was off the board
        f.rules.SelectNextPiece(false);
        QCOMPARE(f.P.SelectedCode, code);
        const bool stepped = key == "turn" ? f.rules.KeyTurn() : f.rules.KeyFlip();
        QCOMPARE(stepped, wantCode != code);
        QCOMPARE(f.P.PieceCodes[0], wantCode);
        QCOMPARE(f.P.ShapeOrigins[wantCode][0], wantRow);
        QCOMPARE(f.P.ShapeOrigins[wantCode][1], wantCol);
        QCOMPARE(f.P.PieceSelected, 1);
        QCOMPARE(f.P.SelectedCode, wantCode);
        QCOMPARE(f.book.StepCount, stepped ? 1 : 0);
    }

    // ---- Dragging ----

    void drag_data() {
        QTest::addColumn<int>("grabRow");
        QTest::addColumn<int>("grabCol");
        QTest::addColumn<QList<int>>("pointer"); // cells the pointer passes, row and column
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("wantRow");
        QTest::addColumn<int>("wantCol");
        QTest::addColumn<int>("wantSteps");
        QTest::newRow("three cells at once") << 3 << 0 << QList<int>{3, 3} << 11 << 3 << 3 << 3;
        QTest::newRow("cell by cell")
            << 3 << 1 << QList<int>{3, 2, 3, 3, 3, 4} << 11 << 3 << 3 << 3;
        QTest::newRow("into the border") << 3 << 0 << QList<int>{3, 8, 3, 12} << 11 << 3 << 5 << 5;
        QTest::newRow("into the tromino") << 3 << 2 << QList<int>{1, 2} << 11 << 3 << 0 << 0;
        QTest::newRow("the longer way blocked, the other free")
            << 3 << 0 << QList<int>{0, 1} << 11 << 3 << 1 << 1;
        QTest::newRow("off the left edge") << 3 << 2 << QList<int>{3, -3} << 11 << 3 << 0 << 0;
        QTest::newRow("there and back") << 3 << 0 << QList<int>{3, 2, 3, 0} << 11 << 3 << 0 << 4;
        QTest::newRow("through the opening and down")
            << 3 << 3 << QList<int>{3, 8, 6, 8} << 11 << 6 << 5 << 8;
    }
    void drag() {
        QFETCH(int, grabRow);
        QFETCH(int, grabCol);
        QFETCH(QList<int>, pointer);
        QFETCH(int, code);
        QFETCH(int, wantRow);
        QFETCH(int, wantCol);
        QFETCH(int, wantSteps);
        Fixture f;
        f.LoadPuzzle(1);
        const StateSnapshot start = SnapshotOf(f);
        f.Press(grabRow, grabCol);
        QCOMPARE(f.P.SelectedCode, code);
        for (int k = 0; k + 1 < pointer.size(); k += 2)
            f.rules.BoardMouseDrag(f.X(pointer[k + 1]), f.Y(pointer[k]));
        f.rules.BoardMouseUp(mbLeft, f.X(pointer.last()), f.Y(pointer[pointer.size() - 2]));
        QCOMPARE(f.P.ShapeOrigins[code][0], wantRow);
        QCOMPARE(f.P.ShapeOrigins[code][1], wantCol);
        QCOMPARE(f.book.StepCount, wantSteps);
        QCOMPARE(f.rules.History.UndoCount(), wantSteps);
        // Let go after it moved, as after a step; still held in the hand
        // otherwise, as after the press alone.
        QCOMPARE(f.P.PieceSelected, wantSteps > 0 ? 0 : 1);
        for (int k = 0; k < wantSteps; ++k) {
            QCOMPARE(ReadStep(f.P.MoveRecord, k).code, code);
            QCOMPARE(ReadStep(f.P.MoveRecord, k).kind, int(Move));
        }
        while (f.rules.UndoStep()) {
        }
        QCOMPARE_SNAPSHOT(SnapshotOf(f), start);
    }

    // Only a piece taken by the press follows the pointer.
    void dragWithoutAPiece() {
        Fixture f;
        f.LoadPuzzle(1);
        const StateSnapshot start = SnapshotOf(f);
        f.Press(3, 4); // the empty opening
        f.rules.BoardMouseDrag(f.X(7), f.Y(3));
        f.rules.BoardMouseUp(mbLeft, f.X(7), f.Y(3));
        QCOMPARE_SNAPSHOT(SnapshotOf(f), start);
        // A second press that steps the selected piece takes no hold either.
        f.Press(3, 0);
        f.Press(3, 4);
        QCOMPARE(f.book.StepCount, 1);
        f.rules.BoardMouseDrag(f.X(7), f.Y(3));
        QCOMPARE(f.book.StepCount, 1);
        // After a release the pointer's motion moves nothing.
        f.Press(3, 1);
        f.rules.BoardMouseUp(mbLeft, f.X(1), f.Y(3));
        f.rules.BoardMouseDrag(f.X(7), f.Y(3));
        QCOMPARE(f.book.StepCount, 1);
    }
};

QTEST_APPLESS_MAIN(TestStepHistory)
#include "test_step_history.moc"
