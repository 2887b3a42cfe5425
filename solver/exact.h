// The exact search: depth-first under a step bound, so that the first game
// found within a bound raised one by one from a lower bound is a shortest
// one, and each pass that finds none proves the bound too small.
#pragma once

#include "solver/seen_table.h"
#include "solver/table.h"

#include <functional>
#include <limits>

namespace solver::detail {

class ExactSearch {
  public:
    // The table of positions searched grows to hold `tableEntries`; passes
    // stop at `until` or when cancelled.
    ExactSearch(const Model& m, const Coverings& coverings, std::size_t tableEntries,
                Control& control, Clock::time_point until);

    enum class PassOutcome { Found, None, Exhausted, Stopped, OverBudget };

    // One complete pass under `bound`, expanding at most `budget` positions;
    // on Found, Path() holds the states from `from` to a covered right half.
    // None: no game within the bound; Exhausted: no game at all (the pass met
    // every position reachable).
    PassOutcome Pass(const Config& from, int bound,
                     std::uint64_t budget = std::numeric_limits<std::uint64_t>::max());

    const std::vector<Config>& Path() const { return path_; }
    std::uint64_t Nodes() const { return nodes_; }
    double Seconds() const; // since the search was made
    Control& control() { return control_; }

  private:
    struct Covering {
        uint32_t tiling; // among the pass's coverings
        uint16_t sum;    // summed lone-piece distances from the position at this depth
    };
    struct Child {
        StateKey key;
        uint8_t piece;
        uint16_t to;
        uint16_t h;
    };

    static bool FitsTable(const Model& m);
    // The placements of the pass's covering `tiling`.
    Config Tiling(uint32_t tiling) const;
    // The coverings still within `limit` from the position now searched,
    // given each one's lone sum: over the limit, or at it when the pieces
    // cannot all take shortest paths there, they are dropped (and cut).
    bool Keep(uint32_t tiling, int sum, int limit);
    // The least lone sum over the coverings of depth g after piece p steps
    // from `from` to `to`; with `limit` >= 0, also the coverings of depth g + 1.
    int After(int g, int p, uint16_t from, uint16_t to, int limit = -1);
    bool Search(int g, Cells occupied, StateKey key);
    bool OutOfTime();

    const Model& m_;
    const Coverings& coverings_;
    Control& control_;
    Clock::time_point until_, started_;
    SeenTable seen_;
    // The coverings within the pass's bound from its start, their placements
    // as each piece's local index: only these are ever within the bound.
    std::vector<uint16_t> locals_;
    std::vector<std::vector<Covering>> lists_;
    std::vector<std::vector<Child>> children_;
    Config state_{};
    std::vector<Config> path_;
    int bound_ = 0;
    bool cut_ = false, stopped_ = false, overBudget_ = false;
    std::uint64_t nodes_ = 0, budget_ = 0;
};

// Passes under bounds from `lowerBound` up, each one more than the last,
// until one finds a game (then shortest), the bound reaches `atMost` (a
// game of that many steps is known, and is then shortest), no game is
// possible at all, or the search stops.  Each pass is added to `passes`,
// and `raised` is told each bound a pass proved.
struct Rise {
    enum class End { Found, Settled, Unsolvable, Stopped } end = End::Stopped;
    int lowerBound = 0; // no game is shorter
};
Rise RiseToShortest(ExactSearch& exact, const Config& from, int lowerBound, int atMost,
                    std::vector<BoundPass>& passes, const std::function<void(int)>& raised = {});

} // namespace solver::detail
