// End-to-end tests: an X server of our own and the real program on it, and
// finding the board on a screenshot.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

inline int Fail(const char* what) {
    std::printf("FAIL: %s\n", what);
    std::printf("0 passed, 1 failed\n");
    return 1;
}

// Starts Xvfb, which writes its display number to the given descriptor, and
// points DISPLAY and the xcb platform at it; the display name, or empty.
inline QByteArray StartXvfb(QProcess& xvfb) {
    xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(10000)) return {};
    QByteArray number;
    const QDeadlineTimer deadline(15000);
    while (!number.contains('\n') && !deadline.hasExpired())
        if (xvfb.waitForReadyRead(500)) number += xvfb.readAllStandardOutput();
    if (!number.contains('\n')) return {};
    const QByteArray display = ":" + number.trimmed();
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return display;
}

// What a test of the game's own files starts with: the program named on
// its command line, a data folder of its own (never the user's) and an X
// server.  Start() says what went wrong, or nothing.
struct FilesRun {
    QString program;
    QTemporaryDir data;
    QProcess xvfb;
    QByteArray display;

    // The game's folder inside the data folder.
    QString Folder() const { return data.path() + QStringLiteral("/PITAMO PUZZLE"); }
    const char* Start(int argc, char** argv, const char* usage) {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        if (argc < 2) return usage;
        program = QString::fromLocal8Bit(argv[1]);
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        display = StartXvfb(xvfb);
        return display.isEmpty() ? "Xvfb does not start" : nullptr;
    }
};

// In Japanese unless told, whatever the machine's locale.
inline bool StartGame(QProcess& game, const QByteArray& display, const QString& program,
                      const QString& language = QStringLiteral("ja")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    game.setProcessEnvironment(env);
    game.start(program, {QStringLiteral("--lang"), language});
    return game.waitForStarted(10000);
}

// xdotool on the game's display, then a pause while the game handles the
// input and paints.
inline bool RunXdotool(const QByteArray& display, const QStringList& args, int settleMs = 400) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    const bool ok = p.waitForFinished(10000) && p.exitCode() == 0;
    QThread::msleep(settleMs);
    return ok;
}

// What xdotool answers on the game's display, after a pause while the game
// handles the input and paints.
inline QString XdotoolOutput(const QByteArray& display, const QStringList& args, int settleMs = 0) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(20000);
    QThread::msleep(settleMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The game's visible X windows (xdotool's ids).
inline QStringList VisibleWindows(const QByteArray& display, const QProcess& game) {
    return XdotoolOutput(display, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(game.processId())})
        .split('\n', Qt::SkipEmptyParts);
}

// Where an X window stands on the screen, frame aside.
inline QRect WindowGeometry(const QByteArray& display, const QString& window) {
    QRect r;
    const QString shell = XdotoolOutput(
        display, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    for (const QString& line : shell.split('\n')) {
        const QStringList kv = line.split('=');
        if (kv.size() != 2) continue;
        const int v = kv[1].toInt();
        if (kv[0] == "X") r.moveLeft(v);
        if (kv[0] == "Y") r.moveTop(v);
        if (kv[0] == "WIDTH") r.setWidth(v);
        if (kv[0] == "HEIGHT") r.setHeight(v);
    }
    return r;
}

// Ends the game and the X server, and says how the checks went.
inline int Finish(QProcess& game, QProcess& xvfb, int passed, int failed) {
    game.kill();
    game.waitForFinished(5000);
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

// The whole screen of our X server.
inline QImage Screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The X window of the game's process (xdotool's id), or empty when it shows
// none.
inline QString GameWindow(const QProcess& game, const QByteArray& display) {
    return VisibleWindows(display, game).value(0);
}

// The bounding box of the pure blue pixels: the grid cells of the board.
inline QRect BlueArea(const QImage& shot) {
    QRect r;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == 0x0000FF) r |= QRect(x, y, 1, 1);
    return r;
}
