// Solver figures; prints, asserts nothing.
//
//   bench_solver [--hints [POSITIONS] [--seconds S] [--puzzle N]]
//       Hints from positions reached in play, per puzzle: random walks of
//       every length with every kind of step, and points along the shipped
//       game (default 300 positions a puzzle, S = 2 seconds a position).  For
//       each, the first answer's latency (the solving thread's processor
//       time), and the final answer of the shortest search within S seconds:
//       its length against its lower bound, and whether it is proved.
//   bench_solver --off-line [POINTS] [--seconds S] [--puzzle N]
//       (--hints ends with it too, a point for every 25 positions.)
//       Hints as the game gives them from points one to six steps (of every
//       kind) off the shipped line (default 12 a puzzle, S = 10 seconds of
//       processor time a point): the first answer (its processor time, its
//       length against going back along the steps that left the line), then
//       the background search on its own thread as the game runs it (its
//       table of the game's size): the share proved within 1 s and S, the
//       first answer's excess over the proved length, and the game's memory
//       (PSS) before, at the peak and after the search.
//   bench_solver --rise [POINTS] [--seconds S] [--puzzle N]
//       The exact search alone (rising passes from the conflict bound to the
//       quick answer's length, the background search's table and list) from
//       the points of --off-line (default 6 a puzzle, S = 30 seconds of wall
//       clock a point): the positions expanded per bound and the processor
//       time, to check that a change searches the same positions, and time it.
//   bench_solver --memory [--puzzle N] [--seconds S]
//       What choosing each puzzle costs the game: its PSS before and after
//       the puzzle's coverings are built (as the game builds them), then one
//       hint off the shipped line through the game's own hint session, and
//       its background search at the game's limits (or S seconds of
//       processor time): the PSS at its peak and once it has ended.
//   bench_solver --patterns [MB] [--puzzle N]
//       The pattern tables' bound (groups of three within MB, default 256;
//       0: groups of two) against the coverings' conflict bound: per puzzle,
//       the tables' size and build time, both bounds at the start, and along
//       the shipped game (proved shortest, so its rest is the exact distance)
//       how often each is the higher and their sums.
//   bench_solver --prove N [--resume [B]] [--table LOG2] [--seconds S] [--out FILE]
//                [--pattern-mb MB]
//       Proves puzzle N's shortest game from scratch (nothing known, default
//       S = 86400): the bound the complete search starts at, the positions
//       expanded per bound, the bound a game is found at, and the time; FILE
//       gets the game as a step file.  --resume starts from the shipped game
//       and the bound its proof established (or B, when lower), so a proof
//       cut short goes on at the bound it had reached, or its last passes
//       can be run again; --table sets the positions the search's
//       table grows to hold to 2^LOG2 (default 25: 1 GB, filled to 50 M);
//       --pattern-mb gives the search pattern tables of at most MB.
//   bench_solver --candidates LOG... [--index N] [--seconds S] [--memory-mb MB]
//                [--pattern-mb MB] [--pair-mb MB]
//       Proves the candidates make_collection's logs dropped (far or
//       unproved; with --index only candidate N) from their start with
//       nothing known, each within S seconds of processor time (default 60)
//       and MB of memory (default 1024): per candidate its interval (lower
//       bound..steps, or proved), the processor time, the positions the
//       exact search expanded and the peak memory, one line each (with
//       --index, each better answer and each pass too).  The exact search
//       builds pair tables of at most MB (default 0: none; within the memory).
#include "platform/process_memory.h"
#include "puzzle/catalogue.h"
#include "session/hints.h"
#include "solver/bound.h"
#include "solver/ida_search.h"
#include "solver/page_array.h"
#include "solver/patterns.h"
#include "solver/solver.h"
#include "solver/table.h"
#include "steps/game.h"
#include "steps/step_file.h"
#include "tools/english_words.h"

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace solver;
using session::HintSession;

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long MaxRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

bool Solves(rules::GamePosition p, const std::vector<StepEntry>& steps) {
    for (const StepEntry& step : steps)
        if (!rules::ApplyStep(p, step)) return false;
    return rules::IsSolved(p);
}

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE) >> 20;
}

// A candidate of make_collection's log: its number, what became of it there
// and its nine pieces (code, row, column each), as the log's lines begin.
struct Candidate {
    int index = 0;
    std::string outcome;
    std::array<Placement, kPieceCount> pieces{};
};

std::vector<Candidate> DroppedCandidates(const char* path) {
    std::vector<Candidate> dropped;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Candidate c;
        if (!(words >> c.index >> c.outcome)) continue;
        bool whole = true;
        for (Placement& p : c.pieces)
            whole = whole && static_cast<bool>(words >> p.code >> p.row >> p.col);
        if (whole && (c.outcome == "far" || c.outcome == "unproved")) dropped.push_back(c);
    }
    return dropped;
}

