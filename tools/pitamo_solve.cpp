// Solves a puzzle from its start, or from where a step file leaves it, and
// writes the whole game as a step file the game can load and replay.
//
//   pitamo-solve PUZZLE [--from FILE] [--seconds S] [--shortest] [--memory MB]
//   pitamo-solve --collection [ID]
//   pitamo-solve --code PUZZLE|FILE
//
// Exit status: see kHelp.
#include "puzzle/catalogue.h"
#include "puzzle/puzzle_code.h"
#include "solver/solver.h"
#include "steps/file_kind.h"
#include "steps/game.h"
#include "steps/game_ops.h"
#include "steps/layout_game.h"
#include "steps/step_file.h"
#include "tools/english_words.h"

#include <algorithm>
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
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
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

// The search's control, which SIGINT and SIGTERM cancel as --seconds ends
// it: the best game found so far is still written.  Storing a lock-free
// atomic is safe in a handler.
solver::Control control;
volatile std::sig_atomic_t endingSignal = 0;
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void EndSearch(int signal) {
    endingSignal = signal;
    control.cancel.store(true, std::memory_order_relaxed);
}

// The first SIGINT or SIGTERM ends the search; a second one ends the
// process as usual.  A closed output fails the write (EPIPE) instead of
// killing, so that it is said and exits 4.
void HandleSignals() {
    struct sigaction ending {};
    ending.sa_handler = EndSearch;
    ending.sa_flags = SA_RESETHAND;
    sigemptyset(&ending.sa_mask);
    sigaction(SIGINT, &ending, nullptr);
    sigaction(SIGTERM, &ending, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN); // a file-size limit fails the write (EFBIG)
}

const char* SignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

// Writes `text` to standard output; says why and gives kOutputLost when it
// does not get out (a full disk, a closed pipe, a file-size limit).
int WriteOut(const std::string& text, const std::string& what) {
    errno = 0;
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    if (std::cout) return kSolved;
    Say("cannot write " + what + ": " + (errno ? std::strerror(errno) : "output error"));
    return kOutputLost;
}

constexpr const char* kUsage =
    "usage: pitamo-solve PUZZLE [--from FILE] [--seconds S] [--shortest] [--memory MB]\n"
    "       (PUZZLE = 1..5, a collection id such as C001, or a puzzle code such as\n"
    "       108M-JB6KT-5CJW; it may be left out when FILE is a game file that\n"
    "       names its layout)\n"
    "       pitamo-solve --collection [ID]\n"
    "       pitamo-solve --code PUZZLE|FILE\n";
constexpr const char* kHelp =
    "Solves PUZZLE from its start, or from where the step file FILE leaves it,\n"
    "and writes the whole game as a step file on standard output (for a puzzle\n"
    "beyond the five, as a game file that names its layout).\n"
    "\n"
    "A puzzle code names a layout in 13 symbols (digits and capitals but I, L,\n"
    "O, U; small letters, I and L for 1, O for 0, '-' and spaces are read too);\n"
    "the last is a check, so a typo is refused, never taken for another puzzle.\n"
    "A code of one of the five or of the collection is that puzzle; any other\n"
    "layout is solved as one read from a game file, and so is its answer written.\n"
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
    "                game found so far; an address-space limit (ulimit -v) is kept\n"
    "                to in the same way\n"
    "  --collection  lists the collection: id, grade, proved shortest length and\n"
    "                puzzle code of each puzzle, one a line; with ID, writes that\n"
    "                puzzle's shortest game\n"
    "  --code        writes the puzzle code of PUZZLE, or of the layout of the\n"
    "                game file FILE (a file of that name is read before a code)\n"
    "\n"
    "The answer is never longer than following the shipped game from the\n"
    "nearest of its positions; from a puzzle's start it is the shipped game.\n"
    "SIGINT or SIGTERM ends the search as --seconds does: the best game found so\n"
    "far is written.\n"
    "\n"
    "Exit status:\n"
    "  0  solved (the game is on standard output)\n"
    "  1  proved that the position cannot be completed\n"
    "  2  bad arguments, a bad code, a bad or unreadable file, or too many steps\n"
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

