/*
 * Tells how many steps two pieces cost each other beyond their lone distances, using byte tables
 * built on demand. The constructor numbers the right-half placements, lays out a slot for each
 * pair of places and stores the step graph reversed. Conflict counts asks in a slot until Build
 * reserves room there and Fill searches backwards from the goal. Conflict changes the slots and
 * Fill reuses steps_ and queue_, so calls on one object must not overlap between threads.
 */
#include "solver/pair_tables.h"

#include <algorithm>

namespace solver::detail {

namespace {
thread_local PairTables* inUse = nullptr;
// The tables are carved from blocks of this many bytes (a bigger table
// takes a block of its own).
constexpr std::size_t kBlockBytes = std::size_t(4) << 20;
constexpr uint8_t kUnseen = 255;
} // namespace

// Saves the pointer it replaces, so scopes nest; they must end in reverse order, on the thread
// that opened them. The tables are not owned and must outlive the scope.
PairTables::Use::Use(PairTables* tables) : before_(inUse) {
    inUse = tables;
}
PairTables::Use::~Use() {
    inUse = before_;
}
PairTables* PairTables::InUse() {
    return inUse;
}

PairTables::PairTables(const detail::Model& m, std::size_t bytes)
    : m_(m), bytes_(bytes), right_(m.placements.size(), 0) {
    // Left-half placements keep index 0, the same as a piece's first right-half one, so the side
    // has to be tested before SlotOf is used.
    for (int p = 0; p < kPieceCount; ++p)
        for (uint16_t pl : m.ofPiece[p])
            if (m.placements[pl].side == Side::Right)
                right_[pl] = static_cast<uint16_t>(rightCount_[p]++);
    std::size_t slots = 0;
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q) {
            // With right-half counts 3, 4 and 5 for pieces 0, 1 and 2, and just those, pair (0,1)
            // starts at 0, (0,2) at 12 and (1,2) at 27.
            pairBase_[p][q] = slots;
            slots += rightCount_[p] * rightCount_[q];
        }
    slots_.resize(slots);
    for (int p = 0; p < kPieceCount; ++p) {
        // The leading 0 lets every placement find its range as two neighbouring offsets: 2 and
        // then 3 predecessors give 0, 2, 5. Entries are pushed in ofPiece order but read by local
        // index, so the two orders must agree.
        beforeAt_[p].push_back(0);
        for (uint16_t pl : m.ofPiece[p]) {
            cells_[p].push_back(m.placements[pl].cells);
            for (uint16_t b : m.previous[pl])
                before_[p].push_back(m.placements[b].local);
            beforeAt_[p].push_back(static_cast<uint32_t>(before_[p].size()));
        }
    }
}

int PairTables::Conflict(int p, uint16_t fp, uint16_t tp, int q, uint16_t fq, uint16_t tq) {
    // pairBase_ is filled for p < q alone, and the conflict is the same either way round, so the
    // pieces trade places with all their placements.
    if (p > q) {
        std::swap(p, q);
        std::swap(fp, fq);
        std::swap(tp, tq);
    }
    if (m_.placements[tp].side != Side::Right || m_.placements[tq].side != Side::Right) return -1;
    Slot& slot = SlotOf(p, tp, q, tq);
    const std::size_t at =
        std::size_t(m_.placements[fp].local) * m_.ofPiece[q].size() + m_.placements[fq].local;
    if (slot.table >= 0) return tables_[slot.table][at];
    // The first 511 asks return -1 and the 512th builds. Once marked kNoRoom, a slot is neither
    // counted nor tried here again.
    if (slot.table == kNoRoom || ++slot.asks < kAsksToBuild) return -1;
    const uint8_t* values = Build(p, tp, q, tq);
    return values ? values[at] : -1;
}

const uint8_t* PairTables::Build(int p, uint16_t tp, int q, uint16_t tq) {
    Slot& slot = SlotOf(p, tp, q, tq);
    const std::size_t size = m_.ofPiece[p].size() * m_.ofPiece[q].size();
    if (used_ + size > bytes_) {
        slot.table = kNoRoom;
        return nullptr;
    }
    // A table never spans blocks, so the rest of the old block stays unused and is not counted in
    // used_. tables_ keeps raw pointers into the blocks, whose storage must therefore stay put
    // when blocks_ grows.
    if (blocks_.empty() || blockUsed_ + size > blocks_.back().size()) {
        blocks_.emplace_back(std::max(kBlockBytes, size));
        blockUsed_ = 0;
    }
    uint8_t* values = blocks_.back().begin() + blockUsed_;
    blockUsed_ += size;
    used_ += size;
    Fill(p, tp, q, tq, values);
    slot.table = static_cast<int32_t>(tables_.size());
    tables_.push_back(values);
    return values;
}

void PairTables::Fill(int p, uint16_t tp, int q, uint16_t tq, uint8_t* values) {
    const std::size_t np = m_.ofPiece[p].size(), nq = m_.ofPiece[q].size();
    const Cells* cellsP = cells_[p].data();
    const Cells* cellsQ = cells_[q].data();
    // Backwards from the pair of places: a joint placement one step before
    // another has one piece on a placement leading to its own there, clear
    // of the other piece (the step lands clear of it, the placement being
    // one the two can lie at together).
    steps_.assign(np * nq, kUnseen);
    queue_.clear();
    const uint16_t goalP = m_.placements[tp].local, goalQ = m_.placements[tq].local;
    steps_[std::size_t(goalP) * nq + goalQ] = 0;
    queue_.push_back({goalP, goalQ});
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const auto [a, b] = queue_[head];
        // Stops at 254, because a count of 255 would read as kUnseen and the placement would be
        // queued again.
        const auto next =
            static_cast<uint8_t>(std::min<int>(steps_[std::size_t(a) * nq + b] + 1, kUnseen - 1));
        for (uint32_t k = beforeAt_[p][a]; k < beforeAt_[p][a + 1]; ++k) {
            const uint16_t a0 = before_[p][k];
            uint8_t& s = steps_[std::size_t(a0) * nq + b];
            if (s != kUnseen || (cellsP[a0] & cellsQ[b])) continue;
            s = next;
            queue_.push_back({a0, b});
        }
        for (uint32_t k = beforeAt_[q][b]; k < beforeAt_[q][b + 1]; ++k) {
            const uint16_t b0 = before_[q][k];
            uint8_t& s = steps_[std::size_t(a) * nq + b0];
            if (s != kUnseen || (cellsQ[b0] & cellsP[a])) continue;
            s = next;
            queue_.push_back({a, b0});
        }
    }
    const uint8_t* loneP = m_.distance[p].data();
    const uint8_t* loneQ = m_.distance[q].data();
    for (std::size_t i = 0; i < np; ++i) {
        const int dp = loneP[i * np + goalP];
        for (std::size_t j = 0; j < nq; ++j) {
            const uint8_t steps = steps_[i * nq + j];
            const int lone = dp + loneQ[j * nq + goalQ];
            // 9 joint steps against lone distances of 4 and 3 give 2, if the cap allows it. Joint
            // placements the search never reached, overlapping ones among them, get the cap.
            values[i * nq + j] = static_cast<uint8_t>(
                steps == kUnseen ? kMostPairConflict
                                 : std::clamp(int(steps) - lone, 0, kMostPairConflict));
        }
    }
}

} // namespace solver::detail
