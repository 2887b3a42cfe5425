// pitamo-solve against what a shell does to it and against bad files: the
// game's readers and the tool give one verdict on every file, and no file
// makes a message long; output that cannot be written is said and exits 4;
// SIGINT and SIGTERM end the search with the game found so far; an
// address-space limit ends in an answer or a message, never an abort; a
// board without a legal step is answered at once; a puzzle code names a
// puzzle wherever a number does, and a bad one is refused with why.
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "puzzle/puzzle_code.h"
#include "solver/solver.h"
#include "steps/game.h"
#include "steps/game_ops.h"
#include "steps/layout_game.h"
#include "steps/step_file.h"
#include "tests/check.h"
#include "tests/child_process.h"
#include "tests/dead_end.h"
#include "tests/scratch_dir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Long enough for the quick solve to have its first game of puzzle 2 and be
// shortening it (its table and plans take under a second, several times
// that with the sanitizers).
#ifdef PITAMO_SANITIZED
constexpr int kQuickGameFound = 15000; // ms
#else
constexpr int kQuickGameFound = 3000;
#endif

// Just below the largest file the readers take.
constexpr std::size_t kNearlyLargest = kLargestStepFile - 64;

constexpr int kSolved = 0, kCannotBeCompleted = 1, kBadInput = 2, kNotFound = 3, kOutputLost = 4;

using Words = std::vector<std::string>;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Every `from` in `s` made `to`.
std::string Replaced(std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// `s` split at each `separator`, an empty part after a last one included.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts{{}};
    for (char c : s)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

// The code points of UTF-8, a byte that starts no valid sequence one of its
// own (as a replacement character reads).
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80         ? 1
                           : (b >> 5) == 6  ? 2
                           : (b >> 4) == 14 ? 3
                           : (b >> 3) == 30 ? 4
                                            : 0;
        bool whole = length > 0 && i + length <= text.size();
        char32_t point = length == 1   ? b
                         : length == 2 ? b & 0x1F
                         : length == 3 ? b & 0x0F
                                       : b & 0x07;
        for (int k = 1; whole && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            point = point << 6 | (next & 0x3F);
        }
        points.push_back(whole ? point : 0xFFFD);
        i += whole ? length : 1;
    }
    return points;
}

// The length of a text as a window's string counts it (UTF-16 units).
std::size_t Utf16Length(std::string_view text) {
    std::size_t n = 0;
    for (char32_t c : CodePoints(text))
        n += c > 0xFFFF ? 2 : 1;
    return n;
}

// Whether the game would replay the file: the readers the session calls.
bool GameReplays(const std::string& bytes) {
    const std::string_view view(bytes);
    if (LooksLikeLayoutGame(view)) return GameFromLayoutFile(view).game.has_value();
    const LoadedRecord loaded = ReadRecord(view);
    return loaded.outcome == LoadedRecord::Accepted && !loaded.words.empty() &&
           ValidPuzzle(loaded.words[0]);
}

// A board of puzzle 2 off its shipped game, from which a shortest search
// proves nothing in a minute, and a quick one shortens for as long: a random
// walk of 40 steps (the standard fixes mt19937's numbers).
std::vector<StepEntry> WalkOfPuzzle2() {
    rules::GamePosition p = rules::StartPosition(2);
    std::vector<StepEntry> steps;
    std::mt19937 random(7);
    for (int k = 0; k < 40; ++k) {
        const std::vector<rules::LegalStep> legal = rules::LegalSteps(p);
        const StepEntry step = legal[random() % legal.size()].step;
        rules::ApplyStep(p, step);
        steps.push_back(step);
    }
    return steps;
}

std::string StepFile(int32 puzzle, const std::vector<StepEntry>& steps) {
    return StepFileBytes(GameWords(Game{puzzle, steps}).data());
}

