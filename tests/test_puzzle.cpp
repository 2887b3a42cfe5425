// The state record, the shape tables, the five layouts and the view sizes,
// on the rules alone.
#include "app/outcome_words.h"
#include "puzzle/candidates.h"
#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "puzzle/puzzle_state.h"
#include "puzzle/view_size.h"
#include "steps/game_ops.h"
#include "tests/bad_layouts.h"
#include "tests/box_table.h"

#include <QTest>

#include <memory>
#include <set>

namespace {
using Mask = std::set<std::pair<int, int>>;

Mask MaskOf(const PuzzleState& s, int code) {
    Mask m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (s.ShapeMasks[code][i][j] != 0) m.insert({i, j});
    return m;
}

Mask PushTopLeft(const Mask& m) {
    int top = 4, left = 4;
    for (auto [i, j] : m)
        top = std::min(top, i), left = std::min(left, j);
    Mask out;
    for (auto [i, j] : m)
        out.insert({i - top, j - left});
    return out;
}

Mask TurnedClockwise(const Mask& m) {
    Mask out; // (i, j) -> (j, 3 - i), then pushed to the top-left
    for (auto [i, j] : m)
        out.insert({j, 3 - i});
    return PushTopLeft(out);
}

std::pair<int, int> Extent(const Mask& m) {
    int h = 0, w = 0;
    for (auto [i, j] : m)
        h = std::max(h, i + 1), w = std::max(w, j + 1);
    return {h, w};
}

std::unique_ptr<PuzzleState> Loaded() {
    auto s = std::make_unique<PuzzleState>(0);
    s->LoadShapeTables();
    return s;
}

constexpr int kFlippingKinds[] = {1,  2,  3,  4,  27, 28, 45, 46, 29, 30, 31, 32,
                                  47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58};
} // namespace

class TestPuzzle : public QObject {
    Q_OBJECT

  private slots:
    // Every door (a file, the collection, a kept game, the generator) asks
    // LayoutOfPieces before it believes a layout.
    void badLayoutsRefused_data() { AddBadLayoutRows(); }
    void badLayoutsRefused() {
        QFETCH(LayoutPieces, pieces);
        QFETCH(QString, why);
        const LayoutOrProblem made = LayoutOfPieces(pieces);
        QVERIFY(!made.layout);
        const QString problem = words::LayoutFaultText(made.problem);
        QVERIFY2(problem.contains(why), qPrintable(problem));
    }

    void boardTableMustMatchPieces() {
        // A layout whose board table disagrees with its pieces is refused.
        PuzzleLayout layout = kPuzzleLayouts[0];
        layout.leftHalf[6][2] = 0;
        const auto problem = LayoutProblem(layout);
        QVERIFY(problem);
        QVERIFY(words::LayoutFaultText(*problem).contains("盤の表と違います"));
    }