// One candidate proved from its start with nothing known, within `seconds`
// of processor time (a watch cancels the solve then) and `memoryMb`.
void ProveCandidate(const Candidate& c, double seconds, int memoryMb, int patternMb, int pairMb,
                    bool verbose) {
    const double cpu = ProcessSeconds();
    const LayoutOrProblem layout = LayoutOfPieces(c.pieces);
    if (!layout.layout) {
        std::printf("candidate %d (%s): no layout: %s\n", c.index, c.outcome.c_str(),
                    LayoutFaultWords(layout.problem).c_str());
        return;
    }
    const int32 puzzle = PuzzleOfLayout(*layout.layout);
    Control control;
    Options options;
    options.table = BuildTable(puzzle, control);
    const double tableSeconds = ProcessSeconds() - cpu;
    if (!options.table) {
        std::printf("candidate %d (%s): no covering of the right half\n", c.index,
                    c.outcome.c_str());
        return;
    }
    options.patternBytes = std::size_t(patternMb) << 20;
    options.pairTableBytes = std::size_t(pairMb) << 20;
    const long held = ResidentMb();
    if (!FitToMemory(options, std::size_t(std::max(0L, memoryMb - held)) << 20)) {
        std::printf("candidate %d (%s): %d MB leave no room beside its coverings (%ld MB)\n",
                    c.index, c.outcome.c_str(), memoryMb, held);
        return;
    }
    // Processor time is the cap, so that a loaded machine proves what an
    // idle one does; the solve's own clock (wall time) gets ten times as long.
    options.seconds = seconds * 10;
    std::atomic<bool> stop{false};
    std::thread watch([&] {
        while (!stop.load()) {
            if (ProcessSeconds() - cpu > seconds) control.cancel.store(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const rules::GamePosition start = rules::StartPosition(puzzle);
    const int startBound = LowerBound(start, *options.table);
    double firstAt = -1;
    std::size_t first = 0;
    const Result r = SolveShortest(start, options, control, [&](const Result& better) {
        if (verbose) std::printf("  %7.1f s: %s\n", ProcessSeconds() - cpu, better.message.c_str());
        if (firstAt < 0 && better.outcome == Outcome::Solved) {
            firstAt = ProcessSeconds() - cpu;
            first = better.steps.size();
        }
    });
    stop.store(true);
    watch.join();
    std::uint64_t nodes = 0;
    int lastBound = -1;
    for (const BoundPass& pass : r.passes) {
        if (verbose)
            std::printf("  bound %d: %llu positions, %s, %.1f s%s\n", pass.bound,
                        static_cast<unsigned long long>(pass.nodes), pass.found ? "found" : "none",
                        pass.seconds, pass.improving ? " (a shorter game sought)" : "");
        nodes += pass.nodes;
        if (!pass.improving) lastBound = pass.bound;
    }
    std::string interval;
    if (r.outcome == Outcome::Unsolvable)
        interval = "unsolvable";
    else if (r.steps.empty())
        interval = std::to_string(r.lowerBound) + "..?";
    else if (r.proved)
        interval = std::to_string(r.steps.size()) + " proved";
    else
        interval = std::to_string(r.lowerBound) + ".." + std::to_string(r.steps.size());
    std::printf("candidate %d (%s): %s; start bound %d, first game %zu at %.1f s; %.1f s "
                "processor (table %.1f s), %llu positions, last rise bound %d, peak %ld MB%s\n",
                c.index, c.outcome.c_str(), interval.c_str(), startBound, first, firstAt,
                ProcessSeconds() - cpu, tableSeconds, static_cast<unsigned long long>(nodes),
                lastBound, MaxRssMb(),
                Solves(start, r.steps) || r.steps.empty() ? "" : ", DOES NOT REPLAY");
    std::fflush(stdout);
}

int Candidates(const std::vector<const char*>& logs, int only, double seconds, int memoryMb,
               int patternMb, int pairMb) {
    for (const char* log : logs)
        for (const Candidate& c : DroppedCandidates(log))
            if (!only || c.index == only)
                ProveCandidate(c, seconds, memoryMb, patternMb, pairMb, only != 0);
    return 0;
}

// The pattern tables' bound along each shipped game, against the sharper
// bound of the coverings.
int PatternFigures(int only, int megabytes) {
    for (int puzzle = 1; puzzle <= 5; ++puzzle) {
        if (only && puzzle != only) continue;
        Control control;
        const auto table = BuildTable(puzzle, control);
        const detail::Model& m = table->model;
        const std::optional<KnownSolution> shipped = ShippedGame(puzzle);
        const auto t = Clock::now();
        const double cpu = ThreadSeconds();
        const detail::PatternBound bound =
            detail::PatternBound::Build(m, table->coverings, detail::ToState(m, shipped->start),
                                        std::size_t(megabytes) << 20, control);
        std::printf("puzzle %d: %zu tables of %zu pieces, %zu partitions, %.1f MB, built in %.2f s "
                    "(%.2f s processor)\n",
                    puzzle, bound.Tables().size(), bound.Tables().front().Pieces().size(),
                    bound.Partitions().size(), double(bound.Bytes()) / (1 << 20), Since(t),
                    ThreadSeconds() - cpu);
        rules::GamePosition p = shipped->start;
        const int total = static_cast<int>(shipped->steps.size());
        int above = 0, below = 0, patternSum = 0, sharpSum = 0;
        for (int k = 0; k <= total; ++k) {
            const detail::Config s = detail::ToState(m, p);
            const int pattern = bound.Value(m, s);
            const int sharp = detail::ConflictBound(m, table->coverings, s);
            if (k == 0)
                std::printf("  at the start: patterns %d, coverings %d, shortest %d\n", pattern,
                            sharp, total);
            above += pattern > sharp;
            below += pattern < sharp;
            patternSum += pattern;
            sharpSum += sharp;
            if (k < total) rules::ApplyStep(p, shipped->steps[k]);
        }
        std::printf("  along the shipped game (%d positions): patterns above the coverings' bound "
                    "at %d, below at %d; summed %d against %d (the rests sum to %d)\n",
                    total + 1, above, below, patternSum, sharpSum, total * (total + 1) / 2);
    }
    return 0;
}

int Prove(int puzzle, double seconds, const char* out, bool resume, int resumeAt, int tableLog2,
          int patternMb) {
    Control control;
    const auto t = Clock::now();
    Options options;
    options.table = BuildTable(puzzle, control);
    if (!options.table) return std::printf("no table for puzzle %d\n", puzzle), 2;
    std::printf("puzzle %d: table %.2f s, %zu coverings\n", puzzle, Since(t),
                TableStates(*options.table));
    options.seconds = seconds;
    options.tableEntries = std::size_t(1) << tableLog2;
    options.patternBytes = std::size_t(patternMb) << 20;
    if (patternMb > 0) std::printf("  pattern tables: at most %d MB\n", patternMb);
    if (resume) {
        const std::optional<KnownSolution> shipped = solver::ShippedGame(puzzle);
        if (!shipped) return std::printf("no shipped game for puzzle %d\n", puzzle), 2;
        auto known = std::make_shared<KnownSolution>(*shipped);
        // A bound below the proved one is as sound, and leaves passes to run.
        if (resumeAt > 0) known->lowerBound = std::min(known->lowerBound, resumeAt);
        options.known = known;
        std::printf("  resuming from the shipped game: %zu steps, at least %d\n",
                    known->steps.size(), known->lowerBound);
    }
    const rules::GamePosition start = rules::StartPosition(puzzle);
    const auto solving = Clock::now();
    const Result r = SolveShortest(start, options, control, [&](const Result& better) {
        std::printf("  %7.1f s: %s\n", Since(solving), better.message.c_str());
        std::fflush(stdout);
    });
    const auto rising = std::find_if(r.passes.begin(), r.passes.end(),
                                     [](const BoundPass& pass) { return !pass.improving; });
    if (rising != r.passes.end())
        std::printf("  the complete search from below started at bound %d\n", rising->bound);
    else
        std::printf("  no search from below was needed: the passes below settled it\n");
    for (const BoundPass& pass : r.passes)
        std::printf("  bound %d: %llu positions expanded, %s, %.1f s%s\n", pass.bound,
                    static_cast<unsigned long long>(pass.nodes), pass.found ? "found" : "none",
                    pass.seconds, pass.improving ? " (a shorter game sought)" : "");
    std::printf("  result: %s (%zu steps, replays: %s), %.1f s in all (%.1f s processor), peak "
                "memory %ld MB\n",
                r.message.c_str(), r.steps.size(), Solves(start, r.steps) ? "yes" : "NO", Since(t),
                ThreadSeconds(), MaxRssMb());
    if (out && r.outcome == Outcome::Solved) {
        // The game as pitamo-solve writes it, to ship.
        const std::string text = StepFileBytes(GameWords(Game{puzzle, r.steps}).data());
        std::ofstream(out, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return 0;
}

// Figures of one kind of position.
struct Tally {
    std::vector<double> first; // first answer's latency, s
    int within = 0, proved = 0, unsolvable = 0, wrong = 0;
    double over = 0; // summed excess of the final answer over its lower bound

    void Add(const Tally& t) {
        first.insert(first.end(), t.first.begin(), t.first.end());
        within += t.within;
        proved += t.proved;
        unsolvable += t.unsolvable;
        wrong += t.wrong;
        over += t.over;
    }
    void Print(const char* what) {
        if (first.empty()) return;
        std::sort(first.begin(), first.end());
        const double n = static_cast<double>(first.size());
        const double completed = n - unsolvable; // positions that have a finish
        std::printf(
            "    %-24s %4zu: first answer median %.3f s, slowest %.3f s, %.1f %% within 1 s;"
            " final answer proved shortest for %.1f %% of the %.0f with a finish, %.1f %%"
            " over its lower bound on average; proved unsolvable %d; answer proved (shortest or"
            " no finish) for %.1f %% of all; wrong %d\n",
            what, first.size(), first[first.size() / 2], first.back(), 100.0 * within / n,
            completed > 0 ? 100.0 * proved / completed : 0.0, completed,
            completed > 0 ? 100.0 * over / completed : 0.0, unsolvable,
            100.0 * (proved + unsolvable) / n, wrong);
    }
};

int Hints(int perPuzzle, double seconds, int only) {
    std::printf("Hints from positions reached in play (%d per puzzle), %.1f s each:\n", perPuzzle,
                seconds);
    Tally all[2];
    const char* kinds[2] = {"along the shipped game", "random walks"};
    for (int n = 1; n <= 5; ++n) {
        if (only && n != only) continue;
        std::mt19937 random(20240601 + n); // each puzzle's walks, whichever run
        Control control;
        Options options;
        options.table = BuildTable(n, control);
        options.seconds = seconds;
        // The game's hints know the shipped game and what its proof established.
        if (auto shipped = solver::ShippedGame(n))
            options.known = std::make_shared<KnownSolution>(std::move(*shipped));
        options.games = {options.known};
        const std::vector<StepEntry> along =
            options.known ? options.known->steps : std::vector<StepEntry>{};
        Tally tally[2];
        for (int i = 0; static_cast<int>(tally[0].first.size() + tally[1].first.size()) < perPuzzle;
             ++i) {
            rules::GamePosition from = rules::StartPosition(n);
            const int kind = i % 2 == 0 && !along.empty() ? 0 : 1;
            if (kind == 0) {
                const std::size_t upto = (i * 37 + 5) % along.size();
                for (std::size_t k = 0; k < upto; ++k)
                    rules::ApplyStep(from, along[k]);
            } else {
                const int length = 1 + static_cast<int>(random() % 120);
                for (int k = 0; k < length; ++k) {
                    const std::vector<rules::LegalStep> steps = rules::LegalSteps(from);
                    if (steps.empty()) break;
                    rules::ApplyStep(from, steps[random() % steps.size()].step);
                }
            }
            if (rules::IsSolved(from)) continue;
            Tally& t = tally[kind];
            double firstCpu = -1;
            const double cpu = ThreadSeconds();
            // The first answer is the first game, or the first word that
            // there is none: a bound raised before any game is no answer.
            const Result r = SolveShortest(from, options, control, [&](const Result& b) {
                if (firstCpu < 0 && b.outcome != Outcome::NotFound)
                    firstCpu = ThreadSeconds() - cpu;
            });
            if (firstCpu < 0) firstCpu = ThreadSeconds() - cpu;
            t.first.push_back(firstCpu);
            if (firstCpu < 1.0) ++t.within;
            if (r.outcome == Outcome::Unsolvable) {
                ++t.unsolvable;
                continue;
            }
            if (r.outcome != Outcome::Solved || !Solves(from, r.steps)) {
                ++t.wrong;
                continue;
            }
            if (r.proved) ++t.proved;
            if (r.lowerBound > 0) t.over += double(r.steps.size()) / r.lowerBound - 1;
        }
        std::printf("  puzzle %d:\n", n);
        Tally both;
        for (int k = 0; k < 2; ++k) {
            tally[k].Print(kinds[k]);
            both.Add(tally[k]);
            all[k].Add(tally[k]);
        }
        both.Print("all");
        std::fflush(stdout);
    }
    std::printf("  all puzzles:\n");
    Tally both;
    for (int k = 0; k < 2; ++k) {
        all[k].Print(kinds[k]);
        both.Add(all[k]);
    }
    both.Print("all");
    std::printf("Peak memory (max RSS): %ld MB\n", MaxRssMb());
    return 0;
}
// The process's proportional set size, in MB.
double PssMb() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string key;
    long kb = 0;
    while (in >> key)
        if (key == "Pss:" && in >> kb) return kb / 1024.0;
    return 0;
}

// The fewest steps (at most `depth`) from one position to another.
int StepsBetween(const rules::GamePosition& from, const rules::GamePosition& to, int depth) {
    std::vector<rules::GamePosition> level{from}, seen{from};
    for (int d = 0; d <= depth; ++d) {
        std::vector<rules::GamePosition> next;
        for (const rules::GamePosition& p : level) {
            if (p == to) return d;
            for (const rules::LegalStep& s : rules::LegalSteps(p)) {
                rules::GamePosition q = p;
                rules::ApplyStep(q, s.step);
                if (std::find(seen.begin(), seen.end(), q) == seen.end()) {
                    seen.push_back(q);
                    next.push_back(q);
                }
            }
        }
        level.swap(next);
    }
    return 1000;
}

// The i-th point off puzzle n's shipped line: a random place along it, then
// 1 + i % 6 random steps off it; `back` gets the steps of going back (each
// step of the walk undone by the fewest steps, then the rest of the game).
rules::GamePosition OffLinePoint(std::mt19937& random, int n, const KnownSolution& shipped, int i,
                                 int& back) {
    const int off = 1 + i % 6;
    const std::size_t along = random() % shipped.steps.size();
    rules::GamePosition from = rules::StartPosition(n);
    for (std::size_t k = 0; k < along; ++k)
        rules::ApplyStep(from, shipped.steps[k]);
    back = static_cast<int>(shipped.steps.size() - along);
    for (int k = 0; k < off; ++k) {
        const std::vector<rules::LegalStep> steps = rules::LegalSteps(from);
        rules::GamePosition next = from;
        rules::ApplyStep(next, steps[random() % steps.size()].step);
        back += StepsBetween(next, from, 3);
        from = next;
    }
    return from;
}

// The i-th point off puzzle n's line with the answer the hint's first search
// gives there, and that search's processor time; nothing where the walk
// came back to solved.
struct OffLineAnswer {
    rules::GamePosition from;
    int back = 0; // the steps of going back to the line and along it
    Result quick;
    double cpu = 0;
};
std::optional<OffLineAnswer> AnswerOffLine(std::mt19937& random, int n,
                                           const std::shared_ptr<const PuzzleTable>& table,
                                           const std::shared_ptr<const KnownSolution>& shipped,
                                           int i, Control& control) {
    OffLineAnswer point;
    point.from = OffLinePoint(random, n, *shipped, i, point.back);
    if (rules::IsSolved(point.from)) return std::nullopt;
    Options quick;
    quick.table = table;
    quick.games = {shipped};
    const double began = ThreadSeconds();
    point.quick = Solve(point.from, quick, control);
    point.cpu = ThreadSeconds() - began;
    return point;
}

int OffTheLine(int perPuzzle, double seconds, int only) {
    std::printf("Hints from points 1 to 6 steps off the shipped line (%d per puzzle), %.0f s of"
                " processor time each, the background search's table as the game's:\n",
                perPuzzle, seconds);
    const HintSession hintDefaults; // the background search's limits in the game
    std::vector<double> allFirst;
    int allPoints = 0, allIn1 = 0, allInS = 0, allLonger = 0, allWrong = 0;
    double worstRise = 0, worstLeft = 0;
    for (int n = 1; n <= 5; ++n) {
        if (only && n != only) continue;
        std::mt19937 random(20261217 + n);
        Control control;
        // What choosing the puzzle costs the game: its coverings (the last
        // puzzle's given back first), built as the game builds them.
        malloc_trim(0);
        const double bare = PssMb();
        const auto building = Clock::now();
        std::shared_ptr<const PuzzleTable> table;
        {
            AsyncSolve builder;
            builder.startTable(n);
            while (!builder.done())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            table = builder.table();
        }
        std::printf("  puzzle %d: the coverings (%zu) hold %.0f MB of PSS, built in %.1f s\n", n,
                    TableStates(*table), PssMb() - bare, Since(building));
        const auto shipped = std::make_shared<KnownSolution>(*ShippedGame(n));
        std::vector<double> first;
        int in1 = 0, inS = 0, longer = 0, wrong = 0, excessSum = 0, excessCount = 0;
        double rise = 0, left = 0; // PSS above the game's before the search, MB
        double held = 0;           // the search's own tables (pages mapped), MB
        int stoppedByMemory = 0;
        for (int i = 0; i < perPuzzle; ++i) {
            // The first answer, as the hint's first search gives it.
            const std::optional<OffLineAnswer> point =
                AnswerOffLine(random, n, table, shipped, i, control);
            if (!point) continue;
            const rules::GamePosition& from = point->from;
            const int back = point->back;
            const Result& r = point->quick;
            const double firstCpu = point->cpu;
            if (r.outcome != Outcome::Solved || !Solves(from, r.steps)) {
                ++wrong;
                continue;
            }
            first.push_back(firstCpu);
            if (static_cast<int>(r.steps.size()) > back) ++longer;
            // The background search, as the hint runs it after its step
            // (here from the position itself).
            Options options;
            options.table = table;
            options.seconds = 10 * seconds;
            options.tableEntries = hintDefaults.improveSeenEntries;
            options.listBytes = hintDefaults.improveListBytes;
            options.known =
                std::make_shared<KnownSolution>(KnownSolution{from, r.steps, r.lowerBound});
            options.origin = shipped;
            const double before = PssMb();
            const std::size_t mapped = detail::MappedBytes();
            detail::ResetMappedPeak();
            double peak = before, provedAt = r.proved ? firstCpu : -1;
            Result last = r;
            {
                AsyncSolve search;
                bool stopped = false;
                search.startShortest(from, options);
                while (!search.done()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    peak = std::max(peak, PssMb());
                    const double used = search.cpuSeconds();
                    if (provedAt < 0 && search.latest().proved) provedAt = firstCpu + used;
                    if (used >= seconds) search.cancel();
                    // The game stops it here too, keeping what it found.
                    if (peak - before > hintDefaults.improveMemoryMb && !stopped) {
                        search.cancel();
                        stopped = true;
                        ++stoppedByMemory;
                    }
                }
                const Result end = search.take();
                if (end.outcome == Outcome::Solved) last = end;
                if (provedAt < 0 && end.proved) provedAt = firstCpu + seconds;
            }
            const double after = PssMb();
            held = std::max(held, double(detail::MappedPeak() - mapped) / (1 << 20));
            rise = std::max(rise, peak - before);
            left = std::max(left, after - before);
            if (!Solves(from, last.steps)) ++wrong;
            if (static_cast<int>(last.steps.size()) > back) ++longer;
            if (provedAt >= 0 && provedAt <= 1) ++in1;
            if (provedAt >= 0 && provedAt <= seconds) ++inS;
            if (last.proved) {
                excessSum += static_cast<int>(r.steps.size() - last.steps.size());
                ++excessCount;
            }
        }
        std::sort(first.begin(), first.end());
        const double m = std::max<double>(1, static_cast<double>(first.size()));
        std::printf(
            "  puzzle %d: %zu points; proved within 1 s %.0f %%, within %.0f s %.0f %%;"
            " first answer median %.3f s, slowest %.3f s; first answer over the proved"
            " length by %.2f steps on average (%d proved); longer than going back %d;"
            " wrong %d\n",
            n, first.size(), 100 * in1 / m, seconds, 100 * inS / m,
            first.empty() ? 0.0 : first[first.size() / 2], first.empty() ? 0.0 : first.back(),
            excessCount ? double(excessSum) / excessCount : 0.0, excessCount, longer, wrong);
        std::printf("    the background search: PSS at most %.0f MB above the game's before it"
                    " (stopped there %d times, at %.0f MB), its tables at most %.0f MB, %.0f MB"
                    " left after it ends\n",
                    rise, stoppedByMemory, hintDefaults.improveMemoryMb, held, left);
        worstRise = std::max(worstRise, rise);
        worstLeft = std::max(worstLeft, left);
        std::fflush(stdout);
        allFirst.insert(allFirst.end(), first.begin(), first.end());
        allPoints += static_cast<int>(first.size());
        allIn1 += in1;
        allInS += inS;
        allLonger += longer;
        allWrong += wrong;
    }
    std::sort(allFirst.begin(), allFirst.end());
    const double m = std::max(1, allPoints);
    std::printf("  all: %d points; proved within 1 s %.0f %%, within %.0f s %.0f %%; first answer"
                " median %.3f s, slowest %.3f s; longer than going back %d; wrong %d\n",
                allPoints, 100 * allIn1 / m, seconds, 100 * allInS / m,
                allFirst.empty() ? 0.0 : allFirst[allFirst.size() / 2],
                allFirst.empty() ? 0.0 : allFirst.back(), allLonger, allWrong);
    std::printf("  the background search: PSS at most %.0f MB above the game's before it, %.0f MB"
                " left after it ends; peak memory (max RSS) %ld MB\n",
                worstRise, worstLeft, MaxRssMb());
    return 0;
}
// The exact search alone from the points of --off-line (the same points):
// rising passes from the conflict bound to the first answer's length, with
// the background search's table and list, each point given S seconds of
// wall clock.  Positions expanded per bound and processor time, so that a
// change to the search can be checked for searching the same positions, and
// timed, without the quick searches before it.
int RiseFigures(int perPuzzle, double seconds, int only) {
    std::printf("The exact search alone from the points off the shipped line (%d per puzzle),"
                " at most %.0f s each:\n",
                perPuzzle, seconds);
    const HintSession hintDefaults;
    std::uint64_t allNodes = 0;
    double allCpu = 0;
    int allSettled = 0, allPoints = 0;
    for (int n = 1; n <= 5; ++n) {
        if (only && n != only) continue;
        std::mt19937 random(20261217 + n);
        Control control;
        const std::shared_ptr<const PuzzleTable> table = BuildTable(n, control);
        const detail::Model& m = table->model;
        const auto shipped = std::make_shared<KnownSolution>(*ShippedGame(n));
        std::uint64_t nodes = 0;
        double cpu = 0;
        int settled = 0, points = 0;
        for (int i = 0; i < perPuzzle; ++i) {
            const std::optional<OffLineAnswer> point =
                AnswerOffLine(random, n, table, shipped, i, control);
            if (!point) continue;
            const rules::GamePosition& from = point->from;
            const Result& r = point->quick;
            if (r.outcome != Outcome::Solved) continue;
            const detail::Config start = detail::ToState(m, from);
            const int lower = detail::ConflictBound(m, table->coverings, start);
            const double began = ThreadSeconds();
            detail::IdaSearch exact(m, table->coverings, hintDefaults.improveSeenEntries, control,
                                    detail::Clock::now() +
                                        std::chrono::duration_cast<detail::Clock::duration>(
                                            std::chrono::duration<double>(seconds)),
                                    hintDefaults.improveListBytes);
            std::vector<BoundPass> passes;
            const detail::Rise rise = detail::RiseToShortest(
                exact, start, lower, static_cast<int>(r.steps.size()), passes);
            const double used = ThreadSeconds() - began;
            std::string line;
            std::uint64_t pointNodes = 0;
            for (const BoundPass& pass : passes) {
                line += " " + std::to_string(pass.bound) + ": " + std::to_string(pass.nodes);
                pointNodes += pass.nodes;
            }
            const bool done = rise.end != detail::Rise::End::Stopped;
            // A pass the clock stopped: how far it got is the search's speed.
            if (!done) {
                line += " (" + std::to_string(rise.lowerBound) + ": " +
                        std::to_string(exact.Nodes()) + " when stopped)";
                pointNodes += exact.Nodes();
            }
            std::printf("  puzzle %d point %2d: %s at %d (answer %zu), %.2f s;%s\n", n, i,
                        done ? "settled" : "stopped", rise.lowerBound, r.steps.size(), used,
                        line.c_str());
            std::fflush(stdout);
            ++points;
            settled += done;
            nodes += pointNodes;
            cpu += used;
        }
        std::printf("  puzzle %d: %d of %d settled, %llu positions, %.1f s of processor time\n", n,
                    settled, points, static_cast<unsigned long long>(nodes), cpu);
        allNodes += nodes;
        allCpu += cpu;
        allSettled += settled;
        allPoints += points;
    }
    std::printf("  all: %d of %d settled, %llu positions, %.1f s of processor time\n", allSettled,
                allPoints, static_cast<unsigned long long>(allNodes), allCpu);
    return 0;
}
} // namespace

// Polls the session until it has news or is no longer `state`, reading the
// PSS at each poll; returns the highest read.
double PollWatching(HintSession& hints, HintSession::State state, HintSession::Answer& answer,
                    HintSession::News& news) {
    double peak = PssMb();
    news = HintSession::News::None;
    while (hints.state() == state && news == HintSession::News::None) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        news = hints.Poll(answer);
        peak = std::max(peak, PssMb());
    }
    return peak;
}

int Memory(int only, double seconds) {
    std::printf("The game's memory (PSS, MB) as each puzzle is chosen and one hint off the"
                " shipped line runs its background search:\n");
    for (int n = 1; n <= 5; ++n) {
        if (only && n != only) continue;
        malloc_trim(0);
        const double bare = PssMb();
        const auto t = Clock::now();
        HintSession hints;
        hints.memoryMb = platform::ProcessMemoryGauge{}; // the game's gauge
        if (seconds > 0) hints.improveCpuSeconds = seconds;
        hints.PrepareTable(n);
        while (!hints.Table() || TablePuzzle(*hints.Table()) != n)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const double built = Since(t);
        const double chosen = PssMb();
        // Ten random steps off the line a third of the way along it.
        const KnownSolution shipped = *ShippedGame(n);
        rules::GamePosition from = shipped.start;
        for (std::size_t k = 0; k < shipped.steps.size() / 3; ++k)
            rules::ApplyStep(from, shipped.steps[k]);
        std::mt19937 random(20261217 + n);
        for (int k = 0; k < 10; ++k) {
            const std::vector<rules::LegalStep> steps = rules::LegalSteps(from);
            rules::ApplyStep(from, steps[random() % steps.size()].step);
        }
        HintSession::Answer answer;
        HintSession::News news = HintSession::News::None;
        double peak = chosen;
        if (auto at = hints.Ask(from, HintSession::Asked::Hint))
            answer = *at;
        else
            peak = PollWatching(hints, hints.state(), answer, news);
        const double beforeSearch = PssMb();
        // The search's own tables, its list of coverings and its transposition table,
        // are pages of their own: what it holds, read at its peak.
        const std::size_t mapped = detail::MappedBytes();
        detail::ResetMappedPeak();
        const auto cpu0 = std::clock();
        rules::GamePosition next = from;
        if (!answer.steps.empty()) rules::ApplyStep(next, answer.steps.front());
        hints.Improve(next);
        HintSession::Answer improved;
        double searchPeak = beforeSearch;
        while (hints.state() == HintSession::State::Improving)
            searchPeak = std::max(
                searchPeak, PollWatching(hints, HintSession::State::Improving, improved, news));
        const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        // The search's thread gives its memory back as it ends, just after.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double after = PssMb();
        std::printf("  puzzle %d: before %.0f, chosen %.0f (+%.0f; coverings %zu, built in %.1f s);"
                    " first hint %zu steps, peak %.0f; background search from %.0f: peak %.0f"
                    " (+%.0f), after %.0f (+%.0f), its tables at most %.0f MB, %.1f s of processor"
                    " time (the process), %s\n",
                    n, bare, chosen, chosen - bare, TableStates(*hints.Table()), built,
                    answer.steps.size(), peak, beforeSearch, searchPeak, searchPeak - beforeSearch,
                    after, after - beforeSearch, double(detail::MappedPeak() - mapped) / (1 << 20),
                    cpu, improved.proved() && !improved.steps.empty() ? "proved" : "not proved");
        std::fflush(stdout);
    }
    std::printf("Peak memory (max RSS): %ld MB\n", MaxRssMb());
    return 0;
}

int main(int argc, char** argv) {
    int prove = 0, positions = 300, tableLog2 = 25, only = 0;
    bool resume = false, offLine = false, memory = false, rise = false;
    int resumeAt = 0, patternMb = 0, patterns = -1, pairMb = 0;
    const char* out = nullptr;
    double seconds = -1;
    std::vector<const char*> logs;
    int index = 0, memoryMb = 1024;
    bool candidates = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--candidates")) {
            candidates = true;
            while (i + 1 < argc && argv[i + 1][0] != '-')
                logs.push_back(argv[++i]);
        } else if (!std::strcmp(argv[i], "--index") && i + 1 < argc)
            index = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--memory-mb") && i + 1 < argc)
            memoryMb = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--prove") && i + 1 < argc)
            prove = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--puzzle") && i + 1 < argc)
            only = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--resume")) {
            resume = true;
            if (i + 1 < argc && std::atoi(argv[i + 1]) > 0) resumeAt = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--table") && i + 1 < argc)
            tableLog2 = std::clamp(std::atoi(argv[++i]), 10, 32);
        else if (!std::strcmp(argv[i], "--pattern-mb") && i + 1 < argc)
            patternMb = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--pair-mb") && i + 1 < argc)
            pairMb = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--patterns")) {
            patterns = 256;
            if (i + 1 < argc && argv[i + 1][0] != '-') patterns = std::max(0, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--hints"))
            ; // the default
        else if (!std::strcmp(argv[i], "--off-line"))
            offLine = true;
        else if (!std::strcmp(argv[i], "--rise"))
            rise = true;
        else if (!std::strcmp(argv[i], "--memory"))
            memory = true;
        else if (std::atoi(argv[i]) > 0)
            positions = std::atoi(argv[i]);
        else
            return std::fprintf(stderr, "usage: bench_solver [--hints [N] [--puzzle N] | "
                                        "--off-line [N] [--puzzle N] | --rise [N] [--puzzle N] | "
                                        "--memory [--puzzle N] | "
                                        "--candidates LOG... [--index N] [--seconds S] "
                                        "[--memory-mb MB] [--pattern-mb MB] [--pair-mb MB] | "
                                        "--patterns [MB] [--puzzle N] | "
                                        "--prove N [--resume [B]] [--table LOG2] "
                                        "[--pattern-mb MB] [--seconds S] [--out FILE]]\n"),
                   2;
    }
    if (candidates)
        return Candidates(logs, index, seconds > 0 ? seconds : 60, memoryMb, patternMb, pairMb);
    if (prove)
        return Prove(prove, seconds > 0 ? seconds : 86400, out, resume, resumeAt, tableLog2,
                     patternMb);
    if (patterns >= 0) return PatternFigures(only, patterns);
    if (memory) return Memory(only, seconds);
    if (rise)
        return RiseFigures(positions == 300 ? 6 : positions, seconds >= 0 ? seconds : 30, only);
    if (offLine)
        return OffTheLine(positions == 300 ? 12 : positions, seconds >= 0 ? seconds : 10, only);
    const int hints = Hints(positions, seconds >= 0 ? seconds : 2, only);
    // Then the points off the line, a point for every 25 positions.
    return hints ? hints : OffTheLine(std::max(6, positions / 25), 10, only);
}
