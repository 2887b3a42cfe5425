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
#include "tests/dead_end.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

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
constexpr qsizetype kNearlyLargest = kLargestStepFile - 64;

constexpr int kSolved = 0, kCannotBeCompleted = 1, kBadInput = 2, kNotFound = 3, kOutputLost = 4;

QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Whether the game would replay the file: the readers the session calls.
bool GameReplays(const QByteArray& bytes) {
    const std::string_view view(bytes.data(), std::size_t(bytes.size()));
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

QByteArray StepFile(int32 puzzle, const std::vector<StepEntry>& steps) {
    return Bytes(StepFileBytes(GameWords(Game{puzzle, steps}).data()));
}

// The game pitamo-solve wrote, replayed by the rules: solved, and starting
// with the steps given.
bool SolvesFrom(const QByteArray& out, int32 puzzle, const std::vector<StepEntry>& given) {
    const std::optional<Game> game = GameFromStepFile(std::string_view(out.data(), out.size()));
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

QString CodeOf(const PuzzleLayout& layout) {
    return QString::fromStdString(PuzzleCodeOf(layout).value_or(""));
}
QString CodeOf(int32 puzzle) {
    return CodeOf(*LayoutOf(puzzle));
}

// A code's symbols with a new version symbol and the check made again:
// sound, of a format this program does not read.
QString WithVersion(QString code, char version) {
    code.remove('-');
    code[0] = QChar(version);
    const std::string symbols = code.left(qsizetype(kPuzzleCodeSymbols) - 1).toStdString();
    return QString::fromStdString(symbols + PuzzleCodeCheckSymbol(symbols));
}

// The game pitamo-solve wrote for a code, replayed by the rules from the
// layout the code names: solved, starting with the steps given, and written
// as a step file for one of the five, as a layout game file for any other.
bool SolvesCode(const QByteArray& out, const QString& code, const std::vector<StepEntry>& given) {
    const std::string_view bytes(out.data(), std::size_t(out.size()));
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
    QByteArray out, err;
};

Run RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(PITAMO_SOLVE_PATH), arguments);
    Run run;
    if (!tool.waitForFinished(60000)) return run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
}
} // namespace

// Whether a text holds kana, kanji or full-width forms: the tool speaks
// English, and only a file's own bytes may bring other characters.
bool HasJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// The grades in the collection's list, in the order of Grade.
constexpr const char* kGradeWords[kGradeCount] = {"Easy", "Medium", "Hard", "Expert", "Master"};

class TestSolveTool : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Write(const QString& name, const QByteArray& bytes) {
        QFile f(dir_.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
        return f.fileName();
    }

