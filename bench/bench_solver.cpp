// Solver figures: a first solution from each puzzle's start with nothing
// built beforehand, then hints from positions reached in play once the
// puzzle's table is built, and the peak memory.  Prints, asserts nothing.
// Times are the solving thread's processor time ("on one core"), which other
// work on a shared machine does not inflate; the wall-clock time is printed
// beside it.
//
//   bench_solver [positions per puzzle, default 60]
#include "solver.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace solver;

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

struct Timed {
    Result result;
    double cpu = 0, wall = 0;
};

Timed TimedSolve(const Position& from, const Options& options) {
    Control control;
    Timed t;
    const double cpu = ThreadSeconds();
    const auto wall = Clock::now();
    t.result = Solve(from, options, control);
    t.cpu = ThreadSeconds() - cpu;
    t.wall = Since(wall);
    return t;
}

bool Solves(const Position& from, const Result& r) {
    Position p = from;
    for (const Step& step : r.steps)
        if (!ApplyStep(p, step)) return false;
    return r.outcome == Outcome::Solved && IsSolved(p);
}

void Summary(const char* what, std::vector<double> cpu, std::vector<double> wall) {
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    const auto under = std::count_if(cpu.begin(), cpu.end(), [](double s) { return s < 1.0; });
    std::printf("  %s, %zu hints: median %.3f s, slowest %.3f s, %.1f %% under 1 s "
                "(wall clock: median %.3f s, slowest %.3f s)\n",
                what, cpu.size(), cpu[cpu.size() / 2], cpu.back(), 100.0 * under / cpu.size(),
                wall[wall.size() / 2], wall.back());
}

long MaxRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}
} // namespace

int main(int argc, char** argv) {
    const int perPuzzle = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
    std::printf("From the start, nothing built beforehand (one thread):\n");
    std::vector<std::vector<Step>> firstSolutions(6);
    for (int n = 1; n <= 5; ++n) {
        const Timed t = TimedSolve(StartPosition(n), {});
        Control control;
        const auto table = BuildTable(n, control);
        std::printf("  puzzle %d: %-8s %3zu steps  %.2f s  (wall clock %.2f s; lower bound %d)%s\n",
                    n, t.result.outcome == Outcome::Solved ? "solved" : t.result.message.c_str(),
                    t.result.steps.size(), t.cpu, t.wall,
                    table ? LowerBound(StartPosition(n), *table) : -1,
                    Solves(StartPosition(n), t.result) ? "" : "  (DOES NOT REPLAY)");
        firstSolutions[n] = t.result.steps;
    }

    std::printf("\nHints from positions reached in play (%d per puzzle: random walks from the "
                "start and points along a solution), table built:\n",
                perPuzzle);
    std::vector<double> allCpu, allWall, keptCpu, keptWall;
    int failed = 0, unsolvable = 0;
    std::mt19937 random(20240601), offRandom(7);
    for (int n = 1; n <= 5; ++n) {
        Control control;
        const auto t = Clock::now();
        Options options;
        options.table = BuildTable(n, control);
        const double tableSeconds = Since(t);
        std::vector<Position> positions;
        for (int i = 0; i < perPuzzle / 2; ++i) {
            Position p = StartPosition(n);
            const int length = 5 + static_cast<int>(random() % 80);
            for (int k = 0; k < length; ++k) {
                const std::vector<Step> steps = LegalSteps(p);
                ApplyStep(p, steps[random() % steps.size()]);
            }
            positions.push_back(p);
        }
        const std::size_t walks = positions.size();
        const std::vector<Step>& along = firstSolutions[n];
        for (int i = 0; positions.size() < static_cast<std::size_t>(perPuzzle) && !along.empty();
             ++i) {
            Position p = StartPosition(n);
            const std::size_t upto = (i * 37 + 5) % along.size();
            for (std::size_t k = 0; k < upto; ++k)
                ApplyStep(p, along[k]);
            positions.push_back(p);
        }
        std::vector<double> cpu, wall;
        for (const Position& from : positions) {
            const Timed h = TimedSolve(from, options);
            cpu.push_back(h.cpu);
            wall.push_back(h.wall);
            if (h.result.outcome == Outcome::Unsolvable)
                ++unsolvable; // turns go one way: a walk can shut a piece in for good
            else if (!Solves(from, h.result))
                ++failed;
        }
        std::vector<double> sorted = cpu;
        std::sort(sorted.begin(), sorted.end());
        std::printf("  puzzle %d: table %.2f s (%zu tilings); median %.3f s, slowest %.3f s\n", n,
                    tableSeconds, TableStates(*options.table), sorted[sorted.size() / 2],
                    sorted.back());
        allCpu.insert(allCpu.end(), cpu.begin(), cpu.end());
        allWall.insert(allWall.end(), wall.begin(), wall.end());

        // As the game asks: the solution last found is kept, so the points
        // along it, and a step off each, are answered from it; the walks
        // are searched as before.
        Options kept = options;
        kept.known = std::make_shared<KnownSolution>(KnownSolution{StartPosition(n), along});
        for (std::size_t i = 0; i < positions.size(); ++i) {
            Position from = positions[i];
            if (i >= walks && i % 2) {
                const std::vector<Step> off = LegalSteps(from);
                if (!off.empty()) ApplyStep(from, off[offRandom() % off.size()]);
            }
            const Timed h = i < walks ? Timed{{}, cpu[i], wall[i]} : TimedSolve(from, kept);
            keptCpu.push_back(h.cpu);
            keptWall.push_back(h.wall);
            if (i >= walks && h.result.outcome != Outcome::Unsolvable && !Solves(from, h.result))
                ++failed;
        }
    }
    Summary("all, nothing kept", allCpu, allWall);
    Summary("all, last solution kept", keptCpu, keptWall);
    std::printf("  recognised as unsolvable: %d; solvable or unknown but not solved: %d\n",
                unsolvable, failed);
    std::printf("\nPeak memory (max RSS): %ld MB\n", MaxRssMb());
    return 0;
}
