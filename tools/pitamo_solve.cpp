// Solves a puzzle from its start, or from where a step file leaves it, and
// writes the whole game as a step file the game can load and replay.
//
//   pitamo-solve N [--from FILE] [--seconds S] [--shortest]
//
// Exit status: see kHelp.
#include "game.h"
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
constexpr int kSolved = 0, kCannotBeCompleted = 1, kBadInput = 2, kNotFound = 3;

constexpr const char* kUsage =
    "usage: pitamo-solve N [--from FILE] [--seconds S] [--shortest]   (N = 1..5)\n";
constexpr const char* kHelp =
    "Solves puzzle N from its start, or from where the step file FILE leaves it,\n"
    "and writes the whole game as a step file on standard output.\n"
    "\n"
    "  --from FILE   a game saved by the game (any steps, rotations and flips too)\n"
    "  --seconds S   time spent shortening the solution (or, with --shortest,\n"
    "                searching for the shortest); 0 by default\n"
    "  --shortest    search for the shortest solution within --seconds, starting\n"
    "                from the shipped best game where the position is on it;\n"
    "                standard error says whether it is proved shortest, or the\n"
    "                interval the shortest lies in, and the positions searched\n"
    "                per bound\n"
    "\n"
    "Exit status:\n"
    "  0  solved (the game is on standard output)\n"
    "  1  proved that the position cannot be completed\n"
    "  2  bad arguments, a bad or unreadable file, or too many steps\n"
    "  3  no solution found in the time or memory given (none is proved impossible)\n";

int Usage(const std::string& why) {
    std::cerr << "pitamo-solve: " << why << "\n" << kUsage;
    return kBadInput;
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
    bool havePuzzle = false, shortest = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << "\n" << kHelp;
            return kSolved;
        }
        if (arg == "--shortest") {
            shortest = true;
        } else if (arg == "--from" || arg == "--seconds") {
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

    rules::GamePosition position = rules::StartPosition(puzzle);
    std::vector<StepEntry> given; // the steps of the game given with --from
    if (!from.empty()) {
        std::vector<int32> words;
        std::string error;
        if (!ReadStepFile(from, words, error)) {
            std::cerr << "pitamo-solve: " << error << "\n";
            return kBadInput;
        }
        if (words[0] != puzzle) {
            std::cerr << "pitamo-solve: " << from << " is a game of puzzle " << words[0] << ", not "
                      << puzzle << "\n";
            return kBadInput;
        }
        const std::optional<Game> game = GameFromWords(words);
        const std::optional<std::vector<StepEntry>> steps =
            game ? std::optional(game->steps) : std::nullopt;
        if (!steps) {
            std::cerr << "pitamo-solve: " << from << ": the last step is cut short\n";
            return kBadInput;
        }
        if (steps->size() > static_cast<std::size_t>(kStoredSteps)) {
            std::cerr << "pitamo-solve: " << from << " holds more than " << kStoredSteps
                      << " steps\n";
            return kBadInput;
        }
        for (std::size_t k = 0; k < steps->size(); ++k)
            if (!rules::ApplyStep(position, (*steps)[k])) {
                std::cerr << "pitamo-solve: " << from << ": step " << k + 1
                          << " is not one the rules allow\n";
                return kBadInput;
            }
        given = *steps;
    }

    solver::Options options;
    options.seconds = seconds;
    if (shortest) {
        // A proof run may take its time: room for 64 M positions (about 1.5 GB).
        options.tableEntries = std::size_t(1) << 26;
        // The shipped game answers on its line, with what is proved of it.
        if (const auto shipped = solver::ShippedGame(puzzle))
            options.known = std::make_shared<solver::KnownSolution>(*shipped);
    }
    solver::Control control;
    // A long search says how it goes: each shorter game and each raised bound.
    const solver::Improved progress = [](const solver::Result& r) {
        std::cerr << "pitamo-solve: " << r.message << "\n";
    };
    const solver::Result result = shortest
                                      ? solver::SolveShortest(position, options, control, progress)
                                      : solver::Solve(position, options, control);
    if (shortest)
        for (const solver::BoundPass& pass : result.passes)
            std::cerr << "pitamo-solve: bound " << pass.bound << ": " << pass.nodes
                      << " positions expanded, " << (pass.found ? "found" : "none") << ", "
                      << pass.seconds << " s" << (pass.improving ? " (a shorter game sought)" : "")
                      << "\n";
    if (result.outcome != solver::Outcome::Solved) {
        std::cerr << "pitamo-solve: puzzle " << puzzle << ": " << result.message << "\n";
        return result.outcome == solver::Outcome::Unsolvable ? kCannotBeCompleted : kNotFound;
    }
    const std::size_t total = given.size() + result.steps.size();
    if (total > static_cast<std::size_t>(kStoredSteps)) {
        std::cerr << "pitamo-solve: the game would take " << total << " steps; the record holds "
                  << kStoredSteps << "\n";
        return kBadInput;
    }
    given.insert(given.end(), result.steps.begin(), result.steps.end());
    const std::string text = StepFileBytes(GameWords(Game{puzzle, given}).data());
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    std::cerr << "pitamo-solve: puzzle " << puzzle << ": " << total << " steps";
    if (shortest) {
        if (result.proved)
            std::cerr << "; the " << result.steps.size() << " found are proved shortest";
        else
            std::cerr << "; the shortest from there takes " << result.lowerBound << ".."
                      << result.steps.size() << " steps (not proved)";
    }
    std::cerr << "\n";
    return kSolved;
}
