// Selecting, stepping, turning and flipping, on the rules alone.
#include "pieces/rotation_shift.h"
#include "puzzle/shape_tables.h"
#include "tests/box_table.h"
#include "tests/rules_fixture.h"

#include "tests/check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {
// Checks the rules for selecting, stepping, turning and flipping pieces by setting up small
// boards, calling the rules directly and comparing what they leave behind. Expected restates the
// step rule independently, so the exhaustive test sets every code and pressed cell against a
// second formulation. Most other tests are table driven: a method ending in _data declares columns
// and rows, and its partner fetches them by the same names and builds its own fixture. A fixture
// joins the puzzle state P, the step counters in book, the rules and a view that logs painting,
// and the checks read all of these after an operation. The last tests run two fixtures side by
// side, one as the player and one replaying a recorded step, and SameGame names the first
// difference.
enum Dir { None, Down, Up, Right, Left };

// Codes that answer some presses with a step to the right where other codes step down. Expected
// consults this in two places: far below the box in its second column, and inside the box off its
// first row and column.
bool Exception(int code) {
    return code == 5 || code == 7 || code == 30 || code == 52;
}

// The two tables of the step rule: presses outside the box, then inside it.
Dir Expected(int code, int dr, int dc) {
    // h and w are the rows and columns of the code's box, while dr and dc count from its top left
    // cell and are negative above or left of it.
    const auto [h, w] = BoxTable(code);
    const bool inRows = 0 <= dr && dr < h, inCols = 0 <= dc && dc < w;
    // Outside the box a press counts when it is level with the box in exactly one direction. With
    // a 3 by 2 box, (-1, 1) is above it and gives Up, while (-1, 2) is off a corner and gives
    // None.
    if (!(inRows && inCols)) {
        if (dr < 0 && inCols) return Up;
        // The exception needs distance as well as the column: if such a box is 3 high, a press at
        // dr 3, dc 1 still means Down, and the same column at dr 4 means Right.
        if (dr >= h && inCols) return (Exception(code) && dc == 1 && dr >= 4) ? Right : Down;
        if (dc < 0 && inRows) return Left;
        if (dc >= w && inRows) return Right;
        return None; // off a corner
    }
    // Inside the box the order of these tests matters: the corner cell is neutral, then the first
    // row means Right and the first column means Down, so the lines below see only cells with dr
    // and dc of at least 1.
    if (dr == 0 && dc == 0) return None;
    if (dr == 0) return Right;
    if (dc == 0) return Down;
    // In a box two rows high the cells left over are in the second row: (1, 1) gives no step and
    // (1, 2) onwards gives Right. This comes before the exception codes and so overrides them.
    if (h == 2) return dc == 1 ? None : Right;
    return Exception(code) ? Right : Down;
}

// Two games side by side, each with the view's test double writing down what
// was painted, so that a step played from the record can be compared with
// the player's own.
using LoggedFixture = RulesFixture;

// Empty when the two games are in the same state: board, pieces, record,
// counter and what was painted.
std::string SameGame(const LoggedFixture& a, const LoggedFixture& b) {
    // The grid is compared as one flat run of cells, which covers its whole storage and not just
    // the playing area.
    if (!std::equal(&a.P.BoardGrid[0][0], &a.P.BoardGrid[0][0] + kGridRows * kGridCols,
                    &b.P.BoardGrid[0][0]))
        return "board records differ";
    if (!std::equal(std::begin(a.P.PieceCodes), std::end(a.P.PieceCodes), b.P.PieceCodes))
        return "piece codes differ";
    if (!std::equal(&a.P.ShapeOrigins[0][0], &a.P.ShapeOrigins[0][0] + kCodeCount * 2,
                    &b.P.ShapeOrigins[0][0]))
        return "origins differ";
    // All kFileWords words are compared, so a stray value written beyond the last step counts as a
    // difference too.
    if (!std::equal(a.P.MoveRecord, a.P.MoveRecord + kFileWords, b.P.MoveRecord))
        return "step records differ";
    if (a.book.StepCount != b.book.StepCount || a.book.RecordEnd != b.book.RecordEnd)
        return "step counts differ";
    if (a.P.PieceSelected != b.P.PieceSelected) return "selections differ";
    // The order of the paint calls matters, not just which ones were made. The message treats a as
    // the model and b as the game under test, so callers pass the expected game first.
    if (a.view.calls != b.view.calls) {
        const auto joined = [](const std::vector<std::string>& calls) {
            std::string list;
            for (const std::string& c : calls)
                list += (list.empty() ? "" : "; ") + c;
            return list;
        };
        return "painted " + joined(b.view.calls) + " instead of " + joined(a.view.calls);
    }
    return {};
}
} // namespace

