// Solves a puzzle from its start, or from where a step file leaves it, and
// writes the whole game as a step file the game can load and replay.
//
//   pitamo-solve N [--from FILE] [--seconds S] [--shortest] [--memory MB]
//   pitamo-solve --collection [ID]
//
// Exit status: see kHelp.
#include "puzzle/catalogue.h"
#include "solver/solver.h"
#include "steps/file_kind.h"
#include "steps/game.h"
#include "steps/layout_game.h"
#include "steps/step_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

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

// The most the exact search's pattern tables may take; groups of three
// take 12 to 32 MB for the five puzzles.
constexpr std::size_t kPatternBytes = std::size_t(64) << 20;

constexpr int kSolved = 0, kCannotBeCompleted = 1, kBadInput = 2, kNotFound = 3, kOutputLost = 4;

constexpr const char* kUsage =
    "usage: pitamo-solve N [--from FILE] [--seconds S] [--shortest] [--memory MB]\n"
    "       (N = 1..5 or a collection id such as C001; N may be left out when FILE\n"
    "       is a game file that names its layout)\n"
    "       pitamo-solve --collection [ID]\n";
constexpr const char* kHelp =
    "Solves puzzle N from its start, or from where the step file FILE leaves it,\n"
    "and writes the whole game as a step file on standard output (for a puzzle\n"
    "beyond the five, as a game file that names its layout).\n"
    "\n"
    "  --from FILE   a game saved by the game (any steps, rotations and flips too)\n"
    "  --seconds S   time spent shortening the solution (or, with --shortest,\n"
    "                searching for the shortest); 0 by default\n"
    "  --shortest    search for the shortest solution within --seconds, starting\n"
    "                from the shipped best game where the position is on it;\n"
    "                standard error says whether it is proved shortest, or the\n"
    "                interval the shortest lies in, and the positions searched\n"
    "                per bound\n"
    "  --memory MB   the most memory the process may hold (1024 by default): with\n"
    "                --shortest, what is left beside the puzzle's coverings is\n"
    "                shared between everything the search holds (its table of\n"
    "                positions, its list of coverings, its pattern tables), and a\n"
    "                search that reaches the limit all the same ends with the best\n"
    "                game found so far\n"
    "  --collection  lists the collection: id, grade and proved shortest length\n"
    "                of each puzzle, one a line; with ID, writes that puzzle's\n"
    "                shortest game\n"
    "\n"
    "The answer is never longer than following the shipped game from the\n"
    "nearest of its positions; from a puzzle's start it is the shipped game.\n"
    "\n"
    "Exit status:\n"
    "  0  solved (the game is on standard output)\n"
    "  1  proved that the position cannot be completed\n"
    "  2  bad arguments, a bad or unreadable file, or too many steps\n"
    "  3  no solution found in the time or memory given (none is proved impossible)\n"
    "  4  the game could not be written out (a full disk, a closed output)\n";

