// The state record, the shape tables, the five layouts and the view sizes,
// on the rules alone.
#include "puzzle/candidates.h"
#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/view_size.h"
#include "steps/game_ops.h"
#include "tests/box_table.h"
#include "tests/check.h"
#include "tests/layout_faults.h"
#include "tests/typed_outcomes.h"

#include <memory>
#include <set>

namespace {
using Mask = std::set<std::pair<int, int>>;

// Collects the (row, column) pairs of the non-zero cells in the code's 4 x 4 table. The values
// themselves are dropped, so masks of different codes can be compared as plain shapes.
Mask MaskOf(const PuzzleState& s, int code) {
    Mask m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (s.ShapeMasks[code][i][j] != 0) m.insert({i, j});
    return m;
}

Mask PushTopLeft(const Mask& m) {
    // Both start at 4, one past the largest index, so the first cell always lowers them. {(1,2),
    // (2,2)} becomes {(0,0), (1,0)}; an empty mask comes back empty.
    int top = 4, left = 4;
    for (auto [i, j] : m)
        top = std::min(top, i), left = std::min(left, j);
    Mask out;
    for (auto [i, j] : m)
        out.insert({i - top, j - left});
    return out;
}

// A flat domino {(0,0), (0,1)} turns to {(0,3), (1,3)} and is then pushed to {(0,0), (1,0)}, the
// form in which the shape tables hold their masks.
Mask TurnedClockwise(const Mask& m) {
    Mask out; // (i, j) -> (j, 3 - i), then pushed to the top-left
    for (auto [i, j] : m)
        out.insert({j, 3 - i});
    return PushTopLeft(out);
}

// Height and width counted from row 0 and column 0, so the result is the true box only for a mask
// already pushed to the top-left. An empty mask gives {0, 0}.
std::pair<int, int> Extent(const Mask& m) {
    int h = 0, w = 0;
    for (auto [i, j] : m)
        h = std::max(h, i + 1), w = std::max(w, j + 1);
    return {h, w};
}

// Only the shape tables are filled here. A test that needs a board, piece codes or origins has to
// load those itself.
std::unique_ptr<PuzzleState> Loaded() {
    auto s = std::make_unique<PuzzleState>(0);
    s->LoadShapeTables();
    return s;
}

// The codes that must have a mirror image, written out by hand so that mirrorRules does not take
// its expectation from the table it checks. Every other code from 1 to 58 must have 0 there.
constexpr int kFlippingKinds[] = {1,  2,  3,  4,  27, 28, 45, 46, 29, 30, 31, 32,
                                  47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58};
} // namespace

class TestPuzzle {
  public:
    // Every door (a file, the collection, a kept game, the generator) asks
    // LayoutOfPieces before it believes a layout.
    void badLayoutsRefused_data() { AddBadLayoutRows(); }
    void badLayoutsRefused() {
        FETCH(LayoutPieces, pieces);
        FETCH(LayoutFaultKind, why);
        const LayoutOrProblem made = LayoutOfPieces(pieces);
        CHECK(!made.layout);
        // The kind is compared as well, so a layout turned down for some other reason than the
        // row's own still fails.
        CHECK_EQ(made.problem.kind, why);
    }

    void boardTableMustMatchPieces() {
        // A layout whose board table disagrees with its pieces is refused.
        PuzzleLayout layout = kPuzzleLayouts[0];
        // The layout is a copy, so the shared table stays whole for the other tests. The pieces
        // still cover this cell, and only the board table now says it is empty.
        layout.leftHalf[6][2] = 0;
        const auto problem = LayoutProblem(layout);
        CHECK(problem);
        CHECK_EQ(problem->kind, LayoutFaultKind::BoardDisagrees);
    }

