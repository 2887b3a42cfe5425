// The solver held to the player's rules: every answer is played step by step
// through the rule book to a covered right half; its lower bound never
// exceeds the exact distance found by a breadth-first search over the rule
// book's own steps, and its shortest answers equal that distance; a position
// is called unsolvable only when the rules (all their step kinds, rotations
// included) confirm it; cancelling and the worker thread behave; pitamo-solve
// reads and writes step files as the game does.
#include "platform/process_memory.h"
#include "puzzle/catalogue.h"
#include "session/hints.h"
#include "solver/bound.h"
#include "solver/ida_search.h"
#include "solver/known_games.h"
#include "solver/page_array.h"
#include "solver/pair_tables.h"
#include "solver/search.h"
#include "solver/solver.h"
#include "solver/transposition_table.h"
#include "steps/game.h"
#include "steps/layout_game.h"
#include "steps/step_file.h"
#include "tests/check.h"
#include "tests/child_process.h"
#include "tests/dead_end.h"
#include "tests/scratch_dir.h"
#include "tests/split.h"
#include "tests/typed_outcomes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>

#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace solver;
using rules::GamePosition;
using session::HintSession;
using Words = std::vector<std::string>;

namespace {
// Sanitizer builds run ten or more times slower: they solve the near cases.
#ifdef SOLVER_TEST_SMALL
constexpr bool kSmall = true;
#else
constexpr bool kSmall = false;
#endif

struct PositionHash {
    std::size_t operator()(const GamePosition& p) const {
        std::size_t h = static_cast<std::size_t>(p.puzzle);
        for (const rules::Placement& q : p.pieces)
            h = h * 1000003u ^ static_cast<std::size_t>((q.code * 16 + q.row) * 16 + q.col);
        return h;
    }
};

// The fewest steps from `from` to a solved board, by a breadth-first search
// over the rule book's legal steps; -1 when none is found among `limit`
// positions.  `all` tells whether every reachable position was searched.
int ExactDistance(const GamePosition& from, std::size_t limit, bool* all = nullptr) {
    std::unordered_map<GamePosition, int, PositionHash> depth{{from, 0}};
    std::deque<GamePosition> queue{from};
    if (all) *all = false;
    while (!queue.empty()) {
        const GamePosition p = queue.front();
        queue.pop_front();
        if (rules::IsSolved(p)) return depth[p];
        const int d = depth[p];
        for (const rules::LegalStep& s : rules::LegalSteps(p)) {
            GamePosition q = p;
            rules::ApplyStep(q, s.step);
            if (depth.emplace(q, d + 1).second) {
                if (depth.size() > limit) return -1;
                queue.push_back(q);
            }
        }
    }
    if (all) *all = true;
    return -1;
}

// Pieces locked for good against each other and the wall: none of them can
// make any step of `actions` even with every other piece gone.
unsigned LockedBy(const GamePosition& p, bool withRotation) {
    unsigned locked = (1u << kPieceCount) - 1;
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < kPieceCount && !changed; ++i) {
            if (!(locked >> i & 1)) continue;
            BoardCells blocked = kWallCells;
            for (int j = 0; j < kPieceCount; ++j)
                if (j != i && (locked >> j & 1)) blocked |= rules::Footprint(p.pieces[j]);
            for (rules::Action a : rules::kAllActions)
                if ((withRotation || a != rules::Action::Rotate) &&
                    rules::TryAction(p.pieces[i], a, blocked)) {
                    locked &= ~(1u << i);
                    changed = true;
                    break;
                }
        }
    }
    return locked;
}

// Locked pieces outside the right half: the rules allow no solution.
bool LockedOut(const GamePosition& p, bool withRotation) {
    const unsigned locked = LockedBy(p, withRotation);
    for (int i = 0; i < kPieceCount; ++i)
        if ((locked >> i & 1) && (rules::Footprint(p.pieces[i]) & ~kRightHalfCells)) return true;
    return false;
}

std::string GameBytes(const Game& game) {
    const std::vector<int32> words = GameWords(game);
    return StepFileBytes(words.data(), static_cast<int>(words.size()));
}

// The bytes of a file, or none when it cannot be read.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ShippedPath(int puzzle) {
    return SOLVER_BEST_DIR "/puzzle" + std::to_string(puzzle) + ".txt";
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Plays the steps from the position; the index of the first refused step, or -1.
int Replay(GamePosition& p, const std::vector<StepEntry>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!rules::ApplyStep(p, steps[i])) return static_cast<int>(i);
    return -1;
}

GamePosition Played(int puzzle, const std::vector<StepEntry>& steps) {
    GamePosition p = rules::StartPosition(puzzle);
    return Replay(p, steps) == -1 ? p : GamePosition{};
}

// A random walk with every kind of step, rotations included.
GamePosition RandomWalk(int puzzle, int length, unsigned seed) {
    std::mt19937 random(seed);
    GamePosition p = rules::StartPosition(puzzle);
    for (int i = 0; i < length; ++i) {
        const std::vector<rules::LegalStep> steps = rules::LegalSteps(p);
        if (steps.empty()) break;
        rules::ApplyStep(p, steps[random() % steps.size()].step);
    }
    return p;
}

// The shipped game as the file on disk holds it.
Game ShippedFile(int puzzle) {
    return GameFromStepFile(FileBytes(ShippedPath(puzzle))).value_or(Game{});
}

// The position `left` steps before the end of the shipped game.
GamePosition BeforeTheEnd(int puzzle, int left) {
    const Game game = ShippedFile(puzzle);
    const int n = std::max(0, static_cast<int>(game.steps.size()) - left);
    return Played(puzzle, {game.steps.begin(), game.steps.begin() + n});
}

// A board one `action` of one piece from solved: the shipped game's end
// with that piece put where the action brings it home (and, where `accept`
// is given, a board it accepts of that piece).
std::optional<GamePosition>
OneActionFromSolved(int puzzle, rules::Action action,
                    const std::function<bool(const GamePosition&, int)>& accept = {}) {
    const GamePosition end = BeforeTheEnd(puzzle, 0);
    for (int i = 0; i < kPieceCount; ++i)
        for (int32 code : rules::CodeFamily(end.pieces[i].code))
            for (int32 r = 0; r < kBoardRows; ++r)
                for (int32 c = 0; c < kBoardCols; ++c) {
                    GamePosition p = end;
                    p.pieces[i] = {code, r, c};
                    if (!rules::IsLegal(p) || rules::IsSolved(p)) continue;
                    const auto step = rules::StepOf(p, i, action);
                    if (!step) continue;
                    GamePosition q = p;
                    rules::ApplyStep(q, step->step);
                    if (rules::IsSolved(q) && (!accept || accept(p, i))) return p;
                }
    return std::nullopt;
}

// A board one rotation from solved whose every other step leaves it
// unsolved: the shipped game's end with one piece put back where a rotation
// brings it home.
std::optional<GamePosition> OneRotationFromSolved(int puzzle) {
    return OneActionFromSolved(puzzle, rules::Action::Rotate, [](const GamePosition& p, int i) {
        const auto rotate = rules::StepOf(p, i, rules::Action::Rotate);
        const auto turn = rules::StepOf(p, i, rules::Action::Turn);
        if (turn && turn->step == rotate->step) return false;
        for (const rules::LegalStep& s : rules::LegalSteps(p)) {
            GamePosition t = p;
            rules::ApplyStep(t, s.step);
            if (s.step != rotate->step && rules::IsSolved(t)) return false;
        }
        return true;
    });
}

// `steps` random steps of every kind from `p`.
GamePosition Walked(GamePosition p, int steps, unsigned seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < steps; ++i) {
        const auto legal = rules::LegalSteps(p);
        if (legal.empty()) break;
        rules::ApplyStep(p, legal[random() % legal.size()].step);
    }
    return p;
}

// `steps` random steps of every kind from the shipped game's end.
GamePosition WalkedFromTheEnd(int puzzle, int steps, unsigned seed) {
    return Walked(BeforeTheEnd(puzzle, 0), steps, seed);
}

// A board where one piece has just passed back through the opening and
// lies wholly in the left half, the others solved: the fewest steps of that
// piece alone (the others still) that get it there from the end; and the
// piece.
std::optional<std::pair<GamePosition, int>> OnePassageFromSolved(int puzzle) {
    const GamePosition end = BeforeTheEnd(puzzle, 0);
    std::optional<std::pair<GamePosition, int>> nearest;
    std::size_t fewest = SIZE_MAX;
    for (int i = 0; i < kPieceCount; ++i) {
        std::unordered_map<GamePosition, std::size_t, PositionHash> depth{{end, 0}};
        std::deque<GamePosition> queue{end};
        while (!queue.empty()) {
            const GamePosition p = queue.front();
            queue.pop_front();
            if ((rules::Footprint(p.pieces[i]) & ~kLeftHalfCells) == 0) {
                if (depth[p] < fewest) nearest = {p, i}, fewest = depth[p];
                break;
            }
            for (const rules::LegalStep& s : rules::LegalSteps(p)) {
                if (s.piece != i) continue;
                GamePosition q = p;
                rules::ApplyStep(q, s.step);
                if (depth.emplace(q, depth[p] + 1).second) queue.push_back(q);
            }
        }
    }
    return nearest;
}

// Walks from the end whose distance the exact search's bound falls short
// of, so that its passes have to raise it: (puzzle, steps, seed).
struct RisingCase {
    int puzzle, steps;
    unsigned seed;
};
constexpr RisingCase kRisingCases[] = {{4, 8, 4}}; // one step short

// Points off the shipped line: steps along it, random steps off it, seed.
struct OffTheLineCase {
    int along, off;
    unsigned seed;
};
constexpr OffTheLineCase kOffTheLine[] = {{5, 3, 1}, {5, 6, 1}, {20, 3, 1}, {40, 3, 3}};

// Positions reached in play where pieces are locked for moves, turns in
// place and flips, but a rotation frees them (found by random play).
const std::vector<StepEntry> kFreedByRotation1 = {
    {3, 1, 11, 0}, {3, 2, 11, 0}, {3, 3, 11, 0}, {3, 0, 13, 0}, {4, 0, 17, 0}, {3, 2, 11, 0},
    {3, 3, 11, 0}, {5, 0, 17, 0}, {4, 0, 13, 0}, {3, 2, 11, 0}, {3, 3, 11, 0}, {3, 0, 13, 0},
    {3, 2, 11, 0}, {3, 0, 14, 1}, {3, 3, 11, 0}, {3, 0, 41, 1}, {3, 1, 41, 0}, {2, 0, 10, 1},
    {0, 0, 2, 1},  {3, 4, 11, 0}, {4, 4, 11, 0}, {3, 4, 11, 0}, {3, 3, 11, 0}, {3, 4, 11, 0},
    {3, 2, 41, 0}, {3, 1, 41, 0}, {2, 2, 42, 1}};
const std::vector<StepEntry> kFreedByRotation4 = {
    {3, 3, 15, 0}, {3, 2, 15, 0}, {3, 3, 15, 0}, {3, 4, 15, 0}, {3, 1, 41, 1}, {4, 1, 1, 0},
    {3, 5, 15, 0}, {6, 2, 19, 1}, {2, 5, 15, 0}, {2, 6, 15, 0}, {3, 2, 41, 0}, {4, 2, 1, 0},
    {5, 0, 52, 2}, {3, 1, 41, 0}, {2, 7, 15, 0}, {3, 0, 10, 0}, {2, 6, 15, 0}, {1, 6, 15, 0},
    {2, 0, 10, 0}, {4, 2, 2, 1},  {4, 0, 52, 0}, {3, 2, 41, 0}, {3, 0, 10, 0}, {5, 0, 52, 0},
    {3, 1, 41, 0}, {1, 7, 15, 0}, {4, 0, 10, 0}, {0, 7, 15, 0}, {1, 7, 15, 0}, {3, 2, 41, 0},
    {3, 1, 41, 0}, {3, 2, 41, 0}, {3, 3, 41, 0}, {1, 0, 5, 0},  {0, 1, 22, 0}, {2, 0, 6, 1}};

// The interlock of a U and a P piece in the top-left corner.
GamePosition LockedCorner() {
    GamePosition p;
    p.puzzle = 2;
    const int32 codes[] = {15, 3, 22, 27, 13, 11, 23, 5, 10};
    const int32 origins[][2] = {{0, 5}, {0, 1}, {0, 7}, {2, 2}, {1, 7},
                                {2, 5}, {0, 0}, {3, 0}, {3, 2}};
    for (int i = 0; i < kPieceCount; ++i)
        p.pieces[i] = {codes[i], origins[i][0], origins[i][1]};
    return p;
}

void CheckSolves(const GamePosition& from, const Options& options = {}) {
    Control control;
    const Result r = Solve(from, options, control);
    CHECK_EQ(r.outcome, Outcome::Solved);
    GamePosition p = from;
    CHECK_EQ(Replay(p, r.steps), -1);
    CHECK(rules::IsSolved(p));
}

// A verdict of "unsolvable" must be one the rules confirm: pieces locked
// out of the right half for every kind of step, or no reachable position
// solved.
void CheckUnsolvableIsTrue(const GamePosition& p) {
    bool all = false;
    if (LockedOut(p, true)) return;
    CHECK_EQ(ExactDistance(p, 400000, &all), -1);
    CHECK_MSG(all, "called unsolvable, and the rules cannot confirm it");
}

// The fewest steps of going back to a position of `game` (a breadth-first
// search over the rule book's steps, `depth` steps at most) and following
// the game from there; -1 when no position of it is that near.
int GoingBack(const GamePosition& from, const KnownSolution& game, int depth) {
    std::unordered_map<GamePosition, int, PositionHash> left; // steps of the game left there
    GamePosition p = game.start;
    left[p] = static_cast<int>(game.steps.size());
    for (std::size_t k = 0; k < game.steps.size(); ++k) {
        rules::ApplyStep(p, game.steps[k]);
        left[p] = static_cast<int>(game.steps.size() - k - 1);
    }
    std::unordered_map<GamePosition, int, PositionHash> seen{{from, 0}};
    std::vector<GamePosition> level{from};
    int best = -1;
    for (int d = 0; d <= depth && !level.empty(); ++d) {
        std::vector<GamePosition> next;
        for (const GamePosition& q : level) {
            if (const auto on = left.find(q); on != left.end())
                if (best < 0 || d + on->second < best) best = d + on->second;
            if (d == depth) continue;
            for (const rules::LegalStep& s : rules::LegalSteps(q)) {
                GamePosition r = q;
                rules::ApplyStep(r, s.step);
                if (seen.emplace(r, d + 1).second) next.push_back(r);
            }
        }
        level.swap(next);
    }
    return best;
}

// A position reached in play whose proof takes many passes (a random walk).
GamePosition HardToProve(int puzzle) {
    return RandomWalk(puzzle, 80, 5);
}