    // The collection was graded by the rule a new puzzle is graded by.
    void collectionGradedByTheRule() {
        for (const CollectionPuzzle& entry : Collection())
            QVERIFY2(GradeOfProof(entry.shortest, entry.proofNodes) == entry.grade, entry.id);
        QCOMPARE(GradeOfProof(73, 10), Grade::Easy);
        QCOMPARE(GradeOfProof(74, 10), Grade::Medium);
        QCOMPARE(GradeOfProof(73, 1000001), Grade::Medium);
        QCOMPARE(GradeOfProof(80, 1000001), Grade::VeryHard);
        QCOMPARE(GradeOfProof(83, 1000001), Grade::VeryHard);
        QCOMPARE(GradeOfProof(84, 10), Grade::ExtremelyHard);
    }
    void soundLayoutsAdmitted() {
        for (int32 n = 1; n <= kPuzzleCount; ++n) {
            QVERIFY(!LayoutProblem(kPuzzleLayouts[n - 1]));
            const LayoutOrProblem made = LayoutOfPieces(PiecesOfPuzzle(n));
            QVERIFY2(made.layout, qPrintable(words::LayoutFaultText(made.problem)));
            QCOMPARE(PuzzleOfLayout(*made.layout), n);
        }
        for (const CollectionPuzzle& entry : Collection()) {
            QVERIFY2(!LayoutProblem(entry.layout), entry.id);
            QCOMPARE(PuzzleOfLayout(entry.layout), CollectionNumber(entry.id));
            QCOMPARE(LayoutOf(CollectionNumber(entry.id)), &entry.layout);
        }
        // Puzzle 1 with the straight tromino as code 37 (the same cells, the
        // other angle) is a layout of its own, named the same each time.
        std::array<Placement, kPieceCount> p = PiecesOfPuzzle(1);
        p[2].code = 37;
        const LayoutOrProblem made = LayoutOfPieces(p);
        QVERIFY2(made.layout, qPrintable(words::LayoutFaultText(made.problem)));
        const int32 n = PuzzleOfLayout(*made.layout);
        QVERIFY(n > kLoadedBase);
        QCOMPARE(PuzzleOfLayout(*made.layout), n);
        QCOMPARE(LayoutOf(n)->pieceCodes[2], 37);
        QVERIFY(KnownPuzzle(n));
        QVERIFY(!KnownPuzzle(n + 1));
        QVERIFY(!KnownPuzzle(kCollectionBase + static_cast<int32>(Collection().size()) + 1));
        // The board loads from it as from the five.
        auto s = Loaded();
        s->LoadBoard(n);
        s->LoadPieceCodes(n);
        s->LoadShapeOrigins(n);
        for (int32 code : s->PieceCodes)
            QVERIFY(s->LiesAtOrigin(code));
    }

    // The puzzle of the day depends on the date alone, changes from one day
    // to the next, and comes round to every puzzle of the collection.
    void puzzleOfTheDay() {
        const int32 size = static_cast<int32>(Collection().size());
        QVERIFY(size >= 2);
        QCOMPARE(PuzzleOfTheDay(2026, 12, 17), PuzzleOfTheDay(2026, 12, 17));
        QCOMPARE(PuzzleOfTheDay(2026, 2, 30), 0);
        std::set<int32> seen;
        int32 yesterday = PuzzleOfTheDay(2026, 12, 31);
        for (unsigned day = 1; day <= static_cast<unsigned>(size); ++day) {
            // Across a month's end too: 2027-01-01 follows 2026-12-31.
            const int32 today = PuzzleOfTheDay(2027, 1, day);
            QVERIFY(CollectionEntry(today));
            QVERIFY(today != yesterday);
            seen.insert(today);
            yesterday = today;
            if (day == 31) break;
        }
        QCOMPARE(static_cast<int32>(seen.size()), std::min(size, 31));
    }

    void fieldsAre32BitInDeclaredOrder() {
        static_assert(sizeof(int32) == 4);
        static_assert(std::is_standard_layout_v<PuzzleState>);
        QCOMPARE(offsetof(PuzzleState, ZoomLevel), size_t(0));
        QCOMPARE(offsetof(PuzzleState, PreviousCode), size_t(16 * 4));
        QCOMPARE(offsetof(PuzzleState, PuzzleNumber), size_t(33 * 4)); // TargetCell is two words
        QVERIFY(offsetof(PuzzleState, CellLeft) < offsetof(PuzzleState, BoardGrid));
        QVERIFY(offsetof(PuzzleState, PieceCodes) < offsetof(PuzzleState, MoveRecord));
        QVERIFY(offsetof(PuzzleState, MoveRecord) < offsetof(PuzzleState, MirrorShapes));
    }

    // Each press of 拡大 rescales the geometry in place; it must always equal
    // the geometry of cells of 20 x size pixels.
    void viewSizes_data() {
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("size");
        QTest::newRow("one press") << 1 << 2;
        QTest::newRow("two presses") << 2 << 3;
        QTest::newRow("back to size 1") << 3 << 1;
        QTest::newRow("round twice, then to 3") << 8 << 3;
    }
    void viewSizes() {
        QFETCH(int, presses);
        QFETCH(int, size);
        auto s = std::make_unique<PuzzleState>(0);
        for (int i = 0; i < presses; ++i)
            ChangeViewSize(*s);
        QCOMPARE(s->ZoomLevel, size);
        QCOMPARE(s->CellPixels, 20 * size);
        QCOMPARE(s->BoardTop, 20 * size);
        QCOMPARE(s->PictureRight, 220 * size - 1);
        QCOMPARE(s->PictureBottom, 200 * size - 1);
        QCOMPARE(s->SpanPixels1, 20 * size - 1);
        QCOMPARE(s->SpanPixels2, 40 * size - 1);
        QCOMPARE(s->SpanPixels3, 60 * size - 1);
        QCOMPARE(s->SpanPixels4, 80 * size - 1);
        QCOMPARE(s->CellLeft[7][8], 20 * size * 9);
        QCOMPARE(s->CellTop[7][8], 20 * size * 8);
        auto t = std::make_unique<PuzzleState>(0);
        SetViewSize(*t, size);
        QCOMPARE(t->PictureRight, s->PictureRight);
        QCOMPARE(t->CellLeft[3][3], s->CellLeft[3][3]);
    }

