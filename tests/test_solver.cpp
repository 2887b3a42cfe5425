// The solver: every solution it gives is played step by step through
// ApplyStep to a covered right half; positions it must refuse are refused;
// cancelling and the worker thread behave; pitamo-solve reads and writes
// step files as the game does.
#include "solver.h"
#include "step_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace solver;

Q_DECLARE_METATYPE(solver::Position)

namespace {
// Sanitizer builds run ten or more times slower: they solve the near cases.
#ifdef SOLVER_TEST_SMALL
constexpr bool kSmall = true;
#else
constexpr bool kSmall = false;
#endif

constexpr int kGoal[5] = {85, 90, 91, 93, 86}; // longest shipped solution allowed

struct Game {
    int puzzle = 0;
    std::vector<Step> steps;
    int words = 0;
};

// A step file as the game writes it: word 0 the puzzle, then four words a
// step up to the end mark.
bool ParseGame(const QByteArray& bytes, Game& game, QString& why) {
    const StepFileContent content = ParseStepFile(std::string_view(bytes.data(), bytes.size()));
    if (content.outcome != StepFileContent::Words || content.words.empty())
        return why = QString::fromStdString("not a step file: " + content.error), false;
    const auto steps = RecordedSteps(content.words);
    if (!steps) return why = "the last step is cut short", false;
    const std::size_t mark = StepWord(static_cast<int32>(steps->size()));
    if (mark >= content.words.size() || content.words[mark] != kEndMark)
        return why = "no end mark", false;
    game.words = static_cast<int>(content.words.size());
    game.puzzle = content.words[0];
    game.steps = *steps;
    return true;
}

QByteArray GameBytes(int puzzle, const std::vector<Step>& steps) {
    const std::vector<int32> words = GameRecord(puzzle, steps);
    return QByteArray::fromStdString(StepFileBytes(words.data(), static_cast<int>(words.size())));
}

// Plays the steps from the position; the index of the first refused step, or -1.
int Replay(Position& p, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!ApplyStep(p, steps[i])) return static_cast<int>(i);
    return -1;
}

// Moves and flips only: each can be undone, so the walk can always go back
// to the start and the position stays solvable (a turn may not: turns go
// clockwise only, and a piece can turn into a pocket it never leaves).
Position RandomWalk(int puzzle, int length, unsigned seed) {
    std::mt19937 random(seed);
    Position p = StartPosition(puzzle);
    for (int i = 0; i < length; ++i) {
        std::vector<Step> steps = LegalSteps(p);
        std::erase_if(steps, [](const Step& s) { return s.kind == kStepTurn; });
        if (steps.empty()) break;
        ApplyStep(p, steps[random() % steps.size()]);
    }
    return p;
}

// A table of puzzles, from `first` to 5.
void PuzzleRows(int first) {
    QTest::addColumn<int>("puzzle");
    for (int n = first; n <= 5; ++n)
        QTest::addRow("puzzle %d", n) << n;
}

Game ShippedGame(int puzzle) {
    Game game;
    QFile f(QStringLiteral(SOLVER_BEST_DIR "/puzzle%1.txt").arg(puzzle));
    QString why;
    if (!f.open(QIODevice::ReadOnly) || !ParseGame(f.readAll(), game, why)) game.puzzle = 0;
    return game;
}

// The interlock of a U and a P piece in the top-left corner: neither can
// step, turn or flip, whatever the other pieces do.
Position LockedCorner() {
    Position p;
    p.puzzle = 2;
    p.codes = {15, 3, 22, 27, 13, 11, 23, 5, 10};
    p.origins = {{{0, 5}, {0, 1}, {0, 7}, {2, 2}, {1, 7}, {2, 5}, {0, 0}, {3, 0}, {3, 2}}};
    return p;
}

