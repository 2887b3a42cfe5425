// End to end: the real program under Xvfb, played with real input from
// xdotool - clicked steps taken back and again with the 編集 menu's
// shortcuts, steps with the keys and a drag - and the board on the screen
// compared with the rules' board after each.
//
//   test_smoke_play PATH_TO_PITAMO
#include "pieces/play_rules.h"
#include "steps/game_ops.h"
#include "tests/board_check.h"
#include "tests/board_view_log.h"
#include "tests/rules_fixture.h"
#include "tests/xvfb_session.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {
QByteArray GameDisplay;

bool Xdotool(const QStringList& args) {
    return RunXdotool(GameDisplay, args);
}

struct Board {
    int left = 0, top = 0; // the screen pixel of cell (0, 0)'s corner
    QPoint Centre(int row, int col) const { return {left + 20 * col + 10, top + 20 * row + 10}; }
    QString At(int row, int col) const {
        const QPoint c = Centre(row, col);
        return QStringLiteral("%1 %2").arg(c.x()).arg(c.y());
    }
};

int passed = 0, failed = 0;

// Every cell centre on the screen against the rules' board.
void Check(const char* phase, const Board& b, const PuzzleState& want) {
    const QImage shot = Screen();
    int wrong = 0;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            const QPoint p = b.Centre(r, c);
            const QRgb got = shot.pixel(p) | 0xFF000000u;
            const QRgb expected = boardcheck::ExpectedCentre(want.BoardGrid[r][c]) | 0xFF000000u;
            if (got != expected) {
                if (wrong++ == 0)
                    std::printf("%s: cell (%d, %d) is #%06x, expected #%06x\n", phase, r, c,
                                got & 0xFFFFFF, expected & 0xFFFFFF);
            }
        }
    if (wrong == 0) {
        ++passed;
        std::printf("PASS: %s\n", phase);
    } else {
        ++failed;
        std::printf("FAIL: %s (%d cells)\n", phase, wrong);
        shot.save(QStringLiteral("smoke_play_%1.png").arg(passed + failed));
    }
}
} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2) return Fail("usage: test_smoke_play PATH_TO_PITAMO");

    QProcess xvfb;
    GameDisplay = StartXvfb(xvfb);
    if (GameDisplay.isEmpty()) return Fail("Xvfb does not start");
    QGuiApplication app(argc, argv);
    QProcess game;
    if (!StartGame(game, GameDisplay, QString::fromLocal8Bit(argv[1])))
        return Fail("the game does not start");

    QRect blue;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && blue.width() < 90) {
        QThread::msleep(200);
        blue = BlueArea(Screen());
    }
    if (blue.width() < 90) return Fail("no board on the screen");
    // As in test_smoke: the blue area ends at the last blue pixel of cell
    // (7, 8), pixel (198, 178) of the board picture.
    Board b{blue.right() - 198 + 20, blue.bottom() - 178 + 20};

    // The rules' own game, played alongside.
    RulesFixture own;
    own.LoadPuzzle(1);
    PuzzleState& p = own.P;
    PlayRules& rules = own.rules;
    auto step = [&](int code, StepDirection d) {
        rules.SelectPiece(code);
        rules.StepSelected(d);
    };
    Check("start", b, p);

    // The window takes the keys: without a window manager, by focusing it.
    const QString window = GameWindow(game, GameDisplay);
    if (window.isEmpty()) return Fail("no window of the game found");
    Xdotool({"windowfocus", "--sync", window});

    // A clicked step, taken back and taken again.
    const QStringList click{"click", "1"};
    Xdotool(QStringList{"mousemove"} + b.At(3, 0).split(' ') + click);
    Xdotool(QStringList{"mousemove"} + b.At(3, 4).split(' ') + click);
    step(11, StepRight);
    Check("a clicked step", b, p);
    Xdotool({"key", "ctrl+z"});
    rules.UndoStep();
    Check("Ctrl+Z", b, p);
    Xdotool({"key", "ctrl+y"});
    rules.RedoStep();
    Check("Ctrl+Y", b, p);
    Xdotool({"key", "ctrl+z"});
    rules.UndoStep();
    Xdotool({"key", "ctrl+shift+z"});
    rules.RedoStep();
    Check("Ctrl+Z, Ctrl+Shift+Z", b, p);

    // Keys: the fourth piece in reading order is the tetromino.
    Xdotool({"key", "Tab", "Tab", "Tab", "Tab", "Right"});
    step(11, StepRight);
    Check("Tab and Right", b, p);

    // A drag of the tetromino three cells to the right, then all undone.
    Xdotool(QStringList{"mousemove"} + b.At(3, 2).split(' ') + QStringList{"mousedown", "1"});
    Xdotool(QStringList{"mousemove"} + b.At(3, 3).split(' '));
    Xdotool(QStringList{"mousemove"} + b.At(3, 5).split(' '));
    Xdotool({"mouseup", "1"});
    for (int k = 0; k < 3; ++k)
        step(11, StepRight);
    Check("a drag", b, p);
    Xdotool({"key", "ctrl+z", "ctrl+z", "ctrl+z", "ctrl+z", "ctrl+z"});
    for (int k = 0; k < 5; ++k)
        rules.UndoStep();
    Check("all taken back", b, p);

    Screen().save(QStringLiteral("smoke_play_screenshot.png"));
    return Finish(game, xvfb, passed, failed);
}
