// The coverings of the right half (the solutions of its exact cover by the
// nine pieces), held as a graph rather than a list.  A covering is built by filling the first empty
// cell with a piece not yet placed; what is left to fill then depends only on the cells covered and
// the pieces used, so coverings that reach the same such state share the rest. Millions of
// coverings fit in a few hundred thousand edges, and the least summed cost over all of them is one
// pass over the edges.
#pragma once

#include "solver/arrangements.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace solver::detail {

// A cost or a bound that can never be met.
inline constexpr int kFar = 100000;

class Coverings {
  public:
    // Every covering of the right half by the nine pieces (exact cover);
    // empty when cancelled.
    static Coverings Build(const Model& m, Control& control);

    bool empty() const { return count_ == 0; }
    std::uint64_t Count() const { return count_; }
    std::size_t Bytes() const;

    // What placing one piece costs, by the model's placement: kFar never.
    using Costs = std::vector<int>;
    // The costs of the pieces going alone from `from` to each placement.
    Costs LoneCosts(const Model& m, const Config& from) const;
    // The least summed cost over the coverings; kFar when every one has a
    // placement that costs kFar.
    int Least(const Costs& costs) const;
    // The same, with `scratch` for its node-by-node work (kept between calls
    // by a caller that asks often, so that nothing is allocated).
    int Least(const Costs& costs, std::vector<int>& scratch) const;
    // Each covering whose summed cost is at most `limit`, in the order the
    // coverings are listed, with that sum; `visit` returns false to stop.
    // Coverings far above the limit cost nothing to pass over.  Returns
    // whether a covering of a cost above the limit (not kFar) was passed
    // over; once `visit` stopped, only whether one was met before.
    bool Within(const Costs& costs, int limit,
                const std::function<bool(const Config&, int)>& visit) const;
    // Every covering, in order, while `visit` returns true.
    void ForEach(const std::function<bool(const Config&)>& visit) const;

  private:
    struct Edge {
        uint16_t placement; // the model's
        uint8_t piece;
        uint32_t child; // node after the placement; 0 is every piece placed
    };
    // Least cost from each node to the end (kFar: none).
    void ToEnd(const Costs& costs, std::vector<int>& toEnd) const;

    std::vector<uint32_t> first_; // a node's edges: first_[n] to first_[n + 1]
    std::vector<Edge> edges_;
    uint32_t root_ = 0;
    std::size_t placements_ = 0; // the model's, which costs are indexed by
    std::uint64_t count_ = 0;
};

} // namespace solver::detail