int Usage(const std::string& why) {
    Say(why);
    std::cerr << kUsage;
    return kBadInput;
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

bool ParseInt(const std::string& s, int& out);

// The bytes of a game file, read as the game reads them.
bool ReadGameBytes(const std::string& path, std::string& bytes, std::string& error) {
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
    return true;
}

// The game a file holds: a step file of puzzle 1..5, or a game file that
// names its layout.
bool ReadGame(const std::string& path, Game& game, std::string& error) {
    std::string bytes;
    if (!ReadGameBytes(path, bytes, error)) return false;
    if (LooksLikeLayoutGame(bytes)) {
        GameOrProblem read = GameFromLayoutFile(bytes);
        if (!read.game) {
            error = path + ": " + read.problem;
            return false;
        }
        game = std::move(*read.game);
        return true;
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
    const std::optional<Game> read = GameFromWords(content.words);
    if (!read) {
        error = path + ": the last step is cut short";
        return false;
    }
    game = *read;
    return true;
}

// --collection: the list, or one puzzle's shipped game.
int ListCollection(const char* id) {
    if (!id) {
        for (const CollectionPuzzle& entry : ::Collection())
            std::cout << entry.id << ' ' << GradeName(entry.grade) << ' ' << entry.shortest << '\n';
    } else {
        const int32 puzzle = CollectionNumber(id);
        const std::optional<std::string> text = solver::ShippedGameText(puzzle);
        if (puzzle == 0 || !text) {
            Say(std::string("no puzzle '") + id + "' in the collection");
            return kBadInput;
        }
        std::cout << *text;
    }
    std::cout.flush();
    return std::cout ? kSolved : kOutputLost;
}

// A puzzle named on the command line: 1..5 or a collection id.
int32 PuzzleNamed(const std::string& arg) {
    int n = 0;
    if (ParseInt(arg, n)) return ValidPuzzle(n) ? n : 0;
    return CollectionNumber(arg);
}

// The memory the process holds now (resident), in bytes.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The most the process has held at any moment (the system's high-water
// mark), 0 when it cannot be read.
std::size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10) << 10;
    return 0;
}

