// The table of the positions the exact search has reached in a pass.
#pragma once

#include "solver/flat_map.h"
#include "solver/model.h"
#include "solver/page_array.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace solver::detail {

// The positions searched in a pass, with the fewest steps each was reached
// in.  It is probed once for every step tried, almost always a miss in the
// processor's caches, so it is laid out for that: a whole-board key takes
// under 96 bits (nine pieces of at most a few hundred placements each), and
// key and mark (the steps it was reached in, plus one: 0 marks an empty
// slot) share one 16-byte slot, one cache line a probe.
class SeenTable {
  public:
    explicit SeenTable(std::size_t most) : most_(most) {
        Grow(std::bit_ceil(std::clamp<std::size_t>(most, 64, 1 << 16)));
    }

    static bool Fits(StateKey key) { return (key >> 96) == 0; }

    void Prefetch(StateKey key) const { __builtin_prefetch(&slots_[MixKey(key) & mask_]); }

    // A pass begins with none: what an earlier pass recorded prunes nothing.
    void Clear() {
        if (size_ == 0) return;
        std::fill(slots_.begin(), slots_.end(), Slot{0, 0, 0});
        size_ = 0;
    }

    // Whether the key is new in this pass or was reached in more steps than
    // `steps`; either way it now holds `steps`.  The table
    // grows until it holds `most`, then fills to three quarters; after that a
    // new key takes the place of the one reached in the most steps among the
    // first few it met, if that one was reached in more steps than it, or goes
    // unrecorded.  Either way it counts as new: a position forgotten is only
    // searched again, and those reached in fewest steps, the roots of the
    // largest searches, are the ones kept.
    bool Update(StateKey key, uint32_t steps) {
        if ((size_ + 1) * 10 > slots_.size() * 7 && slots_.size() / 2 < most_)
            Grow(slots_.size() * 2);
        const bool full = size_ >= slots_.size() / 4 * 3;
        const uint64_t lo = static_cast<uint64_t>(key);
        const uint32_t hi = static_cast<uint32_t>(key >> 64);
        const uint32_t mark = steps + 1; // 0 marks an empty slot
        Slot* victim = nullptr;
        int met = 0;
        for (std::size_t i = MixKey(key) & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.mark == 0) {
                if (!full) {
                    slot = {lo, hi, mark};
                    ++size_;
                } else if (victim && victim->mark > mark) {
                    *victim = {lo, hi, mark};
                }
                return true;
            }
            if (slot.lo == lo && slot.hi == hi) {
                if (slot.mark <= mark) return false;
                slot.mark = mark;
                return true;
            }
            if (met++ < kVictims && (!victim || slot.mark > victim->mark)) victim = &slot;
        }
    }

  private:
    struct Slot {
        uint64_t lo;
        uint32_t hi, mark;
    };
    static_assert(sizeof(Slot) == 16);

    void Grow(std::size_t capacity) {
        PageArray<Slot> old(capacity); // all empty
        old.swap(slots_);
        mask_ = capacity - 1;
        for (const Slot& s : old) {
            if (s.mark == 0) continue;
            std::size_t i = MixKey(static_cast<StateKey>(s.hi) << 64 | s.lo) & mask_;
            while (slots_[i].mark != 0)
                i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    static constexpr int kVictims = 8; // slots a new key may take the place of

    // Its own pages, given back to the system as the search ends.
    PageArray<Slot> slots_;
    std::size_t most_, mask_ = 0, size_ = 0;
};

} // namespace solver::detail
