// The editor's model: what it holds, what it says is wrong, what it refuses.
#include "puzzle/catalogue.h"
#include "session/layout_editor.h"
#include "tests/check.h"

#include <vector>

using session::EditRefusal;
using session::LayoutEditor;

namespace {
// Runs lists of edits through LayoutEditor and checks what each list leaves behind. A row in the
// table pairs a list with the refusal expected from its last edit, the fault then reported, the
// slot named and the piece count. The test body applies the list through one dispatcher, requires
// the earlier edits to be accepted, and compares the pieces before and after a refused one. A
// second test builds puzzle 1 piece by piece and compares it with the same puzzle loaded whole.
// Slots are numbered in the order of placing, so the rows can name a piece by its index.
enum class Op { Place, Move, Turn, Flip, Remove };
// An aggregate with defaults, so a turn, flip or removal is written with just the slot, as in
// Edit{Op::Turn, 3}; row and col then stay 0 and Apply does not read them.
struct Edit {
    Op op;
    int32 a = 0; // Place: the code; otherwise the slot
    int32 row = 0, col = 0;
};
using Edits = std::vector<Edit>;

// The first `n` pieces of puzzle 1, placed in its order.
Edits FirstOfPuzzle1(int n) {
    Edits edits;
    for (int i = 0; i < n; ++i) {
        const PuzzleLayout& one = kPuzzleLayouts[0];
        edits.push_back({Op::Place, one.pieceCodes[i], one.origins[i][0], one.origins[i][1]});
    }
    return edits;
}
// Takes the list by value, so the caller's list is untouched and additions chain. As + binds
// tighter than <<, the rows below need no parentheses around them.
Edits operator+(Edits edits, const Edit& more) {
    edits.push_back(more);
    return edits;
}

// Gives the five operations one result type. Place reports its refusal through a pointer, the
// others return it, so `why` starts as None for a Place that is accepted.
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

// Edits_data declares the columns and Edits fetches them by name, so a column's name and type must
// match in both, and each row must stream its values in column order.
class TestLayoutEditor {
  public:
    void Edits_data();
    void Edits();
    void WholeLayoutIsThePuzzle();
};

void TestLayoutEditor::Edits_data() {
    // The leading :: is needed: inside this class plain Edits names the test method, which hides
    // the list type.
    check::addColumn<::Edits>("edits");
    check::addColumn<EditRefusal>("lastRefused"); // what the last edit met
    check::addColumn<int>("fault");               // LayoutFaultKind, or kNoFault
    check::addColumn<int>("slot");                // the slot at fault (-1: none)
    check::addColumn<int>("count");

    const auto kind = [](LayoutFaultKind k) { return static_cast<int>(k); };
    check::newRow("whole") << FirstOfPuzzle1(9) << EditRefusal::None << kNoFault << -1 << 9;
    // With no edits there is no last one to apply, so the None here is not compared with anything.
    check::newRow("empty is a gap")
        << ::Edits{} << EditRefusal::None << kind(LayoutFaultKind::Gap) << -1 << 0;
    check::newRow("eight leave a gap")
        << FirstOfPuzzle1(8) << EditRefusal::None << kind(LayoutFaultKind::Gap) << -1 << 8;
    // Code 5 one cell left shares (1, 1) with code 1: held, and named.
    check::newRow("overlap held") << FirstOfPuzzle1(9) + Edit{Op::Move, 1, 0, 1}
                                  << EditRefusal::None << kind(LayoutFaultKind::Overlap) << 1 << 9;
    // Code 2 is code 1 turned: the same kind.
    check::newRow("a kind twice") << FirstOfPuzzle1(8) + Edit{Op::Place, 2, 0, 0}
                                  << EditRefusal::None << kind(LayoutFaultKind::KindTwice) << 8
                                  << 9;
    // All nine slots are taken, so the refusal is about room, and the layout stays whole with 9
    // pieces.
    check::newRow("a tenth piece") << FirstOfPuzzle1(9) + Edit{Op::Place, 10, 0, 0}
                                   << EditRefusal::NoFreeSlot << kNoFault << -1 << 9;
    // Code 1 is three wide: from column 2 it would reach the wall.
    check::newRow("move off the half refused") << FirstOfPuzzle1(9) + Edit{Op::Move, 0, 0, 2}
                                               << EditRefusal::OffLeftHalf << kNoFault << -1 << 9;
    // Only eight pieces are placed first, which leaves a slot free: the refusal has to come from
    // the position, not from NoFreeSlot. Rows run from 0 to 7, so row 8 is the first one below.
    check::newRow("place below the board refused")
        << FirstOfPuzzle1(8) + Edit{Op::Place, 22, 8, 2} << EditRefusal::OffLeftHalf
        << kind(LayoutFaultKind::Gap) << -1 << 8;
    check::newRow("place above the board refused")
        << FirstOfPuzzle1(8) + Edit{Op::Place, 22, -1, 0} << EditRefusal::OffLeftHalf
        << kind(LayoutFaultKind::Gap) << -1 << 8;
    // Code 11 (four in a row) moved to row 5 overlaps code 15 there; turned it
    // would stand four high, off the board.
    check::newRow("turn off the half refused")
        << FirstOfPuzzle1(9) + Edit{Op::Move, 3, 5, 0} + Edit{Op::Turn, 3}
        << EditRefusal::OffLeftHalf << kind(LayoutFaultKind::Overlap) << 5 << 9;
    // Code 1 turned reaches (2, 1), which code 9 covers.
    check::newRow("turn held though it overlaps")
        << FirstOfPuzzle1(9) + Edit{Op::Turn, 0} << EditRefusal::None
        << kind(LayoutFaultKind::Overlap) << 2 << 9;
    check::newRow("the square does not turn")
        << FirstOfPuzzle1(9) + Edit{Op::Turn, 5} << EditRefusal::CannotTurn << kNoFault << -1 << 9;
    // Slot 0 is flipped, yet slot 1 is named: in these rows an overlap is expected on the higher
    // of the two slots, whichever piece was changed.
    check::newRow("flip of a piece that flips")
        << FirstOfPuzzle1(9) + Edit{Op::Flip, 0} << EditRefusal::None
        << kind(LayoutFaultKind::Overlap) << 1 << 9;
    check::newRow("flip of a symmetric piece refused")
        << FirstOfPuzzle1(9) + Edit{Op::Flip, 1} << EditRefusal::CannotFlip << kNoFault << -1 << 9;
    // Removing slot 4 leaves it as the one free slot; placing code 13 at (4, 0) fills the gap, and
    // the layout is whole again.
    check::newRow("remove and put back")
        << FirstOfPuzzle1(9) + Edit{Op::Remove, 4} + Edit{Op::Place, 13, 4, 0} << EditRefusal::None
        << kNoFault << -1 << 9;
    // Three pieces fill slots 0 to 2, so slot 5 has nothing to remove.
    check::newRow("remove an empty slot")
        << FirstOfPuzzle1(3) + Edit{Op::Remove, 5} << EditRefusal::EmptySlot
        << kind(LayoutFaultKind::Gap) << -1 << 3;
    check::newRow("unknown shape")
        << ::Edits{} + Edit{Op::Place, 59, 0, 0} << EditRefusal::UnknownShape
        << kind(LayoutFaultKind::Gap) << -1 << 0;
}

void TestLayoutEditor::Edits() {
    FETCH(::Edits, edits);
    FETCH(EditRefusal, lastRefused);
    FETCH(int, fault);
    FETCH(int, slot);
    FETCH(int, count);

    LayoutEditor editor;
    // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap to a huge number
    // for the empty list.
    for (std::size_t i = 0; i + 1 < edits.size(); ++i)
        CHECK_EQ(Apply(editor, edits[i]), EditRefusal::None);
    // Taken after the accepted edits and before the last one, so a refusal is measured against the
    // state it met.
    const LayoutEditor::Slots before = editor.Pieces();
    if (!edits.empty()) CHECK_EQ(Apply(editor, edits.back()), lastRefused);
    // A refused edit changes nothing.
    if (lastRefused != EditRefusal::None) CHECK(editor.Pieces() == before);

    CHECK_EQ(editor.Count(), count);
    const auto problem = editor.Problem();
    // Problem, Whole and Layout must agree: a layout is handed out exactly when no fault is
    // reported.
    CHECK_EQ(problem.has_value(), fault != kNoFault);
    CHECK_EQ(editor.Whole(), fault == kNoFault);
    CHECK_EQ(editor.Layout().has_value(), fault == kNoFault);
    if (problem) {
        CHECK_EQ(static_cast<int>(problem->kind), fault);
        CHECK_EQ(problem->piece, slot);
    }
}

void TestLayoutEditor::WholeLayoutIsThePuzzle() {
    LayoutEditor editor;
    for (const Edit& edit : FirstOfPuzzle1(9))
        CHECK_EQ(Apply(editor, edit), EditRefusal::None);
    const auto layout = editor.Layout();
    CHECK(layout);
    CHECK(!LayoutProblem(*layout));
    CHECK_EQ(PuzzleOfLayout(*layout), 1);
    CHECK_EQ(editor.SlotAt(0, 0), 0);
    CHECK_EQ(editor.SlotAt(7, 3), 7);
    // Code 2 was never placed, but it is code 1 turned, so its kind counts as placed.
    CHECK(editor.KindPlaced(KindOfCode(2)));
    CHECK(!editor.KindPlaced(KindOfCode(23)));

    // The same pieces loaded from the puzzle give the same layout.
    LayoutEditor loaded;
    // Pieces are compared slot by slot, so Load has to fill the slots in the puzzle's own order,
    // as the placing above did.
    loaded.Load(kPuzzleLayouts[0]);
    CHECK(loaded.Pieces() == editor.Pieces());
}

CHECK_MAIN(TestLayoutEditor, CASE(Edits), CASE(WholeLayoutIsThePuzzle))