// The game a file holds, read by the game's own readers so that both take
// and refuse the same files: a game file that names its layout (its steps
// judged by the rule book), or a step file of puzzle 1..5.
struct GameFile {
    Game game;
    bool namesLayout = false;
};
bool ReadGame(const std::string& path, GameFile& file, std::string& error) {
    std::string bytes;
    if (!ReadGameBytes(path, bytes, error)) return false;
    if (LooksLikeLayoutGame(bytes)) {
        GameOrProblem read = GameFromLayoutFile(bytes);
        if (!read.game) {
            error = path + ": " + FileRefusalWords(read.problem);
            return false;
        }
        file = {std::move(*read.game), true};
        return true;
    }
    LoadedRecord loaded = ReadRecord(bytes);
    if (loaded.outcome != LoadedRecord::Accepted) {
        error = path + ": not a step file of puzzle 1..5" +
                (loaded.outcome == LoadedRecord::Ignored
                     ? std::string(" (its first character is a space or 0, 6..9)")
                     : ": " + FileRefusalWords(loaded.reason));
        return false;
    }
    if (loaded.words.empty()) {
        // "1" alone: a number counts only when a space ends it.
        error = path + ": no puzzle number (a number is read only when a space follows it)";
        return false;
    }
    if (!ValidPuzzle(loaded.words[0])) {
        error = path + ": a step file of puzzle " + std::to_string(loaded.words[0]) +
                ", not 1..5: the game does not replay it";
        return false;
    }
    const std::optional<Game> read = GameFromWords(loaded.words);
    if (!read) {
        error = path + ": the last step is cut short";
        return false;
    }
    file = {*read, false};
    return true;
}

// How messages name a puzzle: "1".."5" or its collection id, and any other
// layout by its puzzle code, which the command line takes back.
std::string NameOf(int32 puzzle) {
    if (ValidPuzzle(puzzle) || CollectionEntry(puzzle)) return PuzzleName(puzzle);
    const PuzzleLayout* layout = LayoutOf(puzzle);
    const std::optional<std::string> code = layout ? PuzzleCodeOf(*layout) : std::nullopt;
    return code ? *code : std::to_string(puzzle);
}

// --collection: the list (id, grade, length, code), or one puzzle's shipped
// game.  The code comes last, so that what reads the first three columns
// reads them still.
int ListCollection(const char* id) {
    if (!id) {
        std::string list;
        for (const CollectionPuzzle& entry : ::Collection())
            list += std::string(entry.id) + ' ' + GradeWord(entry.grade) + ' ' +
                    std::to_string(entry.shortest) + ' ' +
                    PuzzleCodeOf(entry.layout).value_or("-") + '\n';
        return WriteOut(list, "the list");
    }
    const int32 puzzle = CollectionNumber(id);
    const std::optional<std::string> text = solver::ShippedGameText(puzzle);
    if (puzzle == 0 || !text) {
        Say(std::string("no puzzle '") + id + "' in the collection");
        return kBadInput;
    }
    return WriteOut(*text, "the game");
}

// The length of the UTF-8 character at `offset`, or 0 for a byte of none.
std::size_t CharacterLength(std::string_view text, std::size_t offset) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || offset + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(offset + i) & 0xC0) != 0x80) return 0;
    return length;
}

// Typed text as a message shows it: a byte of no UTF-8 character by its
// value, so that the terminal is sent only whole characters.
std::string Shown(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = CharacterLength(text, i)) {
            out += text.substr(i, length);
            i += length;
        } else {
            const auto c = static_cast<unsigned char>(text[i++]);
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return out;
}