// Polls the session until its search answers (ten minutes at most: the
// sanitizer's build of a large puzzle's coverings is slow).
HintSession::Answer PollAnswer(HintSession& hints) {
    HintSession::Answer answer;
    HintSession::News news = HintSession::News::None;
    for (int k = 0; k < 30000 && news == HintSession::News::None; ++k) {
        news = hints.Poll(answer);
        if (news == HintSession::News::None)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (news != HintSession::News::Answered)
        std::fprintf(stderr, "the search did not answer: %d\n", int(news));
    return answer;
}

std::shared_ptr<const PuzzleTable> Table(int puzzle) {
    static std::shared_ptr<const PuzzleTable> tables[6];
    if (!tables[puzzle]) {
        Control control;
        tables[puzzle] = BuildTable(puzzle, control);
    }
    return tables[puzzle];
}

// The steps two pieces alone on the board (the wall only) need to reach
// (tp, tq) beyond the sum of their lone distances, up to `most`: a
// breadth-first search over the model's steps, each onto cells clear of the
// other piece, cut where the steps taken and the lone distances left pass
// that sum and `most`.
int PairConflictBySearch(const detail::Model& m, int p, uint16_t fp, uint16_t tp, int q,
                         uint16_t fq, uint16_t tq, int most) {
    const int sum = m.Distance(p, fp, tp) + m.Distance(q, fq, tq);
    std::vector<std::pair<uint16_t, uint16_t>> level{{fp, fq}};
    std::set<std::pair<uint16_t, uint16_t>> seen(level.begin(), level.end());
    for (int g = 0; g <= sum + most && !level.empty(); ++g) {
        std::vector<std::pair<uint16_t, uint16_t>> next;
        for (const auto& [a, b] : level) {
            if (a == tp && b == tq) return g - sum;
            const auto add = [&](uint16_t na, uint16_t nb) {
                if (g + 1 + m.Distance(p, na, tp) + m.Distance(q, nb, tq) <= sum + most &&
                    !(m.placements[na].cells & m.placements[nb].cells) &&
                    seen.insert({na, nb}).second)
                    next.push_back({na, nb});
            };
            for (uint16_t n : m.placements[a].next)
                if (n != detail::kNone) add(n, b);
            for (uint16_t n : m.placements[b].next)
                if (n != detail::kNone) add(a, n);
        }
        level.swap(next);
    }
    return most;
}

// The most that pairs sharing no piece add, `adds[p][q]` each (p < q), by
// trying every choice.
using Conflicts = std::array<std::array<int, kPieceCount>, kPieceCount>;
int MostOverDisjointPairs(const Conflicts& adds, unsigned used = 0, int from = 0) {
    int most = 0;
    for (int p = from; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q)
            if (adds[p][q] > 0 && !(used >> p & 1) && !(used >> q & 1))
                most = std::max(most, adds[p][q] + MostOverDisjointPairs(
                                                       adds, used | 1u << p | 1u << q, p + 1));
    return most;
}

// What pairs sharing no piece add toward `to`, each pair's by its own
// breadth-first search: what ConflictSum must answer.
int ConflictSumTruth(const detail::Model& m, const detail::Config& from, const detail::Config& to) {
    Conflicts adds{};
    for (int p = 0; p < kPieceCount; ++p)
        for (int q = p + 1; q < kPieceCount; ++q)
            if (from[p] != to[p] || from[q] != to[q])
                adds[p][q] = PairConflictBySearch(m, p, from[p], to[p], q, from[q], to[q],
                                                  detail::kMostPairConflict);
    return MostOverDisjointPairs(adds);
}

// The first `count` coverings within kPenaltyRoom of the least lone distance from
// `from`, where the pairs are asked.
std::vector<detail::Config> CoveringsNearTheBound(const PuzzleTable& table,
                                                  const detail::Config& from, std::size_t count) {
    const detail::Coverings::Costs costs = table.coverings.LoneCosts(table.model, from);
    std::vector<detail::Config> near;
    table.coverings.Within(costs, table.coverings.Least(costs) + detail::kPenaltyRoom,
                           [&](const detail::Config& to, int) {
                               near.push_back(to);
                               return near.size() < count;
                           });
    return near;
}

// Puzzle 5's start with a bound `above` its own, and how many coverings lie
// within that bound (what a list of them costs): the memory tests' board.
struct HighBound {
    std::shared_ptr<const PuzzleTable> table;
    detail::Config from;
    int bound = 0;
    std::size_t within = 0;
};
HighBound StartAbove(int above) {
    HighBound at;
    at.table = Table(5);
    const detail::Model& m = at.table->model;
    at.from = detail::ToState(m, rules::StartPosition(5));
    at.bound = detail::ConflictBound(m, at.table->coverings, at.from) + above;
    at.table->coverings.Within(at.table->coverings.LoneCosts(m, at.from), at.bound,
                               [&](const detail::Config&, int) { return ++at.within; });
    return at;
}

// One pass from there, stopped after 60 positions, fewer than any game from
// the start takes steps (so it cannot end with one): how it ended, whether
// it took its bound from the graph, the most the search's pages held, and
// the pages mapped before it and after it ended (the same: all went back).
struct PassMemory {
    detail::IdaSearch::PassOutcome outcome{};
    bool fromGraph = false;
    std::size_t held = 0;
    std::size_t mappedBefore = 0, mappedAfter = 0;
};
PassMemory MeasurePass(const HighBound& at, std::size_t tableEntries, std::size_t listBytes) {
    PassMemory pass;
    const std::size_t mapped = pass.mappedBefore = detail::MappedBytes();
    detail::ResetMappedPeak();
    {
        Control control;
        detail::IdaSearch search(at.table->model, at.table->coverings, tableEntries, control,
                                 detail::Clock::now() + std::chrono::minutes(1), listBytes);
        pass.outcome = search.Pass(at.from, at.bound, 60);
        pass.fromGraph = search.FromGraph();
        pass.held = detail::MappedPeak() - mapped;
    }
    pass.mappedAfter = detail::MappedBytes();
    return pass;
}

// A puzzle's pattern tables, chosen from its start, built once: groups of
// two (a budget too small for three) or of three.
const detail::PatternBound& Patterns(int puzzle, bool triples) {
    static std::map<std::pair<int, bool>, detail::PatternBound> built;
    auto [it, added] = built.try_emplace({puzzle, triples});
    if (added) {
        const auto table = Table(puzzle);
        Control control;
        it->second =
            detail::PatternBound::Build(table->model, table->coverings,
                                        detail::ToState(table->model, rules::StartPosition(puzzle)),
                                        triples ? std::size_t(256) << 20 : 0, control);
    }
    return it->second;
}

// The least lone distance over the coverings, which the conflict bound never
// falls below; -1 when no covering can be reached.
int LoneBound(const GamePosition& position, const PuzzleTable& table) {
    const int b =
        detail::LoneBound(table.model, table.coverings, detail::ToState(table.model, position));
    return b < detail::kFar ? b : -1;
}
} // namespace

class TestSolver {

  public:
    // The functions a ctest test of their own runs (tests/CMakeLists.txt),
    // so that a parallel run shares the solver's tests between two cores.
    void init() {
        const char* given = std::getenv("PITAMO_TESTS_ELSEWHERE");
        const std::vector<std::string> elsewhere = Split(given ? given : "", ',');
        if (std::find(elsewhere.begin(), elsewhere.end(), check::currentTest()) != elsewhere.end())
            SKIP("run by a ctest test of its own");
    }

    void fromStart_data() {
        check::addColumn<int>("puzzle");
        for (int n = kSmall ? 5 : 1; n <= 5; ++n)
            check::addRow("puzzle %d", n) << n;
    }
    void fromStart() {
        FETCH(int, puzzle);
        CheckSolves(rules::StartPosition(puzzle));
    }

    // Positions reached in play with every kind of step: solved, or
    // unsolvable as the rules confirm.
    void midGame_data() {
        check::addColumn<int>("puzzle");
        check::addColumn<std::string>("source");
        check::addColumn<int>("amount"); // steps walked, or steps before the shipped game's end
        if (kSmall) {
            check::newRow("p5 six steps before the end") << 5 << "before the end" << 6;
            check::newRow("p5 walk 20") << 5 << "walk" << 20;
            return;
        }
        for (int n = 1; n <= 5; ++n) {
            check::addRow("p%d 20 before the end", n) << n << "before the end" << 20;
            check::addRow("p%d 50 before the end", n) << n << "before the end" << 50;
            check::addRow("p%d walk 10", n) << n << "walk" << 10;
            check::addRow("p%d walk 40", n) << n << "walk" << 40;
            check::addRow("p%d walk 90", n) << n << "walk" << 90;
        }
    }
    void midGame() {
        FETCH(int, puzzle);
        FETCH(std::string, source);
        FETCH(int, amount);
        GamePosition from;
        if (source == "walk")
            from = RandomWalk(puzzle, amount, 1000 * puzzle + amount);
        else if (source == "before the end")
            from = BeforeTheEnd(puzzle, amount);
        else
            FAIL("unknown source " + source);
        CHECK(rules::IsLegal(from));
        CHECK(!rules::IsSolved(from));
        Options options;
        options.table = Table(puzzle);
        Control control;
        const Result r = Solve(from, options, control);
        if (r.outcome == Outcome::Unsolvable) {
            CheckUnsolvableIsTrue(from);
            return;
        }
        CHECK_EQ(r.outcome, Outcome::Solved);
        GamePosition p = from;
        CHECK_EQ(Replay(p, r.steps), -1);
        CHECK(rules::IsSolved(p));
    }

    // Small cases with known answers: the exact distance by the rules'
    // breadth-first search.  The lower bound never exceeds it, and the
    // shortest search finds it and says it is proved.
    void exactDistance_data() {
        check::addColumn<GamePosition>("position");
        check::addColumn<bool>("rotationNeeded"); // the only one-step finish is a rotation
        for (int n = kSmall ? 5 : 1; n <= 5; ++n) {
            for (int left : {1, 3, 5})
                check::addRow("p%d %d before the end", n, left) << BeforeTheEnd(n, left) << false;
            // A few steps of every kind away from the end, rotations included.
            std::mt19937 random(n);
            for (int k = 0; k < 3; ++k) {
                GamePosition p = BeforeTheEnd(n, 0);
                for (int i = 0; i < 4; ++i) {
                    const auto steps = rules::LegalSteps(p);
                    if (steps.empty()) break; // a solved board may be packed too tight to open
                    rules::ApplyStep(p, steps[random() % steps.size()].step);
                }
                if (!rules::IsSolved(p))
                    check::addRow("p%d walked from the end %d", n, k) << p << false;
            }
            if (const auto p = OneRotationFromSolved(n))
                check::addRow("p%d one rotation from solved", n) << *p << true;
        }
    }
    void exactDistance() {
        FETCH(GamePosition, position);
        FETCH(bool, rotationNeeded);
        CHECK(rules::IsLegal(position));
        const int exact = ExactDistance(position, 300000);
        CHECK(exact > 0);
        if (rotationNeeded) CHECK_EQ(exact, 1);
        const auto table = Table(position.puzzle);
        CHECK(table);
        const int bound = LowerBound(position, *table);
        CHECK_MSG(bound >= 0 && bound <= exact, ::check::Cat("bound ", bound, ", exact ", exact));
        Options options;
        options.table = table;
        options.seconds = 60;
        Control control;
        const Result r = SolveShortest(position, options, control);
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK(r.proved);
        CHECK_EQ(static_cast<int>(r.steps.size()), exact);
        CHECK_EQ(r.lowerBound, exact);
        GamePosition p = position;
        CHECK_EQ(Replay(p, r.steps), -1);
        CHECK(rules::IsSolved(p));
    }

    // The cases above include a board one rotation from solved that nothing
    // else finishes in one step, so the bound is tried where a rotation counts.
    void rotationCases() {
        int found = 0;
        for (int n = kSmall ? 5 : 1; n <= 5; ++n)
            found += OneRotationFromSolved(n).has_value();
        CHECK(found >= 1);
    }

    void shippedBound_data() {
        check::addColumn<int>("puzzle");
        for (int n = kSmall ? 5 : 1; n <= 5; ++n)
            check::addRow("puzzle %d", n) << n;
    }
    // The bound holds for every solution, so for the shipped one too.
    void shippedBound() {
        FETCH(int, puzzle);
        const Game game = ShippedFile(puzzle);
        CHECK_EQ(game.puzzle, puzzle);
        const auto table = Table(puzzle);
        CHECK(table);
        const int bound = LowerBound(rules::StartPosition(puzzle), *table);
        CHECK(bound > 0);
        CHECK_MSG(bound <= static_cast<int>(game.steps.size()), std::to_string(bound));
        CHECK_EQ(LowerBound(BeforeTheEnd(puzzle, 0), *table), 0);
        CHECK_EQ(LowerBound(rules::StartPosition(puzzle % 5 + 1), *table), -1);
    }

    // The games compiled in are the files, and play from the start to the
    // solved board no shorter than their proved bound; the shortest search
    // answers from them at once.
    void shippedCompiledIn_data() {
        check::addColumn<int>("puzzle");
        for (int n = 1; n <= 5; ++n)
            check::addRow("puzzle %d", n) << n;
    }
    void shippedCompiledIn() {
        FETCH(int, puzzle);
        const std::optional<KnownSolution> shipped = solver::ShippedGame(puzzle);
        CHECK(shipped);
        CHECK_EQ(shipped->steps, ShippedFile(puzzle).steps);
        // pitamo-solve hands this text out as the file: every byte of it.
        const std::string file = FileBytes(ShippedPath(puzzle));
        CHECK(!file.empty());
        CHECK_EQ(solver::ShippedGameText(puzzle).value_or(""), file);
        CHECK(shipped->lowerBound > 0);
        CHECK(shipped->lowerBound <= static_cast<int>(shipped->steps.size()));
        CHECK(!solver::ShippedGame(puzzle + 5));
        Options options;
        options.known = std::make_shared<KnownSolution>(*shipped);
        Control control;
        const Result r = SolveShortest(rules::StartPosition(puzzle), options, control);
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK_EQ(r.steps, shipped->steps);
        if (r.proved) CHECK(r.passes.empty());
        CHECK_EQ(r.proved, shipped->lowerBound == static_cast<int>(shipped->steps.size()));
    }

    void unsolvable_data() {
        check::addColumn<GamePosition>("position");
        check::addColumn<Outcome>("outcome");
        check::addColumn<bool>("lockedWithoutRotation"); // the row's premise, checked
        // (Each builds its puzzle's table, too slow for the sanitizer build.)
        if (!kSmall) {
            check::newRow("U and P locked in the corner")
                << LockedCorner() << Outcome::Unsolvable << true;
            check::newRow("p1 locked without rotations, freed by one")
                << Played(1, kFreedByRotation1) << Outcome::Solved << true;
            check::newRow("p4 locked without rotations, freed by one")
                << Played(4, kFreedByRotation4) << Outcome::Solved << true;
        }
        GamePosition overlapping = rules::StartPosition(1);
        overlapping.pieces[0] = overlapping.pieces[1];
        check::newRow("overlapping pieces") << overlapping << Outcome::Unsolvable << false;
        GamePosition foreign = rules::StartPosition(1);
        foreign.pieces[0].code = 23; // a code of no piece of puzzle 1
        check::newRow("code of another puzzle") << foreign << Outcome::Unsolvable << false;
    }
    void unsolvable() {
        FETCH(GamePosition, position);
        FETCH(Outcome, outcome);
        FETCH(bool, lockedWithoutRotation);
        if (lockedWithoutRotation) {
            CHECK(rules::IsLegal(position));
            CHECK(LockedOut(position, false));
        }
        Control control;
        const Result r = Solve(position, {}, control);
        CHECK_EQ(r.outcome, outcome);
        CHECK(!r.message.empty());
        if (outcome == Outcome::Solved) {
            GamePosition p = position;
            CHECK_EQ(Replay(p, r.steps), -1);
            CHECK(rules::IsSolved(p));
        } else if (rules::IsLegal(position)) {
            CHECK(LockedOut(position, true));
        }
    }

    // A board that allows no step is answered before any search: even a
    // solve cancelled from its start says so, where a board with steps left
    // is cancelled.
    void noLegalStep_data() {
        check::addColumn<GamePosition>("position");
        check::addColumn<bool>("shortest");
        check::addColumn<Outcome>("outcome");
        check::addColumn<bool>("noLegalStep");
        const GamePosition start = rules::StartPosition(CollectionNumber("C023"));
        for (const bool shortest : {false, true}) {
            const char* how = shortest ? "shortest" : "quick";
            check::addRow("dead end, %s", how)
                << testing::DeadEnd() << shortest << Outcome::Unsolvable << true;
            check::addRow("start, %s", how) << start << shortest << Outcome::Cancelled << false;
        }
    }
    void noLegalStep() {
        FETCH(GamePosition, position);
        FETCH(bool, shortest);
        FETCH(Outcome, outcome);
        FETCH(bool, noLegalStep);
        Control control;
        control.cancel.store(true);
        const Result r =
            shortest ? SolveShortest(position, {}, control) : Solve(position, {}, control);
        CHECK_EQ(r.outcome, outcome);
        CHECK_EQ(r.noLegalStep, noLegalStep);
        CHECK_EQ(r.proved, noLegalStep);
        CHECK(r.steps.empty());
    }

    // On its own thread too, the dead end is answered without a table built
    // for it: the hints wait on nothing there.
    void noLegalStepAsync() {
        for (const bool shortest : {false, true}) {
            AsyncSolve solve;
            if (shortest)
                solve.startShortest(testing::DeadEnd(), {});
            else
                solve.start(testing::DeadEnd(), {});
            CHECK_SOON(solve.done(), 60000);
            CHECK(!solve.table());
            const Result r = solve.take();
            CHECK_EQ(r.outcome, Outcome::Unsolvable);
            CHECK(r.noLegalStep);
        }
    }

