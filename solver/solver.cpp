#include "solver.h"

#include "layouts.h"
#include "model.h"
#include "search.h"
#include "shape_tables.h"
#include "tilings.h"

#include <algorithm>
#include <numeric>

namespace solver {

using namespace detail;

class PuzzleTable {
  public:
    Model model;
    std::vector<Config> tilings;
};

int32 TablePuzzle(const PuzzleTable& table) {
    return table.model.puzzle;
}
std::size_t TableStates(const PuzzleTable& table) {
    return table.tilings.size();
}

void Control::Report(Stage s, double fraction) {
    stage.store(static_cast<int>(s), std::memory_order_relaxed);
    permille.store(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 1000),
                   std::memory_order_relaxed);
}

Progress Control::Read() const {
    return {static_cast<Stage>(stage.load(std::memory_order_relaxed)),
            permille.load(std::memory_order_relaxed) / 1000.0};
}

// ---------------------------------------------------------------------------
// Positions and the rules of a step, straight from the shape table.

namespace {
bool ValidPuzzle(int32 n) {
    return n >= 1 && n <= kPuzzleCount;
}

bool InFamily(int32 puzzle, int piece, int32 code) {
    std::vector<int32> family{kPuzzleLayouts[puzzle - 1].pieceCodes[piece]};
    for (std::size_t i = 0; i < family.size(); ++i)
        for (int32 next : {kShapeTable[family[i]].turnClockwise, kShapeTable[family[i]].mirror})
            if (next > 0 && std::find(family.begin(), family.end(), next) == family.end())
                family.push_back(next);
    return std::find(family.begin(), family.end(), code) != family.end();
}

// The cells of a code at an origin, or 0 if any is off the board or on the wall.
Cells CellsOf(int32 code, int32 row, int32 col) {
    if (code < 1 || code >= kCodeCount) return 0;
    Cells cells = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if (!kShapeTable[code].Covered(i, j)) continue;
            const int r = row + i, c = col + j;
            if (r < 0 || r >= kBoardRows || c < 0 || c >= kBoardCols) return 0;
            if (c == 4 && r != 3 && r != 4) return 0;
            cells |= Bit(r, c);
        }
    return cells;
}

Cells PieceCells(const Position& p, int i) {
    return CellsOf(p.codes[i], p.origins[i][0], p.origins[i][1]);
}
} // namespace

Position FromState(const PuzzleState& state) {
    Position p;
    p.puzzle = state.PuzzleNumber;
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 code = state.PieceCodes[i];
        p.codes[i] = code;
        if (code >= 0 && code < kCodeCount)
            p.origins[i] = {state.ShapeOrigins[code][0], state.ShapeOrigins[code][1]};
    }
    return p;
}

std::optional<std::vector<Step>> RecordedSteps(const std::vector<int32>& words) {
    const auto size = static_cast<int32>(words.size());
    std::vector<Step> steps;
    for (int32 k = 0; StepWord(k) < size && words[StepWord(k)] != kEndMark; ++k) {
        if (StepWord(k) + 3 >= size) return std::nullopt;
        const StepEntry s = ReadStep(words.data(), k);
        steps.push_back({s.row, s.column, s.code, s.kind});
    }
    return steps;
}

std::vector<int32> GameRecord(int32 puzzle, const std::vector<Step>& steps) {
    std::vector<int32> words{puzzle};
    for (const Step& s : steps)
        words.insert(words.end(), {s.row, s.col, s.code, s.kind});
    words.push_back(kEndMark);
    if (words.size() < static_cast<std::size_t>(kFileWords)) words.resize(kFileWords, 0);
    return words;
}

Position StartPosition(int32 puzzle) {
    Position p;
    if (!ValidPuzzle(puzzle)) return p;
    p.puzzle = puzzle;
    const PuzzleLayout& layout = kPuzzleLayouts[puzzle - 1];
    for (int i = 0; i < kPieceCount; ++i) {
        p.codes[i] = layout.pieceCodes[i];
        p.origins[i] = {layout.origins[i][0], layout.origins[i][1]};
    }
    return p;
}

