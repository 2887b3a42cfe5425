// What proves a position can never be completed: pieces locked out of every
// covering, or every reachable position searched.
#include "solver/flat_map.h"
#include "solver/table.h"

#include <algorithm>

namespace solver::detail {

// Searches breadth first: `queue` holds each distinct position once, and `seen` drops those met
// again. Unsolvable is answered only when the queue runs dry, after every position in it has been
// expanded.
Reach ExhaustReachable(const Model& m, const Config& from, std::size_t limit, Control& control) {
    FlatMap<uint8_t, StateKey> seen(1024);
    std::vector<Config> queue{from};
    seen.insert(Key(m, from), 0);
    for (std::size_t at = 0; at < queue.size(); ++at) {
        if ((at & 4095) == 4095 && control.Cancelled()) return Reach::Cancelled;
        // Copied, because push_back in the callback may reallocate the queue and leave a reference
        // dangling.
        const Config s = queue[at];
        if ((Occupied(m, s) & kRightHalfCells) == kRightHalfCells) return Reach::Solvable;
        const bool room = EachNext(m, s, 0, [&](const Config& n) {
            if (!seen.insert(Key(m, n), 0).second) return true;
            // Asked only for a new position, so a full queue that meets only known ones can still
            // reach a verdict.
            if (queue.size() >= limit) return false;
            queue.push_back(n);
            return true;
        });
        if (!room) return Reach::TooMany;
    }
    return Reach::Unsolvable;
}

// Starts with every piece locked and frees one when a next placement avoids the other locked
// pieces' cells. Freed pieces hold nothing, so each release rebuilds `held` and scans again.
unsigned LockedPieces(const Model& m, const Config& s) {
    unsigned locked = (1u << kPieceCount) - 1;
    for (bool changed = true; changed;) {
        changed = false;
        Cells held = 0;
        for (int p = 0; p < kPieceCount; ++p)
            if (locked >> p & 1) held |= m.placements[s[p]].cells;
        for (int p = 0; p < kPieceCount; ++p) {
            if (!(locked >> p & 1)) continue;
            const Cells others = held & ~m.placements[s[p]].cells;
            for (uint16_t to : m.placements[s[p]].next)
                if (to != kNone && !(m.placements[to].cells & others)) {
                    locked &= ~(1u << p);
                    changed = true;
                    break;
                }
            if (changed) break;
        }
    }
    return locked;
}

bool LockedOut(const PuzzleTable& table, const Config& s, unsigned locked) {
    if (!locked) return false;
    const Model& m = table.model;
    for (int p = 0; p < kPieceCount; ++p)
        if ((locked >> p & 1) && m.placements[s[p]].side != Side::Right) return true;
    // Placements of the locked pieces other than where they lie cost kFar.
    Coverings::Costs costs(m.placements.size(), 0);
    for (int p = 0; p < kPieceCount; ++p)
        if (locked >> p & 1)
            for (uint16_t pl : m.ofPiece[p])
                if (pl != s[p]) costs[pl] = kFar;
    return table.coverings.Least(costs) >= kFar;
}

} // namespace solver::detail