    // The hints tell the dead end from a board with no finish: only a step
    // taken back leads on from there.
    void hintsAtADeadEnd() {
        HintSession hints;
        hints.improveSeconds = 0;
        CHECK(!hints.Ask(testing::DeadEnd(), HintSession::Asked::Hint));
        HintSession::Answer answer;
        HintSession::News news = HintSession::News::None;
        for (int k = 0; k < 3000 && news == HintSession::News::None; ++k) {
            news = hints.Poll(answer);
            if (news == HintSession::News::None)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        CHECK_EQ(news, HintSession::News::NoLegalStep);
        CHECK_EQ(hints.state(), HintSession::State::Idle);
        CHECK(!hints.Table());
    }

    // Cancelled while it shortens, a solve keeps the game it has found: a
    // caller that ends the search early on purpose (pitamo-solve on a
    // signal) still has it.
    void cancelledKeepsTheGame() {
        Options options;
        options.seconds = 60;
        Control control;
        std::thread cancel([&control] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            control.cancel.store(true);
        });
        const Result r = Solve(rules::StartPosition(1), options, control);
        cancel.join();
        CHECK_EQ(r.outcome, Outcome::Cancelled);
        CHECK(!r.steps.empty());
        GamePosition p = rules::StartPosition(1);
        CHECK_EQ(Replay(p, r.steps), -1);
        CHECK(rules::IsSolved(p));
    }

    void alreadySolved() {
        Control control;
        const Result r = Solve(BeforeTheEnd(5, 0), {}, control);
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK(r.steps.empty());
    }

    // A solution found before answers a position on it, or one step off it,
    // with the rest of it; any other position is left to the search.
    void followKnown_data() {
        check::addColumn<std::string>("kase");
        check::addColumn<int>("along"); // steps of the shipped game played first
        check::newRow("at its start") << "on" << 0;
        check::newRow("halfway") << "on" << 40;
        check::newRow("at its end") << "on" << 999;
        check::newRow("one step off") << "one off" << 30;
        check::newRow("two steps off") << "two off" << 30;
        check::newRow("another puzzle") << "other puzzle" << 0;
        check::newRow("a known game that does not solve") << "unsolved game" << 10;
    }
    void followKnown() {
        FETCH(std::string, kase);
        FETCH(int, along);
        const int puzzle = kSmall ? 5 : 1;
        const Game game = ShippedFile(puzzle);
        CHECK_EQ(game.puzzle, puzzle);
        KnownSolution known{rules::StartPosition(puzzle), game.steps};
        const int total = static_cast<int>(game.steps.size());
        along = std::min(along, total);
        std::vector<GamePosition> line{rules::StartPosition(puzzle)};
        for (const StepEntry& step : game.steps) {
            line.push_back(line.back());
            CHECK(rules::ApplyStep(line.back(), step));
        }
        // The least number of the known game's steps left after one step
        // from p lands on it (total + 1 when none does), by trying them all.
        auto leastLeftAfterOneStep = [&](const GamePosition& p) {
            int least = total + 1;
            for (const rules::LegalStep& s : rules::LegalSteps(p)) {
                GamePosition q = p;
                rules::ApplyStep(q, s.step);
                for (int k = 0; k <= total; ++k)
                    if (line[k] == q) least = std::min(least, total - k);
            }
            return least;
        };
        GamePosition from = line[along];
        int wantLength = total - along; // -1: nothing
        if (kase == "on") {
            // as it is
        } else if (kase == "one off" || kase == "two off") {
            const int off = kase == "one off" ? 1 : 2;
            bool found = false;
            std::mt19937 random(along);
            for (int attempt = 0; attempt < 200 && !found; ++attempt) {
                from = line[along];
                for (int i = 0; i < off; ++i) {
                    const auto steps = rules::LegalSteps(from);
                    rules::ApplyStep(from, steps[random() % steps.size()].step);
                }
                const bool onLine = std::find(line.begin(), line.end(), from) != line.end();
                const int least = leastLeftAfterOneStep(from);
                found = !onLine && (off == 1 ? least <= total : least > total);
                wantLength = off == 1 ? least + 1 : -1;
            }
            CHECK(found);
        } else if (kase == "other puzzle") {
            from = rules::StartPosition(puzzle % 5 + 1);
            wantLength = -1;
        } else if (kase == "unsolved game") {
            known.steps.resize(along + 20);
            wantLength = -1;
        } else {
            FAIL("unknown case " + kase);
        }
        const std::optional<std::vector<StepEntry>> steps = FollowKnown(from, known);
        if (wantLength < 0) {
            CHECK(!steps);
            return;
        }
        CHECK(steps);
        CHECK_EQ(static_cast<int>(steps->size()), wantLength);
        GamePosition p = from;
        CHECK_EQ(Replay(p, *steps), -1);
        CHECK(rules::IsSolved(p));

        // Solve's answer is no longer than following it.
        Options options;
        options.known = std::make_shared<KnownSolution>(known);
        options.table = Table(puzzle);
        Control control;
        const Result r = Solve(from, options, control);
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK(r.steps.size() <= steps->size());
        GamePosition q = from;
        CHECK_EQ(Replay(q, r.steps), -1);
        CHECK(rules::IsSolved(q));

        // A known shortest game proves the rest of it from a position on it,
        // at once, without a table or a search; one step off it the search
        // decides.
        known.lowerBound = total;
        options.known = std::make_shared<KnownSolution>(known);
        if (kase == "on") {
            Options noTable;
            noTable.known = options.known;
            Control atOnce;
            const Result onIt = Solve(from, noTable, atOnce);
            CHECK(onIt.steps == *steps);
            CHECK(onIt.proved);
            CHECK(atOnce.Read().stage != Stage::Table);
        }
        options.table = Table(puzzle);
        options.seconds = 60;
        Control shortest;
        const Result s = SolveShortest(from, options, shortest);
        CHECK_EQ(s.outcome, Outcome::Solved);
        CHECK(s.steps.size() <= steps->size());
        if (kase == "on") {
            CHECK(s.proved);
            CHECK(s.passes.empty());
            CHECK(s.steps == *steps);
        }
    }

    // A known game proves its rest shortest only where its lower bound
    // reaches its length: one step short, the rest is a finish and no more,
    // neither the way through known games nor Solve calls it shortest (the
    // hint would say （最短） of a finish one step too long).
    void knownGameProvedAtItsLength_data() {
        check::addColumn<int>("shortBy"); // steps the game's bound falls short of its length
        check::newRow("bound at its length") << 0;
        check::newRow("bound one short") << 1;
    }
    void knownGameProvedAtItsLength() {
        FETCH(int, shortBy);
        const int puzzle = 5, along = 10;
        const Game game = ShippedFile(puzzle);
        const int total = static_cast<int>(game.steps.size());
        const auto known = std::make_shared<KnownSolution>(
            KnownSolution{rules::StartPosition(puzzle), game.steps, total - shortBy});
        const GamePosition from = Played(puzzle, {game.steps.begin(), game.steps.begin() + along});
        const int rest = total - along;
        const auto table = Table(puzzle);
        Control control;
        const auto via = detail::BestViaKnown(from, detail::ToState(table->model, from), {known},
                                              *table, control);
        CHECK(via);
        CHECK_EQ(static_cast<int>(via->steps.size()), rest);
        CHECK_EQ(via->stepsToJoin, 0);
        CHECK_EQ(via->lowerBound, shortBy == 0 ? rest : -1);

        Options options;
        options.table = table;
        options.games = {known};
        const Result r = Solve(from, options, control);
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK(static_cast<int>(r.steps.size()) <= rest);
        CHECK_EQ(r.proved, shortBy == 0);
        CHECK_EQ(r.message.find("shortest") != std::string::npos, shortBy == 0);
    }

    // The shortest solve never answers longer than the plain one (the
    // shipped game, the way back to it and the plans), whatever its time:
    // given none, its answer is the plain one's or shorter; and an answer
    // that meets the lower bound is proved.
    void shortestNeverLongerThanPlain_data() {
        check::addColumn<GamePosition>("position");
        check::addColumn<double>("seconds");
        const Game game = ShippedFile(5);
        for (const auto& [along, off, seed] : kOffTheLine)
            for (const double seconds : {0.0, 0.5}) {
                const GamePosition at = Played(5, {game.steps.begin(), game.steps.begin() + along});
                check::addRow("p5 %d along, %d off, seed %u, %.1f s", along, off, seed, seconds)
                    << Walked(at, off, seed) << seconds;
            }
    }
    void shortestNeverLongerThanPlain() {
        FETCH(GamePosition, position);
        FETCH(double, seconds);
        Options options;
        options.table = Table(position.puzzle);
        options.known = std::make_shared<KnownSolution>(*ShippedGame(position.puzzle));
        Control control;
        const Result plain = Solve(position, options, control);
        CHECK_EQ(plain.outcome, Outcome::Solved);
        options.seconds = seconds;
        const Result r = SolveShortest(position, options, control);
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK_MSG(r.steps.size() <= plain.steps.size(),
                  ::check::Cat(r.steps.size(), " against ", plain.steps.size()));
        CHECK_EQ(r.proved, r.lowerBound >= static_cast<int>(r.steps.size()));
        GamePosition p = position;
        CHECK_EQ(Replay(p, r.steps), -1);
        CHECK(rules::IsSolved(p));
    }

    // Each better answer is told as it is found; the first comes at once.
    void shortestImproves() {
        const GamePosition from = BeforeTheEnd(5, kSmall ? 8 : 16);
        Options options;
        options.table = Table(5);
        options.seconds = 120;
        Control control;
        std::vector<Result> told;
        const Result r = SolveShortest(from, options, control,
                                       [&](const Result& better) { told.push_back(better); });
        CHECK(!told.empty());
        CHECK_EQ(told.front().outcome, Outcome::Solved);
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK(r.proved);
        CHECK_EQ(static_cast<int>(r.steps.size()), kSmall ? 8 : 16); // the shipped game is shortest
        CHECK(told.back().proved);
        for (std::size_t i = 1; i < told.size(); ++i) {
            CHECK(told[i].steps.size() <= told[i - 1].steps.size());
            CHECK(told[i].lowerBound >= told[i - 1].lowerBound);
        }
        // The search ends where it found the game or where its bound met it.
        CHECK(r.passes.empty() || r.passes.back().found ||
              r.passes.back().bound + 1 == static_cast<int>(r.steps.size()));
    }

    // The first game told is the plans' bettered before it is told: from a
    // position on a shipped game (proved shortest, so its rest is the
    // fewest steps) it lies within a few steps of that, never above the
    // plain solve's, and replays by the rules.  The plans' game alone lies
    // 15 to 20 steps above it from the starts of puzzles 1, 3, 4 and 5.
    void firstGameNearTheTruth_data() {
        check::addColumn<GamePosition>("position");
        check::addColumn<int>("exact");
        for (int n = kSmall ? 5 : 1; n <= 5; ++n)
            for (int left : {60, 1000})
                check::addRow("p%d %d before the end", n, left)
                    << BeforeTheEnd(n, left) << std::min<int>(left, ShippedFile(n).steps.size());
    }
    void firstGameNearTheTruth() {
        FETCH(GamePosition, position);
        FETCH(int, exact);
        Options options;
        options.table = Table(position.puzzle);
        Control control;
        const Result plain = Solve(position, options, control);
        CHECK_EQ(plain.outcome, Outcome::Solved);
        options.seconds = 60;
        std::optional<Result> first;
        SolveShortest(position, options, control, [&](const Result& better) {
            if (!first && better.outcome == Outcome::Solved) {
                first = better;
                control.cancel.store(true);
            }
        });
        CHECK(first);
        constexpr int kMargin = 12;
        const int steps = static_cast<int>(first->steps.size());
        CHECK_MSG(steps <= exact + kMargin, ::check::Cat(steps, " steps, the fewest ", exact));
        CHECK(first->steps.size() <= plain.steps.size());
        GamePosition p = position;
        CHECK_EQ(Replay(p, first->steps), -1);
        CHECK(rules::IsSolved(p));
    }

    // A bound proved at a position carries over to positions reached from
    // it, less the steps between: the exact search starts there and still
    // finds the shortest game, the same as without it.
    void boundFromOrigin_data() {
        check::addColumn<int>("along");  // steps along the shipped game from the origin
        check::addColumn<bool>("aside"); // then one move off it
        check::addRow("two steps along") << 2 << false;
        if (!kSmall) check::addRow("one along, one aside") << 1 << true; // a long proof
    }
    void boundFromOrigin() {
        FETCH(int, along);
        FETCH(bool, aside);
        const int left = 28; // near enough the end for a quick proof, far enough for a gap
        auto origin = std::make_shared<KnownSolution>();
        origin->start = BeforeTheEnd(5, left);
        origin->steps = ShippedFile(5).steps;
        origin->steps.erase(origin->steps.begin(), origin->steps.end() - left);
        origin->lowerBound = left; // the rest of the shipped game is shortest
        GamePosition from = origin->start;
        for (int k = 0; k < along; ++k)
            CHECK(rules::ApplyStep(from, origin->steps[k]));
        int steps = along;
        if (aside) {
            std::vector<GamePosition> onLine{origin->start};
            for (const StepEntry& s : origin->steps) {
                onLine.push_back(onLine.back());
                rules::ApplyStep(onLine.back(), s);
            }
            for (const rules::LegalStep& s : rules::LegalSteps(from)) {
                GamePosition there = from;
                rules::ApplyStep(there, s.step);
                if (std::find(onLine.begin(), onLine.end(), there) == onLine.end() &&
                    LoneBound(there, *Table(5)) < left - along - 1) {
                    from = there;
                    ++steps;
                    break;
                }
            }
            CHECK_EQ(steps, along + 1);
        }
        const int carried = left - steps;
        CHECK(LoneBound(from, *Table(5)) < carried); // the lone distances alone are lower

        Options options;
        options.table = Table(5);
        options.seconds = 120;
        Control control;
        const Result alone = SolveShortest(from, options, control);
        options.origin = origin;
        const Result carrying = SolveShortest(from, options, control);
        for (const Result* r : {&alone, &carrying}) {
            CHECK_EQ(r->outcome, Outcome::Solved);
            CHECK(r->proved);
            CHECK_EQ(r->lowerBound, static_cast<int>(r->steps.size())); // never above the shortest
        }
        CHECK_EQ(carrying.steps.size(), alone.steps.size());
        CHECK(static_cast<int>(alone.steps.size()) >= carried);
        if (!aside) CHECK_EQ(static_cast<int>(alone.steps.size()), carried);
        // With the origin no bound below the carried one was tried; without
        // it the passes start at the search's own bound, which along the
        // shipped line may already be the carried one.
        const auto below = [&](const BoundPass& p) { return p.bound < carried; };
        CHECK(std::none_of(carrying.passes.begin(), carrying.passes.end(), below));
        const auto table = Table(5);
        const int own = detail::ConflictBound(table->model, table->coverings,
                                              detail::ToState(table->model, from));
        CHECK_EQ(std::any_of(alone.passes.begin(), alone.passes.end(), below), own < carried);
    }