// Ends the search through its control once the process has held more than
// `limit` bytes, and says so after.  It asks for the most held rather than
// what is held now: a table built and freed between two looks would pass
// the limit unseen.
class MemoryWatch {
  public:
    MemoryWatch(solver::Control& control, std::size_t limit)
        : thread_([this, &control, limit] {
              while (!stop_.load()) {
                  if (PeakResidentBytes() > limit) {
                      hit_.store(true);
                      control.cancel.store(true);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~MemoryWatch() {
        stop_.store(true);
        thread_.join();
    }
    bool Hit() const { return hit_.load(); }

  private:
    std::atomic<bool> stop_{false}, hit_{false};
    std::thread thread_;
};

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
    std::signal(SIGXFSZ, SIG_IGN); // a file-size limit fails the write (EFBIG) instead of killing
    int puzzle = 0;
    std::string from;
    double seconds = 0;
    int memoryMB = 1024;
    bool havePuzzle = false, shortest = false;
    bool haveFrom = false;
    if (argc >= 2 && std::string(argv[1]) == "--collection") {
        if (argc > 3) return Usage("--collection takes one id at most");
        return ListCollection(argc == 3 ? argv[2] : nullptr);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << "\n" << kHelp << std::flush;
            return std::cout ? kSolved : kOutputLost;
        }
        if (arg == "--shortest") {
            shortest = true;
        } else if (arg == "--memory") {
            if (i + 1 >= argc) return Usage(arg + " needs a value");
            const std::string value = argv[++i];
            if (!ParseInt(value, memoryMB) || memoryMB < 64 || memoryMB > 1 << 20)
                return Usage("--memory wants a whole number of megabytes, 64 or more, not '" +
                             value + "'");
        } else if (arg == "--from" || arg == "--seconds") {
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
            puzzle = PuzzleNamed(arg);
            if (puzzle == 0)
                return Usage("the puzzle must be 1..5 or a collection id, not '" + arg + "'");
            havePuzzle = true;
        } else {
            return Usage("unexpected argument '" + arg + "'");
        }
    }
    if (!havePuzzle && !haveFrom) return Usage("which puzzle?");

    std::vector<StepEntry> given; // the steps of the game given with --from
    Game game;
    if (haveFrom) {
        std::string error;
        if (!ReadGame(from, game, error)) {
            Say(error);
            return kBadInput;
        }
        // A file that names its layout says which puzzle it is.
        if (!havePuzzle && game.puzzle <= kPuzzleCount)
            return Usage("which puzzle? " + from + " is a step file");
        if (havePuzzle && game.puzzle != puzzle) {
            Say(from + " is a game of puzzle " + PuzzleName(game.puzzle) + ", not " +
                PuzzleName(puzzle));
            return kBadInput;
        }
        puzzle = game.puzzle;
    }
    rules::GamePosition position = rules::StartPosition(puzzle);
    if (haveFrom) {
        const std::optional<std::vector<StepEntry>> steps = game.steps;
        if (steps->size() > static_cast<std::size_t>(kStoredSteps)) {
            Say(from + " holds more than " + std::to_string(kStoredSteps) + " steps");
            return kBadInput;
        }
        for (std::size_t k = 0; k < steps->size(); ++k)
            if (!rules::ApplyStep(position, (*steps)[k])) {
                Say(from + ": step " + std::to_string(k + 1) + " is not one the rules allow");
                return kBadInput;
            }
        given = *steps;
    }

    solver::Options options;
    options.seconds = seconds;
    // The shipped game answers on its line, with what is proved of it, and
    // bounds every answer off it.
    if (const auto shipped = solver::ShippedGame(puzzle))
        options.known = std::make_shared<solver::KnownSolution>(*shipped);
    solver::Control control;
    const std::size_t limit = std::size_t(memoryMB) << 20;
    // On the shipped game, proved shortest, the rest answers without a search.
    bool onProvedLine = false;
    if (options.known &&
        options.known->lowerBound >= static_cast<int>(options.known->steps.size())) {
        rules::GamePosition p = options.known->start;
        onProvedLine = p == position;
        for (const StepEntry& step : options.known->steps)
            onProvedLine = onProvedLine || (rules::ApplyStep(p, step) && p == position);
    }
    if (shortest && !onProvedLine && !rules::IsSolved(position)) {
        // The coverings first, so that the search's table fits beside them.
        options.table = solver::BuildTable(puzzle, control);
        if (!options.table) {
            Say("puzzle " + PuzzleName(puzzle) + ": no table");
            return kNotFound;
        }
        // What is left beside the coverings goes to the search: its table of
        // positions and its list of coverings, split by the solver.
        // Pattern tables too: a few percent fewer positions per bound for
        // a few seconds' building and at most a quarter of the memory.
        options.patternBytes = kPatternBytes;
        const std::size_t held = ResidentBytes();
        if (held >= limit || !solver::FitToMemory(options, limit - held)) {
            Say("--memory " + std::to_string(memoryMB) + " leaves no room beside puzzle " +
                PuzzleName(puzzle) + "'s coverings (" + std::to_string(held >> 20) + " MB)");
            return kBadInput;
        }
    }
    MemoryWatch watch(control, limit);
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
    if (watch.Hit())
        std::cerr << "pitamo-solve: the memory limit (--memory " << memoryMB
                  << ") ended the search\n";
    const bool endedWithGame =
        result.outcome == solver::Outcome::Cancelled && watch.Hit() && !result.steps.empty();
    if (result.outcome != solver::Outcome::Solved && !endedWithGame) {
        std::cerr << "pitamo-solve: puzzle " << PuzzleName(puzzle) << ": " << result.message
                  << "\n";
        return result.outcome == solver::Outcome::Unsolvable ? kCannotBeCompleted : kNotFound;
    }
    const std::size_t total = given.size() + result.steps.size();
    if (total > static_cast<std::size_t>(kStoredSteps)) {
        std::cerr << "pitamo-solve: the game would take " << total << " steps; the record holds "
                  << kStoredSteps << "\n";
        return kBadInput;
    }
    given.insert(given.end(), result.steps.begin(), result.steps.end());
    const std::string text = ValidPuzzle(puzzle)
                                 ? StepFileBytes(GameWords(Game{puzzle, given}).data())
                                 : LayoutGameBytes(*LayoutOf(puzzle), given);
    errno = 0;
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    // A full disk or a closed output shows only here; a game that did not
    // get out is no success.
    if (!std::cout) {
        Say(std::string("cannot write the game: ") +
            (errno ? std::strerror(errno) : "output error"));
        return kOutputLost;
    }
    std::cerr << "pitamo-solve: puzzle " << PuzzleName(puzzle) << ": " << total << " steps";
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