    // The collection was graded by the rule a new puzzle is graded by.
    void collectionGradedByTheRule() {
        for (const CollectionPuzzle& entry : Collection())
            CHECK_MSG(GradeOfProof(entry.shortest, entry.proofNodes) == entry.grade, entry.id);
        // These pairs pin the edges of the rule. One more in the first number, 73 to 74, lifts
        // Easy to Medium, and so does a large second number at 73.
        CHECK_EQ(GradeOfProof(73, 10), Grade::Easy);
        CHECK_EQ(GradeOfProof(74, 10), Grade::Medium);
        CHECK_EQ(GradeOfProof(73, 1000001), Grade::Medium);
        // With a large second number, 80 and 83 share a grade, while 84 reaches the highest even
        // with a second number of 10.
        CHECK_EQ(GradeOfProof(80, 1000001), Grade::VeryHard);
        CHECK_EQ(GradeOfProof(83, 1000001), Grade::VeryHard);
        CHECK_EQ(GradeOfProof(84, 10), Grade::ExtremelyHard);
    }
    void soundLayoutsAdmitted() {
        for (int32 n = 1; n <= kPuzzleCount; ++n) {
            CHECK(!LayoutProblem(kPuzzleLayouts[n - 1]));
            // A round trip: the pieces alone must rebuild a layout that is recognised as puzzle n
            // and not numbered as a new one.
            const LayoutOrProblem made = LayoutOfPieces(PiecesOfPuzzle(n));
            CHECK_MSG(made.layout, ::check::Cat(made.problem));
            CHECK_EQ(PuzzleOfLayout(*made.layout), n);
        }
        for (const CollectionPuzzle& entry : Collection()) {
            CHECK_MSG(!LayoutProblem(entry.layout), entry.id);
            CHECK_EQ(PuzzleOfLayout(entry.layout), CollectionNumber(entry.id));
            // This compares addresses, not contents: LayoutOf must hand out the collection's own
            // entry. The loop variable has to stay a reference, or the address would be that of a
            // copy.
            CHECK_EQ(LayoutOf(CollectionNumber(entry.id)), &entry.layout);
        }
        // Puzzle 1 with the straight tromino as code 37 (the same cells, the
        // other angle) is a layout of its own, named the same each time.
        std::array<Placement, kPieceCount> p = PiecesOfPuzzle(1);
        p[2].code = 37;
        const LayoutOrProblem made = LayoutOfPieces(p);
        CHECK_MSG(made.layout, ::check::Cat(made.problem));
        const int32 n = PuzzleOfLayout(*made.layout);
        CHECK(n > kLoadedBase);
        // Asking again must find the layout already numbered. Had the second call numbered it
        // afresh, the two results would differ.
        CHECK_EQ(PuzzleOfLayout(*made.layout), n);
        CHECK_EQ(LayoutOf(n)->pieceCodes[2], 37);
        CHECK(KnownPuzzle(n));
        // This holds only while no other layout has been given the number after n, so a test that
        // numbers further layouts in between would upset it.
        CHECK(!KnownPuzzle(n + 1));
        // One past the collection's last number, which shows that the range of collection numbers
        // is closed at its upper end.
        CHECK(!KnownPuzzle(kCollectionBase + static_cast<int32>(Collection().size()) + 1));
        // The board loads from it as from the five.
        auto s = Loaded();
        // Board, piece codes and origins are three separate loads, and all three must be in place
        // before each code is asked whether it lies at its origin.
        s->LoadBoard(n);
        s->LoadPieceCodes(n);
        s->LoadShapeOrigins(n);
        for (int32 code : s->PieceCodes)
            CHECK(s->LiesAtOrigin(code));
    }

