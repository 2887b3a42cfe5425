// A puzzle being made: up to nine pieces laid on the left half, placed,
// moved, turned, flipped and removed one at a time.  It holds any layout
// the player lays, wrong or not (an overlap, a gap, a kind twice), and says
// what is wrong with it by the one layout check; it refuses only a step
// that would put a piece outside the left half, or one it cannot take.
#pragma once

#include "puzzle/catalogue.h"

#include <array>
#include <optional>

namespace session {

enum class EditRefusal {
    None,
    OffLeftHalf, // a cell of the piece would lie outside the left half
    NoFreeSlot,  // nine pieces lie there already
    EmptySlot,   // no piece in that slot
    UnknownShape,
    CannotTurn, // the piece looks the same every way round
    CannotFlip, // the piece has no mirror image of its own
};

class LayoutEditor {
  public:
    static constexpr int kSlots = kPieceCount;
    using Slots = std::array<std::optional<Placement>, kSlots>;

    const Slots& Pieces() const { return slots_; }
    int Count() const;

    // Into the first free slot, its mask's box at (row, col); the slot, or
    // -1 when refused (why in `refusal`).
    int Place(int32 code, int32 row, int32 col, EditRefusal* refusal = nullptr);
    EditRefusal Move(int slot, int32 row, int32 col);
    // A quarter turn clockwise, the mask's box where it was.
    EditRefusal Turn(int slot);
    EditRefusal Flip(int slot);
    EditRefusal Remove(int slot);
    void Clear() { slots_ = {}; }
    // The nine pieces of a layout, in its order.
    void Load(const PuzzleLayout& layout);

    // The slot of the piece covering a cell (the last placed where pieces
    // overlap), or -1.
    int SlotAt(int32 row, int32 col) const;
    // Whether a piece of the kind lies there already.
    bool KindPlaced(int32 kind) const;

    // What is wrong, or nothing when the layout is whole; `piece` is a slot.
    std::optional<LayoutFault> Problem() const;
    bool Whole() const { return !Problem(); }
    // The layout, when whole.
    std::optional<PuzzleLayout> Layout() const;

  private:
    EditRefusal Lay(int slot, Placement placement);
    Slots slots_{};
};

// Whether a piece of that code at (row, col) lies wholly in the left half.
bool InsideLeftHalf(const Placement& placement);

} // namespace session
