// Solves a puzzle from its start, or from where a step file leaves it, and
// writes the whole game as a step file the game can load and replay.
//
//   pitamo-solve N [--from FILE] [--seconds S]
//
// Exit status: 0 solved; 1 the position cannot be solved or nothing was
// found; 2 bad arguments, a bad or unreadable file, or too many steps.
#include "solver.h"
#include "step_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {
int Usage(const std::string& why) {
    std::cerr << "pitamo-solve: " << why << "\n"
              << "usage: pitamo-solve N [--from FILE] [--seconds S]   (N = 1..5)\n";
    return 2;
}

// The numbers of a step file, read as the game reads them.
bool ReadStepFile(const std::string& path, std::vector<int32>& words, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string bytes;
    bytes.resize(kLargestStepFile + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (static_cast<long long>(bytes.size()) > kLargestStepFile) {
        error = path + ": too large for a step file";
        return false;
    }
    StepFileContent content = ParseStepFile(bytes);
    if (content.outcome != StepFileContent::Words) {
        error = path + ": not a step file of puzzle 1..5" +
                (content.error.empty() ? std::string() : ": " + content.error);
        return false;
    }
    words = std::move(content.words);
    return true;
}

bool ParseInt(const std::string& s, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno != 0 || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    int puzzle = 0;
    std::string from;
    double seconds = 0;
    bool havePuzzle = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--from" || arg == "--seconds") {
            if (i + 1 >= argc) return Usage(arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--from") {
                from = value;
            } else {
                char* end = nullptr;
                seconds = std::strtod(value.c_str(), &end);
                if (value.empty() || *end != '\0' || !(seconds >= 0) || seconds > 1e6)
                    return Usage("--seconds wants a number of seconds, not '" + value + "'");
            }
        } else if (!havePuzzle && !arg.empty() && arg[0] != '-') {
            if (!ParseInt(arg, puzzle) || puzzle < 1 || puzzle > 5)
                return Usage("the puzzle number must be 1..5, not '" + arg + "'");
            havePuzzle = true;
        } else {
            return Usage("unexpected argument '" + arg + "'");
        }
    }
    if (!havePuzzle) return Usage("which puzzle?");

    solver::Position position = solver::StartPosition(puzzle);
    std::vector<solver::Step> given; // the steps of the game given with --from
    if (!from.empty()) {
        std::vector<int32> words;
        std::string error;
        if (!ReadStepFile(from, words, error)) {
            std::cerr << "pitamo-solve: " << error << "\n";
            return 2;
        }
        if (words[0] != puzzle) {
            std::cerr << "pitamo-solve: " << from << " is a game of puzzle " << words[0] << ", not "
                      << puzzle << "\n";
            return 2;
        }
        const auto steps = solver::RecordedSteps(words);
        if (!steps) {
            std::cerr << "pitamo-solve: " << from << ": the last step is cut short\n";
            return 2;
        }
        if (steps->size() > static_cast<std::size_t>(kStoredSteps)) {
            std::cerr << "pitamo-solve: " << from << " holds more than " << kStoredSteps
                      << " steps\n";
            return 2;
        }
        for (std::size_t k = 0; k < steps->size(); ++k)
            if (!solver::ApplyStep(position, (*steps)[k])) {
                std::cerr << "pitamo-solve: " << from << ": step " << k + 1
                          << " is not one the rules allow\n";
                return 2;
            }
        given = *steps;
    }

    solver::Options options;
    options.seconds = seconds;
    solver::Control control;
    const solver::Result result = solver::Solve(position, options, control);
    if (result.outcome != solver::Outcome::Solved) {
        std::cerr << "pitamo-solve: puzzle " << puzzle << ": " << result.message << "\n";
        return 1;
    }
    const std::size_t total = given.size() + result.steps.size();
    if (total > static_cast<std::size_t>(kStoredSteps)) {
        std::cerr << "pitamo-solve: the game would take " << total << " steps; the record holds "
                  << kStoredSteps << "\n";
        return 2;
    }
    given.insert(given.end(), result.steps.begin(), result.steps.end());
    const std::string text = StepFileBytes(solver::GameRecord(puzzle, given).data());
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    std::cerr << "pitamo-solve: puzzle " << puzzle << ": " << total << " steps\n";
    return 0;
}
