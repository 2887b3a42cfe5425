// End to end: the real program under Xvfb, with no window manager or under
// the one named, paints every box at once: the 続きから question over a game
// in progress, the 記録を消す question of the 記録 window, and, when another
// program holds the record's lock, the message that follows the answer.
// Each box must be painted within three seconds of the key or click that
// brings it.  A window that waits on the lock paints nothing meanwhile, so
// the message would come only when the wait ends: five seconds a try.  The
// margin is for a loaded machine, where Xvfb itself is slow.
//
// A window manager reparents the game's windows into frames of its own, so
// the pointer finds a button by its place in its own window, never by the
// screen; and through the frame of a box not yet painted the windows under
// it still show, where a desktop that composes its windows shows black.
//
//   test_smoke_boxes PATH_TO_PITAMO [WINDOW_MANAGER]
#include "steps/player_record.h"
#include "tests/xvfb_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
QByteArray GameDisplay;
int passed = 0, failed = 0;
constexpr qint64 kAtOnceMs = 3000;

void Result(bool ok, const QString& what) {
    ok ? ++passed : ++failed;
    std::printf("%s: %s\n", ok ? "PASS" : "FAIL", qPrintable(what));
}

QString Xdotool(const QStringList& args, int settleMs = 0) {
    return XdotoolOutput(GameDisplay, args, settleMs);
}

QStringList Windows(const QProcess& game) {
    return VisibleWindows(GameDisplay, game);
}

QRect Geometry(const QString& window) {
    return WindowGeometry(GameDisplay, window);
}

// A window mapped but not yet painted shows black with no window manager,
// and under one what was on the screen before it, through its frame.  A
// painted box shows neither: little black, and most of its pixels new.
bool Painted(const QImage& before, const QImage& shot, const QRect& area) {
    const QRect r = area & shot.rect() & before.rect();
    if (r.width() <= 50 || r.height() <= 20) return false;
    qint64 black = 0, same = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y) & 0xFFFFFF;
            black += pixel == 0;
            same += pixel == (before.pixel(x, y) & 0xFFFFFF);
        }
    const double all = double(r.width()) * r.height();
    return black < 0.2 * all && same < 0.5 * all;
}

// After an action that asks: the new window of the game (the box), and how
// long it took from the action until it was shown painted over the screen
// `under` it; -1 when it was not painted within `limitMs`.
struct Box {
    QString window;
    qint64 paintedMs = -1;
};
Box WaitForPaintedBox(const QProcess& game, const QStringList& before, const QImage& under,
                      qint64 limitMs) {
    Box box;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs) {
        if (box.window.isEmpty())
            for (const QString& w : Windows(game))
                if (!before.contains(w)) box.window = w;
        if (!box.window.isEmpty()) {
            if (Painted(under, Screen(), Geometry(box.window))) {
                box.paintedMs = clock.elapsed();
                return box;
            }
        }
        QThread::msleep(50);
    }
    return box;
}

// The window manager on the game's display, given a second to take it.
bool StartManager(QProcess& manager, const QString& name) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(GameDisplay));
    manager.setProcessEnvironment(env);
    manager.start(name, {});
    if (!manager.waitForStarted(10000)) return false;
    QThread::msleep(1000);
    return manager.state() == QProcess::Running;
}