bool IsLegal(const Position& position) {
    if (!ValidPuzzle(position.puzzle)) return false;
    Cells all = 0;
    for (int i = 0; i < kPieceCount; ++i) {
        if (!InFamily(position.puzzle, i, position.codes[i])) return false;
        const Cells cells = PieceCells(position, i);
        if (cells == 0 || (cells & all)) return false;
        all |= cells;
    }
    return true;
}

bool IsSolved(const Position& position) {
    if (!IsLegal(position)) return false;
    Cells all = 0;
    for (int i = 0; i < kPieceCount; ++i)
        all |= PieceCells(position, i);
    const Cells right = HalfCells(Side::Right);
    return (all & right) == right;
}

bool ApplyStep(Position& position, const Step& step) {
    if (!IsLegal(position) || step.code < 1 || step.code > 58) return false;
    int piece = -1;
    for (int i = 0; i < kPieceCount && piece < 0; ++i) {
        const int32 code = position.codes[i];
        const int32 r0 = position.origins[i][0], c0 = position.origins[i][1];
        const bool sameOrigin = r0 == step.row && c0 == step.col;
        switch (step.kind) {
        case kStepMove:
            if (code == step.code && std::abs(r0 - step.row) + std::abs(c0 - step.col) == 1)
                piece = i;
            break;
        case kStepTurn:
            if (sameOrigin && kShapeTable[code].turnClockwise == step.code) piece = i;
            break;
        case kStepFlip:
            if (sameOrigin && kShapeTable[code].mirror == step.code) piece = i;
            break;
        default:
            return false;
        }
    }
    if (piece < 0) return false;
    Cells others = 0;
    for (int i = 0; i < kPieceCount; ++i)
        if (i != piece) others |= PieceCells(position, i);
    const Cells cells = CellsOf(step.code, step.row, step.col);
    if (cells == 0 || (cells & others)) return false;
    position.codes[piece] = step.code;
    position.origins[piece] = {step.row, step.col};
    return true;
}

std::vector<Step> LegalSteps(const Position& p) {
    std::vector<Step> out;
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 r = p.origins[i][0], c = p.origins[i][1];
        std::vector<Step> tries{{r + 1, c, p.codes[i], kStepMove},
                                {r - 1, c, p.codes[i], kStepMove},
                                {r, c + 1, p.codes[i], kStepMove},
                                {r, c - 1, p.codes[i], kStepMove}};
        for (int32 code = 1; code <= 58; ++code) {
            tries.push_back({r, c, code, kStepTurn});
            tries.push_back({r, c, code, kStepFlip});
        }
        for (const Step& s : tries) {
            Position q = p;
            if (ApplyStep(q, s)) out.push_back(s);
        }
    }
    return out;
}

namespace {
// Every step the rules allow from a legal position.
std::vector<Step> StepsFrom(const Position& p) {
    std::vector<Step> steps;
    for (int i = 0; i < kPieceCount; ++i) {
        const int32 code = p.codes[i], r = p.origins[i][0], c = p.origins[i][1];
        const Step tries[] = {{r + 1, c, code, kStepMove},
                              {r - 1, c, code, kStepMove},
                              {r, c + 1, code, kStepMove},
                              {r, c - 1, code, kStepMove},
                              {r, c, kShapeTable[code].turnClockwise, kStepTurn},
                              {r, c, kShapeTable[code].mirror, kStepFlip}};
        for (const Step& step : tries) {
            Position q = p;
            if (ApplyStep(q, step)) steps.push_back(step);
        }
    }
    return steps;
}
} // namespace

