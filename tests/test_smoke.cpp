// End to end: the real program under Xvfb on the xcb platform.  Takes a
// screenshot of the screen and checks the board of puzzle 1 in it.
//
//   test_smoke PATH_TO_PITAMO
#include "puzzle/layouts.h"
#include "tests/board_check.h"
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

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2) return Fail("usage: test_smoke PATH_TO_PITAMO");

    QProcess xvfb;
    const QByteArray display = StartXvfb(xvfb);
    if (display.isEmpty()) return Fail("Xvfb does not start");

    QGuiApplication app(argc, argv);
    QProcess game;
    if (!StartGame(game, display, QString::fromLocal8Bit(argv[1])))
        return Fail("the game does not start");

    // Wait for the board to be on the screen.
    QImage shot;
    QRect blue;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QThread::msleep(200);
        shot = Screen();
        blue = BlueArea(shot);
        if (blue.width() >= 90) break;
    }
    game.kill();
    game.waitForFinished(5000);
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    shot.save(QStringLiteral("smoke_screenshot.png"));
    if (blue.width() < 90) {
        std::printf("%s\n", game.readAllStandardError().constData());
        return Fail("no board on the screen (see smoke_screenshot.png)");
    }
    std::printf("board grid found at (%d, %d), %d x %d pixels\n", blue.x(), blue.y(), blue.width(),
                blue.height());

    // At view size 1 the blue area ends at the last blue pixel of cell (7, 8),
    // pixel (198, 178) of the board picture; cell (r, c) starts at
    // (20 + 20c, 20 + 20r).
    auto state = std::make_unique<PuzzleState>(0);
    state->LoadShapeMasks();
    state->LoadBoard(1);
    const int left = blue.right() - 198 + 20, top = blue.bottom() - 178 + 20;
    int passed = 0, failed = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 9; ++c) {
            const QRgb got = shot.pixel(left + 20 * c + 10, top + 20 * r + 10) | 0xFF000000u;
            const QRgb want = boardcheck::ExpectedCentre(state->BoardGrid[r][c]) | 0xFF000000u;
            if (got == want) {
                ++passed;
            } else {
                ++failed;
                std::printf("cell (%d, %d): #%06x, expected #%06x\n", r, c, got & 0xFFFFFF,
                            want & 0xFFFFFF);
            }
        }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