    // The exact search's table: a position reached again in no fewer steps
    // is pruned (asked with or without recording it); once full, new
    // positions count as new and those reached in the fewest steps take the
    // place of deeper ones; its recent slots answer for the positions
    // reached last, kept or not; a pass clears it; its memory goes back to
    // the system with it.
    void seenTable() {
        const std::size_t mapped = detail::MappedBytes();
        {
            detail::TranspositionTable seen(64); // grows to 128 slots and fills to 96
            int recentLearned = -1;
            for (detail::StateKey k = 0; k < 200; ++k)
                CHECK(seen.Update(k, 9));
            CHECK(!seen.Update(0, 9));
            CHECK(!seen.Update(0, 12));
            CHECK(seen.Update(0, 3)); // fewer steps than before
            CHECK(!seen.Update(0, 3));
            // One step fewer is fewer: the position is searched again there.
            CHECK(seen.Fresh(0, 2, recentLearned));
            CHECK(seen.Update(0, 2));
            CHECK(!seen.Fresh(0, 2, recentLearned));
            CHECK(!seen.Update(0, 2));
            CHECK(seen.Recent(0, 2, recentLearned));
            CHECK(!seen.Recent(0, 1, recentLearned));
            CHECK(seen.Fresh(0, 1, recentLearned));
            CHECK(seen.Update(199, 9)); // came when the table was full: not kept
            CHECK(seen.Update(199, 9));
            // The recent slots hold it all the same, reached in 9 steps.
            int recent = -1;
            CHECK(seen.Recent(199, 9, recent));
            CHECK_EQ(recent, 0);
            CHECK(seen.Recent(199, 10, recent));
            CHECK(!seen.Recent(199, 8, recent));
            CHECK(!seen.Recent(4999, 9, recent)); // never reached
            // A position settled without being searched: reached, as far as
            // the recent slots go, and not recorded in the table.
            seen.Reached(4999, 5);
            CHECK(seen.Recent(4999, 5, recent));
            CHECK(!seen.Recent(4999, 4, recent));
            CHECK(seen.Fresh(4999, 5, recent));

            int kept = 0;
            for (detail::StateKey k = 1000; k < 1040; ++k) {
                CHECK(seen.Update(k, 1));
                kept += !seen.Update(k, 1);
            }
            CHECK_MSG(kept >= 20, std::to_string(kept)); // those met a deeper one
            CHECK(seen.Update(5000, 20));                // deeper than every victim: not kept
            CHECK(seen.Update(5000, 20));

            seen.Clear();
            CHECK(!seen.Recent(199, 9, recent));
            // Asking whether a position is fresh records nothing; it is not
            // once reached in as few steps, and is again for fewer.
            int learned = -1;
            CHECK(seen.Fresh(1000, 1, learned));
            CHECK_EQ(learned, 0);
            CHECK(seen.Fresh(1000, 1, learned));
            CHECK(seen.Update(0, 3));
            CHECK(seen.Update(1000, 1));
            CHECK(!seen.Fresh(1000, 1, learned));
            CHECK(!seen.Fresh(1000, 4, learned));
            CHECK(seen.Fresh(1000, 0, learned));
            CHECK(!seen.Update(1000, 1));
            // Its slots are pages of its own, handed back the moment it goes
            // rather than left with the allocator of the search's thread.
            CHECK_EQ(detail::MappedBytes(), mapped + (128 + 64 / 16) * 16); // and recent slots
        }
        CHECK_EQ(detail::MappedBytes(), mapped);
        CHECK(detail::TranspositionTable::Fits(detail::StateKey(1) << 95));
        CHECK(!detail::TranspositionTable::Fits(detail::StateKey(1) << 96));
    }

    // What a pass teaches its positions: kept into the next pass only when
    // the pass found nothing, the most taught; positions taught nothing are
    // forgotten, and those kept are still found after the table has placed
    // them again (keys that crowd one corner of a small table).
    void transpositionTableLearns() {
        detail::TranspositionTable seen(64);
        const auto key = [](int i) { return detail::StateKey(i) << 70 | detail::StateKey(i % 3); };
        int learned = -1;
        for (int i = 0; i < 90; ++i)
            CHECK(seen.Update(key(i), 5, learned));
        CHECK_EQ(learned, 0);
        for (int i = 0; i < 90; i += 2) {
            seen.Learn(key(i), 7 + i % 5);
            seen.Learn(key(i), 6); // the most taught counts
        }
        seen.Learn(key(500), 9); // never reached: learns nothing
        seen.NextPass(false);    // the pass found a game, or was cut short
        for (int i = 0; i < 90; ++i) {
            CHECK(seen.Update(key(i), 5, learned));
            CHECK_EQ(learned, 0);
        }
        for (int i = 0; i < 90; i += 2)
            seen.Learn(key(i), 7 + i % 5);
        seen.Learn(key(500), 9);
        seen.NextPass(true);                     // it found nothing
        CHECK(!seen.Recent(key(0), 5, learned)); // a new pass has reached nothing yet
        // A new pass: every position is new in it, with what it learned
        // (those that learned nothing come last, so as not to fill the
        // slots the others were placed past).
        for (int i : {0, 1})
            for (int k = i; k < 90; k += 2) {
                CHECK(seen.Update(key(k), 5, learned));
                CHECK_EQ(learned, i ? 0 : 7 + k % 5);
                CHECK(!seen.Update(key(k), 5, learned));
                CHECK_EQ(learned, i ? 0 : 7 + k % 5);
                learned = -1;
                CHECK(seen.Recent(key(k), 5, learned));
                CHECK_EQ(learned, i ? 0 : 7 + k % 5);
            }
        CHECK(seen.Update(key(500), 1, learned));
        CHECK_EQ(learned, 0);
        // What is learned stays through passes that teach less or nothing.
        seen.Learn(key(0), 3);
        seen.NextPass(true);
        seen.NextPass(false);
        CHECK(seen.Update(key(0), 1, learned));
        CHECK_EQ(learned, 7);
        seen.Clear();
        CHECK(seen.Update(key(0), 1, learned));
        CHECK_EQ(learned, 0);
    }

    // The exact search's passes learn from each other only what holds: a
    // pass that finds nothing under bound B proves its start needs more, so
    // the same pass again is over at once; a pass cut short by its budget, or
    // one that found a game, teaches nothing, so the pass after it searches
    // what a new search would.
    void learnedBounds_data() {
        check::addColumn<GamePosition>("position");
        check::addColumn<std::size_t>("listBytes");
        // A board the bound falls one step short on (puzzle 4's table is
        // too slow to build for the sanitizer build).
        if (kSmall) SKIP("no board here whose bound falls short");
        const auto& [n, steps, seed] = kRisingCases[0];
        check::newRow("listed") << WalkedFromTheEnd(n, steps, seed)
                                << std::size_t(Options{}.listBytes);
        check::newRow("from the graph") << WalkedFromTheEnd(n, steps, seed) << std::size_t{0};
    }
    void learnedBounds() {
        FETCH(GamePosition, position);
        FETCH(std::size_t, listBytes);
        const int exact = ExactDistance(position, 300000);
        CHECK(exact > 2);
        const auto table = Table(position.puzzle);
        const detail::Config from = detail::ToState(table->model, position);
        Control control;
        const auto until = detail::Clock::now() + std::chrono::minutes(10);
        const auto search = [&] {
            return std::make_unique<detail::IdaSearch>(table->model, table->coverings, 1 << 16,
                                                       control, until, listBytes);
        };
        using Outcome = detail::IdaSearch::PassOutcome;
        // The passes of a new search, for each bound.
        std::vector<std::uint64_t> fresh;
        for (int bound = exact - 2; bound <= exact; ++bound) {
            const auto alone = search();
            CHECK_EQ(alone->Pass(from, bound), bound < exact ? Outcome::None : Outcome::Found);
            fresh.push_back(alone->Nodes());
        }
        CHECK(fresh[1] >= 4); // the premise: a pass of some positions to cut short

        const auto failed = search();
        CHECK_EQ(failed->Pass(from, exact - 1), Outcome::None);
        CHECK_EQ(failed->Nodes(), fresh[1]);
        CHECK_EQ(failed->Pass(from, exact - 1), Outcome::None);
        CHECK_EQ(failed->Nodes(), std::uint64_t{0});
        CHECK_EQ(failed->Pass(from, exact), Outcome::Found);
        CHECK_EQ(static_cast<int>(failed->Path().size()) - 1, exact);

        const auto stopped = search();
        CHECK_EQ(stopped->Pass(from, exact - 1, fresh[1] / 2), Outcome::OverBudget);
        CHECK_EQ(stopped->Pass(from, exact - 1), Outcome::None);
        CHECK_EQ(stopped->Nodes(), fresh[1]);

        const auto found = search();
        CHECK_EQ(found->Pass(from, exact), Outcome::Found);
        CHECK_EQ(found->Pass(from, exact), Outcome::Found);
        CHECK_EQ(found->Nodes(), fresh[2]);
        // Below the bound the start was proved at, learning from a failed
        // pass: never more positions than a new search.
        CHECK_EQ(found->Pass(from, exact - 2), Outcome::None);
        CHECK_EQ(found->Nodes(), fresh[0]);
        CHECK_EQ(found->Pass(from, exact - 1), Outcome::None);
        CHECK_MSG(found->Nodes() <= fresh[1], std::to_string(found->Nodes()));
    }

    // What each depth of the exact search keeps of the pairs' adds, a child
    // starting from its parent's, changes nothing: passes over boards a few
    // steps into the game, at their bound and a step or two above, expand the
    // same positions, and end the same, as passes asking every pair afresh.
    void pairsKeptByDepth_data() {
        check::addColumn<GamePosition>("position");
        for (const auto& [steps, seed] : {std::pair{10, 1u}, {10, 2u}, {20, 2u}})
            check::addRow("p5 walked %d from the start, seed %u", steps, seed)
                << Walked(rules::StartPosition(5), steps, seed);
    }
    void pairsKeptByDepth() {
        FETCH(GamePosition, position);
        const auto table = Table(position.puzzle);
        const detail::Config from = detail::ToState(table->model, position);
        const int bound = detail::ConflictBound(table->model, table->coverings, from);
        Control control;
        const auto until = detail::Clock::now() + std::chrono::minutes(10);
        std::uint64_t searched = 0;
        for (int above = 0; above <= 2; ++above) {
            std::array<detail::IdaSearch::PassOutcome, 2> outcome{};
            std::array<std::uint64_t, 2> nodes{};
            for (const bool afresh : {false, true}) {
                detail::IdaSearch search(table->model, table->coverings, 1 << 16, control, until,
                                         Options{}.listBytes);
                search.AskPairsAfresh(afresh);
                outcome[afresh] = search.Pass(from, bound + above, 30000);
                nodes[afresh] = search.Nodes();
            }
            CHECK_EQ(outcome[0], outcome[1]);
            CHECK_EQ(nodes[0], nodes[1]);
            searched += nodes[0];
        }
        CHECK(searched > 1000); // the premise: passes that ask many pairs
    }

    // The exact search's bound against the breadth-first distance by the
    // rules: never above it, on boards a few steps of every kind from solved,
    // one rotation, one flip and one passage through the opening among them.
    void conflictBound_data() {
        check::addColumn<GamePosition>("position");
        int rotations = 0, turns = 0, flips = 0, passages = 0;
        for (int n = kSmall ? 5 : 1; n <= 5; ++n) {
            for (int left : {2, 4, 6})
                if (!kSmall || left == 2)
                    check::addRow("p%d %d before the end", n, left) << BeforeTheEnd(n, left);
            if (const GamePosition p = WalkedFromTheEnd(n, 6, n); !rules::IsSolved(p))
                check::addRow("p%d walked 6 from the end", n) << p;
            if (const auto p = OneActionFromSolved(n, rules::Action::Rotate); p && ++rotations)
                check::addRow("p%d one rotation from solved", n) << *p;
            if (const auto p = OnePassageFromSolved(n); p && ++passages) {
                check::addRow("p%d one passage through the opening", n) << p->first;
                // A flip or a turn in place cannot be a solved board's last
                // step (its piece would have to fit the cells it takes in
                // the packed half): the piece out is flipped or turned
                // instead, one such step and the passage from solved.
                const int piece = p->second;
                for (const auto& [action, count, name] :
                     {std::tuple{rules::Action::Flip, &flips, "flip"},
                      std::tuple{rules::Action::Turn, &turns, "turn"}})
                    if (const auto step = rules::StepOf(p->first, piece, action)) {
                        GamePosition q = p->first;
                        rules::ApplyStep(q, step->step);
                        ++*count;
                        check::addRow("p%d one %s and one passage from solved", n, name) << q;
                    }
            }
        }
        // Each kind of board is among the rows (puzzle 5, which the sanitizer
        // build keeps to, has a rotation only: its solved board lets no piece
        // out alone).
        CHECK(rotations > 0 && (kSmall || (flips > 0 && turns > 0 && passages > 0)));
    }
    void conflictBound() {
        FETCH(GamePosition, position);
        CHECK(rules::IsLegal(position));
        CHECK(!rules::IsSolved(position));
        const int exact = ExactDistance(position, 300000);
        CHECK(exact > 0);
        const auto table = Table(position.puzzle);
        const detail::Config from = detail::ToState(table->model, position);
        const int bound = detail::ConflictBound(table->model, table->coverings, from);
        CHECK_MSG(bound <= exact, ::check::Cat("bound ", bound, ", exact ", exact));
        CHECK(bound >= LoneBound(position, *table));   // never below the lone distances
        CHECK_EQ(LowerBound(position, *table), bound); // the public bound is this one
    }

    // The pattern tables' bound against the breadth-first distance: never
    // above it, on the boards the conflict bound is tried on, with groups of
    // two and of three; and followed step by step as the exact search
    // follows it, it is the bound of the position it reaches.
    void patternBound_data() { conflictBound_data(); }
    void patternBound() {
        FETCH(GamePosition, position);
        const int exact = ExactDistance(position, 300000);
        CHECK(exact > 0);
        const auto table = Table(position.puzzle);
        const detail::Model& m = table->model;
        const detail::Config from = detail::ToState(m, position);
        for (const bool triples : {false, true}) {
            const detail::PatternBound& bound = Patterns(position.puzzle, triples);
            CHECK_EQ(bound.Tables().front().Pieces().size(), triples ? 3u : 2u);
            const int value = bound.Value(m, from);
            CHECK_MSG(value <= exact,
                      ::check::Cat(value, " with groups of ", triples ? 3 : 2, ", exact ", exact));
            detail::PatternWalk walk(m, bound);
            CHECK_EQ(walk.Start(from), value);
            // Every step from here, peeked and taken and taken back.
            detail::Config s = from;
            for (int p = 0; p < kPieceCount; ++p)
                for (uint16_t to : m.placements[s[p]].next) {
                    if (to == detail::kNone || (m.placements[to].cells & detail::Occupied(m, s) &
                                                ~m.placements[s[p]].cells))
                        continue;
                    const uint16_t at = s[p];
                    const int peeked = walk.Peek(p, at, to);
                    walk.Step(p, at, to);
                    s[p] = to;
                    CHECK_EQ(peeked, bound.Value(m, s));
                    walk.Step(p, to, at);
                    s[p] = at;
                }
        }
    }

    // Along a shipped game proved shortest the rest of the game is shortest:
    // the bound never exceeds it, and where the pieces cannot all take
    // shortest paths together it is above the least lone distance, up to the
    // rest itself.
    void conflictBoundAlongShipped_data() {
        check::addColumn<int>("puzzle");
        check::addColumn<int>("from"); // the steps along the game checked
        check::addColumn<int>("to");
        check::addColumn<int>(
            "sharper"); // positions among them where it is above the lone distances
        // The lone distances are one short all along.
        if (kSmall)
            check::newRow("p5 end of the stretch") << 5 << 40 << 48 << 8;
        else
            check::newRow("p5") << 5 << 14 << 48 << 34;
        if (!kSmall) check::newRow("p3") << 3 << 6 << 20 << 12;
    }
    void conflictBoundAlongShipped() {
        FETCH(int, puzzle);
        FETCH(int, from);
        FETCH(int, to);
        FETCH(int, sharper);
        const std::optional<KnownSolution> shipped = solver::ShippedGame(puzzle);
        CHECK(shipped);
        const int total = static_cast<int>(shipped->steps.size());
        CHECK_EQ(shipped->lowerBound, total);
        const auto table = Table(puzzle);
        GamePosition p = shipped->start;
        int above = 0;
        for (int k = 0; k < to; ++k) {
            if (k >= from) {
                const int bound = detail::ConflictBound(table->model, table->coverings,
                                                        detail::ToState(table->model, p));
                CHECK_MSG(bound <= total - k, std::to_string(k));
                above += bound > LoneBound(p, *table);
            }
            CHECK(rules::ApplyStep(p, shipped->steps[k]));
        }
        CHECK_EQ(above, sharper);
    }

