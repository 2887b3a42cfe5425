/*
 * Computes lower bounds on the steps left to a goal covering from tables that each look at a few
 * pieces and ignore the others. A table is seeded with 0 at the goals and then filled backwards,
 * one distance at a time. A bound adds up the tables of a partition, whose groups share no piece,
 * and takes the best partition; pair tables filled first decide which partitions look most useful.
 * PatternWalk keeps the same sums up to date as pieces move, and has to be started on a position
 * before it can peek or step.
 */
#include "solver/patterns.h"

#include <algorithm>
#include <numeric>

namespace solver::detail {

// A table takes one byte per joint placement: pieces with 10 and 20 placements need 200.
std::size_t PatternTable::BytesFor(const Model& m, const std::vector<int>& pieces) {
    std::size_t bytes = 1;
    for (int p : pieces)
        bytes *= m.ofPiece[p].size();
    return bytes;
}

PatternTable::PatternTable(const Model& m, std::vector<int> pieces)
    : pieces_(std::move(pieces)), table_(BytesFor(m, pieces_)) {
    std::size_t w = 1;
    // The last piece gets weight 1. For sizes 10 and 20 the weights are 20 and 1, so locals 3 and
    // 4 give index 3 * 20 + 4 = 64.
    for (auto p = pieces_.rbegin(); p != pieces_.rend(); ++p) {
        weight_[*p] = w;
        w *= m.ofPiece[*p].size();
    }
    // Fill takes kNoGoal as not reached yet, so every entry must start there and not at 0, which
    // means a goal.
    std::fill(table_.begin(), table_.end(), kNoGoal);
}

// Boards that differ only in pieces outside the pattern share an entry.
std::size_t PatternTable::Index(const Model& m, const Config& s) const {
    std::size_t index = 0;
    for (int p : pieces_)
        index += m.placements[s[p]].local * weight_[p];
    return index;
}

// Has to come before Fill, which starts from the zeros. Several coverings may fall on one entry,
// and writing 0 again changes nothing.
void PatternTable::AddGoal(const Model& m, const Config& covering) {
    table_[Index(m, covering)] = 0;
}

// Returns false only when cancelled, and the table is then only partly filled.
bool PatternTable::Fill(const Model& m, Control& control) {
    const int k = static_cast<int>(pieces_.size());
    std::array<std::size_t, kMostPieces> sizes{};
    for (int i = 0; i < k; ++i)
        sizes[i] = m.ofPiece[pieces_[i]].size();
    // Level by level: every joint placement at distance d, found by a scan,
    // gives its predecessors d + 1.  A step of one piece is legal when the
    // placement it lands on is clear of the others (the wall is in the
    // placements already), so a predecessor is any placement leading to the
    // piece's own by one step that is clear of the others.
    bool grew = true;
    // Stops after a level that adds nothing, or before a distance would equal the kNoGoal mark.
    for (int d = 0; grew && d + 1 < kNoGoal; ++d) {
        grew = false;
        if (control.Cancelled()) return false;
        const auto next = static_cast<uint8_t>(d + 1);
        for (std::size_t index = 0; index < table_.size(); ++index) {
            // Entries written during this scan hold d + 1, so they wait for the next level even
            // when they lie further on.
            if (table_[index] != d) continue;
            std::array<uint16_t, kMostPieces> at{};
            std::array<Cells, kMostPieces> cells{};
            for (int i = 0; i < k; ++i) {
                // Takes the index apart again: with weights 20 and 1 and sizes 10 and 20, index 64
                // gives 64 / 20 % 10 = 3 and 64 / 1 % 20 = 4.
                at[i] = m.ofPiece[pieces_[i]][index / weight_[pieces_[i]] % sizes[i]];
                cells[i] = m.placements[at[i]].cells;
            }
            for (int i = 0; i < k; ++i) {
                Cells others = 0;
                for (int j = 0; j < k; ++j)
                    if (j != i) others |= cells[j];
                // The index with the moving piece's share taken out; adding a predecessor's share
                // gives its entry.
                const std::size_t base = index - m.placements[at[i]].local * weight_[pieces_[i]];
                for (uint16_t from : m.previous[at[i]]) {
                    if (m.placements[from].cells & others) continue;
                    uint8_t& v = table_[base + m.placements[from].local * weight_[pieces_[i]]];
                    if (v == kNoGoal) {
                        v = next;
                        grew = true;
                    }
                }
            }
        }
    }
    // Past the most a byte holds, what is left unreached may still reach a
    // goal: it is given the most, which no longer says never.
    if (grew)
        for (uint8_t& v : table_)
            if (v == kNoGoal) v = kNoGoal - 1;
    return true;
}

std::size_t PatternBound::Bytes() const {
    std::size_t bytes = 0;
    for (const PatternTable& t : tables_)
        bytes += t.Bytes();
    return bytes;
}

// Sums are valid within a partition because a step moves one piece and so counts in one group
// only. Each partition is a bound by itself, so the largest is taken: 3 + 4 and 5 + 1 give 7. A
// group that cannot reach a goal even without the other pieces settles the matter as kFar.
int PatternBound::Value(const Model& m, const Config& s) const {
    int best = 0;
    for (const std::vector<int>& partition : partitions_) {
        int sum = 0;
        for (int t : partition) {
            const uint8_t v = tables_[t].At(tables_[t].Index(m, s));
            if (v == kNoGoal) return kFar;
            sum += v;
        }
        best = std::max(best, sum);
    }
    return best;
}

bool FillPatternTables(const Model& m, const Coverings& coverings,
                       std::vector<PatternTable>& tables, Control& control) {
    std::uint64_t seen = 0;
    coverings.ForEach([&](const Config& c) {
        for (PatternTable& t : tables)
            t.AddGoal(m, c);
        return (++seen & 4095) != 0 || !control.Cancelled();
    });
    for (PatternTable& t : tables)
        if (!t.Fill(m, control)) return false;
    // Goals missed through a cancel would leave distances too high, so the tables must be reported
    // as unusable.
    return !control.Cancelled();
}

namespace {
// The partitions of the pieces into groups of `size` (and what is left, one
// group), each as a list of groups.
void SplitInto(std::vector<int> left, int size, std::vector<std::vector<int>>& groups,
               std::vector<std::vector<std::vector<int>>>& out) {
    // What is left forms the last group, which may be smaller than `size`. `groups` is shared by
    // the whole recursion, so each push is undone before returning.
    if (static_cast<int>(left.size()) <= size) {
        if (!left.empty()) groups.push_back(left);
        out.push_back(groups);
        if (!left.empty()) groups.pop_back();
        return;
    }
    // The first piece left goes with each choice of size - 1 others.
    const int first = left[0];
    // Fixing the first piece keeps a partition from coming up again with its groups in another
    // order: four pieces in pairs give 01|23, 02|13 and 03|12. The ones start in front because
    // prev_permutation runs from the highest arrangement down.
    left.erase(left.begin());
    std::vector<int> pick(left.size(), 0);
    std::fill(pick.begin(), pick.begin() + (size - 1), 1);
    do {
        std::vector<int> group{first}, rest;
        for (std::size_t i = 0; i < left.size(); ++i)
            (pick[i] ? group : rest).push_back(left[i]);
        groups.push_back(group);
        SplitInto(rest, size, groups, out);
        groups.pop_back();
    } while (std::prev_permutation(pick.begin(), pick.end()));
}
} // namespace

PatternBound PatternBound::Build(const Model& m, const Coverings& coverings, const Config& from,
                                 std::size_t bytes, Control& control) {
    // Returned as it is when there are no coverings or the filling is cancelled. Without
    // partitions its value is 0, which never overestimates.
    PatternBound bound;
    if (coverings.empty()) return bound;
    // The pairs first: each pair's value at `from` over its pieces' own
    // values tells how much the two get in each other's way there.
    std::vector<PatternTable> tables;
    std::array<std::array<int, kPieceCount>, kPieceCount> tableOf{}; // [p][p]: p's own
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p; q < kPieceCount; ++q) {
            tableOf[p][q] = tableOf[q][p] = static_cast<int>(tables.size());
            tables.emplace_back(m, p == q ? std::vector<int>{p} : std::vector<int>{p, q});
        }
    if (!FillPatternTables(m, coverings, tables, control)) return bound;
    auto value = [&](int p, int q) {
        const PatternTable& t = tables[tableOf[p][q]];
        return int(t.At(t.Index(m, from)));
    };
    // A pair worth 9 whose pieces are worth 3 and 4 alone gains 9 - 3 - 4 = 2, the steps lost by
    // tabling the two apart.
    std::array<std::array<int, kPieceCount>, kPieceCount> gain{};
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q)
            gain[p][q] = gain[q][p] = value(p, q) - value(p, p) - value(q, q);
    auto score = [&](const std::vector<std::vector<int>>& partition) {
        int s = 0;
        for (const std::vector<int>& g : partition)
            for (std::size_t i = 0; i < g.size(); ++i)
                for (std::size_t j = i + 1; j < g.size(); ++j)
                    s += gain[g[i]][g[j]];
        return s;
    };
    auto best = [&](int size) {
        std::vector<int> all(kPieceCount);
        std::iota(all.begin(), all.end(), 0);
        std::vector<std::vector<int>> groups;
        std::vector<std::vector<std::vector<int>>> partitions;
        SplitInto(all, size, groups, partitions);
        // The stable sort keeps equal scores in the order SplitInto made them, so the choice is
        // repeatable.
        std::stable_sort(partitions.begin(), partitions.end(),
                         [&](const auto& a, const auto& b) { return score(a) > score(b); });
        return partitions;
    };
    // Groups of three where the tables of the best partitions fit, built
    // then; pairs otherwise (built already).
    std::vector<std::vector<int>> chosen;
    std::vector<PatternTable> triples;
    std::size_t used = 0;
    for (const auto& partition : best(3)) {
        if (chosen.size() == kPartitions) break;
        // Counts only tables no chosen partition has asked for yet. Comparing piece lists works
        // because SplitInto keeps the pieces of a group in ascending order.
        std::size_t more = 0;
        for (const std::vector<int>& g : partition)
            if (std::none_of(triples.begin(), triples.end(),
                             [&](const PatternTable& t) { return t.Pieces() == g; }))
                more += PatternTable::BytesFor(m, g);
        // Passed over without ending the loop, since a later partition may share more tables and
        // still fit.
        if (used + more > bytes) continue;
        used += more;
        std::vector<int> ids;
        for (const std::vector<int>& g : partition) {
            auto it = std::find_if(triples.begin(), triples.end(),
                                   [&](const PatternTable& t) { return t.Pieces() == g; });
            if (it == triples.end()) {
                triples.emplace_back(m, g);
                // Adding a table may move the others and invalidate `it`, so it is set anew; `ids`
                // holds positions for the same reason.
                it = triples.end() - 1;
            }
            ids.push_back(static_cast<int>(it - triples.begin()));
        }
        chosen.push_back(ids);
    }
    if (!chosen.empty()) {
        // The new tables are still unfilled, and filling them together takes a single pass over
        // the coverings.
        if (!FillPatternTables(m, coverings, triples, control)) return bound;
        return PatternBound(std::move(triples), std::move(chosen));
    }
    for (const auto& partition : best(2)) {
        if (chosen.size() == kPartitions) break;
        std::vector<int> ids;
        // A piece left over alone is both front and back of its group, which picks its own table.
        for (const std::vector<int>& g : partition)
            ids.push_back(tableOf[g.front()][g.back()]);
        chosen.push_back(ids);
    }
    // Only the tables the partitions use are kept.
    std::vector<PatternTable> kept;
    std::vector<int> keptAs(tables.size(), -1);
    for (std::vector<int>& ids : chosen)
        for (int& t : ids) {
            // Each table is moved out once and found by its new number afterwards: {5, 2} and {5,
            // 7} become {0, 1} and {0, 2}.
            if (keptAs[t] < 0) {
                keptAs[t] = static_cast<int>(kept.size());
                kept.push_back(std::move(tables[t]));
            }
            t = keptAs[t];
        }
    return PatternBound(std::move(kept), std::move(chosen));
}