std::optional<std::vector<Step>> FollowKnown(const Position& from, const KnownSolution& known) {
    if (!IsLegal(from) || from.puzzle != known.start.puzzle) return std::nullopt;
    std::vector<Position> line{known.start};
    for (const Step& step : known.steps) {
        Position next = line.back();
        if (!ApplyStep(next, step)) return std::nullopt; // not a solution of these rules
        line.push_back(next);
    }
    if (!IsSolved(line.back())) return std::nullopt;
    auto rest = [&](std::size_t k) {
        return std::vector<Step>(known.steps.begin() + static_cast<std::ptrdiff_t>(k),
                                 known.steps.end());
    };
    // The last visit counts, should the known solution pass a position twice.
    for (std::size_t k = line.size(); k-- > 0;)
        if (line[k] == from) return rest(k);
    std::optional<std::vector<Step>> best;
    std::size_t bestAt = 0;
    for (const Step& step : StepsFrom(from)) {
        Position next = from;
        ApplyStep(next, step);
        for (std::size_t k = line.size(); k-- > 0 && !(best && k <= bestAt);)
            if (line[k] == next) {
                best = rest(k);
                best->insert(best->begin(), step);
                bestAt = k;
                break;
            }
    }
    return best;
}

// ---------------------------------------------------------------------------
// The table a puzzle's solves share.

std::shared_ptr<const PuzzleTable> BuildTable(int32 puzzle, Control& control) {
    if (!ValidPuzzle(puzzle)) return nullptr;
    control.Report(Stage::Table, 0);
    auto table = std::make_shared<PuzzleTable>();
    table->model = BuildModel(puzzle);
    if (!table->model.keyFits) return nullptr;
    control.Report(Stage::Table, 0.5);
    table->tilings = RightTilings(table->model, control);
    if (control.Cancelled() || table->tilings.empty()) return nullptr;
    control.Report(Stage::Table, 1);
    return table;
}