    // The most over pairs sharing no piece, where taking the greatest pair
    // first is not the most and where it is, asked for at most `enough`, and
    // whether it passes each room.
    void pairsSharingNoPiece_data() {
        check::addColumn<std::vector<std::vector<int>>>("pairs"); // p, q, what the pair adds
        check::addColumn<int>("enough");
        check::addColumn<int>("most");
        check::newRow("none") << std::vector<std::vector<int>>{} << 9 << 0;
        check::newRow("one") << std::vector<std::vector<int>>{{2, 7, 3}} << 9 << 3;
        check::newRow("one, asked for one more")
            << std::vector<std::vector<int>>{{2, 7, 3}} << 4 << 3;
        check::newRow("the greatest first is one less")
            << std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 2}, {1, 3, 1}} << 9 << 3;
        check::newRow("the greatest first is less")
            << std::vector<std::vector<int>>{{0, 1, 3}, {0, 2, 2}, {1, 3, 2}} << 9 << 4;
        check::newRow("the greatest first is the most")
            << std::vector<std::vector<int>>{{0, 1, 3}, {0, 2, 1}, {4, 5, 2}} << 9 << 5;
        check::newRow("a triangle")
            << std::vector<std::vector<int>>{{3, 4, 1}, {4, 5, 1}, {3, 5, 1}} << 9 << 1;
        check::newRow("asked for less")
            << std::vector<std::vector<int>>{{0, 1, 3}, {0, 2, 2}, {1, 3, 2}} << 3 << 3;
        check::newRow("every pair") << [] {
            std::vector<std::vector<int>> all;
            for (int p = 0; p < kPieceCount; ++p)
                for (int q = p + 1; q < kPieceCount; ++q)
                    all.push_back({p, q, 1 + (p * 7 + q * 3) % 4});
            return all;
        }() << 99 << -1; // -1: as every choice of pairs is tried
    }
    void pairsSharingNoPiece() {
        FETCH(std::vector<std::vector<int>>, pairs);
        FETCH(int, enough);
        FETCH(int, most);
        Conflicts adds{};
        detail::Conflicts asked{};
        for (const std::vector<int>& pair : pairs) {
            adds[pair[0]][pair[1]] = pair[2];
            asked[pair[0]][pair[1]] = static_cast<uint8_t>(pair[2]);
        }
        const int truth = MostOverDisjointPairs(adds);
        if (most >= 0) CHECK_EQ(std::min(truth, enough), most);
        CHECK_EQ(detail::ConflictSum(asked, enough), std::min(truth, enough));
        for (int room = 0; room <= truth + 1; ++room)
            CHECK_MSG(detail::ConflictSumExceeds(asked, room) == (truth > room),
                      ::check::Cat("room ", room, ", the most ", truth));
    }

    // What pairs of pieces in each other's way add, against a search of each
    // pair's joint steps: at a puzzle's start, for the coverings near the
    // least lone distance, each pair adds what it needs beyond its lone distance (the
    // others gone, up to the most it looks for), and ConflictSum is the most
    // over choices of pairs that share no piece.  Some covering among them gets
    // three steps or more, so some choice takes two pairs or a pair's two.
    void conflictSum_data() { shippedBound_data(); }
    void conflictSum() {
        FETCH(int, puzzle);
        const auto table = Table(puzzle);
        const detail::Model& m = table->model;
        const detail::Config from = detail::ToState(m, rules::StartPosition(puzzle));
        const std::vector<detail::Config> near =
            CoveringsNearTheBound(*table, from, kSmall ? 4 : 12);
        CHECK(!near.empty());
        int most = 0;
        for (const detail::Config& to : near) {
            const int truth = ConflictSumTruth(m, from, to);
            CHECK_EQ(detail::ConflictSum(m, from, to, 2 * kPieceCount), truth);
            // Asked for less, it stops there.
            CHECK_EQ(detail::ConflictSum(m, from, to, 1), std::min(truth, 1));
            most = std::max(most, truth);
        }
        CHECK_MSG(most >= 3, std::to_string(most));
    }

    // A pair table toward two places of a covering holds, at every joint
    // placement, what a breadth-first search of the pair's joint steps finds
    // the two add there (so the bound it gives is admissible and no lower):
    // at the start and at joint placements drawn at random, toward coverings
    // near the start's bound.  Some pair adds steps (the premise).  Asked
    // through Conflict, a pair of places is answered only once asked often
    // enough, and then from its table; with its bytes spent, never.
    void pairTables_data() { shippedBound_data(); }
    void pairTables() {
        FETCH(int, puzzle);
        const auto table = Table(puzzle);
        const detail::Model& m = table->model;
        const detail::Config from = detail::ToState(m, rules::StartPosition(puzzle));
        std::mt19937 random(static_cast<unsigned>(puzzle));
        detail::PairTables tables(m, std::size_t(1) << 30);
        int most = 0, checked = 0;
        for (const detail::Config& to : CoveringsNearTheBound(*table, from, 2))
            for (int p = 0; p < kPieceCount; ++p)
                for (int q = p + 1; q < kPieceCount; ++q) {
                    const uint8_t* values = tables.Build(p, to[p], q, to[q]);
                    CHECK(values);
                    const std::size_t nq = m.ofPiece[q].size();
                    std::vector<std::pair<uint16_t, uint16_t>> joint{{from[p], from[q]}};
                    while (joint.size() < 6) {
                        const auto pick = [&](int piece) {
                            const auto& of = m.ofPiece[piece];
                            return of[random() % of.size()];
                        };
                        const uint16_t a = pick(p), b = pick(q);
                        if (!(m.placements[a].cells & m.placements[b].cells))
                            joint.push_back({a, b});
                    }
                    for (const auto& [a, b] : joint) {
                        const int truth = PairConflictBySearch(m, p, a, to[p], q, b, to[q],
                                                               detail::kMostPairConflict);
                        const int value =
                            values[std::size_t(m.placements[a].local) * nq + m.placements[b].local];
                        CHECK_MSG(value == truth, "pieces " + std::to_string(p) + " and " +
                                                      std::to_string(q) + ": table " +
                                                      std::to_string(value) + ", search " +
                                                      std::to_string(truth));
                        most = std::max(most, truth);
                        ++checked;
                    }
                }
        CHECK(checked > 100);
        CHECK_MSG(most >= 2, std::to_string(most));

        const detail::Config to = CoveringsNearTheBound(*table, from, 1).front();
        const int truth = PairConflictBySearch(m, 0, from[0], to[0], 1, from[1], to[1],
                                               detail::kMostPairConflict);
        detail::PairTables asked(m, std::size_t(1) << 20);
        for (uint32_t i = 1; i < detail::PairTables::kAsksToBuild; ++i)
            CHECK_EQ(asked.Conflict(0, from[0], to[0], 1, from[1], to[1]), -1);
        CHECK_EQ(asked.Conflict(1, from[1], to[1], 0, from[0], to[0]), truth);
        CHECK_EQ(asked.Count(), std::size_t(1));
        detail::PairTables spent(m, 1);
        for (uint32_t i = 0; i <= detail::PairTables::kAsksToBuild; ++i)
            CHECK_EQ(spent.Conflict(0, from[0], to[0], 1, from[1], to[1]), -1);
        CHECK_EQ(spent.Bytes(), std::size_t(0));
    }

    // The pairs' answers are remembered in slots that double where far more
    // questions are asked than they hold (a bound far above the least lone
    // sum asks the pairs of tens of thousands of coverings): once they have
    // grown, the answers are still each pair's own.
    void pairAnswersGrow() {
        const auto table = Table(1);
        const detail::Model& m = table->model;
        const detail::Config from = detail::ToState(m, rules::StartPosition(1));
        const std::vector<detail::Config> near = CoveringsNearTheBound(*table, from, 3);
        const detail::Coverings::Costs costs = table->coverings.LoneCosts(m, from);
        // Asked once, then far more questions than the first slots hold, from
        // the coverings further up.
        for (const detail::Config& to : near)
            (void)detail::ConflictSum(m, from, to, 2 * kPieceCount);
        const std::size_t first = detail::PairAnswerSlots();
        CHECK(first > 0);
        table->coverings.Within(costs, table->coverings.Least(costs) + 12,
                                [&](const detail::Config& to, int) {
                                    (void)detail::ConflictSum(m, from, to, 2 * kPieceCount);
                                    return detail::PairAnswerSlots() <= first;
                                });
        CHECK_MSG(detail::PairAnswerSlots() > first, std::to_string(detail::PairAnswerSlots()));
        for (const detail::Config& to : near)
            CHECK_EQ(detail::ConflictSum(m, from, to, 2 * kPieceCount),
                     ConflictSumTruth(m, from, to));
    }

    // Without time given the plans look for a first that works; with an
    // answer in hand already (a known game's), only until their time is up,
    // which the quick solve sets half a second on.  Without one they go on,
    // unless told when to give up: then the quick solve says it found none
    // in time, and SolveShortest's exact search finds the game instead.
    void plansBesideAnAnswer() {
        const auto table = Table(1);
        const detail::Model& m = table->model;
        const detail::Config from = detail::ToState(m, rules::StartPosition(1));
        const unsigned locked = detail::LockedPieces(m, from);
        Control control;
        detail::PlanLimits over;
        over.until = detail::Clock::now();
        const std::vector<detail::Config> inHand{from, from};
        std::vector<detail::Config> best = inHand;
        CHECK_EQ(detail::SearchPlans(*table, from, locked, over, best, control),
                 detail::PlanOutcome::None);
        CHECK_EQ(best, inHand);
        best.clear();
        CHECK_EQ(detail::SearchPlans(*table, from, locked, over, best, control),
                 detail::PlanOutcome::Found);
        CHECK(best.size() > 1);
        best.clear();
        over.giveUp = over.until;
        CHECK_EQ(detail::SearchPlans(*table, from, locked, over, best, control),
                 detail::PlanOutcome::OutOfTime);
        CHECK(best.empty());

        const GamePosition position = BeforeTheEnd(5, 6);
        Options options;
        options.table = Table(5);
        options.planSeconds = 1e-9;
        const Result quick = Solve(position, options, control);
        CHECK_EQ(quick.outcome, Outcome::NotFound);
        CHECK(quick.steps.empty());
        options.seconds = 60;
        const Result shortest = SolveShortest(position, options, control);
        CHECK_EQ(shortest.outcome, Outcome::Solved);
        CHECK(shortest.proved);
        CHECK_EQ(static_cast<int>(shortest.steps.size()), ExactDistance(position, 300000));
        // Where the exact search finds none in its time either, the plans
        // look again, without a limit.
        options.seconds = 0.001;
        const Result late = SolveShortest(rules::StartPosition(5), options, control);
        CHECK_EQ(late.outcome, Outcome::Solved);
        GamePosition p = rules::StartPosition(5);
        CHECK_EQ(Replay(p, late.steps), -1);
        CHECK(rules::IsSolved(p));
    }

    // The exact search asks only the stepping piece's pairs where a covering
    // that fitted at the parent is still at the bound after a step of that
    // piece nearer a place it has not reached: from points of the shipped
    // game and the coverings near the least lone distance that fit there, every
    // such step gives the answer asking all the pairs gives.  Some of those
    // steps make a covering fit no more, so an answer that left the pairs
    // out would fail this.
    void fitAfterAStepNearer_data() {
        check::addColumn<int>("puzzle");
        check::newRow("p2") << 2;
        check::newRow("p5") << 5;
    }
    void fitAfterAStepNearer() {
        FETCH(int, puzzle);
        const std::optional<KnownSolution> shipped = solver::ShippedGame(puzzle);
        CHECK(shipped);
        const auto table = Table(puzzle);
        const detail::Model& m = table->model;
        GamePosition position = shipped->start;
        int steps = 0, unfit = 0, differ = 0;
        for (std::size_t k = 0; k < shipped->steps.size(); k += 4) {
            const detail::Config from = detail::ToState(m, position);
            const detail::Coverings::Costs costs = table->coverings.LoneCosts(m, from);
            std::vector<detail::Config> near;
            table->coverings.Within(costs, table->coverings.Least(costs) + 1,
                                    [&](const detail::Config& to, int) {
                                        near.push_back(to);
                                        return near.size() < 8u;
                                    });
            for (const detail::Config& to : near) {
                if (!detail::ShortestPathsFit(m, from, to, true)) continue;
                detail::EachNext(m, from, 0, [&](const detail::Config& next) {
                    int p = 0;
                    while (next[p] == from[p])
                        ++p;
                    const int d = m.Distance(p, next[p], to[p]);
                    if (d == 0 || d + 1 != m.Distance(p, from[p], to[p])) return true;
                    const bool all = detail::ShortestPathsFit(m, next, to, true);
                    differ += detail::ShortestPathsFit(m, next, to, true, p) != all;
                    ++steps;
                    unfit += !all;
                    return true;
                });
            }
            for (std::size_t i = k; i < k + 4 && i < shipped->steps.size(); ++i)
                CHECK(rules::ApplyStep(position, shipped->steps[i]));
        }
        CHECK_EQ(differ, 0);
        CHECK_MSG(steps > 0 && unfit > 0, ::check::Cat(steps, " steps, ", unfit, " unfit"));
    }

    // The exact search's pruning counts what those pairs add: from points of
    // shipped games (their rests proved shortest) where they raise the bound
    // two steps above the least lone distance or more, the passes rise one by one
    // and find a game of the rest's length, no pass cutting it.
    void pairsInThePruning_data() {
        check::addColumn<int>("puzzle");
        check::addColumn<int>("along"); // steps of the shipped game played
        check::newRow("p1 start") << 1 << 0;
        check::newRow("p2 10 along") << 2 << 10;
    }
    void pairsInThePruning() {
        FETCH(int, puzzle);
        FETCH(int, along);
        const std::optional<KnownSolution> shipped = solver::ShippedGame(puzzle);
        CHECK(shipped);
        const int rest = static_cast<int>(shipped->steps.size()) - along;
        GamePosition position = shipped->start;
        for (int k = 0; k < along; ++k)
            CHECK(rules::ApplyStep(position, shipped->steps[k]));
        const auto table = Table(puzzle);
        const detail::Model& m = table->model;
        const detail::Config from = detail::ToState(m, position);
        const int bound = detail::ConflictBound(m, table->coverings, from);
        CHECK_MSG(bound >= detail::LoneBound(m, table->coverings, from) + 2, std::to_string(bound));
        CHECK(bound < rest);
        Control control;
        detail::IdaSearch search(m, table->coverings, 1 << 20, control,
                                 detail::Clock::now() + std::chrono::minutes(10),
                                 Options{}.listBytes);
        std::vector<BoundPass> passes;
        const detail::Rise rise = detail::RiseToShortest(search, from, bound, -1, passes);
        CHECK_EQ(rise.end, detail::Rise::End::Found);
        CHECK_EQ(rise.lowerBound, rest);
        CHECK_EQ(static_cast<int>(search.Path().size()) - 1, rest);
        CHECK_EQ(static_cast<int>(passes.size()), rest - bound + 1);
    }

    // A position first reached by a longer path, then by a shorter one
    // through which the shortest finish goes, is searched again: taken as
    // settled when the new path is one step shorter, the pass at the
    // breadth-first distance finds nothing and the game found is longer.
    // Boards a few steps from solved where the search meets positions so,
    // listed and from the graph.
    void reachedFirstByALongerPath_data() {
        check::addColumn<GamePosition>("position");
        check::addColumn<std::size_t>("listBytes");
        if (kSmall) SKIP("puzzle 4's table is too slow to build for the sanitizer build");
        for (const auto& [steps, seed] : {std::pair{7, 157u}, {8, 248u}, {8, 352u}})
            for (const std::size_t listBytes : {std::size_t(Options{}.listBytes), std::size_t{0}})
                check::addRow("p4 walked %d from the end, seed %u%s", steps, seed,
                              listBytes ? "" : ", from the graph")
                    << WalkedFromTheEnd(4, steps, seed) << listBytes;
    }
    void reachedFirstByALongerPath() {
        FETCH(GamePosition, position);
        FETCH(std::size_t, listBytes);
        const int exact = ExactDistance(position, 300000);
        CHECK(exact > 0);
        const auto table = Table(position.puzzle);
        const detail::Config from = detail::ToState(table->model, position);
        Control control;
        detail::IdaSearch search(table->model, table->coverings, 1 << 16, control,
                                 detail::Clock::now() + std::chrono::minutes(10), listBytes);
        std::vector<BoundPass> passes;
        const int bound = detail::ConflictBound(table->model, table->coverings, from);
        const detail::Rise rise = detail::RiseToShortest(search, from, bound, -1, passes);
        CHECK_EQ(rise.end, detail::Rise::End::Found);
        CHECK_EQ(rise.lowerBound, exact);
        CHECK_EQ(static_cast<int>(search.Path().size()) - 1, exact);
    }

    // The complete search alone from the bound, with nothing known: the
    // bound rises pass by pass, one step each, until a game is found, and
    // that game and the proved bound are the breadth-first distance.  A board
    // the bound falls short on, and near boards started below their bound
    // (any lower start is as sound), an odd and an even number of steps short.
    void risingPasses_data() {
        check::addColumn<GamePosition>("position");
        check::addColumn<int>("below"); // steps below the bound the passes start at
        // The most its list of coverings may hold: 0 takes the bound from the
        // coverings' graph at every position.
        check::addColumn<std::size_t>("listBytes");
        // The pattern tables' groups the search's bound takes too (0: none).
        check::addColumn<int>("groups");
        const std::size_t listed = Options{}.listBytes;
        // (Puzzle 4's table is too slow to build for the sanitizer build.)
        for (const auto& [n, steps, seed] : kRisingCases)
            if (!kSmall)
                for (const int groups : {0, 3})
                    check::addRow("p%d walked %d from the end, seed %u, groups of %d", n, steps,
                                  seed, groups)
                        << WalkedFromTheEnd(n, steps, seed) << 0 << listed << groups;
        check::newRow("p5 6 before the end, from 3 below")
            << BeforeTheEnd(5, 6) << 3 << listed << 0;
        check::newRow("p5 6 before the end, from 3 below, from the graph")
            << BeforeTheEnd(5, 6) << 3 << std::size_t{0} << 0;
        check::newRow("p5 6 before the end, from 3 below, pattern tables of three")
            << BeforeTheEnd(5, 6) << 3 << listed << 3;
        check::newRow("p5 6 before the end, from 3 below, pattern tables of two, from the graph")
            << BeforeTheEnd(5, 6) << 3 << std::size_t{0} << 2;
        if (!kSmall)
            check::newRow("p5 4 before the end, from 2 below")
                << BeforeTheEnd(5, 4) << 2 << listed << 0;
    }
    void risingPasses() {
        FETCH(GamePosition, position);
        const int exact = ExactDistance(position, 300000);
        CHECK(exact > 0);
        const auto table = Table(position.puzzle);
        const detail::Config from = detail::ToState(table->model, position);
        FETCH(int, below);
        FETCH(std::size_t, listBytes);
        FETCH(int, groups);
        const int bound = detail::ConflictBound(table->model, table->coverings, from) - below;
        CHECK(bound < exact); // the row's premise: passes must find the distance
        Control control;
        detail::IdaSearch search(table->model, table->coverings, 1 << 16, control,
                                 detail::Clock::now() + std::chrono::minutes(10), listBytes,
                                 groups ? &Patterns(position.puzzle, groups == 3) : nullptr);
        std::vector<BoundPass> passes;
        std::vector<int> told;
        const detail::Rise rise = detail::RiseToShortest(search, from, bound, -1, passes,
                                                         [&](int b) { told.push_back(b); });
        CHECK_EQ(rise.end, detail::Rise::End::Found);
        CHECK_EQ(rise.lowerBound, exact);
        CHECK_EQ(static_cast<int>(search.Path().size()) - 1, exact);
        CHECK_EQ(static_cast<int>(passes.size()), exact - bound + 1);
        for (std::size_t i = 0; i < passes.size(); ++i) {
            CHECK_EQ(passes[i].bound, bound + static_cast<int>(i));
            CHECK_EQ(passes[i].found, i + 1 == passes.size());
        }
        CHECK_EQ(static_cast<int>(told.size()), exact - bound);
        CHECK_EQ(search.FromGraph(), listBytes == 0);
        std::vector<StepEntry> steps;
        CHECK(detail::ToSteps(table->model, position, search.Path(), steps));
        GamePosition p = position;
        CHECK_EQ(Replay(p, steps), -1);
        CHECK(rules::IsSolved(p));

        // A known game of the shortest length settles it without a pass.
        std::vector<BoundPass> none;
        CHECK_EQ(detail::RiseToShortest(search, from, exact, exact, none).end,
                 detail::Rise::End::Settled);
        CHECK(none.empty());
    }

    // The exact search holds no more than it is given, at any bound: its
    // table and one list of the coverings within the bound from its start,
    // shared by every depth, which is what those coverings cost; when they
    // would cost more than the list may hold, the pass takes its bound from
    // the coverings' graph instead, and lists nothing.  Counted as the pages
    // the search maps (its table and its list are pages of their own).
    void exactSearchMemory_data() {
        check::addColumn<int>("above");        // the bound, over the start's bound
        check::addColumn<std::size_t>("list"); // bytes the list may hold
        check::addColumn<bool>("listed");      // the coverings fit the list
        check::newRow("high bound, the coverings listed") << 12 << std::size_t(8 << 20) << true;
        check::newRow("high bound, too many to list") << 12 << std::size_t(256 << 10) << false;
        check::newRow("low bound, too many to list") << 1 << std::size_t(0) << false;
    }
    void exactSearchMemory() {
        FETCH(int, above);
        FETCH(std::size_t, list);
        FETCH(bool, listed);
        const HighBound at = StartAbove(above);
        constexpr std::size_t kSeenEntries = 1 << 14, kSeenBytes = 2 * kSeenEntries * 16;
        const std::size_t listBytes = at.within * detail::IdaSearch::kListedBytes;
        // The row's premise: the list holds the coverings, or not.
        CHECK_EQ(listBytes <= list, listed);
        if (listed) CHECK(listBytes > kSeenBytes); // a list per depth would show
        const PassMemory pass = MeasurePass(at, kSeenEntries, list);
        CHECK_EQ(pass.outcome, detail::IdaSearch::PassOutcome::OverBudget);
        CHECK_EQ(pass.fromGraph, !listed);
        const std::size_t most = kSeenBytes + std::min<std::size_t>(list, 2 * listBytes);
        CHECK_MSG(pass.held <= most, ::check::Cat(pass.held, " bytes held, ", most, " at most, ",
                                                  at.within, " coverings within the bound"));
        CHECK_EQ(pass.mappedAfter, pass.mappedBefore);
    }

    // A pass keeps to its clock: far above the least lone distance a position
    // costs milliseconds (the list of coverings near the bound is long), so
    // the clock is read every few positions, and while the coverings are
    // listed.  A pass whose time is up before it starts stops at once, both
    // where its coverings are listed and where it takes its bound from the
    // graph.
    void exactSearchKeepsToItsClock_data() {
        check::addColumn<std::size_t>("list"); // bytes the list may hold
        check::addColumn<int>("most");         // positions searched at most
        // Stopped while it lists, before any position.
        check::newRow("the coverings listed") << std::size_t(256 << 20) << 0;
        check::newRow("from the graph") << std::size_t(0) << 16;
    }
    void exactSearchKeepsToItsClock() {
        FETCH(std::size_t, list);
        FETCH(int, most);
        const HighBound at = StartAbove(12);
        Control control;
        detail::IdaSearch search(at.table->model, at.table->coverings, 1 << 14, control,
                                 detail::Clock::now() - std::chrono::seconds(1), list);
        CHECK_EQ(search.Pass(at.from, at.bound), detail::IdaSearch::PassOutcome::Stopped);
        CHECK_EQ(search.FromGraph(), list == 0);
        CHECK_MSG(search.Nodes() <= std::uint64_t(most), std::to_string(search.Nodes()));
    }

    // What SolveShortest is given to hold, FitToMemory shares between its
    // table and its list of coverings, so that together they keep within it
    // (pitamo-solve's --memory): here a budget as large as the list of the
    // coverings within a high bound, which the list alone would take.
    void searchFitsItsMemory() {
        const HighBound at = StartAbove(20);
        const std::size_t budget = at.within * detail::IdaSearch::kListedBytes;
        CHECK(budget > (std::size_t(1) << 20)); // the row's premise: room for a table
        Options options;
        CHECK(FitToMemory(options, budget));
        Options tooSmall;
        CHECK(!FitToMemory(tooSmall, 64 << 10));
        CHECK_EQ(tooSmall.listBytes, Options{}.listBytes); // refused: nothing changed
        const PassMemory pass = MeasurePass(at, options.tableEntries, options.listBytes);
        CHECK_EQ(pass.outcome, detail::IdaSearch::PassOutcome::OverBudget);
        CHECK_MSG(pass.held <= budget, ::check::Cat(pass.held, " bytes held, ", budget, " given, ",
                                                    at.within, " coverings within the bound"));
        CHECK_EQ(pass.mappedAfter, pass.mappedBefore);
    }

    // The coverings' graph holds exactly the coverings the list of them
    // does, in the same order; the least lone distance and the coverings within a
    // limit are the list's, and a covering passed over above the limit is
    // told.  Positions at the start, mid-game and near the end.
    void coveringsGraph_data() {
        check::addColumn<int>("puzzle");
        check::newRow("puzzle 5") << 5;
        if (!kSmall) check::newRow("puzzle 2") << 2;
    }
    void coveringsGraph() {
        FETCH(int, puzzle);
        const auto table = Table(puzzle);
        const detail::Model& m = table->model;
        Control control;
        const std::vector<detail::Config> list = detail::RightCoverings(m, control);
        CHECK_EQ(table->coverings.Count(), list.size());
        std::size_t at = 0;
        bool same = true;
        table->coverings.ForEach([&](const detail::Config& t) {
            same = same && at < list.size() && list[at] == t;
            ++at;
            return true;
        });
        CHECK(same);
        CHECK_EQ(at, list.size());
        for (const GamePosition& p :
             {rules::StartPosition(puzzle), RandomWalk(puzzle, 40, 7), BeforeTheEnd(puzzle, 5)}) {
            const detail::Config from = detail::ToState(m, p);
            std::vector<int> sums;
            for (const detail::Config& t : list)
                sums.push_back(detail::LoneDistance(m, from, t));
            const int least = *std::min_element(sums.begin(), sums.end());
            const auto costs = table->coverings.LoneCosts(m, from);
            CHECK_EQ(table->coverings.Least(costs), least);
            for (int limit : {least, least + 3}) {
                std::vector<std::size_t> expected;
                bool over = false;
                for (std::size_t i = 0; i < list.size(); ++i) {
                    if (sums[i] <= limit) expected.push_back(i);
                    over = over || (sums[i] > limit && sums[i] < detail::kFar);
                }
                std::size_t k = 0;
                bool match = true;
                const bool told =
                    table->coverings.Within(costs, limit, [&](const detail::Config& t, int sum) {
                        match = match && k < expected.size() && list[expected[k]] == t &&
                                sums[expected[k]] == sum;
                        ++k;
                        return true;
                    });
                CHECK(match);
                CHECK_EQ(k, expected.size());
                CHECK_EQ(told, over);
            }
        }
    }

    // A table built on another thread serves later solves.
    void sharedTable() {
        std::shared_ptr<const PuzzleTable> table;
        Control control;
        const int puzzle = kSmall ? 5 : 4;
        std::thread builder([&] { table = BuildTable(puzzle, control); });
        builder.join();
        CHECK(table);
        CHECK_EQ(TablePuzzle(*table), puzzle);
        CHECK(TableStates(*table) > 0);
        Options options;
        options.table = table;
        CheckSolves(BeforeTheEnd(puzzle, 12), options);
        CHECK(!BuildTable(0, control));
    }

    // A table held anywhere is handed out again instead of being built (no
    // build reports its stage); once nobody holds it, it is built afresh.
    void tableHeldIsShared() {
        Control first, second, third;
        auto table = SharedTable(5, first);
        CHECK(table);
        CHECK_EQ(first.Read().stage, Stage::Table);
        CHECK_EQ(SharedTable(5, second), table);
        CHECK_EQ(second.Read().stage, Stage::Idle);
        table.reset();
        CHECK(SharedTable(5, third));
        CHECK_EQ(third.Read().stage, Stage::Table);
    }

    void cancel() {
        Control control;
        Options options;
        options.seconds = 600; // would search for ten minutes
        Result r;
        const auto started = std::chrono::steady_clock::now();
        std::thread worker(
            [&] { r = SolveShortest(rules::StartPosition(kSmall ? 5 : 2), options, control); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        control.cancel = true;
        worker.join();
        CHECK_EQ(r.outcome, Outcome::Cancelled);
        CHECK(std::chrono::steady_clock::now() - started < std::chrono::seconds(60));

        Control before;
        before.cancel = true;
        CHECK_EQ(Solve(rules::StartPosition(1), {}, before).outcome, Outcome::Cancelled);
    }

    void asyncShortest() {
        AsyncSolve async;
        const GamePosition from = BeforeTheEnd(5, 26); // its covering bound is 25
        Options options;
        options.seconds = 120;
        async.startShortest(from, options);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!async.done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        CHECK(async.done());
        CHECK(async.workerId() != std::thread::id());
        CHECK(async.workerId() != std::this_thread::get_id());
        CHECK_EQ(async.progress().stage, Stage::Done);
        CHECK(async.table());
        CHECK(async.answers() >= 1);
        const Result latest = async.latest();
        const Result r = async.take();
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK(r.proved);
        CHECK_EQ(latest.steps, r.steps);
        GamePosition p = from;
        CHECK_EQ(Replay(p, r.steps), -1);
        CHECK(rules::IsSolved(p));
    }

    // Dropping a running solve cancels it and waits for its thread.
    void asyncDropped() {
        const auto started = std::chrono::steady_clock::now();
        {
            AsyncSolve async;
            Options options;
            options.seconds = 600;
            async.startShortest(rules::StartPosition(kSmall ? 5 : 2), options);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            CHECK(!async.done());
        }
        CHECK(std::chrono::steady_clock::now() - started < std::chrono::seconds(60));
    }

    // Every collection puzzle ships a game of its proved length that the
    // step engine plays from its start to the solved board.
    void collectionGamesSolve() {
        CHECK(Collection().size() >= 1);
        for (const CollectionPuzzle& entry : Collection()) {
            const int32 n = CollectionNumber(entry.id);
            const auto shipped = solver::ShippedGame(n);
            CHECK_MSG(shipped, entry.id);
            CHECK_EQ(static_cast<int32>(shipped->steps.size()), entry.shortest);
            CHECK_EQ(shipped->lowerBound, entry.shortest);
            CHECK(entry.startBound <= entry.shortest);
            GamePosition p = rules::StartPosition(n);
            CHECK_EQ(p.puzzle, n);
            CHECK_EQ(Replay(p, shipped->steps), -1);
            CHECK_MSG(rules::IsSolved(p), entry.id);
        }
    }

    // A collection puzzle proved from its start, knowing nothing of its
    // shipped game: the bound there is the one recorded, and the game found
    // is proved, of the collection's length, and solves the board.
    static void ProvedFromItsStart(const CollectionPuzzle& entry) {
        const int32 n = CollectionNumber(entry.id);
        const GamePosition start = rules::StartPosition(n);
        Control control;
        Options options;
        options.seconds = 120;
        options.table = BuildTable(n, control);
        CHECK(options.table);
        CHECK_EQ(LowerBound(start, *options.table), entry.startBound);
        const Result r = SolveShortest(start, options, control);
        CHECK_EQ(r.outcome, Outcome::Solved);
        CHECK_MSG(r.proved, r.message.c_str());
        CHECK_EQ(static_cast<int32>(r.steps.size()), entry.shortest);
        GamePosition p = start;
        CHECK_EQ(Replay(p, r.steps), -1);
        CHECK(rules::IsSolved(p));
    }

    // The solver takes a collection puzzle as it takes the five: from the
    // start of the one whose proof was smallest, it finds and proves a game
    // of the collection's length, knowing nothing of the shipped one.
    void collectionPuzzleProved() {
        const auto easiest = std::min_element(
            Collection().begin(), Collection().end(), [](const auto& a, const auto& b) {
                const auto known = [](std::int64_t n) {
                    return n < 0 ? std::numeric_limits<std::int64_t>::max() : n;
                };
                return std::pair(known(a.proofNodes), a.shortest - a.startBound) <
                       std::pair(known(b.proofNodes), b.shortest - b.startBound);
            });
        CHECK(easiest != Collection().end());
        ProvedFromItsStart(*easiest);
    }

    // 極難 is the grade of the longest puzzles alone, and the solver proves
    // one of them again from its start, knowing nothing of the shipped game:
    // the one whose bound at the start is nearest its length, of those the
    // one whose proof expanded the fewest positions (a test of seconds).
    // The bound at the start of each of the longest is the one recorded.
    void collectionHardestProved() {
        const auto all = Collection();
        int extremeShortest = 1000, otherLongest = 0;
        for (const CollectionPuzzle& entry : all)
            if (entry.grade == Grade::ExtremelyHard)
                extremeShortest = std::min(extremeShortest, entry.shortest);
            else
                otherLongest = std::max(otherLongest, entry.shortest);
        CHECK_MSG(extremeShortest < 1000, "no puzzle is graded 極難");
        CHECK(extremeShortest > otherLongest);
        std::vector<const CollectionPuzzle*> extreme;
        for (const CollectionPuzzle& entry : all)
            if (entry.grade == Grade::ExtremelyHard) extreme.push_back(&entry);
        std::sort(extreme.begin(), extreme.end(),
                  [](const auto* a, const auto* b) { return a->shortest > b->shortest; });
        for (std::size_t i = 0; i < std::min<std::size_t>(3, extreme.size()); ++i) {
            const int32 n = CollectionNumber(extreme[i]->id);
            Control control;
            const auto table = BuildTable(n, control);
            CHECK(table);
            CHECK_EQ(LowerBound(rules::StartPosition(n), *table), extreme[i]->startBound);
        }
        const auto cost = [](const CollectionPuzzle* e) {
            return std::tuple(e->shortest - e->startBound, e->proofNodes < 0, e->proofNodes);
        };
        const auto longest =
            *std::min_element(extreme.begin(), extreme.end(),
                              [&](const auto* a, const auto* b) { return cost(a) < cost(b); });
        ProvedFromItsStart(*longest);
    }

    // --collection lists every puzzle; --collection ID writes its game in
    // the file that names its layout; --from reads that file back and the
    // answer is again such a file, of the same layout.
    void toolCollection() {
        ChildProcess tool;
        CHECK(tool.Start(PITAMO_SOLVE_PATH, {"--collection"}));
        CHECK(tool.WaitForFinished(60000));
        CHECK_EQ(tool.ExitCode(), 0);
        std::string listed = tool.Output();
        while (!listed.empty() && listed.back() == '\n')
            listed.pop_back();
        const std::vector<std::string> lines = Split(listed, '\n');
        CHECK_EQ(lines.size(), Collection().size());
        const CollectionPuzzle& first = Collection().front();
        // The puzzle code follows these columns (test_solve_tool reads it).
        // The grades in the tool's words, in the order of Grade.
        const char* const grades[kGradeCount] = {"Easy", "Medium", "Hard", "Expert", "Master"};
        CHECK(lines.front().starts_with(std::string(first.id) + ' ' +
                                        grades[static_cast<int>(first.grade)] + ' ' +
                                        std::to_string(first.shortest) + ' '));

        CHECK(tool.Start(PITAMO_SOLVE_PATH, {"--collection", first.id}));
        CHECK(tool.WaitForFinished(60000));
        CHECK_EQ(tool.ExitCode(), 0);
        const std::string game = tool.Output();
        CHECK(game.starts_with(std::string(kLayoutGameHeader) + '\n'));
        const LayoutGame read = ReadLayoutGame(game);
        CHECK_MSG(read.layout, ::check::Cat(read.problem));
        CHECK_EQ(PuzzleOfLayout(*read.layout), CollectionNumber(first.id));
        CHECK_EQ(static_cast<int32>(read.steps.size()), first.shortest);

        // Half the game played, saved in that format, finished by the tool.
        ScratchDir dir;
        const std::string halfPath = dir.FilePath("half.txt");
        const std::vector<StepEntry> half(read.steps.begin(),
                                          read.steps.begin() + read.steps.size() / 2);
        CHECK(WriteFile(halfPath, LayoutGameBytes(*read.layout, half)));
        CHECK(tool.Start(PITAMO_SOLVE_PATH, {"--from", halfPath}));
        CHECK(tool.WaitForFinished(120000));
        CHECK_MSG(tool.ExitCode() == 0, tool.Error());
        const std::string out = tool.Output();
        const LayoutGame finished = ReadLayoutGame(out);
        CHECK_MSG(finished.layout, ::check::Cat(finished.problem));
        CHECK_EQ(PuzzleOfLayout(*finished.layout), CollectionNumber(first.id));
        CHECK(std::equal(half.begin(), half.end(), finished.steps.begin()));
        GamePosition p = rules::StartPosition(CollectionNumber(first.id));
        CHECK_EQ(Replay(p, finished.steps), -1);
        CHECK(rules::IsSolved(p));

        // A file of an unsound layout, and an id the collection lacks.
        const std::string badPath = dir.FilePath("bad.txt");
        std::string overlapping = LayoutGameBytes(*read.layout, {});
        const std::size_t line = overlapping.find('\n') + 1;
        overlapping.replace(line, overlapping.find('\n', line) - line, "22 0 0");
        CHECK(WriteFile(badPath, overlapping));
        CHECK(tool.Start(PITAMO_SOLVE_PATH, {"--from", badPath}));
        CHECK(tool.WaitForFinished(60000));
        CHECK_EQ(tool.ExitCode(), 2);
        CHECK_EQ(tool.Error(), "pitamo-solve: " + badPath +
                                   ": not a sound layout: piece 9 (shape 22) is the second piece "
                                   "of its kind\n");
        CHECK(tool.Start(PITAMO_SOLVE_PATH, {"--collection", "C999"}));
        CHECK(tool.WaitForFinished(60000));
        CHECK_EQ(tool.ExitCode(), 2);
    }

    void toolRefuses_data() {
        check::addColumn<Words>("arguments");
        check::addColumn<std::string>("file"); // what --from FILE holds
        check::addColumn<int>("exitCode");
        check::addColumn<std::string>("says"); // part of the message, when it matters
        check::newRow("no arguments") << Words{} << "" << 2 << "";
        check::newRow("puzzle 0") << Words{"0"} << "" << 2 << "";
        check::newRow("puzzle 6") << Words{"6"} << "" << 2 << "";
        check::newRow("not a number") << Words{"one"} << "" << 2 << "";
        check::newRow("unknown option") << Words{"1", "--fast"} << "" << 2 << "";
        check::newRow("--from without a file") << Words{"1", "--from"} << "" << 2 << "";
        check::newRow("bad seconds") << Words{"1", "--seconds", "-3"} << "" << 2 << "";
        check::newRow("unreadable file") << Words{"1", "--from", "/nonexistent/game.txt"} << "" << 2
                                         << "No such file or directory";
        check::newRow("empty file") << Words{"1", "--from", "FILE"} << "empty" << 2 << "";
        check::newRow("not a number in the file")
            << Words{"1", "--from", "FILE"} << "bad number" << 2 << "";
        check::newRow("file of another puzzle")
            << Words{"2", "--from", "FILE"} << "puzzle 1 start" << 2 << "";
        check::newRow("illegal step") << Words{"1", "--from", "FILE"} << "illegal" << 2 << "";
        check::newRow("more steps than the record holds")
            << Words{"5", "--from", "FILE"} << "302 steps" << 2 << "";
        check::newRow("game and solution too long")
            << Words{"5", "--from", "FILE"} << "300 steps" << 2 << "";
        // A number is read only when a space follows it: "1" alone holds none.
        check::newRow("a number without its space")
            << Words{"1", "--from", "FILE"} << "1" << 2 << "no puzzle number";
        check::newRow("--from an empty name")
            << Words{"1", "--from", ""} << "" << 2 << "--from needs a file name";
        check::newRow("too little memory")
            << Words{"1", "--memory", "10"} << "" << 2 << "--memory wants";
        check::newRow("memory not a number")
            << Words{"1", "--memory", "1G"} << "" << 2 << "--memory wants";
        check::newRow("hexadecimal seconds")
            << Words{"1", "--seconds", "0x10"} << "" << 2 << "decimal";
        check::newRow("seconds with an exponent")
            << Words{"1", "--seconds", "1e3"} << "" << 2 << "decimal";
        // Only regular files, refused before an open that would block.
        check::newRow("a FIFO") << Words{"1", "--from", "FILE"} << "fifo" << 2 << "FIFO";
        check::newRow("a directory")
            << Words{"1", "--from", "FILE"} << "dir" << 2 << "is a directory";
        check::newRow("a device") << Words{"1", "--from", "/dev/null"} << "" << 2 << "is a device";
        check::newRow("a socket") << Words{"1", "--from", "FILE"} << "socket" << 2 << "is a socket";
        // Control bytes quoted from a file are shown escaped.
        check::newRow("a NUL in a number")
            << Words{"1", "--from", "FILE"} << "nul" << 2 << "2\\x00x";
    }
    void toolRefuses() {
        FETCH(Words, arguments);
        FETCH(std::string, file);
        FETCH(int, exitCode);
        FETCH(std::string, says);
        ScratchDir dir;
        CHECK(dir.IsValid());
        const std::string path = dir.FilePath("game.txt");
        for (std::string& argument : arguments)
            if (argument == "FILE") argument = path;
        std::string bytes;
        int special = -1; // a socket held open while the tool runs
        if (file.empty() || file == "empty") {
            // nothing to write, or an empty file
        } else if (file == "1") {
            bytes = "1";
        } else if (file == "nul") {
            bytes = std::string("1 2\0x 3 \n", 9);
        } else if (file == "fifo") {
            CHECK_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else if (file == "dir") {
            CHECK(std::filesystem::create_directory(path));
        } else if (file == "socket") {
            special = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            CHECK(special >= 0 && path.size() < sizeof address.sun_path);
            std::memcpy(address.sun_path, path.data(), path.size());
            CHECK_EQ(::bind(special, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        } else if (file == "bad number") {
            bytes = "1 3 x 11 0 127 \n\r\n";
        } else if (file == "puzzle 1 start") {
            bytes = GameBytes({1, {rules::LegalSteps(rules::StartPosition(1)).at(0).step}});
        } else if (file == "illegal") {
            bytes = GameBytes({1, {{5, 5, 1, Move}}});
        } else if (file == "302 steps" || file == "300 steps") {
            // Back and forth with puzzle 5's one first step: every step legal.
            const int count = std::stoi(file.substr(0, 3));
            const GamePosition start = rules::StartPosition(5);
            const rules::LegalStep out = rules::LegalSteps(start).at(0);
            const rules::Placement home = start.pieces[out.piece];
            const StepEntry back{home.row, home.col, home.code, Move};
            std::vector<StepEntry> steps;
            for (int i = 0; i < count; ++i)
                steps.push_back(i % 2 == 0 ? out.step : back);
            GamePosition check = start;
            CHECK_EQ(Replay(check, steps), -1);
            bytes = GameBytes({5, steps});
        } else {
            FAIL("unknown file " + file);
        }
        if (!file.empty() && file != "fifo" && file != "dir" && file != "socket")
            CHECK(WriteFile(path, bytes));
        ChildProcess tool;
        const bool started = tool.Start(PITAMO_SOLVE_PATH, arguments);
        // Every refusal comes at once; one that waits (on a FIFO) fails here.
        const bool finished = started && tool.WaitForFinished(60000);
        if (special >= 0) ::close(special);
        CHECK(finished);
        CHECK(tool.NormalExit());
        CHECK_EQ(tool.ExitCode(), exitCode);
        CHECK(tool.Output().empty());
        const std::string error = tool.Error();
        CHECK(!error.empty());
        CHECK_MSG(Contains(error, says), error);
        CHECK_MSG(!Contains(error, std::string_view("\0", 1)), "no raw NUL on the terminal");
    }

    // A game that does not get out is no success: stdout on a full device.
    void toolReportsLostOutput() {
        ScratchDir dir;
        const std::optional<KnownSolution> shipped = solver::ShippedGame(4);
        CHECK(shipped);
        const std::string path = dir.FilePath("game.txt");
        // Solved already: nothing to search.
        CHECK(WriteFile(path, GameBytes({4, shipped->steps})));
        ChildProcess tool;
        CHECK(tool.Start(PITAMO_SOLVE_PATH, {"4", "--from", path}, "/dev/full"));
        CHECK(tool.WaitForFinished(60000));
        CHECK(tool.NormalExit());
        CHECK_EQ(tool.ExitCode(), 4); // the game did not get out
        const std::string error = tool.Error();
        CHECK_MSG(Contains(error, "No space left on device"), error);
    }

    void toolSolves_data() {
        check::addColumn<int>("puzzle");
        check::addColumn<std::string>("given"); // the game given with --from
        check::addColumn<bool>("shortest");
        check::newRow("puzzle 4 solved already") << 4 << "shipped all" << false;
        check::newRow("puzzle 5 near its end, shortest") << 5 << "shipped 66" << true;
        check::newRow("puzzle 5 from its start, shortest") << 5 << "none" << true;
        if (kSmall) return; // the rest build the larger puzzles' tables
        check::newRow("puzzle 2 from its start, shortest") << 2 << "none" << true;
        check::newRow("puzzle 5 from its start") << 5 << "none" << false;
        check::newRow("puzzle 1 near its end") << 1 << "shipped 70" << false;
        check::newRow("puzzle 3 near its end, shortest") << 3 << "shipped 68" << true;
        check::newRow("puzzle 1 with rotations played") << 1 << "rotations" << false;
        check::newRow("puzzle 1 freed by a rotation") << 1 << "freed" << false;
    }
    void toolSolves() {
        FETCH(int, puzzle);
        FETCH(std::string, given);
        FETCH(bool, shortest);
        ScratchDir dir;
        Words arguments{std::to_string(puzzle)};
        if (shortest) arguments.insert(arguments.end(), {"--shortest", "--seconds", "60"});
        std::vector<StepEntry> played;
        if (given.starts_with("shipped")) {
            const Game game = ShippedFile(puzzle);
            CHECK_EQ(game.puzzle, puzzle);
            const std::size_t n =
                given == "shipped all" ? game.steps.size() : std::stoul(given.substr(8));
            played.assign(game.steps.begin(), game.steps.begin() + std::min(n, game.steps.size()));
        } else if (given == "rotations") {
            // The four-in-a-row through the opening, then rotated twice about
            // its pivot, each time shifting its origin.
            GamePosition p = rules::StartPosition(1);
            for (int k = 0; k < 5; ++k)
                played.push_back(rules::StepOf(p, 3, rules::Action::Right)->step),
                    rules::ApplyStep(p, played.back());
            played.push_back(rules::StepOf(p, 3, rules::Action::Turn)->step);
            rules::ApplyStep(p, played.back());
            for (int k = 0; k < 2; ++k) {
                const auto turn = rules::StepOf(p, 3, rules::Action::Turn);
                const auto rotate = rules::StepOf(p, 3, rules::Action::Rotate);
                CHECK(rotate);
                CHECK(!turn || turn->step != rotate->step);
                played.push_back(rotate->step);
                CHECK(rules::ApplyStep(p, played.back()));
            }
        } else if (given == "freed") {
            played = kFreedByRotation1;
        } else if (given != "none") {
            FAIL("unknown game " + given);
        }
        if (given != "none") {
            const std::string path = dir.FilePath("game.txt");
            CHECK(WriteFile(path, GameBytes({puzzle, played})));
            arguments.insert(arguments.end(), {"--from", path});
        }
        ChildProcess tool;
        CHECK(tool.Start(PITAMO_SOLVE_PATH, arguments));
        CHECK(tool.WaitForFinished(300000));
        const std::string err = tool.Error();
        CHECK_MSG(tool.ExitCode() == 0, err);
        const std::string out = tool.Output();
        CHECK(out.ends_with(" \n\r\n"));
        const std::optional<Game> game = GameFromStepFile(out);
        CHECK(game);
        CHECK_EQ(game->puzzle, puzzle);
        CHECK(game->steps.size() >= played.size());
        CHECK(std::equal(played.begin(), played.end(), game->steps.begin()));
        GamePosition p = rules::StartPosition(puzzle);
        CHECK_EQ(Replay(p, game->steps), -1);
        CHECK(rules::IsSolved(p));
        if (given == "none" && !shortest) // from the start: the shipped game
            CHECK(game->steps == ShippedGame(puzzle)->steps);
        if (shortest) {
            // What is proved of the shipped game is said; the game is no longer.
            const auto shipped = solver::ShippedGame(puzzle);
            CHECK(shipped);
            CHECK(game->steps.size() <= shipped->steps.size());
            const std::string said = shipped->lowerBound == static_cast<int>(shipped->steps.size())
                                         ? std::string("proved shortest")
                                         : std::to_string(shipped->lowerBound) + ".." +
                                               std::to_string(game->steps.size());
            CHECK_MSG(Contains(err, said), err);
        }
    }

    // Never worse than going back: from a few steps off the shipped game
    // (moves, turns and flips of the player's own), the answer of Solve, of
    // the hint session and of the tool is at most going back to the nearest
    // position of the game and following it.
    void neverWorseThanGoingBack_data() {
        check::addColumn<int>("puzzle");
        check::addColumn<int>("along"); // steps of the shipped game played first
        check::addColumn<int>("off");   // random steps then
        check::addColumn<unsigned>("seed");
        check::newRow("puzzle 5, start, 1 off") << 5 << 0 << 1 << 1u;
        check::newRow("puzzle 5, 20 along, 2 off") << 5 << 20 << 2 << 2u;
        check::newRow("puzzle 5, 60 along, 3 off") << 5 << 60 << 3 << 3u;
        if (kSmall) return;
        check::newRow("puzzle 1, 5 along, 2 off") << 1 << 5 << 2 << 4u;
        check::newRow("puzzle 4, 40 along, 3 off") << 4 << 40 << 3 << 5u;
    }
    void neverWorseThanGoingBack() {
        FETCH(int, puzzle);
        FETCH(int, along);
        FETCH(int, off);
        FETCH(unsigned, seed);
        const auto shipped = std::make_shared<KnownSolution>(*ShippedGame(puzzle));
        GamePosition from = rules::StartPosition(puzzle);
        for (int k = 0; k < along; ++k)
            CHECK(rules::ApplyStep(from, shipped->steps[k]));
        // Steps that one step takes back, so going back is within `off`.
        std::vector<StepEntry> walk;
        std::mt19937 random(seed);
        while (static_cast<int>(walk.size()) < off) {
            const std::vector<rules::LegalStep> steps = rules::LegalSteps(from);
            const StepEntry step = steps[random() % steps.size()].step;
            GamePosition next = from;
            rules::ApplyStep(next, step);
            const std::vector<rules::LegalStep> returns = rules::LegalSteps(next);
            const bool undone = std::any_of(returns.begin(), returns.end(), [&](const auto& s) {
                GamePosition q = next;
                rules::ApplyStep(q, s.step);
                return q == from;
            });
            if (!undone) continue;
            walk.push_back(step);
            from = next;
        }
        const int back = GoingBack(from, *shipped, off);
        CHECK(back > 0);

        auto check = [&](const std::vector<StepEntry>& steps, const char* who) {
            CHECK_MSG(static_cast<int>(steps.size()) <= back,
                      ::check::Cat(who, ": ", steps.size(), " steps, going back takes ", back));
            GamePosition p = from;
            CHECK_EQ(Replay(p, steps), -1);
            CHECK(rules::IsSolved(p));
        };
        Options options;
        options.known = shipped;
        options.table = Table(puzzle);
        Control control;
        const Result r = Solve(from, options, control);
        CHECK_EQ(r.outcome, Outcome::Solved);
        check(r.steps, "Solve");

        HintSession hints;
        hints.improveSeconds = 0;
        const auto atOnce = hints.Ask(from, HintSession::Asked::Auto);
        check(atOnce ? atOnce->steps : PollAnswer(hints).steps, "the hint");

        // The tool, given the game that got there.
        if (puzzle != 5) return; // one tool run is enough
        ScratchDir dir;
        std::vector<StepEntry> played(shipped->steps.begin(), shipped->steps.begin() + along);
        played.insert(played.end(), walk.begin(), walk.end());
        CHECK(Played(puzzle, played) == from);
        const std::string path = dir.FilePath("game.txt");
        CHECK(WriteFile(path, GameBytes({puzzle, played})));
        ChildProcess tool;
        CHECK(tool.Start(PITAMO_SOLVE_PATH, {std::to_string(puzzle), "--from", path}));
        CHECK(tool.WaitForFinished(300000));
        CHECK_EQ(tool.ExitCode(), 0);
        const std::string out = tool.Output();
        const std::optional<Game> game = GameFromStepFile(out);
        CHECK(game);
        check({game->steps.begin() + static_cast<std::ptrdiff_t>(played.size()), game->steps.end()},
              "pitamo-solve");
    }

    // The gauge the game gives its hints reads the program's own memory:
    // pages it touches count, pages it gives back stop counting.
    void memoryGaugeFollowsTheProgram() {
        const double before = platform::ProportionalSetMb();
        CHECK(before > 0);
        constexpr std::size_t kBytes = std::size_t(64) << 20;
        void* block =
            mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        CHECK(block != MAP_FAILED);
        std::memset(block, 1, kBytes);
        const double held = platform::ProportionalSetMb();
        munmap(block, kBytes);
        const double after = platform::ProportionalSetMb();
        CHECK_MSG(held - before > 60, ::check::Cat(before, " -> ", held, " MB"));
        CHECK_MSG(held - after > 60, ::check::Cat(held, " -> ", after, " MB"));
    }

    // The background search stops once its processor time is spent (a
    // stand-in clock), keeps what it found and proved, and the next search
    // at that position goes on from there instead of starting over.
    void improveStopsAndResumes_data() {
        check::addColumn<bool>("byMemory"); // or by processor time
        check::newRow("processor time spent") << false;
        check::newRow("memory limit reached") << true;
    }
    void improveStopsAndResumes() {
        FETCH(bool, byMemory);
        const int puzzle = 5;
        const GamePosition from = HardToProve(puzzle);
        HintSession hints;
        double cpu = 0, memory = 500;
        hints.searchCpuSeconds = [&] { return cpu; };
        hints.memoryMb = [&](bool) { return memory; };
        hints.improveCpuSeconds = 20;
        hints.improveMemoryMb = 100;
        hints.lowestPriority = false; // however busy the machine is
        std::optional<HintSession::Answer> first = hints.Ask(from, HintSession::Asked::Hint);
        if (!first) first = PollAnswer(hints);
        CHECK(!first->steps.empty());
        CHECK(!first->proved());
        const std::size_t mapped = detail::MappedBytes();
        hints.Improve(from);
        CHECK_EQ(hints.state(), HintSession::State::Improving);
        // The search's table (16-byte slots, 2^16 at first) is pages of its
        // own while it runs...
        CHECK_SOON(detail::MappedBytes() >= mapped + (std::size_t(16) << 16), 10000);
        HintSession::Answer news;
        (byMemory ? memory : cpu) = byMemory ? 600 : 19.9;
        hints.Poll(news);
        CHECK_EQ(hints.state(), HintSession::State::Improving); // not yet
        (byMemory ? memory : cpu) = byMemory ? 600.1 : 20;
        hints.Poll(news);
        CHECK_EQ(hints.state(), HintSession::State::Idle);
        // What it had is kept for the position.
        const KnownSolution* kept = hints.Known();
        CHECK(kept);
        CHECK(kept->start == from);
        CHECK(kept->lowerBound >= LowerBound(from, *hints.Table()));
        CHECK(kept->lowerBound > 0);
        CHECK(kept->steps.size() <= first->steps.size());
        // ...given back as it stops: what the next one goes on from is small.
        CHECK_SOON(detail::MappedBytes() == mapped, 10000);
        CHECK_EQ(detail::MappedBytes(), mapped);
        const int stoppedAt = kept->lowerBound;
        // Asked again here, the search starts from that bound and that finish.
        cpu = 0;
        memory = 500;
        hints.Improve(from);
        CHECK_EQ(hints.state(), HintSession::State::Improving);
        CHECK_EQ(hints.StartBound(), stoppedAt);
        hints.Stop();
    }

    // The background search's thread yields to everything else: the idle
    // scheduling class and the least niceness; the caller's thread keeps its own.
    void backgroundSearchYields() {
        const int puzzle = 5;
        const GamePosition from = HardToProve(puzzle);
        const int policy = sched_getscheduler(0), niceness = getpriority(PRIO_PROCESS, 0);
        HintSession hints;
        std::optional<HintSession::Answer> first = hints.Ask(from, HintSession::Asked::Hint);
        if (!first) first = PollAnswer(hints);
        CHECK(!first->proved());
        hints.Improve(from);
        CHECK_EQ(hints.state(), HintSession::State::Improving);
        // Each thread's policy and niceness, from its stat line (fields 41 and 19).
        auto threads = [] {
            std::vector<std::pair<int, int>> found; // (policy, nice)
            std::error_code error;
            for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
                const std::string line = FileBytes(task.path().string() + "/stat");
                const std::size_t name = line.rfind(')');
                if (name == std::string::npos) continue;
                const std::vector<std::string> fields = Split(line.substr(name + 2), ' ');
                if (fields.size() > 38)
                    found.push_back({std::stoi(fields[38]), std::stoi(fields[16])});
            }
            return found;
        };
        bool yielding = false;
        for (int k = 0; k < 200 && !yielding; ++k) {
            for (auto [policy, nice] : threads())
                yielding = yielding || (policy == SCHED_IDLE && nice == 19);
            if (!yielding) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        CHECK(yielding);
        CHECK_EQ(sched_getscheduler(0), policy);
        CHECK_EQ(getpriority(PRIO_PROCESS, 0), niceness);
        hints.Stop();
    }

    // --memory: everything the search holds is sized to what is left beside
    // the puzzle's coverings, and a watch ends the search, saying so, should
    // the process pass the limit all the same; the time or the watch ends it
    // with the best game found.  The most the process held is read from the
    // system while it runs.  The watch looks every 50 ms, so a process it
    // ended may have passed the limit by what it took in that time.
    void toolKeepsToItsMemory() {
        if (kSmall) SKIP("the sanitizer's shadow memory counts in what the process holds");
        ScratchDir dir;
        const std::string path = dir.FilePath("game.txt");
        CHECK(WriteFile(path, GameBytes({1, kFreedByRotation1})));
        ChildProcess tool;
        CHECK(tool.Start(PITAMO_SOLVE_PATH,
                         {"1", "--from", path, "--shortest", "--seconds", "20", "--memory", "64"}));
        const std::string status = "/proc/" + std::to_string(tool.Pid()) + "/status";
        long peakKb = 0;
        while (!tool.WaitForFinished(100)) {
            for (const std::string& line : Split(FileBytes(status), '\n'))
                if (line.starts_with("VmHWM:"))
                    peakKb = std::max(peakKb, std::stol(line.substr(6)));
        }
        const std::string err = tool.Error();
        CHECK_MSG(tool.ExitCode() == 0, err);
        const bool watchEnded = Contains(err, "the memory limit (--memory 64) ended the search");
        std::printf("most held: %ld kB; %s\n", peakKb,
                    watchEnded ? "the watch ended it" : "within");
        CHECK(peakKb > 0);
        CHECK_MSG(peakKb <= 64 * 1024 || watchEnded, std::to_string(peakKb));
        CHECK_MSG(peakKb <= 80 * 1024, ::check::Cat(peakKb, " kB held"));
        const std::string out = tool.Output();
        const std::optional<Game> game = GameFromStepFile(out);
        CHECK(game);
        GamePosition p = rules::StartPosition(1);
        CHECK_EQ(Replay(p, game->steps), -1);
        CHECK(rules::IsSolved(p));
    }

    // --help names every exit status.
    void toolHelp() {
        ChildProcess tool;
        CHECK(tool.Start(PITAMO_SOLVE_PATH, {"--help"}));
        CHECK(tool.WaitForFinished(30000));
        CHECK_EQ(tool.ExitCode(), 0);
        const std::string out = tool.Output();
        for (const char* line : {"  0  solved", "  1  proved", "  2  bad", "  3  no solution"})
            CHECK_MSG(Contains(out, line), line);
    }

    // The hint session's states: an answer at once from a puzzle's start
    // (the shipped game, proved), a search elsewhere that the poll brings
    // in, a stop that frees the board, and the automatic solve's steps.
    void hintSession() {
        HintSession hints;
        hints.improveSeconds = 0;
        const GamePosition start = rules::StartPosition(3);
        const auto atOnce = hints.Ask(start, HintSession::Asked::Hint);
        CHECK(atOnce);
        CHECK(atOnce->proved());
        CHECK_EQ(atOnce->steps, ShippedGame(3)->steps);
        CHECK_EQ(hints.state(), HintSession::State::Idle);

        // Along the shipped game, asked of a session that never saw the
        // start: the rest at once, proved shortest; one step off it, the step
        // back and the rest, not proved.
        const std::vector<StepEntry> line = ShippedGame(3)->steps;
        GamePosition along = start;
        for (std::size_t k = 0; k < 30; ++k)
            CHECK(rules::ApplyStep(along, line[k]));
        HintSession fresh;
        fresh.improveSeconds = 0;
        const auto rest = fresh.Ask(along, HintSession::Asked::Hint);
        CHECK(rest);
        CHECK(rest->proved());
        CHECK_EQ(rest->steps, std::vector<StepEntry>(line.begin() + 30, line.end()));
        std::vector<GamePosition> onLine{start};
        for (const StepEntry& s : line) {
            onLine.push_back(onLine.back());
            rules::ApplyStep(onLine.back(), s);
        }
        GamePosition aside = along;
        for (const rules::LegalStep& s : rules::LegalSteps(along)) {
            aside = along;
            rules::ApplyStep(aside, s.step);
            // A move can go back; the place it leads to must be off the line.
            if (s.action <= rules::Action::Left &&
                std::find(onLine.begin(), onLine.end(), aside) == onLine.end())
                break;
        }
        CHECK(std::find(onLine.begin(), onLine.end(), aside) == onLine.end());
        // A short random walk from the start, off the shipped line: no
        // known answer there.
        GamePosition off = start;
        std::mt19937 random(3);
        for (int k = 0; k < 50 && FollowKnown(off, *ShippedGame(3)); ++k) {
            const std::vector<rules::LegalStep> steps = rules::LegalSteps(off);
            rules::ApplyStep(off, steps[random() % steps.size()].step);
        }
        CHECK(!FollowKnown(off, *ShippedGame(3)));
        CHECK(!hints.Ask(off, HintSession::Asked::Auto));
        CHECK(hints.HasBoard());
        const HintSession::Answer answer = PollAnswer(hints);
        CHECK(!answer.steps.empty());
        CHECK_EQ(hints.state(), HintSession::State::Idle);
        GamePosition p = off;
        for (const StepEntry& s : answer.steps)
            CHECK(rules::ApplyStep(p, s));
        CHECK(rules::IsSolved(p));

        // One step off the line (the table built now) the search answers, no longer than the step
        // back and the rest; once that step is made the rest is shortest, and the answer says so at
        // once.
        CHECK(!hints.Ask(aside, HintSession::Asked::Hint));
        const HintSession::Answer back = PollAnswer(hints);
        CHECK(!back.steps.empty());
        CHECK(back.steps.size() <= line.size() - 30 + 1);
        GamePosition afterStep = aside;
        CHECK(rules::ApplyStep(afterStep, back.steps.front()));
        if (std::find(onLine.begin(), onLine.end(), afterStep) != onLine.end()) {
            const HintSession::Answer rest = hints.AfterStep(back, afterStep);
            CHECK(rest.proved());
            CHECK_EQ(rest.lowerBound, static_cast<int>(rest.steps.size()));
        }
        for (const StepEntry& s : back.steps)
            CHECK(rules::ApplyStep(aside, s));
        CHECK(rules::IsSolved(aside));

        // A search stopped by a step frees the board at once.
        GamePosition other = off;
        rules::ApplyStep(other, rules::LegalSteps(other).front().step);
        if (!hints.Ask(other, HintSession::Asked::Hint)) {
            hints.Stop();
            CHECK_EQ(hints.state(), HintSession::State::Idle);
            CHECK(!hints.HasBoard());
        }
    }
};

CHECK_MAIN(TestSolver, CASE(fromStart), CASE(midGame), CASE(exactDistance), CASE(rotationCases),
           CASE(shippedBound), CASE(shippedCompiledIn), CASE(unsolvable), CASE(noLegalStep),
           CASE(noLegalStepAsync), CASE(hintsAtADeadEnd), CASE(cancelledKeepsTheGame),
           CASE(alreadySolved), CASE(followKnown), CASE(knownGameProvedAtItsLength),
           CASE(shortestNeverLongerThanPlain), CASE(shortestImproves), CASE(firstGameNearTheTruth),
           CASE(boundFromOrigin), CASE(seenTable), CASE(transpositionTableLearns),
           CASE(learnedBounds), CASE(pairsKeptByDepth), CASE(pairTables), CASE(conflictBound),
           CASE(patternBound), CASE(conflictBoundAlongShipped), CASE(pairsSharingNoPiece),
           CASE(conflictSum), CASE(pairAnswersGrow), CASE(plansBesideAnAnswer),
           CASE(fitAfterAStepNearer), CASE(pairsInThePruning), CASE(reachedFirstByALongerPath),
           CASE(risingPasses), CASE(exactSearchMemory), CASE(exactSearchKeepsToItsClock),
           CASE(searchFitsItsMemory), CASE(coveringsGraph), CASE(sharedTable),
           CASE(tableHeldIsShared), CASE(cancel), CASE(asyncShortest), CASE(asyncDropped),
           CASE(collectionGamesSolve), CASE(collectionPuzzleProved), CASE(collectionHardestProved),
           CASE(toolCollection), CASE(toolRefuses), CASE(toolReportsLostOutput), CASE(toolSolves),
           CASE(neverWorseThanGoingBack), CASE(memoryGaugeFollowsTheProgram),
           CASE(improveStopsAndResumes), CASE(backgroundSearchYields), CASE(toolKeepsToItsMemory),
           CASE(toolHelp), CASE(hintSession))