// The game pitamo-solve wrote, replayed by the rules: solved, and starting
// with the steps given.
bool SolvesFrom(const std::string& out, int32 puzzle, const std::vector<StepEntry>& given) {
    const std::optional<Game> game = GameFromStepFile(out);
    if (!game || game->puzzle != puzzle || game->steps.size() < given.size() ||
        !std::equal(given.begin(), given.end(), game->steps.begin()))
        return false;
    rules::GamePosition p = rules::StartPosition(puzzle);
    for (const StepEntry& step : game->steps)
        if (!rules::ApplyStep(p, step)) return false;
    return rules::IsSolved(p);
}

// A layout the game does not ship, quickly solved: a covering by puzzle 1's
// kinds from the sampled shards, short enough (70 steps) to stay out of
// the collection, which takes only the sample's longest.
constexpr std::array<Placement, kPieceCount> kUnshipped = {{{1, 0, 0},
                                                            {5, 0, 2},
                                                            {9, 2, 0},
                                                            {12, 3, 0},
                                                            {17, 3, 1},
                                                            {22, 3, 3},
                                                            {42, 4, 3},
                                                            {18, 6, 0},
                                                            {15, 6, 2}}};
PuzzleLayout Unshipped() {
    return *LayoutOfPieces(kUnshipped).layout;
}
// The same layout, its pieces listed the other way round.
PuzzleLayout UnshippedReversed() {
    std::array<Placement, kPieceCount> pieces = kUnshipped;
    std::reverse(pieces.begin(), pieces.end());
    return *LayoutOfPieces(pieces).layout;
}

std::string CodeOf(const PuzzleLayout& layout) {
    return PuzzleCodeOf(layout).value_or("");
}
std::string CodeOf(int32 puzzle) {
    return CodeOf(*LayoutOf(puzzle));
}

// A code's symbols with a new version symbol and the check made again:
// sound, of a format this program does not read.
std::string WithVersion(std::string code, char version) {
    code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
    code[0] = version;
    const std::string symbols = code.substr(0, kPuzzleCodeSymbols - 1);
    return symbols + PuzzleCodeCheckSymbol(symbols);
}

// The game pitamo-solve wrote for a code, replayed by the rules from the
// layout the code names: solved, starting with the steps given, and written
// as a step file for one of the five, as a layout game file for any other.
bool SolvesCode(const std::string& out, const std::string& code,
                const std::vector<StepEntry>& given) {
    const std::string_view bytes(out);
    std::vector<StepEntry> steps;
    int32 puzzle = 0;
    if (LooksLikeLayoutGame(bytes)) {
        const LayoutGame read = ReadLayoutGame(bytes);
        if (!read.layout || CodeOf(*read.layout) != code) return false;
        puzzle = PuzzleOfLayout(*read.layout);
        if (ValidPuzzle(puzzle)) return false; // the five keep their step files
        steps = read.steps;
    } else {
        const std::optional<Game> game = GameFromStepFile(bytes);
        if (!game || CodeOf(game->puzzle) != code) return false;
        puzzle = game->puzzle;
        steps = game->steps;
    }
    if (steps.size() < given.size() || !std::equal(given.begin(), given.end(), steps.begin()))
        return false;
    rules::GamePosition p = rules::StartPosition(puzzle);
    for (const StepEntry& step : steps)
        if (!rules::ApplyStep(p, step)) return false;
    return rules::IsSolved(p);
}

struct Run {
    int exitCode = -1;
    std::string out, err;
};

Run RunTool(const Words& arguments) {
    ChildProcess tool;
    Run run;
    if (!tool.Start(PITAMO_SOLVE_PATH, arguments) || !tool.WaitForFinished(60000)) return run;
    run.exitCode = tool.ExitCode();
    run.out = tool.Output();
    run.err = tool.Error();
    return run;
}
} // namespace