namespace {
State ToState(const Model& m, const Position& p) {
    State s;
    for (int i = 0; i < kPieceCount; ++i)
        s[i] = m.FindCode(i, p.codes[i], p.origins[i][0], p.origins[i][1]);
    return s;
}

// The largest set of pieces none of which could step even with every other
// piece gone: such pieces never move again, whatever is done.
unsigned LockedPieces(const Model& m, const State& s) {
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

// Orders in which the pieces of a tiling can be put in place one by one, each
// reaching its place alone past those already there.  Pieces nearer their
// places come first, which in the crowded left half are the ones near the
// opening.
bool FindOrder(const Model& m, const State& from, const Config& tiling, Plan& plan, int& budget) {
    std::array<int, kPieceCount> order{};
    std::array<bool, kPieceCount> used{};
    auto dfs = [&](auto&& self, int k, Cells frozen) -> bool {
        if (k == kPieceCount) return true;
        if (--budget < 0) return false;
        std::array<int, kPieceCount> candidates{};
        int n = 0;
        for (int p = 0; p < kPieceCount; ++p)
            if (!used[p] && ReachableAlone(m, p, from[p], tiling[p], frozen)) candidates[n++] = p;
        if (n < kPieceCount - k) {
            // A piece that cannot reach its place now never will: places only fill.
            return false;
        }
        std::sort(candidates.begin(), candidates.begin() + n, [&](int a, int b) {
            return m.Distance(a, from[a], tiling[a]) < m.Distance(b, from[b], tiling[b]);
        });
        for (int i = 0; i < n; ++i) {
            const int p = candidates[i];
            used[p] = true;
            order[k] = p;
            if (self(self, k + 1, frozen | m.placements[tiling[p]].cells)) return true;
            used[p] = false;
        }
        return false;
    };
    if (!dfs(dfs, 0, 0)) return false;
    plan.tiling = tiling;
    plan.order = order;
    return true;
}

// Puts the pieces in place in the plan's order, one search per piece with
// the pieces already placed kept still.
LegOutcome FollowPlan(const Model& m, const State& from, const Plan& plan, int weight,
                      std::size_t budget, std::vector<State>& path, Control& control) {
    path.assign(1, from);
    LegGoal goal;
    goal.target.fill(kNone);
    goal.weight = weight;
    goal.maxNodes = budget;
    for (int k = 0; k < kPieceCount; ++k) {
        const int p = plan.order[k];
        goal.target[p] = plan.tiling[p];
        std::vector<State> leg;
        const LegOutcome outcome = Leg(m, path.back(), goal, leg, control);
        if (outcome != LegOutcome::Found) return outcome;
        path.insert(path.end(), leg.begin(), leg.end());
        goal.frozen |= 1u << p;
        goal.target[p] = kNone;
        control.Report(Stage::Search, (k + 1.0) / kPieceCount);
    }
    return LegOutcome::Found;
}

bool ToSteps(const Model& m, const Position& start, const std::vector<State>& path,
             std::vector<Step>& steps) {
    std::array<int32, kPieceCount> codes = start.codes;
    steps.clear();
    for (std::size_t i = 1; i < path.size(); ++i) {
        int p = -1;
        for (int q = 0; q < kPieceCount; ++q)
            if (path[i][q] != path[i - 1][q]) p = q;
        if (p < 0) return false;
        const Placement& a = m.placements[path[i - 1][p]];
        const Placement& b = m.placements[path[i][p]];
        int dir = -1;
        for (int d = 0; d < kDirections && dir < 0; ++d)
            if (a.next[d] == path[i][p]) dir = d;
        if (dir < 0) return false;
        int32 kind = kStepMove;
        if (dir == kTurn) {
            codes[p] = m.turnClockwise[codes[p]];
            kind = kStepTurn;
        } else if (dir == kFlip) {
            codes[p] = m.mirror[codes[p]];
            kind = kStepFlip;
        }
        if (m.shapeOfCode[p][codes[p]] != b.shape) return false;
        steps.push_back({b.row, b.col, codes[p], kind});
    }
    return true;
}

int SumToTiling(const Model& m, const State& from, const Config& t, unsigned locked) {
    int cost = 0;
    for (int p = 0; p < kPieceCount && cost < 100000; ++p) {
        if ((locked >> p & 1) && t[p] != from[p]) cost = 100000;
        const int d = m.Distance(p, from[p], t[p]);
        cost += d == 255 ? 100000 : d;
    }
    return cost;
}

Result Finish(Outcome outcome, std::string message) {
    Result r;
    r.outcome = outcome;
    r.message = std::move(message);
    return r;
}
} // namespace

int LowerBound(const Position& position, const PuzzleTable& table) {
    if (!IsLegal(position) || position.puzzle != table.model.puzzle) return -1;
    const State from = ToState(table.model, position);
    int best = 100000;
    for (const Config& t : table.tilings)
        best = std::min(best, SumToTiling(table.model, from, t, 0));
    return best < 100000 ? best : -1;
}

Result Solve(const Position& position, const Options& options, Control& control) {
    const Clock::time_point started = Clock::now();
    if (!IsLegal(position))
        return Finish(Outcome::Unsolvable, "the position is not one the rules allow");
    if (IsSolved(position)) {
        control.Report(Stage::Done, 1);
        return Finish(Outcome::Solved, "already solved");
    }
    if (options.known && options.seconds <= 0)
        if (auto steps = FollowKnown(position, *options.known)) {
            Result r;
            r.outcome = Outcome::Solved;
            r.steps = std::move(*steps);
            r.message = std::to_string(r.steps.size()) + " steps, as found before";
            control.Report(Stage::Done, 1);
            return r;
        }
    std::shared_ptr<const PuzzleTable> table = options.table;
    if (!table || table->model.puzzle != position.puzzle)
        table = BuildTable(position.puzzle, control);
    if (control.Cancelled()) return Finish(Outcome::Cancelled, "cancelled");
    if (!table) return Finish(Outcome::NotFound, "no table for this puzzle");
    const Model& m = table->model;
    const State from = ToState(m, position);

    control.Report(Stage::Search, 0);
    const unsigned locked = LockedPieces(m, from);
    if (locked) {
        bool fits = true;
        for (int p = 0; p < kPieceCount; ++p)
            if ((locked >> p & 1) && m.placements[from[p]].side != Side::Right) fits = false;
        if (fits)
            fits = std::any_of(table->tilings.begin(), table->tilings.end(), [&](const Config& t) {
                for (int p = 0; p < kPieceCount; ++p)
                    if ((locked >> p & 1) && t[p] != from[p]) return false;
                return true;
            });
        if (!fits)
            return Finish(Outcome::Unsolvable,
                          "some pieces are locked where the right half cannot be covered");
    }

    // Tilings nearest the pieces as they lie are tried first.
    std::vector<std::pair<int, uint32_t>> ranked;
    ranked.reserve(table->tilings.size());
    for (uint32_t i = 0; i < table->tilings.size(); ++i) {
        const int cost = SumToTiling(m, from, table->tilings[i], locked);
        if (cost < 100000) ranked.push_back({cost, i});
    }
    const std::size_t tries = std::min<std::size_t>(ranked.size(), 400);
    std::partial_sort(ranked.begin(), ranked.begin() + tries, ranked.end());

    const auto until = started + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(options.seconds));
    const auto plansUntil = started + (until - started) * 3 / 4;
    // Plans are tried cheaply first, all of them (a small search per piece,
    // so a plan whose order jams gives up soon; the plan that works is often
    // far down the list), then with more room, then with other leg weights.
    // Each tiling's order is found once.  A plan whose leg ran out of states
    // is dead whatever the weight; only plans that ran out of room are tried
    // again.  Without time given the first plan that works is the answer;
    // otherwise the later rounds compete for the shortest, and the best is
    // shortened with what time is left.
    struct Round {
        int weight;
        std::size_t budget;
    };
    const Round rounds[] = {{3, 12000},  {3, 40000},  {3, 150000}, {5, 150000},
                            {2, 150000}, {4, 150000}, {3, 600000}};
    enum class Tried : uint8_t { No, NoOrder, Dead, OverBudget, Found };
    std::vector<Tried> tried(tries, Tried::No);
    std::vector<Plan> plans(tries);
    std::vector<State> best, path;
    auto enough = [&] {
        return !best.empty() && (options.seconds <= 0 || Clock::now() >= plansUntil);
    };
    for (const Round& round : rounds) {
        for (std::size_t i = 0; i < tries && !enough(); ++i) {
            if (control.Cancelled()) return Finish(Outcome::Cancelled, "cancelled");
            if (tried[i] == Tried::No) {
                int budget = 200;
                if (!FindOrder(m, from, table->tilings[ranked[i].second], plans[i], budget))
                    tried[i] = Tried::NoOrder;
            }
            if (tried[i] == Tried::NoOrder || tried[i] == Tried::Dead) continue;
            const LegOutcome outcome =
                FollowPlan(m, from, plans[i], round.weight, round.budget, path, control);
            if (outcome == LegOutcome::Cancelled) return Finish(Outcome::Cancelled, "cancelled");
            tried[i] = outcome == LegOutcome::Found       ? Tried::Found
                       : outcome == LegOutcome::Exhausted ? Tried::Dead
                                                          : Tried::OverBudget;
            if (outcome != LegOutcome::Found) continue;
            if (options.seconds > 0) {
                const auto quick = std::min(until, Clock::now() + std::chrono::milliseconds(300));
                Shorten(m, path, quick, control, false);
            } else {
                Shorten(m, path, Clock::now(), control, false);
            }
            if (best.empty() || path.size() < best.size()) best.swap(path);
        }
        if (enough()) break;
    }
    if (best.empty()) return Finish(Outcome::NotFound, "no solution found");
    if (options.seconds > 0) {
        Shorten(m, best, until, control, true);
    }
    if (control.Cancelled()) return Finish(Outcome::Cancelled, "cancelled");
    const std::vector<State>& path1 = best;

    Result r;
    if (!ToSteps(m, position, path1, r.steps))
        return Finish(Outcome::NotFound, "the path found could not be written as steps");
    r.outcome = Outcome::Solved;
    r.message = std::to_string(r.steps.size()) + " steps";
    control.Report(Stage::Done, 1);
    return r;
}

} // namespace solver
