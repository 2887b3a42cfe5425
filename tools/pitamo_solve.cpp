// Solves a puzzle from its start, or from where a step file leaves it, and
// writes the whole game as a step file the game can load and replay.
//
//   pitamo-solve N [--from FILE] [--seconds S]
//
// Exit status: 0 solved; 1 the position cannot be solved or nothing was
// found; 2 bad arguments, a bad or unreadable file, or too many steps; 3 the
// game could not be written out (a full disk, a closed output).
#include "file_kind.h"
#include "solver.h"
#include "step_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {
// Messages quote names and bytes from the command line and from files:
// control bytes among them are shown escaped, never sent to the terminal.
std::string Printable(const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

void Say(const std::string& message) {
    std::cerr << "pitamo-solve: " << Printable(message) << "\n";
}

int Usage(const std::string& why) {
    Say(why);
    std::cerr << "usage: pitamo-solve N [--from FILE] [--seconds S]   (N = 1..5)\n";
    return 2;
}

// What a path names when it is no file that could hold steps; empty for a
// regular file (or none, which the open reports).
std::string NotAFile(const std::string& path) {
    switch (KindOfFile(path)) {
    case FileKind::Regular:
    case FileKind::Missing:
        return {};
    case FileKind::Directory:
        return "is a directory";
    case FileKind::Fifo:
        return "is a FIFO (named pipe)";
    case FileKind::Socket:
        return "is a socket";
    case FileKind::Device:
        return "is a device";
    case FileKind::Other:
        break;
    }
    return "is not a regular file";
}

// Seconds as a plain decimal number: digits with at most one point.  strtod
// alone would also take hexadecimal, exponents, "inf" and leading blanks.
bool ParseSeconds(const std::string& s, double& out) {
    bool digit = false, point = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digit) return false;
    out = std::strtod(s.c_str(), nullptr);
    return true;
}

// The numbers of a step file, read as the game reads them.
bool ReadStepFile(const std::string& path, std::vector<int32>& words, std::string& error) {
    // Asked before the open, which would wait for ever on a FIFO.
    if (const std::string what = NotAFile(path); !what.empty()) {
        error = path + " " + what + ", not a step file";
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + (errno ? std::strerror(errno) : "open failed");
        return false;
    }
    std::string bytes;
    bytes.resize(kLargestStepFile + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        error = "cannot read " + path + ": " + (errno ? std::strerror(errno) : "read failed");
        return false;
    }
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
    if (content.words.empty()) {
        // "1" alone: a number counts only when a space ends it.
        error = path + ": no puzzle number (a number is read only when a space follows it)";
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
    bool haveFrom = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--from" || arg == "--seconds") {
            if (i + 1 >= argc) return Usage(arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--from") {
                if (value.empty()) return Usage("--from needs a file name");
                from = value;
                haveFrom = true;
            } else if (!ParseSeconds(value, seconds) || seconds > 1e6) {
                return Usage("--seconds wants a decimal number of seconds, not '" + value + "'");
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
    if (haveFrom) {
        std::vector<int32> words;
        std::string error;
        if (!ReadStepFile(from, words, error)) {
            Say(error);
            return 2;
        }
        if (words[0] != puzzle) {
            Say(from + " is a game of puzzle " + std::to_string(words[0]) + ", not " +
                std::to_string(puzzle));
            return 2;
        }
        const auto steps = solver::RecordedSteps(words);
        if (!steps) {
            Say(from + ": the last step is cut short");
            return 2;
        }
        if (steps->size() > static_cast<std::size_t>(kStoredSteps)) {
            Say(from + " holds more than " + std::to_string(kStoredSteps) + " steps");
            return 2;
        }
        for (std::size_t k = 0; k < steps->size(); ++k)
            if (!solver::ApplyStep(position, (*steps)[k])) {
                Say(from + ": step " + std::to_string(k + 1) + " is not one the rules allow");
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
    errno = 0;
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    // A full disk or a closed output shows only here; a game that did not
    // get out is no success.
    if (!std::cout) {
        Say(std::string("cannot write the game: ") +
            (errno ? std::strerror(errno) : "output error"));
        return 3;
    }
    std::cerr << "pitamo-solve: puzzle " << puzzle << ": " << total << " steps\n";
    return 0;
}
