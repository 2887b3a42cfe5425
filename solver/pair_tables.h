// Pattern databases over pairs of pieces, one toward each pair of places the
// coverings give two pieces: from every joint placement of the pair, the
// steps the two need, alone on the board with the wall, beyond the sum of
// their lone distances (the pair's conflict, up to kMostPairConflict).  A
// backward breadth-first search from the pair of places over the pair's
// joint placements fills one.  The exact search's pair answers are
// remembered by the placements they start from; where a pair of places
// keeps missing there (each miss a search of paths or of joint steps), its
// table is built, within the tables' bytes, and answers it from then on.
// The values are exact, so over pairs sharing no piece they add up as the
// answers they stand in for do.
#pragma once

#include "solver/bound.h"
#include "solver/page_array.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace solver::detail {

class PairTables {
  public:
    // Tables of at most `bytes` in all (their index besides).
    PairTables(const detail::Model& m, std::size_t bytes);
    PairTables(const PairTables&) = delete;
    PairTables& operator=(const PairTables&) = delete;

    // The conflict of pieces p and q from (fp, fq) toward (tp, tq), or -1
    // when no table answers it yet (one is built here on its kAsksToBuild-th
    // ask, when the bytes allow).
    int Conflict(int p, uint16_t fp, uint16_t tp, int q, uint16_t fq, uint16_t tq);

    // The table toward (tp, tq) (p < q, both in the right half), built now
    // whatever the asking: its values
    // by joint placement, p's local index times q's placement count plus q's.
    // Null when the bytes are spent.
    const uint8_t* Build(int p, uint16_t tp, int q, uint16_t tq);

    const detail::Model& Model() const { return m_; }
    std::size_t Bytes() const { return used_; }
    std::size_t Count() const { return tables_.size(); }

    // The tables the calling thread's pair conflicts are answered from
    // while one is in use (none: answered as before).
    class Use {
      public:
        explicit Use(PairTables* tables);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        PairTables* before_;
    };
    static PairTables* InUse();

    // Asks a pair of places takes before its table is built: a build
    // searches every joint placement of the pair, a miss only a few.
    static constexpr uint32_t kAsksToBuild = 512;

  private:
    // What is known of one pair of places: the asks so far, and its table
    // (kNoTable: none yet; kNoRoom: none, the bytes being spent).
    struct Slot {
        uint32_t asks = 0;
        int32_t table = kNoTable;
    };
    static constexpr int32_t kNoTable = -1, kNoRoom = -2;
    // Pairs of places by the pair (p < q) and each piece's index among its
    // placements in the right half, where every covering puts it.
    Slot& SlotOf(int p, uint16_t tp, int q, uint16_t tq) {
        return slots_[pairBase_[p][q] + std::size_t(right_[tp]) * rightCount_[q] + right_[tq]];
    }
    void Fill(int p, uint16_t tp, int q, uint16_t tq, uint8_t* values);

    const detail::Model& m_;
    std::size_t bytes_, used_ = 0;
    std::vector<uint16_t> right_; // by placement: its index among its piece's in the right half
    std::array<std::size_t, kPieceCount> rightCount_{};
    std::array<std::array<std::size_t, kPieceCount>, kPieceCount> pairBase_{};
    std::vector<Slot> slots_;
    std::vector<const uint8_t*> tables_;
    // The tables' bytes, in blocks of their own pages.
    std::vector<PageArray<uint8_t>> blocks_;
    std::size_t blockUsed_ = 0;
    // By piece, for the builds: each placement's cells and the placements
    // leading to it by one step, by local index (those of i at
    // before_[p][beforeAt_[p][i]] up to beforeAt_[p][i + 1]).
    std::array<std::vector<Cells>, kPieceCount> cells_;
    std::array<std::vector<uint32_t>, kPieceCount> beforeAt_;
    std::array<std::vector<uint16_t>, kPieceCount> before_;
    std::vector<uint8_t> steps_;                 // the build's distances, by joint placement
    std::vector<std::array<uint16_t, 2>> queue_; // its frontier, by local indices
};

} // namespace solver::detail