// Whether a text holds kana, kanji or full-width forms: the tool speaks
// English, and only a file's own bytes may bring other characters.
bool HasJapanese(std::string_view text) {
    const std::vector<char32_t> points = CodePoints(text);
    return std::any_of(points.begin(), points.end(), [](char32_t u) {
        return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// The grades in the collection's list, in the order of Grade.
constexpr const char* kGradeWords[kGradeCount] = {"Easy", "Medium", "Hard", "Expert", "Master"};

class TestSolveTool {
    ScratchDir dir_;

    // The file's path, or none when it could not be written.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.FilePath(name);
        return WriteFile(path, bytes) ? path : std::string();
    }

  public:
    // The game and the tool judge each file alike: a layout game file by the
    // rule book, a step file as the game replays it (a step of it the rules
    // do not allow leaves no position to solve from).  Every refusal is a
    // line or two, whatever the file holds.
    void oneVerdict_data() {
        check::addColumn<std::string>("bytes");
        check::addColumn<Words>("puzzle"); // named on the command line, or none
        check::addColumn<bool>("gameReplays");
        check::addColumn<int>("exitCode");
        check::addColumn<std::string>("says");
        const PuzzleLayout& one = *LayoutOf(1);
        const StepEntry first = rules::LegalSteps(rules::StartPosition(1)).front().step;
        const Placement cell = rules::StartPosition(1).pieces[rules::PieceOfCode(1, 22)];
        const StepEntry wall{6, 4, 22, Move}, jump{cell.row, cell.col + 5, 22, Move};
        const auto layoutFile = [&](const std::vector<StepEntry>& steps) {
            return LayoutGameBytes(one, steps);
        };
        const Words none, named{"1"};
        check::newRow("layout file, a legal step")
            << layoutFile({first}) << none << true << kSolved << "";
        check::newRow("layout file, a legal step, puzzle named")
            << layoutFile({first}) << named << true << kSolved << "";
        check::newRow("layout file after a byte-order mark")
            << "\xEF\xBB\xBF" + layoutFile({first}) << none << true << kSolved << "";
        check::newRow("layout file, into the wall")
            << layoutFile({wall}) << none << false << kBadInput
            << "step 1 is not allowed by the rules";
        check::newRow("layout file, a jump of five cells")
            << layoutFile({jump}) << named << false << kBadInput
            << "step 1 is not allowed by the rules";
        check::newRow("layout file, a header 16 MB long")
            << "PITAMO-PUZZLE-GAME 1x" + std::string(kNearlyLargest, 'x') << none << false
            << kBadInput << "a version of the layout file this program does not read";
        check::newRow("layout file, lone CR line ends")
            << Replaced(layoutFile({first}), '\n', '\r') << none << false << kBadInput
            << "a version of the layout file this program does not read";
        check::newRow("step file, a legal step")
            << StepFile(1, {first}) << named << true << kSolved << "";
        check::newRow("step file, a step the replay cannot show")
            << StepFile(1, {{9, 0, 22, Move}}) << named << false << kBadInput
            << "step 1 (9 0 22 0) cannot be replayed";
        check::newRow("step file, into the wall")
            << StepFile(1, {wall}) << named << true << kBadInput << "the game replays the file";
        check::newRow("step file of puzzle 12")
            << StepFile(12, {}) << named << false << kBadInput << "not 1..5";
        check::newRow("step file, a token 16 MB long")
            << "1 " + std::string(kNearlyLargest, '7') + " 127 " << named << false << kBadInput
            << "number 2 '777";
    }
    void oneVerdict() {
        FETCH(std::string, bytes);
        FETCH(Words, puzzle);
        FETCH(bool, gameReplays);
        FETCH(int, exitCode);
        FETCH(std::string, says);
        CHECK_EQ(GameReplays(bytes), gameReplays);
        const std::string path = Write("game.txt", bytes);
        CHECK(!path.empty());
        ChildProcess tool;
        Words arguments = puzzle;
        arguments.insert(arguments.end(), {"--from", path});
        CHECK(tool.Start(PITAMO_SOLVE_PATH, arguments));
        CHECK(tool.WaitForFinished(60000));
        const std::string err = tool.Error();
        CHECK_EQ(tool.ExitCode(), exitCode);
        CHECK_MSG(Contains(err, says), err.substr(0, 300));
        CHECK_MSG(!HasJapanese(err), err.substr(0, 300));
        CHECK_MSG(!Contains(err, "is a step file"), err.substr(0, 300));
        CHECK_MSG(Utf16Length(err) < 400, err.substr(0, 300));
    }

    // A puzzle code names a puzzle as its number does: one of the five or
    // of the collection answers with its shipped game, byte for byte, any
    // other whole layout with a game in the layout file's format; --from
    // takes a code for the puzzle too.  A bad code is refused in a line
    // that says what is wrong, and nothing is written.
    void puzzleCode_data() {
        check::addColumn<Words>("arguments");  // "FILE" stands for the file's path
        check::addColumn<std::string>("file"); // given with --from, when not empty
        check::addColumn<int>("exitCode");
        check::addColumn<std::string>("shipped"); // the game written; empty: any that replays
        check::addColumn<std::string>("code");    // of the game's layout, when solved
        check::addColumn<std::string>("says");    // on standard error
        const int32 c042 = CollectionNumber("C042");
        const std::string one = CodeOf(1), unshipped = CodeOf(Unshipped());
        CHECK(PuzzleOfLayout(Unshipped()) > kLoadedBase);
        const std::string none;
        const StepEntry first = rules::LegalSteps(rules::StartPosition(1)).front().step;
        const StepEntry reversedFirst =
            rules::LegalSteps(rules::StartPosition(PuzzleOfLayout(UnshippedReversed())))
                .back()
                .step;
        std::string typo = one, swapped = one;
        typo[5] = typo[5] == 'K' ? 'M' : 'K';
        std::swap(swapped[5], swapped[6]);
        // The committed file, byte for byte.
        const auto shipped = [](const std::string& name) {
            std::ifstream in(PITAMO_BEST_GAMES "/../" + name, std::ios::binary);
            return in ? std::string(std::istreambuf_iterator<char>(in), {})
                      : std::string("(unread)");
        };

        check::newRow("puzzle 1's code")
            << Words{one} << none << kSolved << shipped("best/puzzle1.txt") << one
            << "puzzle 1: 75 steps";
        check::newRow("puzzle 1's code, small letters and spaces")
            << Words{Replaced(Lower(one), '-', ' ')} << none << kSolved
            << shipped("best/puzzle1.txt") << one << "puzzle 1: 75 steps";
        check::newRow("a collection code")
            << Words{CodeOf(c042)} << none << kSolved << shipped("collection/C042.txt")
            << CodeOf(c042) << "puzzle C042:";
        check::newRow("a layout not shipped") << Words{unshipped} << none << kSolved << none
                                              << unshipped << "puzzle " + unshipped + ":";
        check::newRow("puzzle 1's code, --from a step file of it")
            << Words{one, "--from", "FILE"} << StepFile(1, {first}) << kSolved << none << one
            << "puzzle 1:";
        check::newRow("a code, --from its layout's pieces in another order")
            << Words{unshipped, "--from", "FILE"}
            << LayoutGameBytes(UnshippedReversed(), {reversedFirst}) << kSolved << none << unshipped
            << "puzzle " + unshipped + ":";
        check::newRow("a code, --from a game of another puzzle")
            << Words{unshipped, "--from", "FILE"} << StepFile(1, {first}) << kBadInput << none << ""
            << "is a game of puzzle 1, not " + unshipped;
        check::newRow("one wrong symbol") << Words{typo} << none << kBadInput << none << ""
                                          << "the check symbol does not match: a typo?";
        check::newRow("two symbols swapped") << Words{swapped} << none << kBadInput << none << ""
                                             << "the check symbol does not match: a typo?";
        check::newRow("one wrong symbol, --from a file of it")
            << Words{typo, "--from", "FILE"} << StepFile(1, {first}) << kBadInput << none << ""
            << "the check symbol does not match: a typo?";
        check::newRow("a bad character")
            << Words{"108M.JB6KT-5CJW"} << none << kBadInput << none << ""
            << "character 5 '.' is no symbol";
        check::newRow("a Japanese character")
            << Words{"108M-符B6KT-5CJW"} << none << kBadInput << none << ""
            << "character 6 '符' is no symbol";
        check::newRow("a symbol short")
            << Words{one.substr(0, one.size() - 1)} << none << kBadInput << none << ""
            << "12 symbols; a code has 13";
        check::newRow("a version this program does not read")
            << Words{WithVersion(one, '2')} << none << kBadInput << none << ""
            << "a format this program does not read";
        check::newRow("not a whole layout")
            << Words{PuzzleCodeOfShapes({1, 1, 9, 11, 13, 15, 17, 22, 18})} << none << kBadInput
            << none << ""
            << "not a whole layout: piece 2 (shape 1) is the second piece of its kind";
        check::newRow("empty") << Words{""} << none << kBadInput << none << ""
                               << "no symbol at all";
    }
    void puzzleCode() {
        FETCH(Words, arguments);
        FETCH(std::string, file);
        FETCH(int, exitCode);
        FETCH(std::string, shipped);
        FETCH(std::string, code);
        FETCH(std::string, says);
        std::vector<StepEntry> given;
        if (!file.empty()) {
            const std::string path = Write("code.txt", file);
            CHECK(!path.empty());
            for (std::string& argument : arguments)
                if (argument == "FILE") argument = path;
            given = LooksLikeLayoutGame(file) ? ReadLayoutGame(file).steps
                                              : GameFromStepFile(file)->steps;
        }
        const Run run = RunTool(arguments);
        const std::string& err = run.err;
        CHECK_MSG(run.exitCode == exitCode, err);
        CHECK_MSG(Contains(err, says), err);
        if (exitCode != kSolved) {
            CHECK(run.out.empty());
            CHECK_EQ(std::count(err.begin(), err.end(), '\n'), 1); // one line, no usage after it
            CHECK_MSG(Utf16Length(err) < 200, err);
            return;
        }
        if (!shipped.empty()) CHECK_EQ(run.out, shipped);
        CHECK(SolvesCode(run.out, code, given));
    }

    // --collection lists each puzzle's code last, after the columns it had,
    // and each code brings back its puzzle.
    void collectionListsCodes() {
        const Run run = RunTool({"--collection"});
        CHECK_EQ(run.exitCode, kSolved);
        const std::vector<std::string> lines = Split(run.out, '\n');
        CHECK_EQ(lines.size(), Collection().size() + 1); // the last one ends in LF
        for (std::size_t i = 0; i < Collection().size(); ++i) {
            const CollectionPuzzle& entry = Collection()[i];
            const std::vector<std::string> columns = Split(lines[i], ' ');
            CHECK_EQ(columns.size(), 4);
            CHECK_EQ(columns[0], std::string(entry.id));
            CHECK_EQ(columns[1], kGradeWords[static_cast<int>(entry.grade)]);
            CHECK_EQ(std::stoi(columns[2]), entry.shortest);
            const DecodedPuzzleCode decoded = DecodePuzzleCode(columns[3]);
            CHECK_MSG(decoded.layout, columns[3]);
            CHECK_EQ(PuzzleOfLayout(*decoded.layout), CollectionNumber(entry.id));
        }
    }

    // --code writes a puzzle's code, whether the puzzle is named by number,
    // id, game file or a code as a player may type it; what names none is
    // refused with why.
    void codeOption_data() {
        check::addColumn<std::string>("argument"); // "FILE" stands for the file's path
        check::addColumn<std::string>("file");
        check::addColumn<int>("exitCode");
        check::addColumn<std::string>("written"); // the code, or what standard error says
        const int32 c042 = CollectionNumber("C042");
        const StepEntry first = rules::LegalSteps(rules::StartPosition(1)).front().step;
        const std::string none;
        check::newRow("puzzle 5") << "5" << none << kSolved << CodeOf(5);
        check::newRow("C042") << "C042" << none << kSolved << CodeOf(c042);
        check::newRow("c042, a small c") << "c042" << none << kSolved << CodeOf(c042);
        check::newRow("a step file") << "FILE" << StepFile(1, {first}) << kSolved << CodeOf(1);
        check::newRow("a layout file, pieces in another order")
            << "FILE" << LayoutGameBytes(UnshippedReversed(), {}) << kSolved << CodeOf(Unshipped());
        check::newRow("a code typed in small letters")
            << Lower(CodeOf(Unshipped())) << none << kSolved << CodeOf(Unshipped());
        check::newRow("a bad file")
            << "FILE" << std::string("PITAMO-PUZZLE-GAME 1\n1 0 0\n") << kBadInput << "code.txt:";
        check::newRow("neither file nor code")
            << "no-such-game.txt" << none << kBadInput
            << "character 5 'u' is no symbol of a code (digits and letters but U) (nor a file";
        check::newRow("puzzle 6") << "6" << none << kBadInput << "not '6'";
    }
    void codeOption() {
        FETCH(std::string, argument);
        FETCH(std::string, file);
        FETCH(int, exitCode);
        FETCH(std::string, written);
        if (!file.empty()) {
            argument = Write("code.txt", file);
            CHECK(!argument.empty());
        }
        const Run run = RunTool({"--code", argument});
        CHECK_MSG(run.exitCode == exitCode, run.err);
        if (exitCode == kSolved) {
            CHECK_EQ(run.out, written + '\n');
        } else {
            CHECK(run.out.empty());
            CHECK_MSG(Contains(run.err, written), run.err);
        }
    }

    // Output that cannot be written, for each thing the tool writes: it
    // says why and exits 4 (a closed pipe killed it with SIGPIPE, 141).
    void outputLost_data() {
        check::addColumn<Words>("arguments");
        check::addColumn<std::string>("output");
        const std::vector<Words> writes{
            {"1"}, {"--help"}, {"--collection"}, {"--collection", "C001"}};
        for (const Words& arguments : writes)
            for (const std::string output : {"a closed pipe", "/dev/full"}) {
                std::string joined;
                for (const std::string& a : arguments)
                    joined += (joined.empty() ? "" : " ") + a;
                check::addRow("%s to %s", joined.c_str(), output.c_str()) << arguments << output;
            }
    }
    void outputLost() {
        FETCH(Words, arguments);
        FETCH(std::string, output);
        ChildProcess tool;
        const bool pipe = output == "a closed pipe";
        const auto lost = [pipe] {
            int fd = -1;
            if (pipe) {
                int ends[2];
                if (::pipe(ends) != 0) ::_exit(99);
                ::close(ends[0]);
                fd = ends[1];
            } else {
                fd = ::open("/dev/full", O_WRONLY);
            }
            ::dup2(fd, STDOUT_FILENO);
            ::signal(SIGPIPE, SIG_DFL); // as a shell leaves it
        };
        CHECK(tool.Start(PITAMO_SOLVE_PATH, arguments, "/dev/null", lost));
        CHECK(tool.WaitForFinished(60000));
        CHECK(tool.NormalExit());
        CHECK_EQ(tool.ExitCode(), kOutputLost);
        const std::string err = tool.Error();
        CHECK_MSG(Contains(err, "cannot write"), err);
    }

    // SIGINT or SIGTERM during a search ends it as --seconds does: the best
    // game found so far is written, and the message names the signal.
    void signalEndsTheSearch_data() {
        check::addColumn<bool>("shortest");
        check::addColumn<int>("signal");
        check::newRow("quick solve, SIGINT") << false << SIGINT;
        check::newRow("shortest, SIGTERM") << true << SIGTERM;
    }
    void signalEndsTheSearch() {
        FETCH(bool, shortest);
        FETCH(int, signal);
        const std::vector<StepEntry> walk = WalkOfPuzzle2();
        const std::string path = Write("walk.txt", StepFile(2, walk));
        CHECK(!path.empty());
        ChildProcess tool;
        Words arguments{"2", "--from", path, "--seconds", "120"};
        if (shortest) arguments.push_back("--shortest");
        CHECK(tool.Start(PITAMO_SOLVE_PATH, arguments));
        // The shortest search tells its first game; the quick one finds it
        // within a second and then shortens it for the rest of its time.
        if (shortest)
            CHECK_SOON(Contains(tool.ErrorSoFar(), " steps"), 60000);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(kQuickGameFound));
        CHECK(tool.Running());
        ::kill(tool.Pid(), signal);
        CHECK(tool.WaitForFinished(30000));
        const std::string err = tool.Error();
        CHECK(tool.NormalExit());
        CHECK_MSG(tool.ExitCode() == kSolved, err);
        CHECK_MSG(Contains(err, signal == SIGINT ? "SIGINT ended the search"
                                                 : "SIGTERM ended the search"),
                  err);
        CHECK(SolvesFrom(tool.Output(), 2, walk));
    }

    // Under an address-space limit (ulimit -v 120000) the search is sized
    // within what the limit leaves; a tighter one ends in the game found so
    // far or in a message with exit 3, never in std::bad_alloc's abort.
    void addressSpaceLimit_data() {
        check::addColumn<bool>("shortest");
        check::addColumn<int>("kilobytes");
        check::addColumn<std::vector<int>>("exitCodes");
        check::addColumn<bool>("mayRunOut"); // or the search is sized to fit, ended by time
        check::newRow("shortest, 120000 KB")
            << true << 120000 << std::vector<int>{kSolved} << false;
        // So tight that the first plans may not fit: a game, or the message.
        check::newRow("shortest, 45000 KB")
            << true << 45000 << std::vector<int>{kSolved, kNotFound} << true;
        check::newRow("quick, 45000 KB")
            << false << 45000 << std::vector<int>{kSolved, kNotFound} << true;
    }
    void addressSpaceLimit() {
#ifdef PITAMO_SANITIZED
        SKIP("the sanitizers' shadow memory takes terabytes of address space");
#endif
        FETCH(bool, shortest);
        FETCH(int, kilobytes);
        FETCH(std::vector<int>, exitCodes);
        FETCH(bool, mayRunOut);
        const std::vector<StepEntry> walk = WalkOfPuzzle2();
        const std::string path = Write("walk.txt", StepFile(2, walk));
        CHECK(!path.empty());
        ChildProcess tool;
        const auto limited = [kilobytes] {
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = rlim_t(kilobytes) * 1024;
            setrlimit(RLIMIT_AS, &limit);
        };
        Words arguments{"2", "--from", path, "--seconds", "5"};
        if (shortest) arguments.push_back("--shortest");
        CHECK(tool.Start(PITAMO_SOLVE_PATH, arguments, {}, limited));
        CHECK(tool.WaitForFinished(120000));
        const std::string err = tool.Error();
        CHECK(tool.NormalExit());
        CHECK_MSG(std::find(exitCodes.begin(), exitCodes.end(), tool.ExitCode()) != exitCodes.end(),
                  err);
        if (!mayRunOut)
            CHECK_MSG(!Contains(err, "memory ran out") && !Contains(err, "address-space limit"),
                      err);
        if (tool.ExitCode() == kSolved)
            CHECK(SolvesFrom(tool.Output(), 2, walk));
        else
            CHECK_MSG(Contains(err, "memory ran out"), err);
    }

    // From a board where nothing can be done, the tool says so at once,
    // with or without --shortest, and builds no table for it.
    void noLegalStep_data() {
        check::addColumn<bool>("shortest");
        check::newRow("quick") << false;
        check::newRow("shortest") << true;
    }
    void noLegalStep() {
        FETCH(bool, shortest);
        const int32 c023 = CollectionNumber("C023");
        const std::string path =
            Write("dead.txt", LayoutGameBytes(*LayoutOf(c023), testing::DeadEndWalk()));
        CHECK(!path.empty());
        ChildProcess tool;
        Words arguments{"--from", path, "--seconds", "60"};
        if (shortest) arguments.push_back("--shortest");
        CHECK(tool.Start(PITAMO_SOLVE_PATH, arguments));
        CHECK(tool.WaitForFinished(60000));
        const std::string err = tool.Error();
        CHECK_EQ(tool.ExitCode(), kCannotBeCompleted);
        CHECK_MSG(Contains(err, "no step can be made from the position; only taking steps back"),
                  err);
        CHECK(tool.Output().empty());
    }
};

CHECK_MAIN(TestSolveTool, CASE(oneVerdict), CASE(puzzleCode), CASE(collectionListsCodes),
           CASE(codeOption), CASE(outputLost), CASE(signalEndsTheSearch), CASE(addressSpaceLimit),
           CASE(noLegalStep))
