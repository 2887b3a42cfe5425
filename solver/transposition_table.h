// IDA*'s transposition table: the positions reached in a pass, and the
// bounds its passes have learned of them.
#pragma once

#include "solver/flat_map.h"
#include "solver/model.h"
#include "solver/page_array.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace solver::detail {

// The positions searched in a pass, with the fewest steps each was reached
// in, and what earlier passes learned of them: the fewest steps a position
// needs at least to cover the right half.  It is probed once for every step
// tried, almost always a miss in the processor's caches, so it is laid out
// for that: a whole-board key takes under 96 bits (nine pieces of at most a
// few hundred placements each), and key and marks share one 16-byte slot, one
// cache line a probe.
class TranspositionTable {
  public:
    explicit TranspositionTable(std::size_t most) : most_(most) {
        Grow(std::bit_ceil(std::clamp<std::size_t>(most, 64, 1 << 16)));
        if (most != 0)
            recent_ =
                PageArray<Slot>(std::clamp<std::size_t>(std::bit_ceil(most) / 16, 1, kRecentSlots));
    }

    static bool Fits(StateKey key) { return (key >> 96) == 0; }

    // The most steps a learned bound holds (more are kept as this).
    static constexpr int kMostLearned = 255;
    // The most slots of the positions recorded last (Recent), 16 bytes
    // each; a table of fewer positions has one for every sixteen (a byte a
    // position).
    static constexpr std::size_t kRecentSlots = std::size_t(1) << 16;

    void Prefetch(StateKey key) const { __builtin_prefetch(&slots_[MixKey(key) & mask_]); }

    // Forgets everything, learned bounds too.
    void Clear() {
        ForgetRecent();
        if (size_ == 0) return;
        std::fill(slots_.begin(), slots_.end(), Slot{});
        size_ = 0;
    }

    // A new pass begins: no position is reached in it yet.  When the pass
    // before searched its whole tree and found nothing (`failed`), the
    // bounds it taught (Learn) are kept; otherwise they are dropped, since a
    // search cut short, or one that found a game, proves nothing of the
    // positions under it.  Positions with no bound learned are forgotten, the
    // others re-placed where their probes find them.
    void NextPass(bool failed) {
        ForgetRecent();
        if (size_ == 0) return;
        // Re-placing in probe order from an empty slot: each position moves
        // back towards its home only over slots already settled, so every
        // probe still finds it.
        std::size_t empty = 0;
        while (Used(slots_[empty]))
            ++empty;
        size_ = 0;
        for (std::size_t n = 1; n <= mask_ + 1; ++n) {
            const std::size_t i = (empty + n) & mask_;
            Slot s = slots_[i];
            if (!Used(s)) continue;
            slots_[i] = Slot{};
            if (failed) s.learned = std::max(s.learned, s.pending);
            s.pending = 0;
            s.steps = 0;
            if (s.learned == 0) continue;
            std::size_t j = MixKey(Key(s)) & mask_;
            while (Used(slots_[j]))
                j = (j + 1) & mask_;
            slots_[j] = s;
            ++size_;
        }
    }

    // Whether the key is new in this pass or was reached in more steps than
    // `steps`; either way it now holds `steps`.  `learned` gets the bound
    // earlier passes learned for it (0: none).  The table grows until it
    // holds `most`, then fills to three quarters; after that a new key takes
    // the place of the one reached in the most steps among the first few it
    // met (a position not reached in this pass before any), if that one was
    // reached in more steps than it, or goes unrecorded.  Either way it
    // counts as new: a position forgotten is only searched again, and those
    // reached in fewest steps, the roots of the largest searches, are the
    // ones kept.
    bool Update(StateKey key, uint32_t steps, int& learned) {
        learned = 0;
        if ((size_ + 1) * 10 > slots_.size() * 7 && slots_.size() / 2 < most_)
            Grow(slots_.size() * 2);
        const bool full = size_ >= slots_.size() / 4 * 3;
        const uint64_t lo = static_cast<uint64_t>(key);
        const uint32_t hi = static_cast<uint32_t>(key >> 64);
        const uint32_t mark = steps + 1; // 0: not reached in this pass
        Slot* victim = nullptr;
        int met = 0;
        for (std::size_t i = MixKey(key) & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (!Used(slot)) {
                if (!full) {
                    slot = Fresh(lo, hi, mark);
                    ++size_;
                } else if (victim && Depth(*victim) > mark) {
                    *victim = Fresh(lo, hi, mark);
                }
                Remember(Fresh(lo, hi, mark));
                return true;
            }
            if (slot.lo == lo && slot.hi == hi) {
                learned = slot.learned;
                if (slot.steps != 0 && slot.steps <= mark) return false;
                slot.steps = static_cast<uint16_t>(mark);
                Remember(slot);
                return true;
            }
            if (met++ < kVictims && (!victim || Depth(slot) > Depth(*victim))) victim = &slot;
        }
    }
    // Whether the few positions recorded last (Update) hold the key, reached
    // in this pass in `steps` or fewer; then `learned` gets what it learned
    // before.  Most positions a step reaches again were reached a moment
    // before, by the same steps in another order: this answers them from
    // the processor's cache, where Fresh waits on memory.  False says
    // nothing: Fresh answers.
    bool Recent(StateKey key, uint32_t steps, int& learned) const {
        if (recent_.size() == 0) return false;
        const Slot& r = recent_[RecentAt(key)];
        if (r.lo != static_cast<uint64_t>(key) || r.hi != static_cast<uint32_t>(key >> 64) ||
            r.steps == 0 || r.steps > steps + 1)
            return false;
        learned = r.learned;
        return true;
    }