    // The puzzle of the day depends on the date alone, changes from one day
    // to the next, and comes round to every puzzle of the collection.
    void puzzleOfTheDay() {
        const int32 size = static_cast<int32>(Collection().size());
        // With a single puzzle, two days running could not differ and the check inside the loop
        // could never hold.
        CHECK(size >= 2);
        CHECK_EQ(PuzzleOfTheDay(2026, 12, 17), PuzzleOfTheDay(2026, 12, 17));
        // 30 February is no date, and the answer for it is 0 rather than the puzzle of some nearby
        // day.
        CHECK_EQ(PuzzleOfTheDay(2026, 2, 30), 0);
        std::set<int32> seen;
        int32 yesterday = PuzzleOfTheDay(2026, 12, 31);
        for (unsigned day = 1; day <= static_cast<unsigned>(size); ++day) {
            // Across a month's end too: 2027-01-01 follows 2026-12-31.
            const int32 today = PuzzleOfTheDay(2027, 1, day);
            CHECK(CollectionEntry(today));
            CHECK(today != yesterday);
            seen.insert(today);
            yesterday = today;
            // January has 31 days, so a larger collection is only sampled. With 10 puzzles the
            // loop runs 10 days and must see all 10; with 40 it runs 31 days and must see 31
            // different ones.
            if (day == 31) break;
        }
        CHECK_EQ(static_cast<int32>(seen.size()), std::min(size, 31));
    }

    void fieldsAre32BitInDeclaredOrder() {
        static_assert(sizeof(int32) == 4);
        // offsetof is only guaranteed for standard-layout types, so the checks below rest on this
        // one. Adding a virtual function or a non-standard-layout member stops the build here.
        static_assert(std::is_standard_layout_v<PuzzleState>);
        CHECK_EQ(offsetof(PuzzleState, ZoomLevel), size_t(0));
        // Sixteen 32-bit fields come before this one, which puts it at byte 64. Inserting or
        // removing a field ahead of it moves the offset and fails the check.
        CHECK_EQ(offsetof(PuzzleState, PreviousCode), size_t(16 * 4));
        CHECK_EQ(offsetof(PuzzleState, PuzzleNumber), size_t(33 * 4)); // TargetCell is two words
        // For the large tables only the relative order is held, so their sizes may change without
        // touching these lines.
        CHECK(offsetof(PuzzleState, CellLeft) < offsetof(PuzzleState, BoardGrid));
        CHECK(offsetof(PuzzleState, PieceCodes) < offsetof(PuzzleState, MoveRecord));
        CHECK(offsetof(PuzzleState, MoveRecord) < offsetof(PuzzleState, MirrorShapes));
    }

    // Each press of 拡大 rescales the geometry in place; it must always equal
    // the geometry of cells of 20 x size pixels.
    void viewSizes_data() {
        check::addColumn<int>("presses");
        check::addColumn<int>("size");
        check::newRow("one press") << 1 << 2;
        check::newRow("two presses") << 2 << 3;
        check::newRow("back to size 1") << 3 << 1;
        // Sizes run 1, 2, 3 and back to 1. Six presses are two full rounds, and the seventh and
        // eighth lead to 2 and then 3.
        check::newRow("round twice, then to 3") << 8 << 3;
    }
    void viewSizes() {
        FETCH(int, presses);
        FETCH(int, size);
        auto s = std::make_unique<PuzzleState>(0);
        for (int i = 0; i < presses; ++i)
            ChangeViewSize(*s);
        CHECK_EQ(s->ZoomLevel, size);
        CHECK_EQ(s->CellPixels, 20 * size);
        CHECK_EQ(s->BoardTop, 20 * size);
        // The right edge is the last pixel inside the picture, hence the 1 taken off: at size 2,
        // eleven cells of 40 pixels end at pixel 439.
        CHECK_EQ(s->PictureRight, 220 * size - 1);
        CHECK_EQ(s->PictureBottom, 200 * size - 1);
        CHECK_EQ(s->SpanPixels1, 20 * size - 1);
        CHECK_EQ(s->SpanPixels2, 40 * size - 1);
        CHECK_EQ(s->SpanPixels3, 60 * size - 1);
        CHECK_EQ(s->SpanPixels4, 80 * size - 1);
        // Column 8 starts nine cells from the left because a margin of one cell comes before
        // column 0. At size 3 that is 540, and row 7 starts at 480.
        CHECK_EQ(s->CellLeft[7][8], 20 * size * 9);
        CHECK_EQ(s->CellTop[7][8], 20 * size * 8);
        // Setting the size directly must give the same geometry as reaching it by presses, so the
        // two ways cannot drift apart.
        auto t = std::make_unique<PuzzleState>(0);
        SetViewSize(*t, size);
        CHECK_EQ(t->PictureRight, s->PictureRight);
        CHECK_EQ(t->CellLeft[3][3], s->CellLeft[3][3]);
    }

