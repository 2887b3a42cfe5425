// Taking steps back and again, playing with keys and dragging, on the rules
// alone: the board, the origins, the piece list, the record, its end and the
// count after an undo are what they were before the step, and after a redo
// what they were after it.
#include "pieces/game_line.h"
#include "pieces/rotation_shift.h"
#include "tests/best_games.h"
#include "tests/check.h"
#include "tests/game_snapshot.h"
#include "tests/reading_order.h"
#include "tests/rules_fixture.h"

#include <vector>

namespace {
using Fixture = RulesFixture;

// What an undo must give back.
template <class F> GameSnapshot SnapshotOf(const F& f) {
    return GameSnapshot::Of(f.P, f.book);
}

#define CHECK_SNAPSHOT(got, want)                                                                  \
    do {                                                                                           \
        const std::string d_ = (got).Difference(want);                                             \
        CHECK_MSG(d_.empty(), d_);                                                                 \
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

class TestStepHistory {

  public:
    // One table over the kinds of step.  Each step is the second of the
    // game, behind a move of the monomino, so that the record and the count
    // start from something.
    void undoRedo_data() {
        check::addColumn<std::string>("kind"); // move, turn, rotation, flip
        check::addColumn<int>("code");
        check::addColumn<int>("how"); // the direction of a move, else unused
        check::newRow("move down") << "move" << 6 << int(StepDown);
        check::newRow("move up") << "move" << 6 << int(StepUp);
        check::newRow("move right") << "move" << 6 << int(StepRight);
        check::newRow("move left") << "move" << 6 << int(StepLeft);
        check::newRow("turn in place P") << "turn" << 1 << 0;
        check::newRow("turn in place hexomino") << "turn" << 36 << 0;
        check::newRow("turn in place straight tetromino") << "turn" << 11 << 0;
        RulesFixture t; // for the tables
        for (const RotationShiftRow& s : kRotationShifts)
            for (int after : {s.codes[0], s.codes[1]}) {
                if (after == 0) continue;
                const int before = t.P.TurnAnticlockwise[after];
                check::addRow("rotation %d to %d, shift (%d, %d)", before, after, s.dRow, s.dCol)
                    << "rotation" << before << 0;
            }
        for (int code = 1; code <= 58; ++code)
            if (t.P.MirrorShapes[code] != 0 && t.P.MirrorShapes[code] != code)
                check::addRow("flip %d", code) << "flip" << code << 0;
    }
    void undoRedo() {
        FETCH(std::string, kind);
        if (!check::OneOf(kind, {"move", "turn", "rotation", "flip"}))
            FAIL("a kind of step this test does not know");
        FETCH(int, code);
        FETCH(int, how);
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
        CHECK_MSG(row >= 0, "no place where the step succeeds");

        Fixture f;
        f.OpenBoard();
        std::fill(std::begin(f.P.PieceCodes), std::end(f.P.PieceCodes), 0);
        Place(f, 0, code, row, col);
        Place(f, 1, 22, 7, 0); // the monomino, out of the way
        f.P.MoveRecord[0] = 1;
        Select(f, 22);
        CHECK(f.rules.StepSelected(StepRight));
        // A turn leaves the old code's origin behind; give the new code's a
        // value of its own, which the undo must give back.
        const int changed = kind == "flip" ? f.P.MirrorShapes[code] : f.P.TurnClockwise[code];
        if (changed != code) f.P.ShapeOrigins[changed][0] = 5, f.P.ShapeOrigins[changed][1] = 6;
        const GameSnapshot before = SnapshotOf(f);

        Select(f, code);
        f.book.RotateMode = kind == "rotation" ? 1 : 0;
        if (kind == "move") CHECK(f.rules.StepSelected(StepDirection(how)));
        if (kind == "turn" || kind == "rotation") f.rules.BoardDblClick();
        if (kind == "flip") f.rules.FlipPiece();
        CHECK_EQ(f.book.StepCount, 2);
        const GameSnapshot after = SnapshotOf(f);
        const int codeAfter = f.P.PieceCodes[0];
        const int rowAfter = f.P.ShapeOrigins[codeAfter][0],
                  colAfter = f.P.ShapeOrigins[codeAfter][1];
        CHECK(kind == "move" ? codeAfter == code : codeAfter != code);
        CHECK_EQ(f.rules.History.UndoCount(), 2);

        f.view.calls.clear();
        f.P.PieceSelected = 1; // a selection, which the undo drops
        CHECK(f.rules.UndoStep());
        CHECK_SNAPSHOT(SnapshotOf(f), before);
        CHECK_EQ(f.P.PieceSelected, 0);
        // Painted as a step: the piece where it is goes, as it was is drawn.
        CHECK_EQ(f.view.calls, (std::vector<std::string>{
                                   BoardViewLog::Call("erase", {codeAfter, rowAfter, colAfter}),
                                   BoardViewLog::Call("draw", {code, row, col})}));
        CHECK(f.rules.CanRedo());
        CHECK_EQ(f.rules.History.UndoCount(), 1);

        f.view.calls.clear();
        CHECK(f.rules.RedoStep());
        CHECK_SNAPSHOT(SnapshotOf(f), after);
        CHECK_EQ(f.P.PieceSelected, 0);
        CHECK_EQ(f.view.calls, (std::vector<std::string>{
                                   BoardViewLog::Call("erase", {code, row, col}),
                                   BoardViewLog::Call("draw", {codeAfter, rowAfter, colAfter})}));
        CHECK(!f.rules.CanRedo());

        // Both steps back: the start, with an empty record.
        CHECK(f.rules.UndoStep());
        CHECK(f.rules.UndoStep());
        CHECK(!f.rules.CanUndo());
        CHECK_EQ(f.book.RecordEnd, 0);
        CHECK_EQ(f.book.StepCount, 0);
        for (int w = 1; w < kRecordWords; ++w)
            CHECK_EQ(f.P.MoveRecord[w], 0);
    }

    // The whole kept solution of puzzle 1, back to the start one step at a
    // time and forward again, each state as it was.
    void wholeGameBackAndForth() {
        Fixture f;
        f.LoadPuzzle(1);
        std::vector<GameSnapshot> states{SnapshotOf(f)};
        for (const StepEntry& s : BestGame(1)) {
            CHECK(PlayStep(f, s));
            states.push_back(SnapshotOf(f));
        }
        CHECK(states.size() > 60);
        for (size_t k = states.size() - 1; k > 0; --k) {
            CHECK(f.rules.UndoStep());
            CHECK_SNAPSHOT(SnapshotOf(f), states[k - 1]);
        }
        CHECK(!f.rules.UndoStep());
        CHECK_SNAPSHOT(SnapshotOf(f), states[0]);
        for (size_t k = 1; k < states.size(); ++k) {
            CHECK(f.rules.RedoStep());
            CHECK_SNAPSHOT(SnapshotOf(f), states[k]);
        }
        CHECK(!f.rules.RedoStep());
    }

    // Steps 302 on are counted but not stored: taking them back leaves the
    // record alone, and the steps before them come back out of it.
    void pastTheRecordsLimit() {
        Fixture f;
        f.LoadPuzzle(1);
        std::vector<GameSnapshot> states{SnapshotOf(f)};
        for (int k = 1; k <= 305; ++k) {
            CHECK(PlayAction(f, k % 2 ? 'R' : 'L', 11));
            states.push_back(SnapshotOf(f));
        }
        CHECK_EQ(f.book.StepCount, 305);
        CHECK_EQ(f.book.RecordEnd, 1204);
        // A save's end mark behind the 301st step stays while the steps that
        // were never stored are taken back.
        WriteEndMark(f.P.MoveRecord, f.book.RecordEnd);
        std::vector<GameSnapshot> saved = states;
        for (int k = 301; k <= 305; ++k)
            saved[k].record[1205] = kEndMark;
        for (int k = 305; k >= 1; --k) {
            CHECK(f.rules.UndoStep());
            CHECK_SNAPSHOT(SnapshotOf(f), saved[k - 1]);
        }
        for (int k = 1; k <= 305; ++k) {
            CHECK(f.rules.RedoStep());
            CHECK_SNAPSHOT(SnapshotOf(f), states[k]);
        }
    }

    // An end mark written behind the last step (by a save or the solved
    // check) goes with the steps taken back: the record is then the shorter
    // game's, and so is the file a save makes of it.
    void endMarkBehindTheSteps_data() {
        check::addColumn<int>("played");     // the shorter game's steps
        check::addColumn<int>("extra");      // steps played on and taken back
        check::addColumn<bool>("markFirst"); // the shorter game saved too
        check::newRow("one step back") << 3 << 1 << false;
        check::newRow("one step back, saved before it") << 3 << 1 << true;
        check::newRow("three steps back") << 2 << 3 << false;
        check::newRow("back from the first step") << 0 << 1 << false;
        check::newRow("back to the 301st step") << 301 << 3 << false;
        check::newRow("back across the 301st step") << 299 << 4 << true;
    }
    void endMarkBehindTheSteps() {
        FETCH(int, played);
        FETCH(int, extra);
        FETCH(bool, markFirst);
        auto play = [](Fixture& f, int from, int count, bool markEach) {
            for (int k = from; k < from + count; ++k) {
                CHECK(PlayAction(f, k % 2 ? 'L' : 'R', 11));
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
            CHECK(longer.rules.UndoStep());
        WriteEndMark(longer.P.MoveRecord, longer.book.RecordEnd); // its save
        CHECK_SNAPSHOT(SnapshotOf(longer), SnapshotOf(shorter));
    }

    void newStepEndsWhatCouldBeRedone() {
        Fixture f;
        f.LoadPuzzle(1);
        CHECK(PlayAction(f, 'R', 11));
        CHECK(PlayAction(f, 'R', 11));
        CHECK(f.rules.UndoStep());
        CHECK(f.rules.CanRedo());
        // A step that does not fit is no step: the redo stays.
        CHECK(!PlayAction(f, 'U', 11));
        CHECK(f.rules.CanRedo());
        const int shown = f.view.historyShown;
        CHECK(PlayAction(f, 'L', 11));
        CHECK(!f.rules.CanRedo());
        CHECK(f.view.historyShown > shown);
        CHECK_EQ(f.rules.History.UndoCount(), 2);
        CHECK(!f.rules.RedoStep());
        CHECK_EQ(f.P.ShapeOrigins[11][1], 0);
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
            CHECK(legal);
            after.push_back(after.back());
            CHECK(rules::ApplyStep(after.back(), best[k]));
            CHECK(line.Played(after[k].pieces[legal->piece], best[k]));
            CHECK_EQ(line.Here(), after.back());
        }
        CHECK(!line.Forward());
        CHECK(line.Back() && line.Back());
        CHECK_EQ(line.Here(), after[1]);
        CHECK_EQ(line.Depth(), std::size_t{1});
        CHECK_EQ(line.Ahead(), std::size_t{2});
        CHECK(line.Forward());
        CHECK_EQ(line.Here(), after[2]);
        CHECK_EQ(line.StepsHere(), std::vector<StepEntry>(best.begin(), best.begin() + 2));
        CHECK(!line.Played({22, 0, 0}, best[2]));
        CHECK_EQ(line.Here(), after[2]);
        CHECK_EQ(line.Ahead(), std::size_t{1});
        // The step back to where step 2 began, played anew: step 3 is gone.
        const auto legal = rules::Recognise(after[1], best[1]);
        CHECK(legal);
        const Placement was = after[1].pieces[legal->piece];
        CHECK(line.Played(after[2].pieces[legal->piece], {was.row, was.col, was.code, Move}));
        CHECK_EQ(line.Ahead(), std::size_t{0});
        CHECK_EQ(line.Depth(), std::size_t{3});
        CHECK_EQ(line.Here().pieces, after[1].pieces);
        while (line.Back()) {
        }
        CHECK_EQ(line.Here(), after[0]);
        CHECK_EQ(line.Start(), after[0]);
    }

    void nothingToTakeBack() {
        Fixture f;
        f.LoadPuzzle(1);
        const GameSnapshot start = SnapshotOf(f);
        f.Press(3, 0);
        CHECK_EQ(f.P.PieceSelected, 1);
        CHECK(!f.rules.UndoStep());
        CHECK_EQ(f.P.PieceSelected, 0); // the selection is dropped all the same
        CHECK(!f.rules.RedoStep());
        CHECK_SNAPSHOT(SnapshotOf(f), start);
        CHECK(f.view.calls.empty());
    }

    void clearedHistory() {
        Fixture f;
        f.LoadPuzzle(1);
        CHECK(PlayAction(f, 'R', 11));
        CHECK(PlayAction(f, 'R', 11));
        CHECK(f.rules.UndoStep());
        const int shown = f.view.historyShown;
        f.rules.ClearHistory();
        CHECK_EQ(f.view.historyShown, shown + 1);
        CHECK(!f.rules.CanUndo());
        CHECK(!f.rules.CanRedo());
        const GameSnapshot kept = SnapshotOf(f);
        CHECK(!f.rules.UndoStep());
        CHECK_SNAPSHOT(SnapshotOf(f), kept);
    }

    // A board changed behind the history's back (a replay moves origins
    // only) ends the history; the board is not touched.
    void staleHistoryIsDropped() {
        Fixture f;
        f.LoadPuzzle(1);
        CHECK(PlayAction(f, 'R', 11));
        f.P.ShapeOrigins[11][1] = 0; // as a replay leaves it: the board says 1
        const GameSnapshot kept = SnapshotOf(f);
        CHECK(!f.rules.UndoStep());
        CHECK_SNAPSHOT(SnapshotOf(f), kept);
        CHECK(!f.rules.CanUndo());
    }

    // ---- Keys ----

    void tabOrder() {
        for (int puzzle = 1; puzzle <= 5; ++puzzle) {
            Fixture f;
            f.LoadPuzzle(puzzle);
            const std::vector<int> order = ReadingOrder(f.P);
            const std::vector<int> want(order.begin(), order.end());
            CHECK_EQ(want.size(), kPieceCount);
            std::vector<int> forwards, backwards;
            for (int k = 0; k < kPieceCount + 1; ++k) {
                f.rules.SelectNextPiece(false);
                CHECK_EQ(f.P.PieceSelected, 1);
                forwards.push_back(f.P.SelectedCode);
            }
            CHECK_EQ(std::vector<int>(forwards.begin(), forwards.begin() + kPieceCount), want);
            CHECK_EQ(forwards.back(), want.front()); // round again
            f.rules.DropKeySelection();
            for (int k = 0; k < kPieceCount; ++k) {
                f.rules.SelectNextPiece(true);
                backwards.insert(backwards.begin(), f.P.SelectedCode);
            }
            CHECK_EQ(backwards, want);
        }
    }

    void keyStep_data() {
        check::addColumn<int>("direction");
        check::addColumn<bool>("fits");
        // Tetromino 11 at (3, 0) in puzzle 1: only the opening is free.
        check::newRow("right, into the opening") << int(StepRight) << true;
        check::newRow("left, off the edge") << int(StepLeft) << false;
        check::newRow("up, into the tromino") << int(StepUp) << false;
        check::newRow("down, into the domino") << int(StepDown) << false;
    }
    void keyStep() {
        FETCH(int, direction);
        FETCH(bool, fits);
        Fixture f;
        f.LoadPuzzle(1);
        while (f.P.PieceSelected != 1 || f.P.SelectedCode != 11)
            f.rules.SelectNextPiece(false);
        const GameSnapshot before = SnapshotOf(f);
        CHECK_EQ(f.rules.KeyStep(StepDirection(direction)), fits);
        // Selected after a key, moved or not, so that keys can follow keys.
        CHECK_EQ(f.P.PieceSelected, 1);
        CHECK_EQ(f.P.SelectedCode, 11);
        if (!fits) {
            CHECK_SNAPSHOT(SnapshotOf(f), before);
            return;
        }
        CHECK_EQ(f.P.ShapeOrigins[11][1], 1);
        CHECK_EQ(f.book.StepCount, 1);
        CHECK_EQ(ReadStep(f.P.MoveRecord, 0), (StepEntry{3, 1, 11, Move}));
        CHECK(f.rules.KeyStep(StepDirection(direction)));
        CHECK_EQ(f.P.ShapeOrigins[11][1], 2);
        CHECK(f.rules.UndoStep());
        CHECK(f.rules.UndoStep());
        CHECK_SNAPSHOT(SnapshotOf(f), before);
    }

    // Space, Enter and F act on the selected piece whatever the mouse last
    // pressed, and it stays selected under its new code.
    void keyTurnsAndFlips_data() {
        check::addColumn<std::string>("key");
        check::addColumn<int>("rotateMode");
        check::addColumn<int>("code");
        check::addColumn<int>("wantCode");
        check::addColumn<int>("wantRow");
        check::addColumn<int>("wantCol");
        check::newRow("turn P") << "turn" << 0 << 3 << 4 << 1 << 5;
        check::newRow("rotate P") << "turn" << 1 << 3 << 4 << 0 << 6;
        check::newRow("flip Z") << "flip" << 0 << 27 << 47 << 1 << 5;
        check::newRow("flip T: none") << "flip" << 0 << 5 << 5 << 1 << 5;
    }
    void keyTurnsAndFlips() {
        FETCH(std::string, key);
        if (key != "turn" && key != "flip") FAIL("a key this test does not know");
        FETCH(int, rotateMode);
        FETCH(int, code);
        FETCH(int, wantCode);
        FETCH(int, wantRow);
        FETCH(int, wantCol);
        Fixture f;
        f.WalledBoard();
        std::fill(std::begin(f.P.PieceCodes), std::end(f.P.PieceCodes), 0);
        Place(f, 0, code, 1, 5);
        f.book.RotateMode = rotateMode;
        f.rules.BoardMouseDown(mbLeft, 5, 5); // the last press was off the board
        f.rules.SelectNextPiece(false);
        CHECK_EQ(f.P.SelectedCode, code);
        const bool stepped = key == "turn" ? f.rules.KeyTurn() : f.rules.KeyFlip();
        CHECK_EQ(stepped, wantCode != code);
        CHECK_EQ(f.P.PieceCodes[0], wantCode);
        CHECK_EQ(f.P.ShapeOrigins[wantCode][0], wantRow);
        CHECK_EQ(f.P.ShapeOrigins[wantCode][1], wantCol);
        CHECK_EQ(f.P.PieceSelected, 1);
        CHECK_EQ(f.P.SelectedCode, wantCode);
        CHECK_EQ(f.book.StepCount, stepped ? 1 : 0);
    }

    // ---- Dragging ----

    void drag_data() {
        check::addColumn<int>("grabRow");
        check::addColumn<int>("grabCol");
        check::addColumn<std::vector<int>>("pointer"); // cells the pointer passes, row and column
        check::addColumn<int>("code");
        check::addColumn<int>("wantRow");
        check::addColumn<int>("wantCol");
        check::addColumn<int>("wantSteps");
        check::newRow("three cells at once")
            << 3 << 0 << std::vector<int>{3, 3} << 11 << 3 << 3 << 3;
        check::newRow("cell by cell")
            << 3 << 1 << std::vector<int>{3, 2, 3, 3, 3, 4} << 11 << 3 << 3 << 3;
        check::newRow("into the border")
            << 3 << 0 << std::vector<int>{3, 8, 3, 12} << 11 << 3 << 5 << 5;
        check::newRow("into the tromino") << 3 << 2 << std::vector<int>{1, 2} << 11 << 3 << 0 << 0;
        check::newRow("the longer way blocked, the other free")
            << 3 << 0 << std::vector<int>{0, 1} << 11 << 3 << 1 << 1;
        check::newRow("off the left edge")
            << 3 << 2 << std::vector<int>{3, -3} << 11 << 3 << 0 << 0;
        check::newRow("there and back")
            << 3 << 0 << std::vector<int>{3, 2, 3, 0} << 11 << 3 << 0 << 4;
        check::newRow("through the opening and down")
            << 3 << 3 << std::vector<int>{3, 8, 6, 8} << 11 << 6 << 5 << 8;
    }
    void drag() {
        FETCH(int, grabRow);
        FETCH(int, grabCol);
        FETCH(std::vector<int>, pointer);
        FETCH(int, code);
        FETCH(int, wantRow);
        FETCH(int, wantCol);
        FETCH(int, wantSteps);
        Fixture f;
        f.LoadPuzzle(1);
        const GameSnapshot start = SnapshotOf(f);
        f.Press(grabRow, grabCol);
        CHECK_EQ(f.P.SelectedCode, code);
        for (std::size_t k = 0; k + 1 < pointer.size(); k += 2)
            f.rules.BoardMouseDrag(f.X(pointer[k + 1]), f.Y(pointer[k]));
        f.rules.BoardMouseUp(mbLeft, f.X(pointer.back()), f.Y(pointer[pointer.size() - 2]));
        CHECK_EQ(f.P.ShapeOrigins[code][0], wantRow);
        CHECK_EQ(f.P.ShapeOrigins[code][1], wantCol);
        CHECK_EQ(f.book.StepCount, wantSteps);
        CHECK_EQ(f.rules.History.UndoCount(), wantSteps);
        // Let go after it moved, as after a step; still held in the hand
        // otherwise, as after the press alone.
        CHECK_EQ(f.P.PieceSelected, wantSteps > 0 ? 0 : 1);
        for (int k = 0; k < wantSteps; ++k) {
            CHECK_EQ(ReadStep(f.P.MoveRecord, k).code, code);
            CHECK_EQ(ReadStep(f.P.MoveRecord, k).kind, int(Move));
        }
        while (f.rules.UndoStep()) {
        }
        CHECK_SNAPSHOT(SnapshotOf(f), start);
    }

    // Only a piece taken by the press follows the pointer.
    void dragWithoutAPiece() {
        Fixture f;
        f.LoadPuzzle(1);
        const GameSnapshot start = SnapshotOf(f);
        f.Press(3, 4); // the empty opening
        f.rules.BoardMouseDrag(f.X(7), f.Y(3));
        f.rules.BoardMouseUp(mbLeft, f.X(7), f.Y(3));
        CHECK_SNAPSHOT(SnapshotOf(f), start);
        // A second press that steps the selected piece takes no hold either.
        f.Press(3, 0);
        f.Press(3, 4);
        CHECK_EQ(f.book.StepCount, 1);
        f.rules.BoardMouseDrag(f.X(7), f.Y(3));
        CHECK_EQ(f.book.StepCount, 1);
        // After a release the pointer's motion moves nothing.
        f.Press(3, 1);
        f.rules.BoardMouseUp(mbLeft, f.X(1), f.Y(3));
        f.rules.BoardMouseDrag(f.X(7), f.Y(3));
        CHECK_EQ(f.book.StepCount, 1);
    }
};

CHECK_MAIN(TestStepHistory, CASE(undoRedo), CASE(wholeGameBackAndForth), CASE(pastTheRecordsLimit),
           CASE(endMarkBehindTheSteps), CASE(newStepEndsWhatCouldBeRedone),
           CASE(gameLineWalksBackAndForth), CASE(nothingToTakeBack), CASE(clearedHistory),
           CASE(staleHistoryIsDropped), CASE(tabOrder), CASE(keyStep), CASE(keyTurnsAndFlips),
           CASE(drag), CASE(dragWithoutAPiece))