    // A position reached in this pass in `steps` and settled there, with
    // no game in the steps it had left, though never searched: the recent
    // slots take it as reached, the table does not.
    void Reached(StateKey key, uint32_t steps) {
        Remember(Fresh(static_cast<uint64_t>(key), static_cast<uint32_t>(key >> 64), steps + 1));
    }

    // Update's answer without recording anything: whether the key was not
    // reached in this pass in `steps` or fewer, and what it learned before.
    bool Fresh(StateKey key, uint32_t steps, int& learned) const {
        const Slot* slot = Find(key);
        learned = slot ? slot->learned : 0;
        return !slot || slot->steps == 0 || slot->steps > steps + 1;
    }
    bool Update(StateKey key, uint32_t steps) {
        int learned;
        return Update(key, steps, learned);
    }

    // Teaches that the position, searched in this pass, needs at least
    // `steps` steps, should the pass find nothing (NextPass).  A position
    // the table does not hold learns nothing.
    void Learn(StateKey key, int steps) {
        if (Slot* slot = Find(key))
            slot->pending =
                std::max(slot->pending, static_cast<uint8_t>(std::clamp(steps, 0, kMostLearned)));
    }

  private:
    struct Slot {
        uint64_t lo = 0;
        uint32_t hi = 0;
        uint16_t steps = 0;  // reached in this pass in steps - 1; 0: not reached in it
        uint8_t learned = 0; // at least this many steps to go, from earlier passes; 0: none
        uint8_t pending = 0; // the same, learned in this pass
    };
    static_assert(sizeof(Slot) == 16);

    static bool Used(const Slot& s) { return s.steps != 0 || s.learned != 0; }
    // The key's slot; null when the table does not hold it.
    const Slot* Find(StateKey key) const {
        const uint64_t lo = static_cast<uint64_t>(key);
        const uint32_t hi = static_cast<uint32_t>(key >> 64);
        for (std::size_t i = MixKey(key) & mask_; Used(slots_[i]); i = (i + 1) & mask_)
            if (slots_[i].lo == lo && slots_[i].hi == hi) return &slots_[i];
        return nullptr;
    }
    Slot* Find(StateKey key) { return const_cast<Slot*>(std::as_const(*this).Find(key)); }
    static Slot Fresh(uint64_t lo, uint32_t hi, uint32_t mark) {
        return {lo, hi, static_cast<uint16_t>(mark), 0, 0};
    }
    static StateKey Key(const Slot& s) { return static_cast<StateKey>(s.hi) << 64 | s.lo; }
    // How deep a slot's position lies in this pass; one not reached in it
    // lies deepest.
    static uint32_t Depth(const Slot& s) { return s.steps ? s.steps : 0x10000; }

    void Grow(std::size_t capacity) {
        PageArray<Slot> old(capacity); // all empty
        old.swap(slots_);
        mask_ = capacity - 1;
        for (const Slot& s : old) {
            if (!Used(s)) continue;
            std::size_t i = MixKey(Key(s)) & mask_;
            while (Used(slots_[i]))
                i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    static constexpr int kVictims = 8; // slots a new key may take the place of

    // The positions recorded last, one slot each by key (a power of two of
    // them, or none), kept whatever the table itself had room for: a
    // position reached in this pass was reached in it, remembered or not.
    std::size_t RecentAt(StateKey key) const { return (MixKey(key) >> 40) & (recent_.size() - 1); }
    void Remember(const Slot& s) {
        if (recent_.size() != 0) recent_[RecentAt(Key(s))] = s;
    }
    void ForgetRecent() {
        if (recent_.size() != 0) std::fill(recent_.begin(), recent_.end(), Slot{});
    }
    PageArray<Slot> recent_;

    // Its own pages, given back to the system as the search ends.
    PageArray<Slot> slots_;
    std::size_t most_, mask_ = 0, size_ = 0;
};

} // namespace solver::detail
