// pitamo-solve against what a shell does to it and against bad files: the
// game's readers and the tool give one verdict on every file, and no file
// makes a message long; output that cannot be written is said and exits 4;
// SIGINT and SIGTERM end the search with the game found so far; an
// address-space limit ends in an answer or a message, never an abort; a
// board without a legal step is answered at once.
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "solver/solver.h"
#include "steps/game.h"
#include "steps/game_ops.h"
#include "steps/layout_game.h"
#include "steps/step_file.h"
#include "tests/dead_end.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};
} // namespace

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
            << layoutFile({wall}) << none << false << kBadInput << "ルールで許されません";
        QTest::newRow("layout file, a jump of five cells")
            << layoutFile({jump}) << named << false << kBadInput << "ルールで許されません";
        QTest::newRow("layout file, a header 16 MB long")
            << "PITAMO-PUZZLE-GAME 1x" + QByteArray(kNearlyLargest, 'x') << none << false
            << kBadInput << "読めません";
        QTest::newRow("layout file, lone CR line ends")
            << layoutFile({first}).replace('\n', '\r') << none << false << kBadInput
            << "読めません";
        QTest::newRow("step file, a legal step")
            << StepFile(1, {first}) << named << true << kSolved << "";
        QTest::newRow("step file, a step the replay cannot show")
            << StepFile(1, {{9, 0, 22, Move}}) << named << false << kBadInput << "再生できません";
        QTest::newRow("step file, into the wall")
            << StepFile(1, {wall}) << named << true << kBadInput << "the game replays the file";
        QTest::newRow("step file of puzzle 12")
            << StepFile(12, {}) << named << false << kBadInput << "not 1..5";
        QTest::newRow("step file, a token 16 MB long")
            << "1 " + QByteArray(kNearlyLargest, '7') + " 127 " << named << false << kBadInput
            << "32 ビット";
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
        QVERIFY2(!err.contains("is a step file"), qPrintable(err.left(300)));
        QVERIFY2(err.size() < 400, qPrintable(err.left(300)));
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
        QTest::newRow("shortest, 45000 KB") << true << 45000 << QList<int>{kSolved} << true;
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
