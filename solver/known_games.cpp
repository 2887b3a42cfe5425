#include "solver/known_games.h"

#include "solver/bound.h"
#include "solver/flat_map.h"
#include "solver/search.h"

#include <algorithm>
#include <queue>

namespace solver {

using namespace detail;

namespace {
// The positions a known game passes, from its start to the solved board;
// empty when it is of another puzzle or a step of it is refused.
std::vector<rules::GamePosition> LineOf(const KnownSolution& known, int32 puzzle) {
    if (known.start.puzzle != puzzle || !rules::IsLegal(known.start)) return {};
    std::vector<rules::GamePosition> line{known.start};
    line.reserve(known.steps.size() + 1);
    for (const StepEntry& step : known.steps) {
        rules::GamePosition next = line.back();
        if (!rules::ApplyStep(next, step)) return {}; // not a solution of these rules
        line.push_back(next);
    }
    if (!rules::IsSolved(line.back())) return {};
    return line;
}
} // namespace

std::optional<std::vector<StepEntry>> FollowKnown(const rules::GamePosition& from,
                                                  const KnownSolution& known) {
    if (!rules::IsLegal(from)) return std::nullopt;
    const std::vector<rules::GamePosition> line = LineOf(known, from.puzzle);
    if (line.empty()) return std::nullopt;
    auto rest = [&](std::size_t k) {
        return std::vector<StepEntry>(known.steps.begin() + static_cast<std::ptrdiff_t>(k),
                                      known.steps.end());
    };
    // The last visit counts, should the known solution pass a position twice.
    for (std::size_t k = line.size(); k-- > 0;)
        if (line[k] == from) return rest(k);
    std::optional<std::vector<StepEntry>> best;
    std::size_t bestAt = 0;
    for (const rules::LegalStep& step : rules::LegalSteps(from)) {
        rules::GamePosition next = from;
        rules::ApplyStep(next, step.step);
        for (std::size_t k = line.size(); k-- > 0 && !(best && k <= bestAt);)
            if (line[k] == next) {
                best = rest(k);
                best->insert(best->begin(), step.step);
                bestAt = k;
                break;
            }
    }
    return best;
}

namespace detail {
namespace {

// One position of a known game and what following the game from it costs.
struct Target {
    int lower = 0; // lone-piece distance from the position asked about, plus `left`
    int left = 0;  // steps of the game left there
    std::size_t game = 0, at = 0;
    bool provedRest = false; // the rest is shortest from here
};

// The fewest steps from `from` to `to` when fewer than `cap`: A* over the
// lone-piece distances, which never overestimate and change by at most one
// a step, so the first visit of `to` is by a shortest path.  The states
// after `from` go to `path`.
bool StepsTo(const Model& m, const Config& from, const Config& to, int cap, std::size_t budget,
             std::size_t& spent, std::vector<Config>& path, Control& control) {
    struct Node {
        Config state;
        uint32_t parent;
        uint16_t g;
    };
    std::vector<Node> nodes{{from, UINT32_MAX, 0}};
    FlatMap<uint32_t, StateKey> best(256);
    best.insert(Key(m, from), 0);
    using Entry = std::pair<uint32_t, uint32_t>; // (f << 16 | (65535 - g)), node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int h0 = LoneDistance(m, from, to);
    if (h0 >= cap) return false;
    open.push({uint32_t(h0) << 16 | (65535u - 0), 0});
    const StateKey goal = Key(m, to);
    while (!open.empty()) {
        const uint32_t at = open.top().second;
        open.pop();
        const Node node = nodes[at];
        if (*best.find(Key(m, node.state)) != at) continue; // reached more cheaply since
        if (node.state == to) {
            path.clear();
            for (uint32_t i = at; i != 0; i = nodes[i].parent)
                path.push_back(nodes[i].state);
            std::reverse(path.begin(), path.end());
            return true;
        }
        if (++spent > budget || ((spent & 1023) == 0 && control.Cancelled())) return false;
        EachNext(m, node.state, 0, [&](const Config& n) {
            const int h = LoneDistance(m, n, to);
            const int g = node.g + 1;
            if (g + h >= cap) return true;
            const StateKey key = Key(m, n);
            const auto id = static_cast<uint32_t>(nodes.size());
            auto [slot, made] = best.insert(key, id);
            if (!made && nodes[*slot].g <= g) return true;
            *slot = id;
            nodes.push_back({n, at, static_cast<uint16_t>(g)});
            open.push({uint32_t(g + h) << 16 | uint32_t(65535 - g), id});
            (void)goal;
            return true;
        });
    }
    return false;
}

} // namespace

std::optional<ViaKnown> BestViaKnown(const rules::GamePosition& from, const Config& at,
                                     const KnownGames& games, const PuzzleTable& table,
                                     Control& control, const BackBudget& budget) {
    const Model& m = table.model;
    std::vector<std::vector<Config>> lines;
    std::vector<const KnownSolution*> owners;
    std::vector<Target> targets;
    for (const auto& game : games) {
        if (!game) continue;
        const std::vector<rules::GamePosition> line = LineOf(*game, m.puzzle);
        if (line.empty()) continue;
        std::vector<Config> states;
        states.reserve(line.size());
        for (const rules::GamePosition& p : line)
            states.push_back(ToState(m, p));
        if (std::count(states.back().begin(), states.back().end(), kNone)) continue;
        const int n = static_cast<int>(game->steps.size());
        const bool proved = game->lowerBound >= n;
        for (std::size_t k = 0; k < states.size(); ++k) {
            const int left = n - static_cast<int>(k);
            const int lower = LoneDistance(m, at, states[k]);
            if (lower >= kFar) continue;
            targets.push_back({lower + left, left, lines.size(), k, proved && line[k] == from});
        }
        lines.push_back(std::move(states));
        owners.push_back(game.get());
    }
    if (targets.empty()) return std::nullopt;
    std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        return a.lower != b.lower ? a.lower < b.lower : a.provedRest > b.provedRest;
    });

