/*
 * Edits a layout held as a fixed array of optional slots, where a slot number is the caller's
 * handle on a piece. Placing, moving, turning and flipping each build a new Placement and pass it
 * to Lay, which writes it only once it passes, so a refused edit leaves the old piece in place.
 * Overlaps are not looked for there; Problem and Layout hand the pieces to the puzzle checks when
 * asked.
 */
#include "session/layout_editor.h"

#include "puzzle/shape_tables.h"

#include <vector>

namespace session {

// Only covered cells count, so the empty edge of a 4x4 box may hang outside and row or col may be
// negative.
bool InsideLeftHalf(const Placement& p) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (kShapeTable[p.code].Covered(r, c) &&
                (!OnBoard(p.row + r, p.col + c) || !InLeftHalf(p.col + c)))
                return false;
    return true;
}

int LayoutEditor::Count() const {
    int n = 0;
    for (const auto& slot : slots_)
        n += slot.has_value();
    return n;
}

EditRefusal LayoutEditor::Lay(int slot, Placement placement) {
    // This must come first: the next check indexes kShapeTable by the code.
    if (KindOfCode(placement.code) == 0) return EditRefusal::UnknownShape;
    if (!InsideLeftHalf(placement)) return EditRefusal::OffLeftHalf;
    slots_[slot] = placement;
    return EditRefusal::None;
}

int LayoutEditor::Place(int32 code, int32 row, int32 col, EditRefusal* refusal) {
    EditRefusal why = EditRefusal::NoFreeSlot;
    int placed = -1;
    for (int slot = 0; slot < kSlots; ++slot)
        if (!slots_[slot]) {
            why = Lay(slot, {code, row, col});
            if (why == EditRefusal::None) placed = slot;
            // One free slot is tried and no other, since a refusal depends on the placement, not
            // on the slot.
            break;
        }
    if (refusal) *refusal = why;
    return placed;
}

EditRefusal LayoutEditor::Move(int slot, int32 row, int32 col) {
    if (slot < 0 || slot >= kSlots || !slots_[slot]) return EditRefusal::EmptySlot;
    return Lay(slot, {slots_[slot]->code, row, col});
}

EditRefusal LayoutEditor::Turn(int slot) {
    if (slot < 0 || slot >= kSlots || !slots_[slot]) return EditRefusal::EmptySlot;
    const Placement& p = *slots_[slot];
    const int32 turned = kShapeTable[p.code].turnClockwise;
    if (turned == 0 || turned == p.code) return EditRefusal::CannotTurn;
    return Lay(slot, {turned, p.row, p.col});
}

EditRefusal LayoutEditor::Flip(int slot) {
    if (slot < 0 || slot >= kSlots || !slots_[slot]) return EditRefusal::EmptySlot;
    const Placement& p = *slots_[slot];
    const int32 mirrored = kShapeTable[p.code].mirror;
    if (mirrored == 0 || mirrored == p.code) return EditRefusal::CannotFlip;
    return Lay(slot, {mirrored, p.row, p.col});
}

EditRefusal LayoutEditor::Remove(int slot) {
    if (slot < 0 || slot >= kSlots || !slots_[slot]) return EditRefusal::EmptySlot;
    slots_[slot].reset();
    return EditRefusal::None;
}

void LayoutEditor::Load(const PuzzleLayout& layout) {
    const auto pieces = PiecesOf(layout);
    // Slots are copied without passing through Lay, empty ones included.
    for (int i = 0; i < kSlots; ++i)
        slots_[i] = pieces[i];
}

int LayoutEditor::SlotAt(int32 row, int32 col) const {
    // Searching downwards makes the highest slot win an overlap.
    for (int slot = kSlots - 1; slot >= 0; --slot) {
        if (!slots_[slot]) continue;
        const Placement& p = *slots_[slot];
        // Board cell to mask cell: for a piece at (2, 3), cell (3, 5) is mask cell (1, 2).
        const int32 r = row - p.row, c = col - p.col;
        if (r >= 0 && r < 4 && c >= 0 && c < 4 && kShapeTable[p.code].Covered(r, c)) return slot;
    }
    return -1;
}

bool LayoutEditor::KindPlaced(int32 kind) const {
    for (const auto& slot : slots_)
        if (slot && KindOfCode(slot->code) == kind) return true;
    return false;
}

std::optional<LayoutFault> LayoutEditor::Problem() const {
    std::vector<Placement> pieces;
    std::vector<int> slotOf;
    for (int slot = 0; slot < kSlots; ++slot)
        if (slots_[slot]) {
            pieces.push_back(*slots_[slot]);
            slotOf.push_back(slot);
        }
    auto fault = PlacementFault(pieces);
    // The check numbers the pieces without gaps: with slots 0, 2 and 5 filled, its piece 1 is slot
    // 2. A negative index names no piece and stays.
    if (fault && fault->piece >= 0) fault->piece = slotOf[fault->piece];
    return fault;
}

std::optional<PuzzleLayout> LayoutEditor::Layout() const {
    // Every slot must be filled before the loop below dereferences them.
    if (Count() != kSlots) return std::nullopt;
    std::array<Placement, kPieceCount> pieces{};
    for (int i = 0; i < kSlots; ++i)
        pieces[i] = *slots_[i];
    return LayoutOfPieces(pieces).layout;
}

} // namespace session