// A typed text quoted in a message: a code's worth of it at most.
std::string Quoted(std::string_view text) {
    if (text.size() <= kPuzzleCodeTextLimit) return "'" + Shown(text) + "'";
    std::size_t cut = 24;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 character
    return "'" + Shown(text.substr(0, cut)) + "...'";
}

// The character at a byte offset, and its place: the bytes before it are
// symbols and separators, one a character.
std::string CharacterAt(std::string_view text, std::size_t offset) {
    const std::size_t length = std::max<std::size_t>(CharacterLength(text, offset), 1);
    return "character " + std::to_string(offset + 1) + " '" + Shown(text.substr(offset, length)) +
           "'";
}

// Why a code is refused, in a few words.
std::string CodeProblem(std::string_view text, const DecodedPuzzleCode& decoded) {
    const std::string code = "puzzle code " + Quoted(text) + ": ";
    switch (decoded.error) {
    case PuzzleCodeError::None:
        break;
    case PuzzleCodeError::Empty:
        return code + "no symbol at all";
    case PuzzleCodeError::BadCharacter:
        return code + CharacterAt(text, decoded.position) +
               " is no symbol of a code (digits and letters but U)";
    case PuzzleCodeError::WrongLength: {
        if (text.size() > kPuzzleCodeTextLimit) return code + "longer than any code";
        const auto symbols =
            std::count_if(text.begin(), text.end(), [](char c) { return c != '-' && c != ' '; });
        return code + std::to_string(symbols) + " symbols; a code has " +
               std::to_string(kPuzzleCodeSymbols) + ", such as 108M-JB6KT-5CJW";
    }
    case PuzzleCodeError::CheckFailed:
        return code + "the check symbol does not match: a typo?";
    case PuzzleCodeError::UnknownVersion:
        return code + "a format this program does not read (a later version?)";
    case PuzzleCodeError::NotALayout:
        return code + "not a whole layout: " + LayoutFaultWords(decoded.problem);
    }
    return code + "not read";
}