    int bestCost = kFar;
    const Target* chosen = nullptr;
    std::vector<Config> bestPath, path;
    std::size_t spent = 0;
    for (const Target& t : targets) {
        if (t.lower >= bestCost || spent >= budget.total) break;
        if (control.Cancelled()) return std::nullopt;
        std::size_t spentHere = 0;
        const Config& to = lines[t.game][t.at];
        const bool found = to == at ? (path.clear(), true)
                                    : StepsTo(m, at, to, bestCost - t.left, budget.perTarget,
                                              spentHere, path, control);
        spent += spentHere;
        if (!found) continue;
        const int cost = static_cast<int>(path.size()) + t.left;
        if (cost < bestCost || (cost == bestCost && t.provedRest && path.empty())) {
            bestCost = cost;
            chosen = &t;
            bestPath = path;
        }
    }
    if (!chosen) return std::nullopt;

    // The whole finish as states, written as steps by the rule book (a code
    // that shares its shape with another is the one the piece really has).
    std::vector<Config> whole{at};
    whole.insert(whole.end(), bestPath.begin(), bestPath.end());
    const std::vector<Config>& line = lines[chosen->game];
    whole.insert(whole.end(), line.begin() + static_cast<std::ptrdiff_t>(chosen->at) + 1,
                 line.end());
    ViaKnown via;
    via.stepsToJoin = static_cast<int>(bestPath.size());
    if (bestPath.empty() && rules::IsLegal(owners[chosen->game]->start)) {
        // On the game itself: its own steps, codes and all.
        const auto& steps = owners[chosen->game]->steps;
        via.steps.assign(steps.begin() + static_cast<std::ptrdiff_t>(chosen->at), steps.end());
        rules::GamePosition p = from;
        bool plays = true;
        for (const StepEntry& s : via.steps)
            plays = plays && rules::ApplyStep(p, s);
        if (!plays || !rules::IsSolved(p)) via.steps.clear();
    }
    if (via.steps.empty() && !ToSteps(m, from, whole, via.steps)) return std::nullopt;
    if (chosen->provedRest) via.lowerBound = static_cast<int>(via.steps.size());
    return via;
}

} // namespace detail
} // namespace solver