// Only pointers to the model and the bound are kept, so both must outlive the walk.
PatternWalk::PatternWalk(const Model& m, const PatternBound& bound) : m_(&m), bound_(&bound) {
    index_.assign(bound.tables_.size(), 0);
    value_.assign(bound.tables_.size(), 0);
    change_.assign(bound.tables_.size(), 0);
    sum_.assign(bound.partitions_.size(), 0);
    for (int p = 0; p < kPieceCount; ++p)
        tableOf_[p].assign(bound.partitions_.size(), -1);
    for (std::size_t k = 0; k < bound.partitions_.size(); ++k)
        for (int t : bound.partitions_[k])
            for (int p : bound.tables_[t].Pieces()) {
                tableOf_[p][k] = t;
                // Listed once even when several partitions use the table, or Step would shift its
                // index more than once.
                if (std::find(tablesOf_[p].begin(), tablesOf_[p].end(), t) == tablesOf_[p].end())
                    tablesOf_[p].push_back(t);
            }
}

// Works everything out afresh. The stored sums stay uncapped, so that later changes add up
// exactly; only the result is limited to kFar.
int PatternWalk::Start(const Config& s) {
    for (std::size_t t = 0; t < index_.size(); ++t) {
        index_[t] = bound_->tables_[t].Index(*m_, s);
        value_[t] = Cost(bound_->tables_[t].At(index_[t]));
    }
    int best = 0;
    for (std::size_t k = 0; k < sum_.size(); ++k) {
        sum_[k] = 0;
        for (int t : bound_->partitions_[k])
            sum_[k] += value_[t];
        best = std::max(best, sum_[k]);
    }
    return std::min(best, kFar);
}

