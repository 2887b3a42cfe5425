// The editor's model: what it holds, what it says is wrong, what it refuses.
#include "puzzle/catalogue.h"
#include "session/layout_editor.h"

#include <QTest>

using session::EditRefusal;
using session::LayoutEditor;

namespace {
enum class Op { Place, Move, Turn, Flip, Remove };
struct Edit {
    Op op;
    int32 a = 0; // Place: the code; otherwise the slot
    int32 row = 0, col = 0;
};
using Edits = QList<Edit>;

// The first `n` pieces of puzzle 1, placed in its order.
Edits FirstOfPuzzle1(int n) {
    Edits edits;
    for (int i = 0; i < n; ++i) {
        const PuzzleLayout& one = kPuzzleLayouts[0];
        edits.append({Op::Place, one.pieceCodes[i], one.origins[i][0], one.origins[i][1]});
    }
    return edits;
}
Edits operator+(Edits edits, const Edit& more) {
    edits.append(more);
    return edits;
}

EditRefusal Apply(LayoutEditor& editor, const Edit& edit) {
    EditRefusal why = EditRefusal::None;
    switch (edit.op) {
    case Op::Place:
        editor.Place(edit.a, edit.row, edit.col, &why);
        return why;
    case Op::Move:
        return editor.Move(edit.a, edit.row, edit.col);
    case Op::Turn:
        return editor.Turn(edit.a);
    case Op::Flip:
        return editor.Flip(edit.a);
    case Op::Remove:
        return editor.Remove(edit.a);
    }
    return why;
}

constexpr int kNoFault = -1;
} // namespace

Q_DECLARE_METATYPE(Edits)

class TestLayoutEditor : public QObject {
    Q_OBJECT
  private slots:
    void Edits_data();
    void Edits();
    void WholeLayoutIsThePuzzle();
};

void TestLayoutEditor::Edits_data() {
    QTest::addColumn<::Edits>("edits");
    QTest::addColumn<EditRefusal>("lastRefused"); // what the last edit met
    QTest::addColumn<int>("fault");               // LayoutFaultKind, or kNoFault
    QTest::addColumn<int>("slot");                // the slot at fault (-1: none)
    QTest::addColumn<int>("count");

    const auto kind = [](LayoutFaultKind k) { return static_cast<int>(k); };
    QTest::newRow("whole") << FirstOfPuzzle1(9) << EditRefusal::None << kNoFault << -1 << 9;
    QTest::newRow("empty is a gap")
        << ::Edits{} << EditRefusal::None << kind(LayoutFaultKind::Gap) << -1 << 0;
    QTest::newRow("eight leave a gap")
        << FirstOfPuzzle1(8) << EditRefusal::None << kind(LayoutFaultKind::Gap) << -1 << 8;
    // Code 5 one cell left shares (1, 1) with code 1: held, and named.
    QTest::newRow("overlap held") << FirstOfPuzzle1(9) + Edit{Op::Move, 1, 0, 1}
                                  << EditRefusal::None << kind(LayoutFaultKind::Overlap) << 1 << 9;
    // Code 2 is code 1 turned: the same kind.
    QTest::newRow("a kind twice") << FirstOfPuzzle1(8) + Edit{Op::Place, 2, 0, 0}
                                  << EditRefusal::None << kind(LayoutFaultKind::KindTwice) << 8
                                  << 9;
    QTest::newRow("a tenth piece") << FirstOfPuzzle1(9) + Edit{Op::Place, 10, 0, 0}
                                   << EditRefusal::NoFreeSlot << kNoFault << -1 << 9;
    // Code 1 is three wide: from column 2 it would reach the wall.
    QTest::newRow("move off the half refused") << FirstOfPuzzle1(9) + Edit{Op::Move, 0, 0, 2}
                                               << EditRefusal::OffLeftHalf << kNoFault << -1 << 9;
    QTest::newRow("place below the board refused")
        << FirstOfPuzzle1(8) + Edit{Op::Place, 22, 8, 2} << EditRefusal::OffLeftHalf
        << kind(LayoutFaultKind::Gap) << -1 << 8;
    QTest::newRow("place above the board refused")
        << FirstOfPuzzle1(8) + Edit{Op::Place, 22, -1, 0} << EditRefusal::OffLeftHalf
        << kind(LayoutFaultKind::Gap) << -1 << 8;
    // Code 11 (four in a row) moved to row 5 overlaps code 15 there; turned it
    // would stand four high, off the board.
    QTest::newRow("turn off the half refused")
        << FirstOfPuzzle1(9) + Edit{Op::Move, 3, 5, 0} + Edit{Op::Turn, 3}
        << EditRefusal::OffLeftHalf << kind(LayoutFaultKind::Overlap) << 5 << 9;
    // Code 1 turned reaches (2, 1), which code 9 covers.
    QTest::newRow("turn held though it overlaps")
        << FirstOfPuzzle1(9) + Edit{Op::Turn, 0} << EditRefusal::None
        << kind(LayoutFaultKind::Overlap) << 2 << 9;
    QTest::newRow("the square does not turn")
        << FirstOfPuzzle1(9) + Edit{Op::Turn, 5} << EditRefusal::CannotTurn << kNoFault << -1 << 9;
    QTest::newRow("flip of a piece that flips")
        << FirstOfPuzzle1(9) + Edit{Op::Flip, 0} << EditRefusal::None
        << kind(LayoutFaultKind::Overlap) << 1 << 9;
    QTest::newRow("flip of a symmetric piece refused")
        << FirstOfPuzzle1(9) + Edit{Op::Flip, 1} << EditRefusal::CannotFlip << kNoFault << -1 << 9;
    QTest::newRow("remove and put back")
        << FirstOfPuzzle1(9) + Edit{Op::Remove, 4} + Edit{Op::Place, 13, 4, 0} << EditRefusal::None
        << kNoFault << -1 << 9;
    QTest::newRow("remove an empty slot")
        << FirstOfPuzzle1(3) + Edit{Op::Remove, 5} << EditRefusal::EmptySlot
        << kind(LayoutFaultKind::Gap) << -1 << 3;
    QTest::newRow("unknown shape")
        << ::Edits{} + Edit{Op::Place, 59, 0, 0} << EditRefusal::UnknownShape
        << kind(LayoutFaultKind::Gap) << -1 << 0;
}

