// Pattern tables (a pattern database): an admissible bound that sees pieces
// get in each other's way.
// For a group of a few pieces, the fewest steps those pieces need, alone on
// the board with the wall (the other pieces gone), to lie together as some
// covering of the right half has them, from every joint placement: a
// breadth-first search backwards from those placements, one byte per joint
// placement.  Taking the other pieces away only makes steps easier, and a
// step moves one piece, so over groups that share no piece the tables' values
// add up to a bound on the whole board; the bound is the most over a few such
// partitions of the nine pieces.
#pragma once

#include "solver/arrangements.h"
#include "solver/coverings.h"
#include "solver/page_array.h"

#include <cstdint>
#include <vector>

namespace solver::detail {

// The value of a joint placement no covering can be reached from.
inline constexpr uint8_t kNoGoal = 255;

// One group's table.
class PatternTable {
  public:
    // The pieces of the group, at most kMostPieces; the table takes the
    // product of their placement counts in bytes.
    static constexpr int kMostPieces = 3;
    static std::size_t BytesFor(const Model& m, const std::vector<int>& pieces);

    PatternTable() = default;
    PatternTable(const Model& m, std::vector<int> pieces);

    const std::vector<int>& Pieces() const { return pieces_; }
    std::size_t Bytes() const { return table_.size(); }
    // The index of the group's joint placement in `s`, and how it changes
    // when piece p (one of the group) goes from placement `from` to `to`.
    std::size_t Index(const Model& m, const Config& s) const;
    std::ptrdiff_t Shift(const Model& m, int p, uint16_t from, uint16_t to) const {
        return (std::ptrdiff_t(m.placements[to].local) - m.placements[from].local) * weight_[p];
    }
    uint8_t At(std::size_t index) const { return table_[index]; }
    void Prefetch(std::size_t index) const { __builtin_prefetch(&table_[index]); }

    // Marks a covering's placements of the group as a goal (value 0).
    void AddGoal(const Model& m, const Config& covering);
    // The search backwards from the goals; false when cancelled.
    bool Fill(const Model& m, Control& control);

  private:
    std::vector<int> pieces_;
    std::array<std::size_t, kPieceCount> weight_{}; // by piece, 0 for those not in the group
    PageArray<uint8_t> table_;
};

// Fills the tables: every covering's placements of each group are its goals,
// then each table's search backwards from them.  False when cancelled.
bool FillPatternTables(const Model& m, const Coverings& coverings,
                       std::vector<PatternTable>& tables, Control& control);

// Partitions of the nine pieces into groups, each group a table; the bound
// is the most over the partitions of the summed values of their groups.
class PatternBound {
  public:
    // Partitions the bound takes the most over.
    static constexpr std::size_t kPartitions = 3;

    PatternBound() = default;
    // These tables (filled) and partitions of the pieces by them.
    PatternBound(std::vector<PatternTable> tables, std::vector<std::vector<int>> partitions)
        : tables_(std::move(tables)), partitions_(std::move(partitions)) {}
    // Partitions for the position `from`: those whose groups' pieces get in
    // each other's way there the most (the pairs' tables, built first, tell
    // how much), in groups of three where their tables fit within `bytes` in
    // all, of two otherwise (a pair's table takes a few tens of kilobytes).
    // Empty when cancelled.
    static PatternBound Build(const Model& m, const Coverings& coverings, const Config& from,
                              std::size_t bytes, Control& control);

    bool empty() const { return partitions_.empty(); }
    std::size_t Bytes() const;
    const std::vector<PatternTable>& Tables() const { return tables_; }
    // The table indices of each partition.
    const std::vector<std::vector<int>>& Partitions() const { return partitions_; }
    // The bound for a whole position; kFar when some group can reach no
    // covering.
    int Value(const Model& m, const Config& s) const;

  private:
    friend class PatternWalk;
    std::vector<PatternTable> tables_;
    std::vector<std::vector<int>> partitions_;
};

// The bound followed step by step, as a depth-first search moves one piece
// at a time: each partition's sum kept up to date, a step's value one table
// look-up per partition.
class PatternWalk {
  public:
    static int Cost(uint8_t v) { return v == kNoGoal ? kFar : v; }
    PatternWalk() = default;
    PatternWalk(const Model& m, const PatternBound& bound);
    bool empty() const { return bound_ == nullptr || bound_->empty(); }
    // Starts at `s`; the value there.
    int Start(const Config& s);
    // The value after piece p steps from `from` to `to`, the walk staying.
    int Peek(int p, uint16_t from, uint16_t to) const;
    // The walk follows that step, or takes it back.
    void Step(int p, uint16_t from, uint16_t to);

  private:
    const Model* m_ = nullptr;
    const PatternBound* bound_ = nullptr;
    // Per table: its index now and its value (kFar for no covering); per
    // partition: its sum; per piece, the table holding it in each partition
    // (-1: none) and the tables holding it.
    std::vector<std::size_t> index_;
    std::vector<int> value_, change_, sum_;
    std::array<std::vector<int>, kPieceCount> tableOf_, tablesOf_;
};

} // namespace solver::detail
