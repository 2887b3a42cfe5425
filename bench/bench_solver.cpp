// Solver figures: a first solution from each puzzle's start with nothing
// built beforehand, then hints from positions reached in play once the
// puzzle's table is built, and the peak memory.  Prints, asserts nothing.
//
//   bench_solver [positions per puzzle, default 60]
#include "solver.h"

#include <sys/resource.h>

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

std::vector<Step> LegalSteps(const Position& p) {
    std::vector<Step> out;
    for (int i = 0; i < kPieceCount; ++i) {
        const int r = p.origins[i][0], c = p.origins[i][1];
        std::vector<Step> tries{{r + 1, c, p.codes[i], kStepMove},
                                {r - 1, c, p.codes[i], kStepMove},
                                {r, c + 1, p.codes[i], kStepMove},
                                {r, c - 1, p.codes[i], kStepMove}};
        for (int code = 1; code <= 58; ++code) {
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
        Control control;
        const auto t = Clock::now();
        const Result r = Solve(StartPosition(n), {}, control);
        const double s = Since(t);
        Position p = StartPosition(n);
        bool played = true;
        for (const Step& step : r.steps)
            played = played && ApplyStep(p, step);
        const auto table = BuildTable(n, control);
        std::printf("  puzzle %d: %-8s %3zu steps  %.2f s  (lower bound %d)%s\n", n,
                    r.outcome == Outcome::Solved ? "solved" : r.message.c_str(), r.steps.size(), s,
                    table ? LowerBound(StartPosition(n), *table) : -1,
                    played && IsSolved(p) ? "" : "  (DOES NOT REPLAY)");
        firstSolutions[n] = r.steps;
    }

    std::printf("\nHints from positions reached in play (%d per puzzle: random walks from the "
                "start and points along a solution), table built:\n",
                perPuzzle);
    std::vector<double> all;
    int failed = 0, unsolvable = 0;
    std::mt19937 random(20240601);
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
        const std::vector<Step>& along = firstSolutions[n];
        for (int i = 0; positions.size() < static_cast<std::size_t>(perPuzzle) && !along.empty();
             ++i) {
            Position p = StartPosition(n);
            const std::size_t upto = (i * 37 + 5) % along.size();
            for (std::size_t k = 0; k < upto; ++k)
                ApplyStep(p, along[k]);
            positions.push_back(p);
        }
        std::vector<double> times;
        for (const Position& from : positions) {
            const auto s = Clock::now();
            const Result r = Solve(from, options, control);
            times.push_back(Since(s));
            Position p = from;
            if (r.outcome == Outcome::Unsolvable) {
                ++unsolvable; // turns go one way: a walk can shut a piece in for good
                continue;
            }
            bool ok = r.outcome == Outcome::Solved;
            for (const Step& step : r.steps)
                ok = ok && ApplyStep(p, step);
            if (!ok || !IsSolved(p)) ++failed;
        }
        std::sort(times.begin(), times.end());
        std::printf("  puzzle %d: table %.2f s (%zu tilings); median %.3f s, slowest %.3f s\n", n,
                    tableSeconds, TableStates(*options.table), times[times.size() / 2],
                    times.back());
        all.insert(all.end(), times.begin(), times.end());
    }
    std::sort(all.begin(), all.end());
    const auto under = std::count_if(all.begin(), all.end(), [](double s) { return s < 1.0; });
    std::printf("  all %zu: median %.3f s, slowest %.3f s, %.1f %% under 1 s\n", all.size(),
                all[all.size() / 2], all.back(), 100.0 * under / all.size());
    std::printf("  recognised as unsolvable: %d; solvable or unknown but not solved: %d\n",
                unsolvable, failed);
    std::printf("\nPeak memory (max RSS): %ld MB\n", MaxRssMb());
    return 0;
}
