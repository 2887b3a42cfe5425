// End to end: the real program under Xvfb keeps an unfinished game and puts
// it back with 続きから.  Twelve hint steps, then the program is killed: at
// the next start 続きから shows the board of the last kept step (the tenth);
// two more steps, left by 終了: 続きから shows the twelfth.  The board on
// the screen is compared with the rules' board after each.
//
//   test_smoke_record PATH_TO_PITAMO
#include "pieces/play_rules.h"
#include "steps/game.h"
#include "steps/game_ops.h"
#include "steps/kept_game.h"
#include "tests/board_check.h"
#include "tests/board_view_log.h"
#include "tests/rules_fixture.h"
#include "tests/xvfb_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {
QByteArray GameDisplay;
int passed = 0, failed = 0;

bool Xdotool(const QStringList& args, int settleMs = 400) {
    return RunXdotool(GameDisplay, args, settleMs);
}

void Result(bool ok, const char* what) {
    ok ? ++passed : ++failed;
    std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what);
}

// The game started, its board found and its window given the keys; the
// screen pixel of cell (0, 0)'s corner.
std::optional<QPoint> Start(QProcess& game, const QString& program) {
    if (!StartGame(game, GameDisplay, program)) return std::nullopt;
    QRect blue;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && blue.width() < 90) {
        QThread::msleep(200);
        blue = BlueArea(Screen());
    }
    if (blue.width() < 90) return std::nullopt;
    const QString window = GameWindow(game, GameDisplay);
    if (window.isEmpty()) return std::nullopt;
    Xdotool({"windowfocus", "--sync", window});
    // As in test_smoke: the blue area ends at the last blue pixel of cell
    // (7, 8), pixel (198, 178) of the board picture.
    return QPoint(blue.right() - 198 + 20, blue.bottom() - 178 + 20);
}

// Every cell centre on the screen against the rules' board.
bool SameBoard(QPoint corner, const PuzzleState& want) {
    const QImage shot = Screen();
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            const QPoint p = corner + QPoint(20 * c + 10, 20 * r + 10);
            if ((shot.pixel(p) | 0xFF000000u) !=
                (boardcheck::ExpectedCentre(want.BoardGrid[r][c]) | 0xFF000000u))
                return false;
        }
    return true;
}

// The count of the one kept game in the folder (each window keeps its own
// file).
int KeptCount(const QString& folder) {
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("kept-game*.txt")}, QDir::Files);
    if (files.size() != 1) return -1;
    QFile f(folder + QLatin1Char('/') + files[0]);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const auto kept = record::KeptGameFromText(f.readAll().toStdString());
    return kept ? kept->stepCount : -1;
}
} // namespace

int main(int argc, char** argv) {
    FilesRun run;
    if (const char* wrong = run.Start(argc, argv, "usage: test_smoke_record PATH_TO_PITAMO"))
        return Fail(wrong);
    const QString& program = run.program;
    const QString kept = run.Folder();
    GameDisplay = run.display;
    QGuiApplication app(argc, argv);

    // The rules' own game: puzzle 1's shipped best game, played alongside.
    QFile best(QStringLiteral(PITAMO_BEST_GAMES "/puzzle1.txt"));
    if (!best.open(QIODevice::ReadOnly)) return Fail("no best game of puzzle 1");
    const auto steps = GameFromStepFile(best.readAll().toStdString());
    if (!steps || steps->steps.size() < 12) return Fail("the best game is not readable");
    RulesFixture own;
    own.LoadPuzzle(1);
    PuzzleState& p = own.P;
    auto boardAfter = [&](int n) {
        auto s = std::make_unique<PuzzleState>(p);
        StepBook b;
        BoardViewLog v;
        PlayRules r(*s, b, v);
        for (int k = 0; k < n; ++k)
            r.PlayStep(steps->steps[k]);
        return s;
    };

    // Twelve hint steps (from the start they follow the best game), then
    // killed: the kept game is the one written at the tenth.
    QProcess game;
    auto corner = Start(game, program);
    if (!corner) return Fail("the game does not start");
    for (int k = 0; k < 12; ++k)
        Xdotool({"key", "ctrl+h"}, 250);
    QThread::msleep(500);
    Result(SameBoard(*corner, *boardAfter(12)), "twelve hint steps");
    game.kill();
    game.waitForFinished(5000);
    Result(KeptCount(kept) == 10, "killed: the game kept at the tenth step is on disk");

    // Started again: puzzle 1 from its start; 続きから brings the tenth step.
    corner = Start(game, program);
    if (!corner) return Fail("the game does not start again");
    Result(SameBoard(*corner, *boardAfter(0)), "started again at puzzle 1's start");
    Xdotool({"key", "alt+f"});
    Xdotool({"key", "c"}, 800);
    Result(SameBoard(*corner, *boardAfter(10)), "続きから after a kill: the tenth step");

    // Two steps taken back and one again, left by 終了: the ninth step
    // comes back, and the tenth is there to take again.
    Xdotool({"key", "ctrl+z"});
    Xdotool({"key", "ctrl+z"});
    Xdotool({"key", "ctrl+y"});
    Result(SameBoard(*corner, *boardAfter(9)), "two steps back, one again");
    Xdotool({"key", "alt+f"});
    Xdotool({"key", "x"}, 800);
    const bool ended = game.waitForFinished(10000);
    Result(ended && KeptCount(kept) == 9, "left by 終了: the ninth step kept");
    if (!ended) game.kill();

    corner = Start(game, program);
    if (!corner) return Fail("the game does not start a third time");
    Xdotool({"key", "alt+f"});
    Xdotool({"key", "c"}, 800);
    Result(SameBoard(*corner, *boardAfter(9)), "続きから after 終了: the ninth step");
    Xdotool({"key", "ctrl+y"});
    Result(SameBoard(*corner, *boardAfter(10)), "and やり直し takes the tenth again");
    if (failed) Screen().save(QStringLiteral("smoke_record_screenshot.png"));

    return Finish(game, run.xvfb, passed, failed);
}
