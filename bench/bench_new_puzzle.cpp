// The time to a new proved puzzle of each grade, as パズル → 新しいパズル...
// makes one: per grade, a few seeds, each request run until it finds its
// puzzle or its wall time runs out.  Prints, per grade, the median and the
// slowest time (a request that ran out counts as its limit, marked ">") and
// the share answered within 30 s.
//   bench_new_puzzle [--grades G...] [--seeds N] [--limit SECONDS] [--first SEED]
#include "session/puzzle_generator.h"
#include "tools/english_words.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The outcome of one request. When found is false, seconds is the time at which it ended or was
// given up, and steps stays 0.
struct Request {
    double seconds = 0;
    bool found = false;
    int drawn = 0, proved = 0, steps = 0;
};

// Starts the generator, then polls it about every 20 ms until it reports news or the limit passes,
// so a measured time can be late by about one sleep. News other than Found ends the run as not
// found, even before the limit.
Request Run(Grade grade, std::uint64_t seed, double limit) {
    using Clock = std::chrono::steady_clock;
    session::PuzzleGenerator generator;
    const auto start = Clock::now();
    generator.Start(grade, seed);
    Request r;
    for (;;) {
        const auto news = generator.Poll();
        r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (news != session::PuzzleGenerator::News::None) {
            r.found = news == session::PuzzleGenerator::News::Found;
            break;
        }
        // Checked after the poll, so a puzzle reported by that same poll still counts as found,
        // even slightly past the limit.
        if (r.seconds > limit) {
            generator.Cancel();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.drawn = generator.Drawn();
    r.proved = generator.Proved();
    if (r.found) r.steps = static_cast<int>(generator.Found()->game.size());
    return r;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> grades;
    int seeds = 3;
    double limit = 300;
    std::uint64_t first = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc) {
            // At least one run per grade is needed: the median and times.back() below would be
            // invalid on an empty list. Text that is not a number reads as 0 and becomes 1.
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--limit") && i + 1 < argc) {
            limit = std::max(1.0, std::atof(argv[++i]));
        } else if (!std::strcmp(argv[i], "--first") && i + 1 < argc) {
            first = std::strtoull(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--grades")) {
            // Takes arguments up to the next one starting with "-": "--grades 0 2 --seeds 5" gives
            // grades 0 and 2. Numbers out of range are clamped.
            while (i + 1 < argc && argv[i + 1][0] != '-')
                grades.push_back(std::clamp(std::atoi(argv[++i]), 0, kGradeCount - 1));
        } else {
            std::fprintf(stderr, "usage: bench_new_puzzle [--grades G...] [--seeds N] "
                                 "[--limit SECONDS] [--first SEED]\n");
            return 2;
        }
    }
    if (grades.empty())
        for (int g = 0; g < kGradeCount; ++g)
            grades.push_back(g);
    for (int g : grades) {
        std::vector<Request> runs;
        for (int s = 0; s < seeds; ++s) {
            // Each grade gets the same consecutive seeds: --first 10 --seeds 3 runs 10, 11 and 12.
            const std::uint64_t seed = first + static_cast<std::uint64_t>(s);
            const Request r = Run(static_cast<Grade>(g), seed, limit);
            std::printf("  %s seed %llu: %s%.1f s, %d drawn, %d proofs%s\n",
                        GradeWord(static_cast<Grade>(g)), static_cast<unsigned long long>(seed),
                        r.found ? "" : ">", r.seconds, r.drawn, r.proved,
                        r.found ? (", " + std::to_string(r.steps) + " steps").c_str() : "");
            std::fflush(stdout);
            runs.push_back(r);
        }
        std::vector<double> times;
        int within = 0;
        bool slowestOut = false;
        for (const Request& r : runs) {
            times.push_back(r.seconds);
            within += r.found && r.seconds <= 30 ? 1 : 0;
        }
        std::sort(times.begin(), times.end());
        // The slowest time is marked ">" if a run that found nothing took that long, since it is
        // then only a lower bound.
        for (const Request& r : runs)
            slowestOut |= !r.found && r.seconds >= times.back();
        // Of the sorted times 10, 20, 40 and 300 the median is (20 + 40) / 2 = 30; with three
        // times it is the one at index 1.
        const double median = times.size() % 2
                                  ? times[times.size() / 2]
                                  : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
        std::printf("%s: median %.1f s, slowest %s%.1f s, within 30 s %d/%zu (%.0f%%)\n",
                    GradeWord(static_cast<Grade>(g)), median, slowestOut ? ">" : "", times.back(),
                    within, runs.size(), 100.0 * within / static_cast<double>(runs.size()));
        std::fflush(stdout);
    }
    return 0;
}
