// Solves a puzzle from its start, or from where a step file leaves it, and
// writes the whole game as a step file the game can load and replay.
//
//   pitamo-solve N [--from FILE] [--seconds S]
//
// Exit status: 0 solved; 1 the position cannot be solved or nothing was
// found; 2 bad arguments, a bad or unreadable file, or too many steps.
#include "solver.h"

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
constexpr int32 kEndMark = 127;
constexpr int kFileWords = 1206; // words 0..1205: the puzzle, 301 steps, the end mark
constexpr int kMaxSteps = 301;
constexpr int kMaxWords = kRecordWords;

int Usage(const std::string& why) {
    std::cerr << "pitamo-solve: " << why << "\n"
              << "usage: pitamo-solve N [--from FILE] [--seconds S]   (N = 1..5)\n";
    return 2;
}

// The numbers of a step file's first line, as the game reads them: each
// number ends with a space, anything after the last space is not read, and
// the first character names the puzzle (1..5).  Kept in one place so that it
// can give way to the steps library's reader.
bool ReadStepFile(const std::string& path, std::vector<int32>& words, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (line.empty()) {
        error = path + ": the first line is empty";
        return false;
    }
    if (line[0] < '1' || line[0] > '5') {
        error = path + ": not a step file of puzzle 1..5";
        return false;
    }
    words.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ' ') continue;
        const std::string token = line.substr(start, i - start);
        start = i + 1;
        std::size_t digits = token.empty() ? 0 : (token[0] == '-' || token[0] == '+');
        bool ok = digits < token.size();
        for (std::size_t k = digits; k < token.size() && ok; ++k)
            ok = token[k] >= '0' && token[k] <= '9';
        long long value = 0;
        if (ok) {
            errno = 0;
            value = std::strtoll(token.c_str(), nullptr, 10);
            ok = errno == 0 && value >= std::numeric_limits<int32>::min() &&
                 value <= std::numeric_limits<int32>::max();
        }
        if (!ok) {
            error = path + ": number " + std::to_string(words.size() + 1) + " '" + token +
                    "' is not a 32-bit integer";
            return false;
        }
        if (static_cast<int>(words.size()) == kMaxWords) {
            error = path + ": more than " + std::to_string(kMaxWords) + " numbers";
            return false;
        }
        words.push_back(static_cast<int32>(value));
    }
    return true;
}

// The record as the game saves it: 1206 numbers each followed by a space,
// LF, then CR LF.  Kept in one place so that it can give way to the steps
// library's writer.
void WriteStepFile(std::ostream& out, const std::vector<int32>& record) {
    std::string text;
    for (int i = 0; i < kFileWords; ++i) {
        text += std::to_string(i < static_cast<int>(record.size()) ? record[i] : 0);
        text += ' ';
    }
    text += "\n\r\n";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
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
    std::vector<int32> record{puzzle};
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
        int count = 0;
        for (std::size_t p = 1; p < words.size() && words[p] != kEndMark; p += 4) {
            if (p + 3 >= words.size()) {
                std::cerr << "pitamo-solve: " << from << ": the last step is cut short\n";
                return 2;
            }
            if (++count > kMaxSteps) {
                std::cerr << "pitamo-solve: " << from << " holds more than " << kMaxSteps
                          << " steps\n";
                return 2;
            }
            const solver::Step step{words[p], words[p + 1], words[p + 2], words[p + 3]};
            if (!solver::ApplyStep(position, step)) {
                std::cerr << "pitamo-solve: " << from << ": step " << count
                          << " is not one the rules allow\n";
                return 2;
            }
            record.insert(record.end(), {step.row, step.col, step.code, step.kind});
        }
    }

    solver::Options options;
    options.seconds = seconds;
    solver::Control control;
    const solver::Result result = solver::Solve(position, options, control);
    if (result.outcome != solver::Outcome::Solved) {
        std::cerr << "pitamo-solve: puzzle " << puzzle << ": " << result.message << "\n";
        return 1;
    }
    const std::size_t total = (record.size() - 1) / 4 + result.steps.size();
    if (total > static_cast<std::size_t>(kMaxSteps)) {
        std::cerr << "pitamo-solve: the game would take " << total << " steps; the record holds "
                  << kMaxSteps << "\n";
        return 2;
    }
    for (const solver::Step& s : result.steps)
        record.insert(record.end(), {s.row, s.col, s.code, s.kind});
    record.push_back(kEndMark);
    WriteStepFile(std::cout, record);
    std::cerr << "pitamo-solve: puzzle " << puzzle << ": " << total << " steps\n";
    return 0;
}