void CheckSolves(const Position& from, const Options& options = {}) {
    Control control;
    const Result r = Solve(from, options, control);
    QCOMPARE(r.outcome, Outcome::Solved);
    Position p = from;
    QCOMPARE(Replay(p, r.steps), -1);
    QVERIFY(IsSolved(p));
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestSolver : public QObject {
    Q_OBJECT

  private slots:
    void applyStep_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("accepted");
        // Puzzle 1's start: the I4 (code 11) lies at (3, 0) with the opening
        // to its right; everything else is packed.
        QTest::newRow("one cell right into the opening") << Step{3, 1, 11, kStepMove} << true;
        QTest::newRow("two cells right") << Step{3, 2, 11, kStepMove} << false;
        QTest::newRow("diagonal") << Step{4, 1, 11, kStepMove} << false;
        QTest::newRow("onto another piece") << Step{2, 0, 11, kStepMove} << false;
        QTest::newRow("off the board") << Step{3, -1, 11, kStepMove} << false;
        QTest::newRow("turn without room") << Step{3, 0, 12, kStepTurn} << false;
        QTest::newRow("code on no piece") << Step{3, 1, 12, kStepMove} << false;
        QTest::newRow("unknown kind") << Step{3, 1, 11, 3} << false;
        QTest::newRow("flip of a piece without mirror") << Step{3, 0, 11, kStepFlip} << false;
    }
    void applyStep() {
        QFETCH(Step, step);
        QFETCH(bool, accepted);
        Position p = StartPosition(1);
        const Position before = p;
        QCOMPARE(ApplyStep(p, step), accepted);
        if (accepted) {
            QCOMPARE(p.origins[3][0], step.row);
            QCOMPARE(p.origins[3][1], step.col);
        } else {
            QCOMPARE(p, before);
        }
    }

    void oneFirstStep_data() { PuzzleRows(1); }
    // The packed start leaves a single way out, which the step rules must
    // find and no more.
    void oneFirstStep() {
        QFETCH(int, puzzle);
        const Position start = StartPosition(puzzle);
        QVERIFY(IsLegal(start));
        QVERIFY(!IsSolved(start));
        QCOMPARE(LegalSteps(start).size(), std::size_t(1));
    }

    void fromStart_data() { PuzzleRows(kSmall ? 5 : 1); }
    void fromStart() {
        QFETCH(int, puzzle);
        CheckSolves(StartPosition(puzzle));
    }

    void midGame_data() {
        QTest::addColumn<int>("puzzle");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>(
            "amount"); // steps walked, or along the shipped game (< 0: from its end)
        if (kSmall) {
            QTest::newRow("p1 six steps before the end") << 1 << "along" << -6;
            QTest::newRow("p3 twelve steps before the end") << 3 << "along" << -12;
            QTest::newRow("p5 eight steps before the end") << 5 << "along" << -8;
            return;
        }
        for (int n = 1; n <= 5; ++n) {
            QTest::addRow("p%d along 15", n) << n << "along" << 15;
            QTest::addRow("p%d along 45", n) << n << "along" << 45;
            QTest::addRow("p%d 20 before the end", n) << n << "along" << -20;
            QTest::addRow("p%d walk 10", n) << n << "walk" << 10;
            QTest::addRow("p%d walk 60", n) << n << "walk" << 60;
        }
    }
    void midGame() {
        QFETCH(int, puzzle);
        QFETCH(QString, source);
        QFETCH(int, amount);
        Position from;
        if (source == "walk") {
            from = RandomWalk(puzzle, amount, 1000 * puzzle + amount);
        } else if (source == "along") {
            const Game game = ShippedGame(puzzle);
            QCOMPARE(game.puzzle, puzzle);
            const int n = amount >= 0 ? amount : static_cast<int>(game.steps.size()) + amount;
            from = StartPosition(puzzle);
            QCOMPARE(Replay(from, {game.steps.begin(), game.steps.begin() + n}), -1);
        } else {
            QFAIL(qPrintable("unknown source " + source));
        }
        QVERIFY(!IsSolved(from));
        CheckSolves(from);
    }

    void shipped_data() { PuzzleRows(1); }
    void shipped() {
        QFETCH(int, puzzle);
        const QByteArray bytes =
            ReadAll(QStringLiteral(SOLVER_BEST_DIR "/puzzle%1.txt").arg(puzzle));
        QVERIFY(bytes.endsWith(" \n\r\n"));
        Game game;
        QString why;
        QVERIFY2(ParseGame(bytes, game, why), qPrintable(why));
        QCOMPARE(game.words, 1206);
        QCOMPARE(game.puzzle, puzzle);
        QVERIFY2(static_cast<int>(game.steps.size()) <= kGoal[puzzle - 1],
                 qPrintable(QString::number(game.steps.size())));
        Position p = StartPosition(puzzle);
        QCOMPARE(Replay(p, game.steps), -1);
        QVERIFY(IsSolved(p));

        // The bound holds for every solution, so for this one too.  (Listing
        // a puzzle's coverings takes long with sanitizers but for puzzle 5.)
        if (kSmall && puzzle != 5) return;
        Control control;
        const auto table = BuildTable(puzzle, control);
        QVERIFY(table);
        const int bound = LowerBound(StartPosition(puzzle), *table);
        QVERIFY(bound > 0);
        QVERIFY2(bound <= static_cast<int>(game.steps.size()), qPrintable(QString::number(bound)));
        QCOMPARE(LowerBound(p, *table), 0);
        QCOMPARE(LowerBound(StartPosition(puzzle % 5 + 1), *table), -1);
    }

    void unsolvable_data() {
        QTest::addColumn<Position>("position");
        QTest::addColumn<Outcome>("outcome");
        const Position locked = LockedCorner();
        QTest::newRow("U and P locked in the corner") << locked << Outcome::Unsolvable;
        // Reached in play: puzzle 2's T, held by the U against the wall, was
        // turned once; turns go clockwise only and the next one is blocked.
        Position pocket;
        pocket.puzzle = 2;
        pocket.codes = {15, 2, 22, 27, 13, 12, 23, 6, 9};
        pocket.origins = {{{0, 0}, {0, 2}, {4, 0}, {2, 0}, {4, 1}, {3, 8}, {5, 0}, {5, 1}, {4, 3}}};
        QTest::newRow("T turned into the U's pocket") << pocket << Outcome::Unsolvable;
        if (!kSmall)
            QTest::newRow("the U holding the T at the start")
                << StartPosition(2) << Outcome::Solved;
        Position overlapping = StartPosition(1);
        overlapping.origins[0] = overlapping.origins[1];
        QTest::newRow("overlapping pieces") << overlapping << Outcome::Unsolvable;
        Position foreign = StartPosition(1);
        foreign.codes[0] = 23; // a code of no piece of puzzle 1
        QTest::newRow("code of another puzzle") << foreign << Outcome::Unsolvable;
    }
    void unsolvable() {
        QFETCH(Position, position);
        QFETCH(Outcome, outcome);
        Control control;
        const Result r = Solve(position, {}, control);
        QCOMPARE(r.outcome, outcome);
        QVERIFY(!r.message.empty());
        if (outcome == Outcome::Solved) {
            Position p = position;
            QCOMPARE(Replay(p, r.steps), -1);
            QVERIFY(IsSolved(p));
        }
    }

    void alreadySolved() {
        const Game game = ShippedGame(5);
        Position p = StartPosition(5);
        QCOMPARE(Replay(p, game.steps), -1);
        Control control;
        const Result r = Solve(p, {}, control);
        QCOMPARE(r.outcome, Outcome::Solved);
        QVERIFY(r.steps.empty());
    }

    // A solution found before answers a position on it, or one step off it,
    // with the rest of it; any other position is left to the search.
    void followKnown_data() {
        QTest::addColumn<QString>("kase");
        QTest::addColumn<int>("along"); // steps of the shipped game played first
        QTest::newRow("at its start") << "on" << 0;
        QTest::newRow("halfway") << "on" << 40;
        QTest::newRow("at its end") << "on" << 999;
        QTest::newRow("one step off") << "one off" << 30;
        QTest::newRow("two steps off") << "two off" << 30;
        QTest::newRow("another puzzle") << "other puzzle" << 0;
        QTest::newRow("a known game that does not solve") << "unsolved game" << 10;
    }
    void followKnown() {
        QFETCH(QString, kase);
        QFETCH(int, along);
        const Game game = ShippedGame(1);
        QCOMPARE(game.puzzle, 1);
        KnownSolution known{StartPosition(1), game.steps};
        const int total = static_cast<int>(game.steps.size());
        along = std::min(along, total);
        std::vector<Position> line{StartPosition(1)};
        for (const Step& step : game.steps) {
            line.push_back(line.back());
            QVERIFY(ApplyStep(line.back(), step));
        }
        // The least number of the known game's steps left after one step
        // from p lands on it (total + 1 when none does), by trying them all.
        auto leastLeftAfterOneStep = [&](const Position& p) {
            int least = total + 1;
            for (const Step& s : LegalSteps(p)) {
                Position q = p;
                ApplyStep(q, s);
                for (int k = 0; k <= total; ++k)
                    if (line[k] == q) least = std::min(least, total - k);
            }
            return least;
        };
        Position from = line[along];
        int wantLength = total - along; // -1: nothing
        if (kase == "on") {
            // as it is
        } else if (kase == "one off" || kase == "two off") {
            const int off = kase == "one off" ? 1 : 2;
            bool found = false;
            std::mt19937 random(along);
            for (int attempt = 0; attempt < 200 && !found; ++attempt) {
                from = line[along];
                for (int i = 0; i < off; ++i) {
                    const std::vector<Step> steps = LegalSteps(from);
                    ApplyStep(from, steps[random() % steps.size()]);
                }
                const bool onLine = std::find(line.begin(), line.end(), from) != line.end();
                const int least = leastLeftAfterOneStep(from);
                found = !onLine && (off == 1 ? least <= total : least > total);
                wantLength = off == 1 ? least + 1 : -1;
            }
            QVERIFY(found);
        } else if (kase == "other puzzle") {
            from = StartPosition(2);
            wantLength = -1;
        } else if (kase == "unsolved game") {
            known.steps.resize(along + 20);
            wantLength = -1;
        } else {
            QFAIL(qPrintable("unknown case " + kase));
        }
        const std::optional<std::vector<Step>> steps = FollowKnown(from, known);
        if (wantLength < 0) {
            QVERIFY(!steps);
            return;
        }
        QVERIFY(steps);
        QCOMPARE(static_cast<int>(steps->size()), wantLength);
        Position p = from;
        QCOMPARE(Replay(p, *steps), -1);
        QVERIFY(IsSolved(p));

        // Solve answers from it too, with no table to build.
        Options options;
        options.known = std::make_shared<KnownSolution>(known);
        Control control;
        const Result r = Solve(from, options, control);
        QCOMPARE(r.outcome, Outcome::Solved);
        QVERIFY(r.steps == *steps);
        QVERIFY(control.Read().stage != Stage::Table);
    }

    // A table built on another thread serves later solves.
    void sharedTable() {
        std::shared_ptr<const PuzzleTable> table;
        Control control;
        const int puzzle = kSmall ? 5 : 4;
        std::thread builder([&] { table = BuildTable(puzzle, control); });
        builder.join();
        QVERIFY(table);
        QCOMPARE(TablePuzzle(*table), puzzle);
        QVERIFY(TableStates(*table) > 0);
        Options options;
        options.table = table;
        CheckSolves(RandomWalk(puzzle, 8, 7), options);
        QVERIFY(!BuildTable(0, control));
    }

    void cancel() {
        Control control;
        Options options;
        options.seconds = 600; // would shorten for ten minutes
        Result r;
        const auto started = std::chrono::steady_clock::now();
        std::thread worker([&] { r = Solve(StartPosition(kSmall ? 5 : 2), options, control); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        control.cancel = true;
        worker.join();
        QCOMPARE(r.outcome, Outcome::Cancelled);
        QVERIFY(std::chrono::steady_clock::now() - started < std::chrono::seconds(60));

        Control before;
        before.cancel = true;
        QCOMPARE(Solve(StartPosition(1), {}, before).outcome, Outcome::Cancelled);
    }

    void asyncSolve() {
        AsyncSolve async;
        async.start(RandomWalk(5, 12, 3), {});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!async.done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QVERIFY(async.done());
        QVERIFY(async.workerId() != std::thread::id());
        QVERIFY(async.workerId() != std::this_thread::get_id());
        QCOMPARE(async.progress().stage, Stage::Done);
        QVERIFY(async.table());
        const Result r = async.take();
        QCOMPARE(r.outcome, Outcome::Solved);
        Position p = RandomWalk(5, 12, 3);
        QCOMPARE(Replay(p, r.steps), -1);
        QVERIFY(IsSolved(p));
    }

    // Dropping a running solve cancels it and waits for its thread.
    void asyncDropped() {
        const auto started = std::chrono::steady_clock::now();
        {
            AsyncSolve async;
            Options options;
            options.seconds = 600;
            async.start(StartPosition(5), options);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            QVERIFY(!async.done());
        }
        QVERIFY(std::chrono::steady_clock::now() - started < std::chrono::seconds(60));
    }

    void toolRefuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file"); // what --from FILE holds
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says"); // part of the message, when it matters
        QTest::newRow("no arguments") << QStringList{} << "" << 2 << "";
        QTest::newRow("puzzle 0") << QStringList{"0"} << "" << 2 << "";
        QTest::newRow("puzzle 6") << QStringList{"6"} << "" << 2 << "";
        QTest::newRow("not a number") << QStringList{"one"} << "" << 2 << "";
        QTest::newRow("unknown option") << QStringList{"1", "--fast"} << "" << 2 << "";
        QTest::newRow("--from without a file") << QStringList{"1", "--from"} << "" << 2 << "";
        QTest::newRow("bad seconds") << QStringList{"1", "--seconds", "-3"} << "" << 2 << "";
        QTest::newRow("unreadable file") << QStringList{"1", "--from", "/nonexistent/game.txt"}
                                         << "" << 2 << "No such file or directory";
        QTest::newRow("empty file") << QStringList{"1", "--from", "FILE"} << "empty" << 2 << "";
        QTest::newRow("not a number in the file")
            << QStringList{"1", "--from", "FILE"} << "bad number" << 2 << "";
        QTest::newRow("file of another puzzle")
            << QStringList{"2", "--from", "FILE"} << "puzzle 1 start" << 2 << "";
        QTest::newRow("illegal step") << QStringList{"1", "--from", "FILE"} << "illegal" << 2 << "";
        QTest::newRow("more steps than the record holds")
            << QStringList{"5", "--from", "FILE"} << "302 steps" << 2 << "";
        QTest::newRow("game and solution too long")
            << QStringList{"5", "--from", "FILE"} << "300 steps" << 2 << "";
        // A number is read only when a space follows it: "1" alone holds none.
        QTest::newRow("a number without its space")
            << QStringList{"1", "--from", "FILE"} << "1" << 2 << "no puzzle number";
        QTest::newRow("--from an empty name")
            << QStringList{"1", "--from", ""} << "" << 2 << "--from needs a file name";
        QTest::newRow("hexadecimal seconds")
            << QStringList{"1", "--seconds", "0x10"} << "" << 2 << "decimal";
        QTest::newRow("seconds with an exponent")
            << QStringList{"1", "--seconds", "1e3"} << "" << 2 << "decimal";
        // Only regular files, refused before an open that would block.
        QTest::newRow("a FIFO") << QStringList{"1", "--from", "FILE"} << "fifo" << 2 << "FIFO";
        QTest::newRow("a directory")
            << QStringList{"1", "--from", "FILE"} << "dir" << 2 << "is a directory";
        QTest::newRow("a device") << QStringList{"1", "--from", "/dev/null"} << "" << 2
                                  << "is a device";
        QTest::newRow("a socket") << QStringList{"1", "--from", "FILE"} << "socket" << 2
                                  << "is a socket";
        // Control bytes quoted from a file are shown escaped.
        QTest::newRow("a NUL in a number")
            << QStringList{"1", "--from", "FILE"} << "nul" << 2 << "2\\x00x";
    }
    void toolRefuses() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("game.txt");
        arguments.replaceInStrings("FILE", path);
        QByteArray bytes;
        int special = -1; // a socket held open while the tool runs
        if (file.isEmpty() || file == "empty") {
            // nothing to write, or an empty file
        } else if (file == "1") {
            bytes = "1";
        } else if (file == "nul") {
            bytes = QByteArray("1 2\0x 3 \n", 9);
        } else if (file == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (file == "dir") {
            QVERIFY(QDir().mkdir(path));
        } else if (file == "socket") {
            special = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path);
            QVERIFY(special >= 0 && name.size() < qsizetype(sizeof address.sun_path));
            std::memcpy(address.sun_path, name.constData(), name.size());
            QCOMPARE(::bind(special, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        } else if (file == "bad number") {
            bytes = "1 3 x 11 0 127 \n\r\n";
        } else if (file == "puzzle 1 start") {
            Position p = StartPosition(1);
            const std::vector<Step> first = LegalSteps(p);
            bytes = GameBytes(1, first);
        } else if (file == "illegal") {
            bytes = GameBytes(1, {{5, 5, 1, kStepMove}});
        } else if (file == "302 steps" || file == "300 steps") {
            // Back and forth with puzzle 5's one first step: every step legal.
            const int count = file.left(3).toInt();
            const Position start = StartPosition(5);
            const Step out = LegalSteps(start).at(0);
            Step back = out;
            for (int i = 0; i < kPieceCount; ++i)
                if (start.codes[i] == out.code)
                    back = {start.origins[i][0], start.origins[i][1], out.code, kStepMove};
            std::vector<Step> steps;
            for (int i = 0; i < count; ++i)
                steps.push_back(i % 2 == 0 ? out : back);
            Position check = StartPosition(5);
            QCOMPARE(Replay(check, steps), -1);
            bytes = GameBytes(5, steps);
        } else {
            QFAIL(qPrintable("unknown file " + file));
        }
        if (!file.isEmpty() && !QStringList{"fifo", "dir", "socket"}.contains(file)) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QProcess tool;
        tool.start(PITAMO_SOLVE_PATH, arguments);
        // Every refusal comes at once; one that waits (on a FIFO) fails here.
        const bool finished = tool.waitForFinished(60000);
        if (special >= 0) ::close(special);
        QVERIFY(finished);
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), exitCode);
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        const QByteArray error = tool.readAllStandardError();
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(says.toUtf8()), error.constData());
        QVERIFY2(!error.contains('\0'), "no raw NUL on the terminal");
    }

    // A game that does not get out is no success: stdout on a full device.
    void toolReportsLostOutput() {
        QTemporaryDir dir;
        const Game game = ShippedGame(4);
        QFile f(dir.filePath("game.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(GameBytes(4, game.steps)); // solved already: nothing to search
        f.close();
        QProcess tool;
        tool.setStandardOutputFile(QStringLiteral("/dev/full"));
        tool.start(PITAMO_SOLVE_PATH, {"4", "--from", f.fileName()});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 3);
        const QByteArray error = tool.readAllStandardError();
        QVERIFY2(error.contains("No space left on device"), error.constData());
    }

    void toolSolves_data() {
        QTest::addColumn<int>("puzzle");
        QTest::addColumn<int>("played"); // steps of the shipped game given with --from
        if (!kSmall) QTest::newRow("puzzle 5 from its start") << 5 << -1;
        QTest::newRow("puzzle 1 near its end") << 1 << (kSmall ? 74 : 60);
        QTest::newRow("puzzle 3 after 20 steps") << 3 << (kSmall ? 70 : 20);
        QTest::newRow("puzzle 4 solved already") << 4 << 999;
    }
    void toolSolves() {
        QFETCH(int, puzzle);
        QFETCH(int, played);
        QTemporaryDir dir;
        QStringList arguments{QString::number(puzzle)};
        std::vector<Step> given;
        if (played >= 0) {
            const Game game = ShippedGame(puzzle);
            QCOMPARE(game.puzzle, puzzle);
            given.assign(game.steps.begin(),
                         game.steps.begin() + std::min<std::size_t>(played, game.steps.size()));
            QFile f(dir.filePath("game.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(GameBytes(puzzle, given));
            f.close();
            arguments << "--from" << f.fileName();
        }
        QProcess tool;
        tool.start(PITAMO_SOLVE_PATH, arguments);
        QVERIFY(tool.waitForFinished(300000));
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray out = tool.readAllStandardOutput();
        QVERIFY(out.endsWith(" \n\r\n"));
        Game game;
        QString why;
        QVERIFY2(ParseGame(out, game, why), qPrintable(why));
        QCOMPARE(game.words, 1206);
        QCOMPARE(game.puzzle, puzzle);
        QVERIFY(game.steps.size() >= given.size());
        QVERIFY(std::equal(given.begin(), given.end(), game.steps.begin()));
        Position p = StartPosition(puzzle);
        QCOMPARE(Replay(p, game.steps), -1);
        QVERIFY(IsSolved(p));
    }
};

QTEST_APPLESS_MAIN(TestSolver)
#include "test_solver.moc"