// Gives the bound after the move without changing the walk; `from` must be where the piece lies
// now. In each partition only the piece's own table changes: a sum of 7 whose table goes from 3 to
// 4 becomes 8.
int PatternWalk::Peek(int p, uint16_t from, uint16_t to) const {
    int best = 0;
    for (std::size_t k = 0; k < sum_.size(); ++k) {
        const int t = tableOf_[p][k];
        int sum = sum_[k];
        if (t >= 0) {
            const PatternTable& table = bound_->tables_[t];
            sum += Cost(table.At(index_[t] + table.Shift(*m_, p, from, to))) - value_[t];
        }
        best = std::max(best, sum);
    }
    return std::min(best, kFar);
}

void PatternWalk::Step(int p, uint16_t from, uint16_t to) {
    // A table may serve several partitions: each moves once, and each
    // partition's sum takes its change.
    for (int t : tablesOf_[p]) {
        const PatternTable& table = bound_->tables_[t];
        index_[t] += table.Shift(*m_, p, from, to);
        const int v = Cost(table.At(index_[t]));
        change_[t] = v - value_[t];
        value_[t] = v;
    }
    // Only tables of `p` are read here, and the loop above has just refreshed their changes; what
    // change_ holds for other tables is from earlier steps.
    for (std::size_t k = 0; k < sum_.size(); ++k)
        if (const int t = tableOf_[p][k]; t >= 0) sum_[k] += change_[t];
}

} // namespace solver::detail
