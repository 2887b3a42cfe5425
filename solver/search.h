// Searches on the whole board, over the placements of the model.
#pragma once

#include "solver/arrangements.h"
#include "solver/model.h"
#include "solver/solver.h"

#include <chrono>
#include <vector>

namespace solver::detail {

StateKey Key(const Model& m, const Config& s);

// Every state one step from `s`: a piece not in `frozen` (bit per piece)
// moved by one of its steps into cells the others leave free.  visit(next)
// is called for each until it returns false; false then, true otherwise.
template <class Visit>
bool EachNext(const Model& m, const Config& s, unsigned frozen, Visit&& visit) {
    const Cells occ = Occupied(m, s);
    for (int p = 0; p < kPieceCount; ++p) {
        if (frozen >> p & 1) continue;
        const PieceSpot& here = m.placements[s[p]];
        const Cells others = occ & ~here.cells;
        for (uint16_t to : here.next) {
            if (to == kNone || (m.placements[to].cells & others)) continue;
            Config n = s;
            n[p] = to;
            if (!visit(n)) return false;
        }
    }
    return true;
}

// A search towards some pieces' placements (kNone: anywhere) while the
// frozen pieces keep still.  Weight 1 is A* with an admissible heuristic
// (the sum of each piece's lone distance), so its path is shortest.
struct LegGoal {
    Config target{};
    unsigned frozen = 0; // bit per piece
    int weight = 1;
    std::size_t maxNodes = 200000;
};

enum class LegOutcome { Found, Exhausted, OverBudget, Cancelled };

// On Found, path holds the states after `from`, the last one meeting the goal.
LegOutcome Leg(const Model& m, const Config& from, const LegGoal& goal, std::vector<Config>& path,
               Control& control);

// True when a piece alone could get from `from` to `to` without touching
// `blocked`; from the left half if it is already displaced (`from` blocked).
bool ReachableAlone(const Model& m, int piece, uint16_t from, uint16_t to, Cells blocked);

// A covering of the right half and the order its pieces are put in place.
struct Plan {
    Config covering{};
    std::array<int, kPieceCount> order{};
};

using Clock = std::chrono::steady_clock;
// The time point `seconds` after `from`.
inline Clock::time_point SecondsAfter(Clock::time_point from, double seconds) {
    return from +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Cuts out repeated states, then replaces windows of the path by shortest
// ones until `until`.  path[0] is the starting state.
void Shorten(const Model& m, std::vector<Config>& path, Clock::time_point until, Control& control,
             bool thorough);

} // namespace solver::detail
