/*
 * Finds paths of single-piece steps on the whole board and shortens them. Leg is a weighted A*
 * over joint states, which it tells apart by Key and ranks by Heuristic. Shorten drops loops, then
 * has Leg search windows of the path again at weight 1 and splices in what is shorter. Leg's path
 * leaves out its starting state while Shorten's path begins with it, and the splicing depends on
 * that difference.
 */
#include "solver/search.h"

#include "solver/bound.h"
#include "solver/flat_map.h"

#include <algorithm>
#include <deque>
#include <queue>

namespace solver::detail {

// Leg compares states by this number alone, so the weights must give different states different
// sums. With weights 1 and 50, local indices 7 and 3 give 157.
StateKey Key(const Model& m, const Config& s) {
    StateKey key = 0;
    for (int p = 0; p < kPieceCount; ++p)
        key += m.keyWeight[p] * m.placements[s[p]].local;
    return key;
}

namespace {
struct Node {
    Config state;
    uint32_t parent;
    uint16_t g;
};

// The lone distance to the pieces' targets; -1 when one can never get there.
int Heuristic(const Model& m, const Config& s, const Config& target) {
    const int h = LoneDistance(m, s, target);
    return h < kFar ? h : -1;
}
} // namespace

LegOutcome Leg(const Model& m, const Config& from, const LegGoal& goal, std::vector<Config>& path,
               Control& control) {
    path.clear();
    const int h0 = Heuristic(m, from, goal.target);
    if (h0 < 0) return LegOutcome::Exhausted;
    // Already at the goal: Found with an empty path, so callers must not expect a last state.
    if (h0 == 0) return LegOutcome::Found;

    std::vector<Node> nodes;
    nodes.reserve(std::min<std::size_t>(goal.maxNodes + 64, 1u << 20));
    FlatMap<uint32_t, StateKey> seen(1024);
    // Smallest f first, then smallest h (deepest), then oldest.
    using Entry = std::pair<uint64_t, uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // f sits in the high 32 bits and h in the low ones, so one comparison orders both. At weight
    // 3, g 10 with h 4 and g 4 with h 6 both have f 22, and the first is taken for its smaller h.
    // A negative h would spoil the packing.
    auto priority = [&](int g, int h) {
        return (uint64_t(g + goal.weight * h) << 32) | uint64_t(h);
    };
    nodes.push_back({from, UINT32_MAX, 0});
    seen.insert(Key(m, from), 0);
    open.push({priority(0, h0), 0});

    std::size_t expanded = 0;
    while (!open.empty()) {
        const uint32_t at = open.top().second;
        open.pop();
        if ((++expanded & 1023) == 0 && control.Cancelled()) return LegOutcome::Cancelled;
        // The budget counts states stored, not expanded, and is tested between expansions, so one
        // state's neighbours may overshoot it.
        if (nodes.size() > goal.maxNodes) return LegOutcome::OverBudget;
        // Copied because the visitor's push_back can reallocate nodes and leave a reference
        // dangling.
        const Config s = nodes[at].state;
        const int g = nodes[at].g;
        bool found = false;
        EachNext(m, s, goal.frozen, [&](const Config& n) {
            // The value stored is the index the new node is about to get, so the insert has to
            // come before the push_back.
            auto [slot, made] = seen.insert(Key(m, n), static_cast<uint32_t>(nodes.size()));
            if (!made) return true;
            const int h = Heuristic(m, n, goal.target);
            nodes.push_back({n, at, static_cast<uint16_t>(g + 1)});
            // A state from which some piece can never reach its target stays in `seen` but is not
            // queued, so it is judged once.
            if (h < 0) return true;
            const uint32_t id = *slot;
            if (h == 0) {
                // Node 0 is the start, which ends the walk back and stays out of the path.
                for (uint32_t i = id; i != 0; i = nodes[i].parent)
                    path.push_back(nodes[i].state);
                std::reverse(path.begin(), path.end());
                found = true;
                return false;
            }
            open.push({priority(g + 1, h), id});
            return true;
        });
        if (found) return LegOutcome::Found;
    }
    return LegOutcome::Exhausted;
}

bool ReachableAlone(const Model& m, int piece, uint16_t from, uint16_t to, Cells blocked) {
    if (m.placements[to].cells & blocked) return false;
    std::vector<char> seen(m.ofPiece[piece].size(), 0);
    std::deque<uint16_t> queue;
    if (!(m.placements[from].cells & blocked)) {
        seen[m.placements[from].local] = 1;
        queue.push_back(from);
    } else {
        // Floods from all clear left-half placements at once, so true means that one of them
        // connects to `to`.
        for (uint16_t p : m.ofPiece[piece])
            if (m.placements[p].side == Side::Left && !(m.placements[p].cells & blocked)) {
                seen[m.placements[p].local] = 1;
                queue.push_back(p);
            }
    }
    while (!queue.empty()) {
        const uint16_t at = queue.front();
        queue.pop_front();
        if (at == to) return true;
        for (uint16_t n : m.placements[at].next)
            if (n != kNone && !seen[m.placements[n].local] && !(m.placements[n].cells & blocked)) {
                seen[m.placements[n].local] = 1;
                queue.push_back(n);
            }
    }
    return false;
}

namespace {
// Removes the steps between two visits of the same state.
void CutLoops(std::vector<Config>& path) {
    std::vector<Config> out;
    for (const Config& s : path) {
        const auto again = std::find(out.begin(), out.end(), s);
        if (again != out.end()) {
            // Keeps the first visit and drops what followed it: A B C B D becomes A B D.
            out.erase(again + 1, out.end());
            continue;
        }
        out.push_back(s);
    }
    path.swap(out);
}

// Replaces path[i..j] by a shortest path between its ends if that is shorter.
bool ImproveWindow(const Model& m, std::vector<Config>& path, std::size_t i, std::size_t j,
                   std::size_t budget, Control& control) {
    LegGoal goal;
    goal.target = path[j];
    goal.weight = 1;
    goal.maxNodes = budget;
    std::vector<Config> better;
    if (Leg(m, path[i], goal, better, control) != LegOutcome::Found) return false;
    // `better` leaves out its start, so its size is its step count: for i = 4 and j = 12 it must
    // hold fewer than 8 states.
    if (better.size() >= j - i) return false;
    std::vector<Config> out(path.begin(), path.begin() + i + 1);
    out.insert(out.end(), better.begin(), better.end());
    out.insert(out.end(), path.begin() + j + 1, path.end());
    path.swap(out);
    return true;
}
} // namespace

void Shorten(const Model& m, std::vector<Config>& path, Clock::time_point until, Control& control,
             bool thorough) {
    // Runs even when `until` has already passed, so a caller can ask for loop removal alone.
    CutLoops(path);
    // Windows grow while time is left: short ones are cheap and catch most
    // detours; longer ones find the reorderings.
    std::size_t width = 8;
    const std::size_t widest = thorough ? 64 : 24;
    while (Clock::now() < until && !control.Cancelled() && width <= widest) {
        bool improved = false;
        const std::size_t budget = thorough ? 400000 : 60000;
        // Windows overlap by half, so a detour across one's edge can fall inside the next. The
        // condition leaves at least two steps to improve and keeps path.size() - 1 from wrapping
        // on an empty path.
        for (std::size_t i = 0; i + 2 < path.size() && Clock::now() < until; i += width / 2) {
            if (control.Cancelled()) return;
            const std::size_t j = std::min(path.size() - 1, i + width);
            if (ImproveWindow(m, path, i, j, budget, control)) {
                improved = true;
                // The spliced states may also occur elsewhere in the path, making new loops.
                CutLoops(path);
            }
            control.Report(Stage::Shorten, double(i) / path.size());
        }
        // A width is repeated while it still helps. Otherwise it goes 8, 12, 18 and stops at 27,
        // or when thorough goes on through 27, 40 and 60.
        if (!improved) width += width / 2;
    }
}

} // namespace solver::detail