    void setCellCoordinates_data() {
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("step");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("size 1") << 20 << 20;
        QTest::newRow("size 2") << 40 << 40;
        QTest::newRow("size 3") << 60 << 60;
    }
    void setCellCoordinates() {
        QFETCH(int, origin);
        QFETCH(int, step);
        auto s = std::make_unique<PuzzleState>(0);
        s->SetCellCoordinates(origin, step);
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                QCOMPARE(s->CellLeft[r][c], origin + c * step);
                QCOMPARE(s->CellTop[r][c], origin + r * step);
            }
        if (origin == 20) {
            QCOMPARE(s->CellLeft[7][8], 180);
            QCOMPARE(s->CellTop[7][8], 160);
        }
    }

    void tableEdgesAreEmpty() {
        auto s = Loaded();
        for (int code : {0, 59}) {
            QVERIFY(MaskOf(*s, code).empty());
            QCOMPARE(s->TurnClockwise[code], 0);
            QCOMPARE(s->TurnAnticlockwise[code], 0);
            QCOMPARE(s->ShapeAngles[code], 0);
            QCOMPARE(s->MirrorShapes[code], 0);
        }
    }

    void masksHoldTheirCodeAndTouchTopLeft() {
        auto s = Loaded();
        for (int code = 1; code <= 58; ++code) {
            const Mask m = MaskOf(*s, code);
            QVERIFY2(!m.empty(), qPrintable(QString::number(code)));
            QCOMPARE(PushTopLeft(m), m);
            for (auto [i, j] : m)
                QCOMPARE(s->ShapeMasks[code][i][j], code);
            QCOMPARE(Extent(m), BoxTable(code));
        }
    }

    void turningFollowsTheMasks() {
        auto s = Loaded();
        for (int code = 1; code <= 58; ++code) {
            const int cw = s->TurnClockwise[code];
            if (code == 15 || code == 22) {
                QCOMPARE(cw, 0);
                QCOMPARE(s->TurnAnticlockwise[code], 0);
                QCOMPARE(s->ShapeAngles[code], 360);
                continue;
            }
            QVERIFY2(cw >= 1 && cw <= 58, qPrintable(QString::number(code)));
            QCOMPARE(MaskOf(*s, cw), TurnedClockwise(MaskOf(*s, code)));
            QCOMPARE(s->TurnAnticlockwise[cw], code);
            QCOMPARE(s->TurnClockwise[s->TurnAnticlockwise[code]], code);
            QCOMPARE(s->ShapeAngles[cw], (s->ShapeAngles[code] + 90) % 360);
            // Four turns come back.
            QCOMPARE(s->TurnClockwise[s->TurnClockwise[s->TurnClockwise[cw]]], code);
        }
    }

    void mirrorRules() {
        auto s = Loaded();
        const std::set<int> flipping(std::begin(kFlippingKinds), std::end(kFlippingKinds));
        for (int code = 1; code <= 58; ++code) {
            const int m = s->MirrorShapes[code];
            if (!flipping.count(code)) {
                QCOMPARE(m, 0);
                continue;
            }
            QVERIFY(m != 0);
            QCOMPARE(s->MirrorShapes[m], code);
            QCOMPARE(s->ShapeAngles[m], s->ShapeAngles[code]);
            QCOMPARE(s->MirrorShapes[s->TurnClockwise[code]], s->TurnClockwise[m]);
            const Mask mask = MaskOf(*s, code);
            const auto [h, w] = Extent(mask);
            Mask flipped;
            for (auto [i, j] : mask)
                flipped.insert(w > h ? std::pair{h - 1 - i, j} : std::pair{i, w - 1 - j});
            QCOMPARE(MaskOf(*s, m), flipped);
        }
    }

    void layouts_data() {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("puzzle %d", n) << n;
    }
    void layouts() {
        QFETCH(int, n);
        auto s = Loaded();
        LoadPuzzleLayout(*s, n);
        // Each piece's mask at its origin covers exactly the cells with its code.
        std::set<int> kinds;
        int covered = 0;
        for (int code : s->PieceCodes) {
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
            QCOMPARE(placed, holding);
            covered += static_cast<int>(placed.size());
        }
        QCOMPARE(kinds.size(), size_t(9));
        QCOMPARE(covered, 32);
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 4; ++c)
                QVERIFY(s->BoardGrid[r][c] != 0);
            QCOMPARE(s->BoardGrid[r][4], (r == 3 || r == 4) ? 0 : 127);
            for (int c = 5; c < 9; ++c)
                QCOMPARE(s->BoardGrid[r][c], 0);
            QCOMPARE(s->BoardGrid[r][9], 127);
        }
        for (int c = 0; c < 10; ++c)
            QCOMPARE(s->BoardGrid[8][c], 127);
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridCols; ++c)
                if (r > 8 || c > 9) QCOMPARE(s->BoardGrid[r][c], 0);
    }

    // Puzzle 1's layout, and a copy of it to compare with.
    static std::unique_ptr<PuzzleState> Puzzle1() {
        auto s = Loaded();
        LoadPuzzleLayout(*s, 1);
        return s;
    }
    static bool SameBoard(const PuzzleState& a, const PuzzleState& b) {
        return std::equal(&a.BoardGrid[0][0], &a.BoardGrid[0][0] + kGridRows * kGridCols,
                          &b.BoardGrid[0][0]);
    }

    // A board loaded over another is the same as loaded on a fresh record.
    void boardReplacesTheLast() {
        auto s = Puzzle1();
        s->LoadBoard(5);
        auto fresh = Loaded();
        fresh->LoadBoard(5);
        QVERIFY(SameBoard(*s, *fresh));
    }

    void originsLoadAlone() {
        auto s = Puzzle1();
        const auto before = std::make_unique<PuzzleState>(*s);
        s->LoadShapeOrigins(3);
        QVERIFY(SameBoard(*s, *before));
        QCOMPARE(s->ShapeOrigins[29][0], 6);
        QCOMPARE(s->ShapeOrigins[29][1], 1);
    }

    // A number of no puzzle loads nothing.
    void unknownPuzzleLoadsNothing_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
    }
    void unknownPuzzleLoadsNothing() {
        QFETCH(int, number);
        auto s = Puzzle1();
        const auto before = std::make_unique<PuzzleState>(*s);
        LoadPuzzleLayout(*s, number);
        QVERIFY(SameBoard(*s, *before));
        QVERIFY(std::equal(s->PieceCodes, s->PieceCodes + kPieceCount, before->PieceCodes));
        QVERIFY(std::equal(&s->ShapeOrigins[0][0], &s->ShapeOrigins[0][0] + 2 * kCodeCount,
                           &before->ShapeOrigins[0][0]));
    }

    // Lifting a piece leaves zeros where it lay and nothing else changed;
    // putting every piece back gives the board as it was.
    void liftAndRestore() {
        auto s = Puzzle1();
        const auto before = std::make_unique<PuzzleState>(*s);
        s->SelectedCode = 5;
        s->LiftPiece();
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridCols; ++c)
                QCOMPARE(s->BoardGrid[r][c],
                         before->BoardGrid[r][c] == 5 ? 0 : before->BoardGrid[r][c]);
        s->RestorePiece();
        QVERIFY(SameBoard(*s, *before));
        for (int code : before->PieceCodes) {
            s->SelectedCode = code;
            s->LiftPiece();
            s->RestorePiece();
            QVERIFY(SameBoard(*s, *before));
        }
    }
};

QTEST_APPLESS_MAIN(TestPuzzle)
#include "test_puzzle.moc"