  private slots:
    // The game and the tool judge each file alike: a layout game file by the
    // rule book, a step file as the game replays it (a step of it the rules
    // do not allow leaves no position to solve from).  Every refusal is a
    // line or two, whatever the file holds.
    void oneVerdict_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("puzzle"); // named on the command line, or none
        QTest::addColumn<bool>("gameReplays");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        const PuzzleLayout& one = *LayoutOf(1);
        const StepEntry first = rules::LegalSteps(rules::StartPosition(1)).front().step;
        const Placement cell = rules::StartPosition(1).pieces[rules::PieceOfCode(1, 22)];
        const StepEntry wall{6, 4, 22, Move}, jump{cell.row, cell.col + 5, 22, Move};
        const auto layoutFile = [&](const std::vector<StepEntry>& steps) {
            return Bytes(LayoutGameBytes(one, steps));
        };
        const QStringList none, named{"1"};
        QTest::newRow("layout file, a legal step")
            << layoutFile({first}) << none << true << kSolved << "";
        QTest::newRow("layout file, a legal step, puzzle named")
            << layoutFile({first}) << named << true << kSolved << "";
        QTest::newRow("layout file after a byte-order mark")
            << "\xEF\xBB\xBF" + layoutFile({first}) << none << true << kSolved << "";
        QTest::newRow("layout file, into the wall")
            << layoutFile({wall}) << none << false << kBadInput
            << "step 1 is not allowed by the rules";
        QTest::newRow("layout file, a jump of five cells")
            << layoutFile({jump}) << named << false << kBadInput
            << "step 1 is not allowed by the rules";
        QTest::newRow("layout file, a header 16 MB long")
            << "PITAMO-PUZZLE-GAME 1x" + QByteArray(kNearlyLargest, 'x') << none << false
            << kBadInput << "a version of the layout file this program does not read";
        QTest::newRow("layout file, lone CR line ends")
            << layoutFile({first}).replace('\n', '\r') << none << false << kBadInput
            << "a version of the layout file this program does not read";
        QTest::newRow("step file, a legal step")
            << StepFile(1, {first}) << named << true << kSolved << "";
        QTest::newRow("step file, a step the replay cannot show")
            << StepFile(1, {{9, 0, 22, Move}}) << named << false << kBadInput
            << "step 1 (9 0 22 0) cannot be replayed";
        QTest::newRow("step file, into the wall")
            << StepFile(1, {wall}) << named << true << kBadInput << "the game replays the file";
        QTest::newRow("step file of puzzle 12")
            << StepFile(12, {}) << named << false << kBadInput << "not 1..5";
        QTest::newRow("step file, a token 16 MB long")
            << "1 " + QByteArray(kNearlyLargest, '7') + " 127 " << named << false << kBadInput
            << "number 2 '777";
    }
    void oneVerdict() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, puzzle);
        QFETCH(bool, gameReplays);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QCOMPARE(GameReplays(bytes), gameReplays);
        const QString path = Write(QStringLiteral("game.txt"), bytes);
        QVERIFY(!path.isEmpty());
        QProcess tool;
        tool.start(QStringLiteral(PITAMO_SOLVE_PATH), puzzle + QStringList{"--from", path});
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), exitCode);
        QVERIFY2(err.contains(says), qPrintable(err.left(300)));
        QVERIFY2(!HasJapanese(err), qPrintable(err.left(300)));
        QVERIFY2(!err.contains("is a step file"), qPrintable(err.left(300)));
        QVERIFY2(err.size() < 400, qPrintable(err.left(300)));
    }

    // A puzzle code names a puzzle as its number does: one of the five or
    // of the collection answers with its shipped game, byte for byte, any
    // other whole layout with a game in the layout file's format; --from
    // takes a code for the puzzle too.  A bad code is refused in a line
    // that says what is wrong, and nothing is written.
    void puzzleCode_data() {
        QTest::addColumn<QStringList>("arguments"); // "FILE" stands for the file's path
        QTest::addColumn<QByteArray>("file");       // given with --from, when not empty
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("shipped"); // the game written; empty: any that replays
        QTest::addColumn<QString>("code");       // of the game's layout, when solved
        QTest::addColumn<QString>("says");       // on standard error
        const int32 c042 = CollectionNumber("C042");
        const QString one = CodeOf(1), unshipped = CodeOf(Unshipped());
        QVERIFY(PuzzleOfLayout(Unshipped()) > kLoadedBase);
        const QByteArray none;
        const StepEntry first = rules::LegalSteps(rules::StartPosition(1)).front().step;
        const StepEntry reversedFirst =
            rules::LegalSteps(rules::StartPosition(PuzzleOfLayout(UnshippedReversed())))
                .back()
                .step;
        QString typo = one, swapped = one;
        typo[5] = typo[5] == 'K' ? 'M' : 'K';
        std::swap(swapped[5], swapped[6]);
        // The committed file, byte for byte.
        const auto shipped = [](const QString& name) {
            QFile f(QStringLiteral(PITAMO_BEST_GAMES "/../") + name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unread)");
        };

        QTest::newRow("puzzle 1's code")
            << QStringList{one} << none << kSolved << shipped("best/puzzle1.txt") << one
            << "puzzle 1: 75 steps";
        QTest::newRow("puzzle 1's code, small letters and spaces")
            << QStringList{one.toLower().replace('-', ' ')} << none << kSolved
            << shipped("best/puzzle1.txt") << one << "puzzle 1: 75 steps";
        QTest::newRow("a collection code")
            << QStringList{CodeOf(c042)} << none << kSolved << shipped("collection/C042.txt")
            << CodeOf(c042) << "puzzle C042:";
        QTest::newRow("a layout not shipped") << QStringList{unshipped} << none << kSolved << none
                                              << unshipped << "puzzle " + unshipped + ":";
        QTest::newRow("puzzle 1's code, --from a step file of it")
            << QStringList{one, "--from", "FILE"} << StepFile(1, {first}) << kSolved << none << one
            << "puzzle 1:";
        QTest::newRow("a code, --from its layout's pieces in another order")
            << QStringList{unshipped, "--from", "FILE"}
            << Bytes(LayoutGameBytes(UnshippedReversed(), {reversedFirst})) << kSolved << none
            << unshipped << "puzzle " + unshipped + ":";
        QTest::newRow("a code, --from a game of another puzzle")
            << QStringList{unshipped, "--from", "FILE"} << StepFile(1, {first}) << kBadInput << none
            << ""
            << "is a game of puzzle 1, not " + unshipped;
        QTest::newRow("one wrong symbol") << QStringList{typo} << none << kBadInput << none << ""
                                          << "the check symbol does not match: a typo?";
        QTest::newRow("two symbols swapped")
            << QStringList{swapped} << none << kBadInput << none << ""
            << "the check symbol does not match: a typo?";
        QTest::newRow("one wrong symbol, --from a file of it")
            << QStringList{typo, "--from", "FILE"} << StepFile(1, {first}) << kBadInput << none
            << ""
            << "the check symbol does not match: a typo?";
        QTest::newRow("a bad character")
            << QStringList{"108M.JB6KT-5CJW"} << none << kBadInput << none << ""
            << "character 5 '.' is no symbol";
        QTest::newRow("a Japanese character")
            << QStringList{"108M-符B6KT-5CJW"} << none << kBadInput << none << ""
            << "character 6 '符' is no symbol";
        QTest::newRow("a symbol short")
            << QStringList{one.chopped(1)} << none << kBadInput << none << ""
            << "12 symbols; a code has 13";
        QTest::newRow("a version this program does not read")
            << QStringList{WithVersion(one, '2')} << none << kBadInput << none << ""
            << "a format this program does not read";
        QTest::newRow("not a whole layout")
            << QStringList{QString::fromStdString(
                   PuzzleCodeOfShapes({1, 1, 9, 11, 13, 15, 17, 22, 18}))}
            << none << kBadInput << none << ""
            << "not a whole layout: piece 2 (shape 1) is the second piece of its kind";
        QTest::newRow("empty") << QStringList{""} << none << kBadInput << none << ""
                               << "no symbol at all";
    }
    void puzzleCode() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, file);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, shipped);
        QFETCH(QString, code);
        QFETCH(QString, says);
        std::vector<StepEntry> given;
        if (!file.isEmpty()) {
            const QString path = Write(QStringLiteral("code.txt"), file);
            QVERIFY(!path.isEmpty());
            arguments.replaceInStrings(QRegularExpression("^FILE$"), path);
            given = LooksLikeLayoutGame(std::string_view(file.data(), file.size()))
                        ? ReadLayoutGame(std::string_view(file.data(), file.size())).steps
                        : GameFromStepFile(std::string_view(file.data(), file.size()))->steps;
        }
        const Run run = RunTool(arguments);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(run.exitCode == exitCode, qPrintable(err));
        QVERIFY2(err.contains(says), qPrintable(err));
        if (exitCode != kSolved) {
            QVERIFY(run.out.isEmpty());
            QCOMPARE(err.count('\n'), 1); // one line, no usage after it
            QVERIFY2(err.size() < 200, qPrintable(err));
            return;
        }
        if (!shipped.isEmpty()) QCOMPARE(run.out, shipped);
        QVERIFY(SolvesCode(run.out, code, given));
    }

    // --collection lists each puzzle's code last, after the columns it had,
    // and each code brings back its puzzle.
    void collectionListsCodes() {
        const Run run = RunTool({"--collection"});
        QCOMPARE(run.exitCode, kSolved);
        const QList<QByteArray> lines = run.out.split('\n');
        QCOMPARE(lines.size(), qsizetype(Collection().size()) + 1); // the last one ends in LF
        for (std::size_t i = 0; i < Collection().size(); ++i) {
            const CollectionPuzzle& entry = Collection()[i];
            const QList<QByteArray> columns = lines[qsizetype(i)].split(' ');
            QCOMPARE(columns.size(), 4);
            QCOMPARE(columns[0], QByteArray(entry.id));
            QCOMPARE(columns[1], kGradeWords[static_cast<int>(entry.grade)]);
            QCOMPARE(columns[2].toInt(), entry.shortest);
            const DecodedPuzzleCode decoded = DecodePuzzleCode(columns[3].toStdString());
            QVERIFY2(decoded.layout, columns[3].constData());
            QCOMPARE(PuzzleOfLayout(*decoded.layout), CollectionNumber(entry.id));
        }
    }

    // --code writes a puzzle's code, whether the puzzle is named by number,
    // id, game file or a code as a player may type it; what names none is
    // refused with why.
    void codeOption_data() {
        QTest::addColumn<QString>("argument"); // "FILE" stands for the file's path
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("written"); // the code, or what standard error says
        const int32 c042 = CollectionNumber("C042");
        const StepEntry first = rules::LegalSteps(rules::StartPosition(1)).front().step;
        const QByteArray none;
        QTest::newRow("puzzle 5") << "5" << none << kSolved << CodeOf(5);
        QTest::newRow("C042") << "C042" << none << kSolved << CodeOf(c042);
        QTest::newRow("c042, a small c") << "c042" << none << kSolved << CodeOf(c042);
        QTest::newRow("a step file") << "FILE" << StepFile(1, {first}) << kSolved << CodeOf(1);
        QTest::newRow("a layout file, pieces in another order")
            << "FILE" << Bytes(LayoutGameBytes(UnshippedReversed(), {})) << kSolved
            << CodeOf(Unshipped());
        QTest::newRow("a code typed in small letters")
            << CodeOf(Unshipped()).toLower() << none << kSolved << CodeOf(Unshipped());
        QTest::newRow("a bad file")
            << "FILE" << QByteArray("PITAMO-PUZZLE-GAME 1\n1 0 0\n") << kBadInput << "code.txt:";
        QTest::newRow("neither file nor code")
            << "no-such-game.txt" << none << kBadInput
            << "character 5 'u' is no symbol of a code (digits and letters but U) (nor a file";
        QTest::newRow("puzzle 6") << "6" << none << kBadInput << "not '6'";
    }
    void codeOption() {
        QFETCH(QString, argument);
        QFETCH(QByteArray, file);
        QFETCH(int, exitCode);
        QFETCH(QString, written);
        if (!file.isEmpty()) {
            argument = Write(QStringLiteral("code.txt"), file);
            QVERIFY(!argument.isEmpty());
        }
        const Run run = RunTool({"--code", argument});
        QVERIFY2(run.exitCode == exitCode, run.err.constData());
        if (exitCode == kSolved) {
            QCOMPARE(QString::fromUtf8(run.out), written + '\n');
        } else {
            QVERIFY(run.out.isEmpty());
            QVERIFY2(QString::fromUtf8(run.err).contains(written), run.err.constData());
        }
    }

    // Output that cannot be written, for each thing the tool writes: it
    // says why and exits 4 (a closed pipe killed it with SIGPIPE, 141).
    void outputLost_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        const QList<QStringList> writes{
            {"1"}, {"--help"}, {"--collection"}, {"--collection", "C001"}};
        for (const QStringList& arguments : writes)
            for (const QString output : {"a closed pipe", "/dev/full"})
                QTest::addRow("%s to %s", qPrintable(arguments.join(' ')), qPrintable(output))
                    << arguments << output;
    }
    void outputLost() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QProcess tool;
        tool.setStandardOutputFile(QProcess::nullDevice());
        const bool pipe = output == QLatin1String("a closed pipe");
        tool.setChildProcessModifier([pipe] {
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
        });
        tool.start(QStringLiteral(PITAMO_SOLVE_PATH), arguments);
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), kOutputLost);
        const QByteArray err = tool.readAllStandardError();
        QVERIFY2(err.contains("cannot write"), err.constData());
    }

    // SIGINT or SIGTERM during a search ends it as --seconds does: the best
    // game found so far is written, and the message names the signal.
    void signalEndsTheSearch_data() {
        QTest::addColumn<bool>("shortest");
        QTest::addColumn<int>("signal");
        QTest::newRow("quick solve, SIGINT") << false << SIGINT;
        QTest::newRow("shortest, SIGTERM") << true << SIGTERM;
    }
    void signalEndsTheSearch() {
        QFETCH(bool, shortest);
        QFETCH(int, signal);
        const std::vector<StepEntry> walk = WalkOfPuzzle2();
        const QString path = Write(QStringLiteral("walk.txt"), StepFile(2, walk));
        QVERIFY(!path.isEmpty());
        QProcess tool;
        QStringList arguments{"2", "--from", path, "--seconds", "120"};
        if (shortest) arguments << "--shortest";
        tool.start(QStringLiteral(PITAMO_SOLVE_PATH), arguments);
        QVERIFY(tool.waitForStarted(10000));
        // The shortest search tells its first game; the quick one finds it
        // within a second and then shortens it for the rest of its time.
        QByteArray err;
        if (shortest) {
            QTRY_VERIFY_WITH_TIMEOUT((err += tool.readAllStandardError()).contains(" steps"),
                                     60000);
        } else {
            QTest::qWait(kQuickGameFound);
        }
        QCOMPARE(tool.state(), QProcess::Running);
        ::kill(pid_t(tool.processId()), signal);
        QVERIFY(tool.waitForFinished(30000));
        err += tool.readAllStandardError();
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == kSolved, err.constData());
        QVERIFY2(
            err.contains(signal == SIGINT ? "SIGINT ended the search" : "SIGTERM ended the search"),
            err.constData());
        QVERIFY(SolvesFrom(tool.readAllStandardOutput(), 2, walk));
    }

    // Under an address-space limit (ulimit -v 120000) the search is sized
    // within what the limit leaves; a tighter one ends in the game found so
    // far or in a message with exit 3, never in std::bad_alloc's abort.
    void addressSpaceLimit_data() {
        QTest::addColumn<bool>("shortest");
        QTest::addColumn<int>("kilobytes");
        QTest::addColumn<QList<int>>("exitCodes");
        QTest::addColumn<bool>("mayRunOut"); // or the search is sized to fit, ended by time
        QTest::newRow("shortest, 120000 KB") << true << 120000 << QList<int>{kSolved} << false;
        // So tight that the first plans may not fit: a game, or the message.
        QTest::newRow("shortest, 45000 KB")
            << true << 45000 << QList<int>{kSolved, kNotFound} << true;
        QTest::newRow("quick, 45000 KB")
            << false << 45000 << QList<int>{kSolved, kNotFound} << true;
    }
    void addressSpaceLimit() {
#ifdef PITAMO_SANITIZED
        QSKIP("the sanitizers' shadow memory takes terabytes of address space");
#endif
        QFETCH(bool, shortest);
        QFETCH(int, kilobytes);
        QFETCH(QList<int>, exitCodes);
        QFETCH(bool, mayRunOut);
        const std::vector<StepEntry> walk = WalkOfPuzzle2();
        const QString path = Write(QStringLiteral("walk.txt"), StepFile(2, walk));
        QVERIFY(!path.isEmpty());
        QProcess tool;
        tool.setChildProcessModifier([kilobytes] {
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = rlim_t(kilobytes) * 1024;
            setrlimit(RLIMIT_AS, &limit);
        });
        QStringList arguments{"2", "--from", path, "--seconds", "5"};
        if (shortest) arguments << "--shortest";
        tool.start(QStringLiteral(PITAMO_SOLVE_PATH), arguments);
        QVERIFY(tool.waitForFinished(120000));
        const QByteArray err = tool.readAllStandardError();
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(exitCodes.contains(tool.exitCode()), err.constData());
        if (!mayRunOut)
            QVERIFY2(!err.contains("memory ran out") && !err.contains("address-space limit"),
                     err.constData());
        if (tool.exitCode() == kSolved)
            QVERIFY(SolvesFrom(tool.readAllStandardOutput(), 2, walk));
        else
            QVERIFY2(err.contains("memory ran out"), err.constData());
    }

    // From a board where nothing can be done, the tool says so at once,
    // with or without --shortest, and builds no table for it.
    void noLegalStep_data() {
        QTest::addColumn<bool>("shortest");
        QTest::newRow("quick") << false;
        QTest::newRow("shortest") << true;
    }
    void noLegalStep() {
        QFETCH(bool, shortest);
        const int32 c023 = CollectionNumber("C023");
        const QString path = Write(QStringLiteral("dead.txt"),
                                   Bytes(LayoutGameBytes(*LayoutOf(c023), testing::DeadEndWalk())));
        QVERIFY(!path.isEmpty());
        QProcess tool;
        QStringList arguments{"--from", path, "--seconds", "60"};
        if (shortest) arguments << "--shortest";
        tool.start(QStringLiteral(PITAMO_SOLVE_PATH), arguments);
        QVERIFY(tool.waitForFinished(60000));
        const QByteArray err = tool.readAllStandardError();
        QCOMPARE(tool.exitCode(), kCannotBeCompleted);
        QVERIFY2(err.contains("no step can be made from the position; only taking steps back"),
                 err.constData());
        QVERIFY(tool.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSolveTool)
#include "test_solve_tool.moc"