    void setCellCoordinates_data() {
        check::addColumn<int>("origin");
        check::addColumn<int>("step");
        check::newRow("zero") << 0 << 0;
        check::newRow("size 1") << 20 << 20;
        check::newRow("size 2") << 40 << 40;
        check::newRow("size 3") << 60 << 60;
    }
    void setCellCoordinates() {
        FETCH(int, origin);
        FETCH(int, step);
        auto s = std::make_unique<PuzzleState>(0);
        s->SetCellCoordinates(origin, step);
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                CHECK_EQ(s->CellLeft[r][c], origin + c * step);
                CHECK_EQ(s->CellTop[r][c], origin + r * step);
            }
        if (origin == 20) {
            // Fixed numbers beside the formula above: 20 + 8 * 20 = 180 across and 20 + 7 * 20 =
            // 160 down.
            CHECK_EQ(s->CellLeft[7][8], 180);
            CHECK_EQ(s->CellTop[7][8], 160);
        }
    }

    // Shape codes run from 1 to 58, and 0 also serves as "no such code" in the turn and mirror
    // tables. Keeping entry 0 empty means that a lookup following a 0 yields 0 again.
    void tableEdgesAreEmpty() {
        auto s = Loaded();
        for (int code : {0, 59}) {
            CHECK(MaskOf(*s, code).empty());
            CHECK_EQ(s->TurnClockwise[code], 0);
            CHECK_EQ(s->TurnAnticlockwise[code], 0);
            CHECK_EQ(s->ShapeAngles[code], 0);
            CHECK_EQ(s->MirrorShapes[code], 0);
        }
    }

    void masksHoldTheirCodeAndTouchTopLeft() {
        auto s = Loaded();
        for (int code = 1; code <= 58; ++code) {
            const Mask m = MaskOf(*s, code);
            CHECK_MSG(!m.empty(), std::to_string(code));
            // Extent and the comparisons of turned and flipped masks all count from the top-left
            // corner, so every mask has to be stored that way.
            CHECK_EQ(PushTopLeft(m), m);
            for (auto [i, j] : m)
                CHECK_EQ(s->ShapeMasks[code][i][j], code);
            CHECK_EQ(Extent(m), BoxTable(code));
        }
    }

    void turningFollowsTheMasks() {
        auto s = Loaded();
        for (int code = 1; code <= 58; ++code) {
            const int cw = s->TurnClockwise[code];
            // These two codes do not turn: both turn entries are 0 and the angle is 360, a value
            // no turning code can have, since theirs are taken modulo 360. The checks below would
            // follow the 0 as if it were a shape, so they are skipped.
            if (code == 15 || code == 22) {
                CHECK_EQ(cw, 0);
                CHECK_EQ(s->TurnAnticlockwise[code], 0);
                CHECK_EQ(s->ShapeAngles[code], 360);
                continue;
            }
            CHECK_MSG(cw >= 1 && cw <= 58, std::to_string(code));
            CHECK_EQ(MaskOf(*s, cw), TurnedClockwise(MaskOf(*s, code)));
            // Checked from both sides, this makes the two turn tables exact inverses, so no two
            // codes can turn into the same one.
            CHECK_EQ(s->TurnAnticlockwise[cw], code);
            CHECK_EQ(s->TurnClockwise[s->TurnAnticlockwise[code]], code);
            // The angle grows by 90 with each clockwise turn and wraps, so 270 is followed by 0.
            CHECK_EQ(s->ShapeAngles[cw], (s->ShapeAngles[code] + 90) % 360);
            // Four turns come back.
            CHECK_EQ(s->TurnClockwise[s->TurnClockwise[s->TurnClockwise[cw]]], code);
        }
    }

    void mirrorRules() {
        auto s = Loaded();
        const std::set<int> flipping(std::begin(kFlippingKinds), std::end(kFlippingKinds));
        for (int code = 1; code <= 58; ++code) {
            const int m = s->MirrorShapes[code];
            if (!flipping.count(code)) {
                CHECK_EQ(m, 0);
                continue;
            }
            CHECK(m != 0);
            CHECK_EQ(s->MirrorShapes[m], code);
            CHECK_EQ(s->ShapeAngles[m], s->ShapeAngles[code]);
            // Turning and mirroring can be done in either order. That works because the flip
            // follows the piece's long side instead of a fixed direction on the board.
            CHECK_EQ(s->MirrorShapes[s->TurnClockwise[code]], s->TurnClockwise[m]);
            const Mask mask = MaskOf(*s, code);
            const auto [h, w] = Extent(mask);
            // A mask wider than it is high is flipped top to bottom, any other left to right. In a
            // mask 2 high and 3 wide, (0, 2) goes to (1, 2); in one 3 high and 2 wide, (2, 0) goes
            // to (2, 1).
            Mask flipped;
            for (auto [i, j] : mask)
                flipped.insert(w > h ? std::pair{h - 1 - i, j} : std::pair{i, w - 1 - j});
            CHECK_EQ(MaskOf(*s, m), flipped);
        }
    }

    void layouts_data() {
        check::addColumn<int>("n");
        for (int n = 1; n <= 5; ++n)
            check::addRow("puzzle %d", n) << n;
    }
    void layouts() {
        FETCH(int, n);
        auto s = Loaded();
        LoadPuzzleLayout(*s, n);
        // Each piece's mask at its origin covers exactly the cells with its code.
        std::set<int> kinds;
        int covered = 0;
        for (int code : s->PieceCodes) {
            // Reduces a code to the smallest among its four turns, so one piece at two angles
            // counts as one kind. A code that does not turn stands for itself, as its 0 entries
            // would otherwise win the minimum.
            kinds.insert(s->TurnClockwise[code] == 0
                             ? code
                             : std::min({code, s->TurnClockwise[code],
                                         s->TurnClockwise[s->TurnClockwise[code]],
                                         s->TurnAnticlockwise[code]}));
            Mask placed;
            for (auto [i, j] : MaskOf(*s, code))
                placed.insert({s->ShapeOrigins[code][0] + i, s->ShapeOrigins[code][1] + j});
            Mask holding;
            for (int r = 0; r < kGridRows; ++r)
                for (int c = 0; c < kGridCols; ++c)
                    if (s->BoardGrid[r][c] == code) holding.insert({r, c});
            // Equality works both ways: a cell the mask needs but the board lacks fails, and so
            // does a stray cell holding the code elsewhere.
            CHECK_EQ(placed, holding);
            covered += static_cast<int>(placed.size());
        }
        CHECK_EQ(kinds.size(), size_t(9));
        // The pieces fill the left half exactly, 8 rows by 4 columns. Overlaps are ruled out
        // because each board cell holds a single code.
        CHECK_EQ(covered, 32);
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 4; ++c)
                CHECK(s->BoardGrid[r][c] != 0);
            // Column 4 divides the halves, and its two zero cells at rows 3 and 4 are the only
            // places where they meet.
            CHECK_EQ(s->BoardGrid[r][4], (r == 3 || r == 4) ? 0 : 127);
            for (int c = 5; c < 9; ++c)
                CHECK_EQ(s->BoardGrid[r][c], 0);
            CHECK_EQ(s->BoardGrid[r][9], 127);
        }
        for (int c = 0; c < 10; ++c)
            CHECK_EQ(s->BoardGrid[8][c], 127);
        // The grid is larger than the area in use, and everything beyond row 8 and column 9 must
        // stay 0.
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridCols; ++c)
                if (r > 8 || c > 9) CHECK_EQ(s->BoardGrid[r][c], 0);
    }

    // Puzzle 1's layout, and a copy of it to compare with.
    static std::unique_ptr<PuzzleState> Puzzle1() {
        auto s = Loaded();
        LoadPuzzleLayout(*s, 1);
        return s;
    }
    // Compares the whole grid as one run of values, including the cells outside the board. Piece
    // codes and origins are not looked at, so tests that care about them compare them separately.
    static bool SameBoard(const PuzzleState& a, const PuzzleState& b) {
        return std::equal(&a.BoardGrid[0][0], &a.BoardGrid[0][0] + kGridRows * kGridCols,
                          &b.BoardGrid[0][0]);
    }

    // A board loaded over another is the same as loaded on a fresh record.
    void boardReplacesTheLast() {
        // Puzzle 1 is already on the board, so any cell that loading puzzle 5 failed to overwrite
        // shows up against the fresh record.
        auto s = Puzzle1();
        s->LoadBoard(5);
        auto fresh = Loaded();
        fresh->LoadBoard(5);
        CHECK(SameBoard(*s, *fresh));
    }

    void originsLoadAlone() {
        auto s = Puzzle1();
        const auto before = std::make_unique<PuzzleState>(*s);
        // Afterwards the origins belong to puzzle 3 and the board still to puzzle 1. Code 29 now
        // starts at row 6, column 1.
        s->LoadShapeOrigins(3);
        CHECK(SameBoard(*s, *before));
        CHECK_EQ(s->ShapeOrigins[29][0], 6);
        CHECK_EQ(s->ShapeOrigins[29][1], 1);
    }

    // A number of no puzzle loads nothing.
    void unknownPuzzleLoadsNothing_data() {
        check::addColumn<int>("number");
        // The numbers just below and just above the five built-in puzzles.
        check::newRow("0") << 0;
        check::newRow("6") << 6;
    }
    void unknownPuzzleLoadsNothing() {
        FETCH(int, number);
        // Starting from a loaded puzzle means that clearing the record would be noticed too, not
        // only loading something wrong into it.
        auto s = Puzzle1();
        const auto before = std::make_unique<PuzzleState>(*s);
        LoadPuzzleLayout(*s, number);
        CHECK(SameBoard(*s, *before));
        CHECK(std::equal(s->PieceCodes, s->PieceCodes + kPieceCount, before->PieceCodes));
        CHECK(std::equal(&s->ShapeOrigins[0][0], &s->ShapeOrigins[0][0] + 2 * kCodeCount,
                         &before->ShapeOrigins[0][0]));
    }

    // Lifting a piece leaves zeros where it lay and nothing else changed;
    // putting every piece back gives the board as it was.
    void liftAndRestore() {
        auto s = Puzzle1();
        const auto before = std::make_unique<PuzzleState>(*s);
        // LiftPiece and RestorePiece both act on SelectedCode, so it has to be set first and left
        // alone between the two calls.
        s->SelectedCode = 5;
        s->LiftPiece();
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridCols; ++c)
                CHECK_EQ(s->BoardGrid[r][c],
                         before->BoardGrid[r][c] == 5 ? 0 : before->BoardGrid[r][c]);
        s->RestorePiece();
        CHECK(SameBoard(*s, *before));
        // Each round starts from a full board only because the round before put its piece back.
        // The codes and the board to compare with come from the untouched copy.
        for (int code : before->PieceCodes) {
            s->SelectedCode = code;
            s->LiftPiece();
            s->RestorePiece();
            CHECK(SameBoard(*s, *before));
        }
    }
};

// Only the cases named here are run, so a new test method must be added to this list as well.
CHECK_MAIN(TestPuzzle, CASE(badLayoutsRefused), CASE(boardTableMustMatchPieces),
           CASE(collectionGradedByTheRule), CASE(soundLayoutsAdmitted), CASE(puzzleOfTheDay),
           CASE(fieldsAre32BitInDeclaredOrder), CASE(viewSizes), CASE(setCellCoordinates),
           CASE(tableEdgesAreEmpty), CASE(masksHoldTheirCodeAndTouchTopLeft),
           CASE(turningFollowsTheMasks), CASE(mirrorRules), CASE(layouts),
           CASE(boardReplacesTheLast), CASE(originsLoadAlone), CASE(unknownPuzzleLoadsNothing),
           CASE(liftAndRestore))