class TestPieces {

  public:
    // Every code on an open board with room on all sides, every pressed cell.
    void stepRuleIsExhaustive() {
        // Counts the presses that should give a step; it is printed for information and not
        // checked.
        int steps = 0;
        for (int code = 1; code <= 58; ++code) {
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 9; ++c) {
                    // A fresh game for each press, because a step moves the piece and drops the
                    // selection, which would spoil the next press.
                    RulesFixture f;
                    f.OpenBoard();
                    // Two free rows above and two free columns to the left let the presses fall on
                    // all sides of the box: dr runs from -2 to 5 and dc from -2 to 6.
                    const int r0 = 2, c0 = 2;
                    f.Put(code, r0, c0);
                    f.rules.SelectPiece(code);
                    // The press is written straight into the state, so TryStep is tested without
                    // the mouse handling that normally comes before it.
                    f.P.ClickX = f.X(c);
                    f.P.ClickY = f.Y(r);
                    f.rules.TryStep();
                    const Dir want = Expected(code, r - r0, c - c0);
                    const int row = f.P.ShapeOrigins[code][0], col = f.P.ShapeOrigins[code][1];
                    const std::string where = check::Cat("code ", code, " cell (", r, ", ", c, ")");
                    // The comparisons count as 0 or 1, so Down gives 2 + 1 - 0 = 3, Up gives 2 + 0
                    // - 1 = 1, and a sideways step or None leaves the row at 2.
                    const int wantRow = r0 + (want == Down) - (want == Up);
                    const int wantCol = c0 + (want == Right) - (want == Left);
                    CHECK_MSG(row == wantRow && col == wantCol, where);
                    // A press without a step must cost nothing and keep the selection, while a
                    // step is counted once and drops it.
                    CHECK_MSG(f.book.StepCount == (want == None ? 0 : 1), where);
                    CHECK_MSG(f.P.PieceSelected == (want == None ? 1 : 0), where);
                    CHECK_MSG(f.P.SelectedPieceOnBoard(), where);
                    steps += want != None;
                }
        }
        std::printf("%d steps out of %d presses\n", steps, 58 * 72);
    }

    // Rows are derived from kRotationShifts itself, so this tests how the rules apply the table's
    // limits, not whether its numbers are right. The codes listed there are those a rotation
    // arrives at, not those it starts from.
    void rotationShiftTable_data() {
        check::addColumn<int>("code");
        check::addColumn<int>("row");
        check::addColumn<int>("col");
        check::addColumn<bool>("refused");
        check::addColumn<int>("wantRow");
        check::addColumn<int>("wantCol");
        for (const RotationShiftRow& s : kRotationShifts)
            for (int code : s.codes) {
                // A zero ends a list of codes that is shorter than its array.
                if (code == 0) break;
                // Away from every bound: the full shift.
                check::addRow("%d free", code)
                    << code << 4 << 4 << false << 4 + s.dRow << 4 + s.dCol;
                // A negative bound means this shift has no such refusal. The row tried is the
                // highest one still refused, and the two zeros after true are fillers that the
                // test does not read.
                if (s.refuseRowAtMost >= 0)
                    check::addRow("%d refused row", code)
                        << code << s.refuseRowAtMost << 4 << true << 0 << 0;
                if (s.refuseColAtMost >= 0)
                    check::addRow("%d refused col", code)
                        << code << 4 << s.refuseColAtMost << true << 0 << 0;
                // Limits of 99 or more are treated as no limit and get no rows. Below that the
                // limit itself is still inside: with a rowLimit of 5 and a dRow of 1, row 5 goes
                // to 6.
                if (s.rowLimit < 99) {
                    check::addRow("%d at row limit", code)
                        << code << s.rowLimit << 4 << false << s.rowLimit + s.dRow << 4 + s.dCol;
                    // One past the row limit only the row part of the shift falls away: with the
                    // same numbers row 6 stays at 6, while the column still moves by dCol.
                    check::addRow("%d past row limit", code)
                        << code << s.rowLimit + 1 << 4 << false << s.rowLimit + 1 << 4 + s.dCol;
                }
                // The same pair of rows for columns, where passing the limit drops dCol and keeps
                // dRow.
                if (s.colLimit < 99) {
                    check::addRow("%d at col limit", code)
                        << code << 4 << s.colLimit << false << 4 + s.dRow << s.colLimit + s.dCol;
                    check::addRow("%d past col limit", code)
                        << code << 4 << s.colLimit + 1 << false << 4 + s.dRow << s.colLimit + 1;
                }
            }
    }
    // Starts from the anticlockwise neighbour of the code, so that one rotation must arrive at the
    // code. The test therefore also fails if the shape table's turns do not agree with each other.
    void rotationShiftTable() {
        FETCH(int, code);
        FETCH(int, row);
        FETCH(int, col);
        FETCH(bool, refused);
        FETCH(int, wantRow);
        FETCH(int, wantCol);
        // The rotation that turns into `code`, from the origin (row, col).
        const auto to =
            rules::Target({kShapeTable[code].turnAnticlockwise, row, col}, rules::Action::Rotate);
        CHECK_EQ(!to.has_value(), refused);
        // A refused target is empty, so its fields may be read only in the other case.
        if (!refused) {
            CHECK_EQ(to->code, code);
            CHECK_EQ(to->row, wantRow);
            CHECK_EQ(to->col, wantCol);
        }
    }

    void shiftTableCoversEveryTurningCode() {
        RulesFixture f;
        std::map<int, int> seen;
        for (const RotationShiftRow& s : kRotationShifts)
            for (int code : s.codes)
                if (code != 0) ++seen[code];
        // A code absent from the map reads as 0, so a forgotten code fails just as one listed
        // twice does. Codes 15 and 22 are the ones a turn leaves unchanged, and they must have no
        // shift.
        for (int code = 1; code <= 58; ++code)
            CHECK_EQ(seen[code], (code == 15 || code == 22) ? 0 : 1);
    }

    // Direction changes, rotations and flips on a board of their own.
    void turns_data() {
        check::addColumn<std::string>("board"); // "open" or "walled"
        check::addColumn<int>("code");
        check::addColumn<int>("row");
        check::addColumn<int>("col");
        check::addColumn<std::string>("op"); // "dir", "rot" or "flip"
        check::addColumn<int>("newCode");
        check::addColumn<int>("newRow");
        check::addColumn<int>("newCol");
        check::addColumn<bool>("selectedAfter");
        // The selection survives only where the operation has nothing to change, as for the
        // square. A successful change drops it, and so does an attempt refused for lack of room.
        const bool deselected = false, kept = true;
        check::newRow("P 1 direction")
            << "walled" << 1 << 1 << 5 << "dir" << 2 << 1 << 5 << deselected;
        check::newRow("P 1 rotation")
            << "walled" << 1 << 1 << 5 << "rot" << 2 << 1 << 5 << deselected;
        check::newRow("P 3 direction")
            << "walled" << 3 << 1 << 5 << "dir" << 4 << 1 << 5 << deselected;
        // Together with the row before it this shows the difference between the two operations: a
        // direction change keeps the origin at (1, 5), while rotation into code 4 shifts it by
        // (-1, +1) to (0, 6).
        check::newRow("P 3 rotation")
            << "walled" << 3 << 1 << 5 << "rot" << 4 << 0 << 6 << deselected;
        check::newRow("hexomino 36 rotation")
            << "walled" << 36 << 2 << 5 << "rot" << 33 << 4 << 5 << deselected;
        // The next row changes the direction of the same piece in the same place and succeeds, so
        // here it is the shift of the rotation that brings it against the wall.
        check::newRow("tromino 10 rotation blocked by the wall")
            << "walled" << 10 << 2 << 5 << "rot" << 10 << 2 << 5 << deselected;
        check::newRow("tromino 10 direction")
            << "walled" << 10 << 2 << 5 << "dir" << 37 << 2 << 5 << deselected;
        // The board is open, so this refusal comes from the bound in the shift table and not from
        // an obstacle; the next row does the same for the row bound.
        check::newRow("to 3 from column 0 refused")
            << "open" << 2 << 3 << 0 << "rot" << 2 << 3 << 0 << deselected;
        check::newRow("to 4 from row 0 refused")
            << "open" << 3 << 0 << 3 << "rot" << 3 << 0 << 3 << deselected;
        check::newRow("Z 27 flip")
            << "open" << 27 << 3 << 3 << "flip" << 47 << 3 << 3 << deselected;
        check::newRow("square 15 direction")
            << "open" << 15 << 3 << 3 << "dir" << 15 << 3 << 3 << kept;
        check::newRow("square 15 flip") << "open" << 15 << 3 << 3 << "flip" << 15 << 3 << 3 << kept;
        check::newRow("monomino 22 rotation")
            << "open" << 22 << 3 << 3 << "rot" << 22 << 3 << 3 << kept;
        check::newRow("T 5 flip") << "open" << 5 << 3 << 3 << "flip" << 5 << 3 << 3 << kept;
        check::newRow("direction blocked by border")
            << "open" << 12 << 4 << 7 << "dir" << 12 << 4 << 7 << deselected;
    }
    void turns() {
        FETCH(std::string, board);
        // Without this check a misspelt board would silently run on the open one.
        if (!check::OneOf(board, {"open", "walled"})) FAIL("a case this test does not know");
        FETCH(int, code);
        FETCH(int, row);
        FETCH(int, col);
        FETCH(std::string, op);
        // An unknown operation would do nothing at all, and the rows that expect no change would
        // still pass.
        if (!check::OneOf(op, {"dir", "rot", "flip"})) FAIL("a case this test does not know");
        FETCH(int, newCode);
        FETCH(int, newRow);
        FETCH(int, newCol);
        FETCH(bool, selectedAfter);
        RulesFixture f;
        board == "walled" ? f.WalledBoard() : f.OpenBoard();
        f.Put(code, row, col);
        // If the top left cell of the shape is empty, the press goes one row lower; pressing an
        // uncovered cell would not select the piece.
        f.Press(row + (f.P.ShapeMasks[code][0][0] ? 0 : 1), col); // a covered cell
        CHECK_EQ(f.P.PieceSelected, 1);
        CHECK_EQ(f.P.SelectedCode, code);
        if (op == "dir") f.rules.ChangeDirection();
        if (op == "rot") f.rules.RotatePiece();
        if (op == "flip") f.rules.FlipPiece();
        const bool changed = newCode != code;
        CHECK_EQ(f.P.PieceCodes[0], newCode);
        // Origins are stored by code, so after a change the place has to be looked up under the
        // new code.
        CHECK_EQ(f.P.ShapeOrigins[newCode][0], newRow);
        CHECK_EQ(f.P.ShapeOrigins[newCode][1], newCol);
        CHECK_EQ(f.P.PieceSelected, selectedAfter ? 1 : 0);
        // The blocked flag has to be back at 0 even in the rows where the turn was in fact
        // blocked.
        CHECK_EQ(f.P.TurnBlocked, 0);
        CHECK_EQ(f.book.StepCount, changed ? 1 : 0);
        // Points the selected code at the resulting shape, so that the next check is about the
        // piece as it now lies.
        f.P.SelectedCode = newCode;
        CHECK(f.P.SelectedPieceOnBoard());
        if (changed) {
            // The record has one kind for both turning operations; a rotation differs from a
            // direction change only in the origin it stores.
            const int kind = op == "flip" ? Flip : Turn;
            // Steps start at word 1 and take four words each: row, column, code, kind.
            CHECK_EQ(f.P.MoveRecord[1], newRow);
            CHECK_EQ(f.P.MoveRecord[2], newCol);
            CHECK_EQ(f.P.MoveRecord[3], newCode);
            CHECK_EQ(f.P.MoveRecord[4], kind);
        } else {
            CHECK_EQ(f.P.MoveRecord[1], 0);
        }
    }

    // The two codes that do not turn are left out, since they could never reach the four counted
    // steps that a cycle needs.
    void fourRotationsReturn_data() {
        check::addColumn<int>("code");
        for (int code = 1; code <= 58; ++code)
            if (code != 15 && code != 22) check::addRow("%d", code) << code;
    }
    // Wherever four rotations in a row all succeed, the piece is back at its
    // code and origin; and every kind has such places.
    void fourRotationsReturn() {
        FETCH(int, code);
        int cycles = 0;
        for (int r0 = 0; r0 < 8; ++r0)
            for (int c0 = 0; c0 < 9; ++c0) {
                RulesFixture f;
                f.OpenBoard();
                // Skips origins where the box would stick out of the 8 by 9 board.
                if (r0 + f.P.BoxRows(code) > 8 || c0 + f.P.BoxCols(code) > 9) continue;
                f.Put(code, r0, c0);
                for (int k = 0; k < 4; ++k) {
                    // Each turn drops the selection and changes the code, so the current code is
                    // read afresh: starting from 1 it runs through 2, 3 and 4.
                    f.rules.SelectPiece(f.P.PieceCodes[0]); // again before each rotation
                    f.P.ClickX = f.X(0);
                    f.P.ClickY = f.Y(0);
                    f.rules.RotatePiece();
                }
                // A refused rotation is not counted, so fewer than four steps means the cycle was
                // broken and says nothing about returning.
                if (f.book.StepCount != 4) continue;
                ++cycles;
                CHECK_EQ(f.P.PieceCodes[0], code);
                CHECK_EQ(f.P.ShapeOrigins[code][0], r0);
                CHECK_EQ(f.P.ShapeOrigins[code][1], c0);
                for (int k = 1; k <= 4; ++k)
                    CHECK_EQ(f.P.MoveRecord[4 * k], int(Turn));
                // The fourth step fills words 13 to 16, so word 15 holds its code, which must be
                // the starting one.
                CHECK_EQ(f.P.MoveRecord[15], code);
            }
        // Without this a code whose rotations were refused everywhere would pass with nothing
        // checked.
        CHECK(cycles > 0);
    }

    // Turning and flipping need a selection and a last press on the board,
    // tried on pieces that could turn or flip where they lie.
    void entryChecks_data() {
        check::addColumn<std::string>("kase");
        check::addColumn<std::string>("op");
        // The control row shows that each operation works on this piece in this place, so a
        // refusal in the other two rows is due to the missing condition.
        for (const char* op : {"dir", "rot", "flip"}) {
            check::addRow("%s, selected (control)", op) << "selected" << op;
            check::addRow("%s, last press off the board", op) << "off" << op;
            check::addRow("%s, nothing selected", op) << "unselected" << op;
        }
    }
    void entryChecks() {
        FETCH(std::string, kase);
        FETCH(std::string, op);
        RulesFixture f;
        f.OpenBoard();
        const int code = 1; // the P pentomino: it turns and it flips
        f.Put(code, 2, 2);
        f.Press(2, 2);
        CHECK_EQ(f.P.PieceSelected, 1);
        if (kase == "off")
            f.rules.BoardMouseDown(mbRight, 5, 5);
        else if (kase == "unselected")
            f.P.PieceSelected = 0;
        else if (kase != "selected")
            FAIL("a case this test does not know");
        // Taken after the case is set up, because the press off the board may itself affect the
        // selection; what matters is that the operation does not change it further.
        const int selected = f.P.PieceSelected;
        if (op == "dir")
            f.rules.ChangeDirection();
        else if (op == "rot")
            f.rules.RotatePiece();
        else if (op == "flip")
            f.rules.FlipPiece();
        else
            FAIL("an operation this test does not know");
        const bool changes = kase == "selected";
        CHECK_EQ(f.P.PieceCodes[0] != code, changes);
        CHECK_EQ(f.book.StepCount, changes ? 1 : 0);
        if (!changes) CHECK_EQ(f.P.PieceSelected, selected);
    }

    void recordLimits() {
        RulesFixture f;
        f.LoadPuzzle(1);
        // The step area holds 301 steps: step k ends at word 4k, so step 301 fills words 1201 to
        // 1204. One more is appended to go past the end.
        for (int k = 1; k <= 302; ++k) {
            AppendStep(f.P.MoveRecord, f.book, {k % 8, k % 9, 22, Move});
            if (k == 301) {
                CHECK_EQ(f.book.RecordEnd, 1204);
                CHECK_EQ(f.P.MoveRecord[1201], 301 % 8);
                CHECK_EQ(f.P.MoveRecord[1202], 301 % 9);
                CHECK_EQ(f.P.MoveRecord[1203], 22);
                CHECK_EQ(f.P.MoveRecord[1204], int(Move));
            }
        }
        // The step that no longer fits is still counted, but the record end stays at 1204 and the
        // word after it stays empty.
        CHECK_EQ(f.book.StepCount, 302);
        CHECK_EQ(f.book.RecordEnd, 1204);
        CHECK_EQ(f.P.MoveRecord[1205], 0);
        // A record end already past the step area stores nothing more.
        f.book.StepCount = 0;
        f.book.RecordEnd = 1204;
        AppendStep(f.P.MoveRecord, f.book, {0, 0, 22, Move});
        // With the count back at 0 the end does advance, by one word and not by four, yet nothing
        // is written there.
        CHECK_EQ(f.book.RecordEnd, 1205);
        CHECK_EQ(f.P.MoveRecord[1205], 0);
    }

    // A selection whose piece left its place is dropped, never lifted.
    void staleSelection_data() {
        check::addColumn<std::string>("kase");
        check::newRow("board reloaded") << "reload";
        check::newRow("origin moved") << "moved";
        check::newRow("code not on board") << "gone";
    }
    void staleSelection() {
        FETCH(std::string, kase);
        if (!check::OneOf(kase, {"reload", "moved", "gone"}))
            FAIL("a case this test does not know");
        RulesFixture f;
        f.LoadPuzzle(1);
        f.Press(3, 0);
        CHECK_EQ(f.P.SelectedCode, 11);
        // The piece covers columns 0 to 3 of row 3, so column 4 is just beyond its right edge and
        // means a step to the right. The step drops the selection, hence the second press below to
        // take the piece up again.
        f.Press(3, 4); // steps to (3, 1)
        CHECK_EQ(f.P.ShapeOrigins[11][1], 1);
        f.Press(3, 1);
        CHECK_EQ(f.P.PieceSelected, 1);
        if (kase == "reload") f.LoadPuzzle(2); // 11 now lies at (4, 0)
        // Only the origin changes here; the board still shows the piece at column 1, so the two
        // disagree.
        if (kase == "moved") f.P.ShapeOrigins[11][1] = 2;
        if (kase == "gone") // turned into another code behind the selection's back
            for (int& code : f.P.PieceCodes)
                if (code == 11) code = 30;
        // The copy is made after the damage, so that a reloaded board is compared with itself and
        // not with puzzle 1.
        int board[kGridRows][kGridCols];
        std::copy(&f.P.BoardGrid[0][0], &f.P.BoardGrid[0][0] + 132, &board[0][0]);
        // Three uses of the selection follow one another, and none of them may lift the piece,
        // alter the board or add a step.
        f.rules.BoardMouseUp(mbRight, f.X(4), f.Y(3));
        f.rules.ChangeDirection();
        f.rules.FlipPiece();
        CHECK_EQ(f.P.PieceSelected, 0);
        CHECK(std::equal(&board[0][0], &board[0][0] + 132, &f.P.BoardGrid[0][0]));
        // The one step is the one made before the damage. Loading a puzzle leaves the counter
        // alone, so this holds for the reloaded board too.
        CHECK_EQ(f.book.StepCount, 1);
    }

    // A step played from the record (a hint's) does to the game exactly what
    // the player's press, double click or 反転 does: same board, record,
    // counter and painting.  Rotation mode does not change a played turn.
    void playStepAsPlayer_data() {
        check::addColumn<int>("code");
        check::addColumn<std::string>("op");
        check::addColumn<bool>("rotateMode");
        for (int code = 1; code <= 58; ++code)
            for (const char* op : {"down", "up", "right", "left", "turn", "flip"})
                check::addRow("%d %s", code, op) << code << std::string(op) << false;
        // Rotation shifts the origin of 3 and 36, as the table for turns shows, so a played turn
        // that obeyed the mode would land elsewhere.
        for (int code : {1, 3, 36})
            check::addRow("%d turn in rotation mode", code) << code << "turn" << true;
    }
    void playStepAsPlayer() {
        FETCH(int, code);
        FETCH(std::string, op);
        FETCH(bool, rotateMode);
        LoggedFixture player, hint;
        for (LoggedFixture* f : {&player, &hint}) {
            f->WalledBoard();
            f->Put(code, 2, 5); // in the right half, the wall to its left
            // Both games start without a selection, so that a difference found later comes from
            // the step itself.
            f->P.PieceSelected = 0;
        }
        // A press beside the box in the step's direction, and where it goes.
        const int h = player.P.BoxRows(code), w = player.P.BoxCols(code);
        // Each entry holds the cell to press and the change of origin it should cause. A box 3
        // high is pressed at (5, 5) for down. The presses keep to the first column or first row of
        // the box, clear of the exception codes' rule for the second column.
        const std::map<std::string, std::array<int, 4>> moves{{"down", {2 + h, 5, 1, 0}},
                                                              {"up", {1, 5, -1, 0}},
                                                              {"right", {2, 5 + w, 0, 1}},
                                                              {"left", {2, 4, 0, -1}}};
        StepEntry would{2, 5, code, Move};
        player.rules.SelectPiece(code);
        // Turning and flipping need a last press on the board, so the origin cell is set here; the
        // steps overwrite it below.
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
            // Filled in even if the player's step fails, because the other game is then asked for
            // this very step and must refuse it.
            would = {2 + dr, 5 + dc, code, Move};
        } else if (op == "turn") {
            player.rules.ChangeDirection();
            would = {2, 5, hint.P.TurnClockwise[code], Turn};
        } else if (op == "flip") {
            player.rules.FlipPiece();
            would = {2, 5, hint.P.MirrorShapes[code], Flip};
        } else {
            FAIL("a case this test does not know");
        }
        // Set in the played game alone; the player's turn is a plain direction change.
        hint.book.RotateMode = rotateMode ? 1 : 0;
        // Covers blocked steps and also turns or flips that leave the code as it is, such as
        // turning the square.
        if (player.book.StepCount == 0) {
            // The player could not: neither can the step that names it.
            CHECK(!hint.rules.PlayStep(would));
            CHECK_EQ(hint.book.StepCount, 0);
            CHECK_EQ(hint.P.ShapeOrigins[code][0], 2);
            CHECK_EQ(hint.P.ShapeOrigins[code][1], 5);
            CHECK_EQ(hint.P.PieceCodes[0], code);
            CHECK(hint.view.calls.empty());
            return;
        }
        // The player's recorded step must match the prediction before it is played in the other
        // game; otherwise both could agree on a wrong result.
        CHECK_EQ(ReadStep(player.P.MoveRecord, 0), would);
        CHECK_EQ(player.book.StepCount, 1);
        const StepEntry step = ReadStep(player.P.MoveRecord, 0);
        CHECK(hint.rules.PlayStep(step));
        const std::string why = SameGame(player, hint);
        CHECK_MSG(why.empty(), why);
    }

    void playStepRefused_data() {
        check::addColumn<std::string>("kase");
        check::newRow("two cells away") << "far";
        check::newRow("into another piece") << "blocked";
        check::newRow("turn into a code the piece does not turn to") << "wrong turn";
        check::newRow("pieces moved by a replay") << "replayed";
        check::newRow("no such code") << "code 0";
    }
    void playStepRefused() {
        FETCH(std::string, kase);
        LoggedFixture f;
        f.LoadPuzzle(1); // the I4 (11) at (3, 0), the opening to its right
        // A permitted step, one cell to the right, which most cases below replace or spoil in one
        // respect.
        StepEntry step{3, 1, 11, Move};
        if (kase == "far") {
            step.column = 2;
        } else if (kase == "blocked") {
            step = {2, 0, 11, Move};
        } else if (kase == "wrong turn") {
            step = {3, 0, 11, Turn};
            // Confirms the premise of the case: if 11 turned into itself, naming 11 would not be a
            // wrong turn.
            CHECK(f.P.TurnClockwise[11] != 11);
        } else if (kase == "replayed") {
            // The grid still has the piece at column 0, so the origin no longer matches the board.
            f.P.ShapeOrigins[11][1] = 1; // only the origin, as a replay leaves it
        } else if (kase == "code 0") {
            step = {3, 0, 0, Turn};
        } else {
            FAIL("a case this test does not know");
        }
        LoggedFixture before;
        before.LoadPuzzle(1);
        // Gives the comparison game the same origins, so that the shift made on purpose is not
        // reported as damage done by the refused step.
        std::copy(&f.P.ShapeOrigins[0][0], &f.P.ShapeOrigins[0][0] + kCodeCount * 2,
                  &before.P.ShapeOrigins[0][0]);
        CHECK(!f.rules.PlayStep(step));
        f.P.PieceSelected = before.P.PieceSelected; // a refused step may drop the selection
        const std::string why = SameGame(before, f);
        CHECK_MSG(why.empty(), why);
        // The step the rules allow is taken, once the board is as recorded.
        if (kase != "replayed") CHECK(f.rules.PlayStep({3, 1, 11, Move}));
    }
};

// A new test has to be added to this list to run; the _data methods are not named here.
CHECK_MAIN(TestPieces, CASE(stepRuleIsExhaustive), CASE(rotationShiftTable),
           CASE(shiftTableCoversEveryTurningCode), CASE(turns), CASE(fourRotationsReturn),
           CASE(entryChecks), CASE(recordLimits), CASE(staleSelection), CASE(playStepAsPlayer),
           CASE(playStepRefused))