// A puzzle named on the command line: 1..5, a collection id or a puzzle
// code; a code of a layout beyond those gets a number of its own.  0 and
// why when it names none.
struct NamedPuzzle {
    int32 puzzle = 0;
    std::string problem;
    bool badCode = false; // the problem is the code's, not the command line's
};
NamedPuzzle PuzzleNamed(const std::string& arg) {
    int n = 0;
    if (ParseInt(arg, n)) {
        if (ValidPuzzle(n)) return {n, {}};
        return {0, "the puzzle must be 1..5, a collection id or a puzzle code, not '" + arg + "'"};
    }
    if (const int32 id = CollectionNumber(arg)) return {id, {}};
    const bool idShaped =
        arg.size() == 4 && (arg[0] == 'C' || arg[0] == 'c') &&
        std::all_of(arg.begin() + 1, arg.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (idShaped) {
        if (const int32 id = CollectionNumber("C" + arg.substr(1))) return {id, {}};
        return {0, "no puzzle '" + arg + "' in the collection"};
    }
    const DecodedPuzzleCode decoded = DecodePuzzleCode(arg);
    if (!decoded.layout) return {0, CodeProblem(arg, decoded), true};
    if (const int32 puzzle = PuzzleOfLayout(*decoded.layout)) return {puzzle, {}};
    return {0, "puzzle code " + Quoted(arg) + ": too many layouts in one run", true};
}

// Whether two puzzles are one layout, whatever order their pieces are
// listed in.
bool SameLayout(int32 a, int32 b) {
    const PuzzleLayout *first = LayoutOf(a), *second = LayoutOf(b);
    return a == b || (first && second && PuzzleCodeOf(*first) == PuzzleCodeOf(*second));
}

// --code: the puzzle code of 1..5, a collection id, a game file (a file of
// that name comes before a code) or a code, written in its groups of capitals
// however it was typed.
int PrintCode(const std::string& arg) {
    int n = 0;
    const bool number = ParseInt(arg, n);
    int32 puzzle = 0;
    if (!number && !CollectionNumber(arg) && KindOfFile(arg) != FileKind::Missing) {
        std::string error;
        GameFile file;
        if (!ReadGame(arg, file, error)) {
            Say(error);
            return kBadInput;
        }
        puzzle = file.game.puzzle;
    } else {
        const NamedPuzzle named = PuzzleNamed(arg);
        if (named.puzzle == 0) {
            Say(named.problem + (number ? "" : " (nor a file of that name)"));
            return kBadInput;
        }
        puzzle = named.puzzle;
    }
    // Every puzzle the catalogue numbers passed LayoutProblem, so it has one.
    return WriteOut(PuzzleCodeOf(*LayoutOf(puzzle)).value_or("") + '\n', "the code");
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

// The address space the process has mapped now, in bytes.
std::size_t MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    if (!(statm >> pages)) return 0;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The address-space limit (ulimit -v) less a sixteenth, kept for what the
// search maps beside what it is sized to (stacks, the allocator's slack);
// SIZE_MAX when there is none.
std::size_t AddressLimit() {
    rlimit r{};
    if (getrlimit(RLIMIT_AS, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    return r.rlim_cur - r.rlim_cur / 16;
}

// What that limit leaves now.
std::size_t AddressRoom() {
    const std::size_t limit = AddressLimit(), mapped = MappedBytes();
    return limit == SIZE_MAX ? SIZE_MAX : mapped < limit ? limit - mapped : 0;
}

// Ends the search through its control once the process has held more than
// `limit` bytes or mapped more than `addressLimit`, and says which after.
// It asks for the most held rather than what is held now: a table built
// and freed between two looks would pass the limit unseen.  (What the
// address space cannot hold fails at once, and the caller catches that.)
class MemoryWatch {
  public:
    MemoryWatch(solver::Control& control, std::size_t limit, std::size_t addressLimit)
        : thread_([this, &control, limit, addressLimit] {
              try {
                  while (!stop_.load()) {
                      const bool address = MappedBytes() > addressLimit;
                      if (address || PeakResidentBytes() > limit) {
                          address_.store(address);
                          hit_.store(true);
                          control.cancel.store(true);
                          return;
                      }
                      std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  }
              } catch (const std::bad_alloc&) { // no memory left to look with
                  address_.store(true);
                  hit_.store(true);
                  control.cancel.store(true);
              }
          }) {}
    ~MemoryWatch() {
        stop_.store(true);
        thread_.join();
    }
    bool Hit() const { return hit_.load(); }
    bool HitAddressLimit() const { return address_.load(); }

  private:
    std::atomic<bool> stop_{false}, hit_{false}, address_{false};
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

// What to solve, from the command line and the file given.
struct Request {
    int32 puzzle = 0;
    rules::GamePosition position; // where the steps given leave the board
    std::vector<StepEntry> given;
    double seconds = 0;
    bool shortest = false;
    int memoryMB = 1024;
};
int SolveAndWrite(Request request);

int Run(int argc, char** argv) {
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
    if (argc >= 2 && std::string(argv[1]) == "--code") {
        if (argc != 3) return Usage("--code takes one puzzle or file");
        return PrintCode(argv[2]);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return WriteOut(std::string(kUsage) + "\n" + kHelp, "the help");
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
        } else if (!havePuzzle && (arg.empty() || arg[0] != '-')) {
            const NamedPuzzle named = PuzzleNamed(arg);
            if (named.puzzle == 0) {
                if (!named.badCode) return Usage(named.problem);
                Say(named.problem);
                return kBadInput;
            }
            puzzle = named.puzzle;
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
        GameFile file;
        if (!ReadGame(from, file, error)) {
            Say(error);
            return kBadInput;
        }
        game = std::move(file.game);
        // A file that names its layout says which puzzle it is.
        if (!havePuzzle && !file.namesLayout)
            return Usage("which puzzle? " + from + " is a step file");
        // The puzzle named keeps its number (a shipped one its game) when
        // the file lists the same layout's pieces in another order.
        if (havePuzzle && !SameLayout(game.puzzle, puzzle)) {
            Say(from + " is a game of puzzle " + NameOf(game.puzzle) + ", not " + NameOf(puzzle));
            return kBadInput;
        }
        if (!havePuzzle) puzzle = game.puzzle;
    }
    rules::GamePosition position = rules::StartPosition(puzzle);
    if (haveFrom) {
        const std::optional<std::vector<StepEntry>> steps = game.steps;
        if (steps->size() > static_cast<std::size_t>(kStoredSteps)) {
            Say(from + " holds more than " + std::to_string(kStoredSteps) + " steps");
            return kBadInput;
        }
        // A step file's steps are replayed as they stand; the board after a
        // step the rules do not allow is no position to solve from.
        for (std::size_t k = 0; k < steps->size(); ++k)
            if (!rules::ApplyStep(position, (*steps)[k])) {
                Say(from + ": step " + std::to_string(k + 1) +
                    " is not one the rules allow: the game replays the file, but there is no "
                    "position to solve from");
                return kBadInput;
            }
        given = *steps;
    }

    return SolveAndWrite({puzzle, position, std::move(given), seconds, shortest, memoryMB});
}

// A board where no piece can move, turn or flip cannot be completed from
// there, though the game before it could be taken back.
int NoLegalStep(int32 puzzle) {
    Say("puzzle " + NameOf(puzzle) +
        ": no step can be made from the position; only taking steps back leads on");
    return kCannotBeCompleted;
}

// Solves the request and writes the whole game.
int SolveAndWrite(Request request) {
    const int32 puzzle = request.puzzle;
    const rules::GamePosition& position = request.position;
    std::vector<StepEntry>& given = request.given;
    // A board where nothing can be done is answered before any table is built.
    if (rules::IsLegal(position) && !rules::IsSolved(position) && !rules::HasLegalStep(position))
        return NoLegalStep(puzzle);
    solver::Options options;
    options.seconds = request.seconds;
    // The shipped game answers on its line, with what is proved of it, and
    // bounds every answer off it.
    if (const auto shipped = solver::ShippedGame(puzzle))
        options.known = std::make_shared<solver::KnownSolution>(*shipped);
    const std::size_t limit = std::size_t(request.memoryMB) << 20;
    // On the shipped game, proved shortest, the rest answers without a search.
    bool onProvedLine = false;
    if (options.known &&
        options.known->lowerBound >= static_cast<int>(options.known->steps.size())) {
        rules::GamePosition p = options.known->start;
        onProvedLine = p == position;
        for (const StepEntry& step : options.known->steps)
            onProvedLine = onProvedLine || (rules::ApplyStep(p, step) && p == position);
    }
    // Started first, so that what its thread maps is counted below.
    MemoryWatch watch(control, limit, AddressLimit());
    const bool shortest = request.shortest;
    if (shortest && !onProvedLine && !rules::IsSolved(position)) {
        // The coverings first, so that the search's table fits beside them.
        options.table = solver::BuildTable(puzzle, control);
        if (!options.table) {
            Say("puzzle " + NameOf(puzzle) + ": no table" +
                (endingSignal != 0
                     ? std::string(": ") + SignalName(endingSignal) + " ended its building"
                     : std::string()));
            return kNotFound;
        }
        // What is left beside the coverings goes to the search: its table of
        // positions and its list of coverings, split by the solver.
        // Pattern tables too: a few percent fewer positions per bound for
        // a few seconds' building and at most a quarter of the memory.
        // Beside --memory, an address-space limit (ulimit -v) bounds it too.
        options.patternBytes = kPatternBytes;
        const std::size_t held = ResidentBytes();
        const std::size_t room = std::min(held < limit ? limit - held : 0, AddressRoom());
        if (room == 0 || !solver::FitToMemory(options, room)) {
            if (AddressRoom() < limit)
                Say("the address-space limit (ulimit -v) leaves no room beside puzzle " +
                    NameOf(puzzle) + "'s coverings");
            else
                Say("--memory " + std::to_string(request.memoryMB) +
                    " leaves no room beside puzzle " + NameOf(puzzle) + "'s coverings (" +
                    std::to_string(held >> 20) + " MB)");
            return AddressRoom() < limit ? kNotFound : kBadInput;
        }
    }
    // A long search says how it goes: each shorter game and each raised
    // bound.  The last game told is kept for a search the memory ends.
    solver::Result told;
    const solver::Improved progress = [&told](const solver::Result& r) {
        std::cerr << "pitamo-solve: " << r.message << "\n";
        if (r.outcome == solver::Outcome::Solved) told = r;
    };
    solver::Result result;
    bool outOfMemory = false;
    try {
        result = shortest ? solver::SolveShortest(position, options, control, progress)
                          : solver::Solve(position, options, control);
    } catch (const std::bad_alloc&) {
        // Everything the search held is given back by now.
        outOfMemory = true;
        options.table.reset();
        result = std::move(told);
        result.outcome = solver::Outcome::Cancelled;
        result.message = "the memory ran out";
    }
    if (shortest)
        for (const solver::BoundPass& pass : result.passes)
            std::cerr << "pitamo-solve: bound " << pass.bound << ": " << pass.nodes
                      << " positions expanded, " << (pass.found ? "found" : "none") << ", "
                      << pass.seconds << " s" << (pass.improving ? " (a shorter game sought)" : "")
                      << "\n";
    // What ended the search early, if anything: a game it holds is written.
    const bool endedEarly = outOfMemory || watch.Hit() || endingSignal != 0;
    if (outOfMemory)
        Say("the memory ran out and ended the search (an address-space limit, ulimit -v?)");
    else if (watch.Hit())
        Say(watch.HitAddressLimit() ? "the address-space limit (ulimit -v) ended the search"
                                    : "the memory limit (--memory " +
                                          std::to_string(request.memoryMB) + ") ended the search");
    if (endingSignal != 0) Say(std::string(SignalName(endingSignal)) + " ended the search");
    const bool endedWithGame =
        result.outcome == solver::Outcome::Cancelled && endedEarly && !result.steps.empty();
    if (result.noLegalStep) return NoLegalStep(puzzle);
    if (result.outcome != solver::Outcome::Solved && !endedWithGame) {
        if (endedEarly && result.outcome == solver::Outcome::Cancelled)
            result.message = "no game found before the search ended";
        Say("puzzle " + NameOf(puzzle) + ": " + result.message);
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
    // A full disk or a closed output shows only here; a game that did not
    // get out is no success.
    if (const int written = WriteOut(text, "the game"); written != kSolved) return written;
    std::cerr << "pitamo-solve: puzzle " << NameOf(puzzle) << ": " << total << " steps";
    if (shortest) {
        if (result.proved)
            std::cerr << "; the " << result.steps.size() << " found are proved shortest";
        else if (result.lowerBound >= 0)
            std::cerr << "; the shortest from there takes " << result.lowerBound << ".."
                      << result.steps.size() << " steps (not proved)";
        else
            std::cerr << "; the shortest from there takes at most " << result.steps.size()
                      << " steps (not proved)";
    } else if (endedEarly && !result.steps.empty()) {
        std::cerr << " (not shortened to the end)";
    }
    std::cerr << "\n";
    return kSolved;
}

int main(int argc, char** argv) {
    HandleSignals();
    // One malloc arena: the watch's thread would otherwise reserve one of
    // 64 MB of address space for its few bytes, out of a ulimit -v.
    mallopt(M_ARENA_MAX, 1);
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("pitamo-solve: out of memory (an address-space limit, ulimit -v?)\n", stderr);
        return kNotFound;
    }
}