void TestLayoutEditor::Edits() {
    QFETCH(::Edits, edits);
    QFETCH(EditRefusal, lastRefused);
    QFETCH(int, fault);
    QFETCH(int, slot);
    QFETCH(int, count);

    LayoutEditor editor;
    for (qsizetype i = 0; i + 1 < edits.size(); ++i)
        QCOMPARE(Apply(editor, edits[i]), EditRefusal::None);
    const LayoutEditor::Slots before = editor.Pieces();
    if (!edits.isEmpty()) QCOMPARE(Apply(editor, edits.back()), lastRefused);
    // A refused edit changes nothing.
    if (lastRefused != EditRefusal::None) QVERIFY(editor.Pieces() == before);

    QCOMPARE(editor.Count(), count);
    const auto problem = editor.Problem();
    QCOMPARE(problem.has_value(), fault != kNoFault);
    QCOMPARE(editor.Whole(), fault == kNoFault);
    QCOMPARE(editor.Layout().has_value(), fault == kNoFault);
    if (problem) {
        QCOMPARE(static_cast<int>(problem->kind), fault);
        QCOMPARE(problem->piece, slot);
    }
}

void TestLayoutEditor::WholeLayoutIsThePuzzle() {
    LayoutEditor editor;
    for (const Edit& edit : FirstOfPuzzle1(9))
        QCOMPARE(Apply(editor, edit), EditRefusal::None);
    const auto layout = editor.Layout();
    QVERIFY(layout);
    QVERIFY(!LayoutProblem(*layout));
    QCOMPARE(PuzzleOfLayout(*layout), 1);
    QCOMPARE(editor.SlotAt(0, 0), 0);
    QCOMPARE(editor.SlotAt(7, 3), 7);
    QVERIFY(editor.KindPlaced(KindOfCode(2)));
    QVERIFY(!editor.KindPlaced(KindOfCode(23)));

    // The same pieces loaded from the puzzle give the same layout.
    LayoutEditor loaded;
    loaded.Load(kPuzzleLayouts[0]);
    QVERIFY(loaded.Pieces() == editor.Pieces());
}

QTEST_GUILESS_MAIN(TestLayoutEditor)
#include "test_layout_editor.moc"