bool StartAndFocus(QProcess& game, const QString& program) {
    if (!StartGame(game, GameDisplay, program)) return false;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && Windows(game).isEmpty())
        QThread::msleep(200);
    if (Windows(game).isEmpty()) return false;
    QThread::msleep(1000);
    Xdotool({"windowfocus", "--sync", Windows(game).first()}, 300);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    FilesRun run;
    if (const char* wrong =
            run.Start(argc, argv, "usage: test_smoke_boxes PATH_TO_PITAMO [WINDOW_MANAGER]"))
        return Fail(wrong);
    const QString& program = run.program;
    const QString folder = run.Folder();
    GameDisplay = run.display;
    QGuiApplication app(argc, argv);

    QProcess manager;
    if (argc > 2 && !StartManager(manager, QString::fromLocal8Bit(argv[2])))
        return Fail("the window manager does not start");
    QProcess game;
    if (!StartAndFocus(game, program)) return Fail("the game does not start");
    // Six hint steps: a game kept at the fifth and one in progress.
    for (int k = 0; k < 6; ++k)
        Xdotool({"key", "ctrl+h"}, 300);
    QThread::msleep(500);

    // 続きから over the game in progress asks first.
    QStringList before = Windows(game);
    QImage under = Screen();
    Xdotool({"key", "alt+f"}, 300);
    Xdotool({"key", "c"});
    Box box = WaitForPaintedBox(game, before, under, 10000);
    Result(box.paintedMs >= 0 && box.paintedMs < kAtOnceMs,
           QStringLiteral("the 続きから question is painted at once (%1 ms)").arg(box.paintedMs));
    if (box.paintedMs < 0) Screen().save(QStringLiteral("smoke_boxes_continue.png"));
    Xdotool({"windowfocus", "--sync", box.window}, 200);
    Xdotool({"key", "Escape"}, 500); // no: the game stays
    Result(Windows(game).size() == before.size(), "the question is gone after its answer");

    // The record window, then 記録を消す, answered yes.
    Xdotool({"windowfocus", "--sync", Windows(game).first()}, 300);
    before = Windows(game);
    Xdotool({"key", "alt+f"}, 300);
    Xdotool({"key", "r"}, 1000);
    QString recordWindow;
    for (const QString& w : Windows(game))
        if (!before.contains(w)) recordWindow = w;
    if (recordWindow.isEmpty()) return Fail("the record window does not open");
    const QRect area = Geometry(recordWindow);
    before = Windows(game);
    under = Screen();
    // 記録を消す: the left button in the window's bottom row.
    Xdotool({"mousemove", "--window", recordWindow, "45", QString::number(area.height() - 20),
             "click", "1"});
    box = WaitForPaintedBox(game, before, under, 10000);
    Result(box.paintedMs >= 0 && box.paintedMs < kAtOnceMs,
           QStringLiteral("the 記録を消す question is painted at once (%1 ms)").arg(box.paintedMs));
    if (box.paintedMs < 0) Screen().save(QStringLiteral("smoke_boxes_clear.png"));
    Xdotool({"windowfocus", "--sync", box.window}, 200);
    Xdotool({"key", "alt+y"}, 800); // はい(&Y)
    QFile file(folder + QStringLiteral("/record.txt"));
    const auto r = file.open(QIODevice::ReadOnly)
                       ? record::RecordFromText(file.readAll().toStdString())
                       : std::nullopt;
    Result(r && !r->of(1).played, "answered yes: the record is cleared");

    // Another program holds the lock: 記録を消す, yes, and the message that
    // the record is in use comes at once.
    QLockFile held(folder + QStringLiteral("/record.lock"));
    held.setStaleLockTime(0);
    if (!held.tryLock(1000)) return Fail("the test cannot take the record's lock");
    Xdotool({"windowfocus", "--sync", recordWindow}, 300);
    before = Windows(game);
    under = Screen();
    Xdotool({"mousemove", "--window", recordWindow, "45", QString::number(area.height() - 20),
             "click", "1"});
    box = WaitForPaintedBox(game, before, under, 10000);
    Xdotool({"windowfocus", "--sync", box.window}, 200);
    before = Windows(game);
    Xdotool({"key", "alt+y"});
    // Compared with the record window alone: the question is gone.
    const Box message = WaitForPaintedBox(game, before, under, 10000);
    Result(message.paintedMs >= 0 && message.paintedMs < kAtOnceMs,
           QStringLiteral("with the lock held elsewhere, the message is painted at once (%1 ms)")
               .arg(message.paintedMs));
    held.unlock();

    const int code = Finish(game, run.xvfb, passed, failed);
    manager.kill();
    manager.waitForFinished(5000);
    return code;
}
