// End to end: the real program under Xvfb speaks the language its start
// chooses, whatever the machine's: Japanese under C.UTF-8, English under
// de_DE.UTF-8 with nothing kept, the kept choice over the locale, --lang
// over the kept choice.  The window's title says which; the board's
// pixels, its title picture among them, are the same in both.
//
//   test_smoke_language PATH_TO_PITAMO
#include "platform/language.h"
#include "tests/xvfb_session.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {
struct Case {
    const char* name;
    const char* lang; // LANG; LANGUAGE, LC_ALL and LC_MESSAGES unset
    std::optional<language::Language> kept;
    QStringList arguments;
    QString title;
};

QString WindowName(const QByteArray& display, const QString& window) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The board picture's top left part on the screen once it is there: 400 x
// 400 pixels of the image, wherever the window is; null when none shows.
QImage Board() {
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QThread::msleep(200);
        const QImage shot = Screen();
        const QRect blue = BlueArea(shot);
        // The blue area ends at pixel (198, 178) of the picture at view size 1.
        if (blue.width() >= 90) return shot.copy(blue.right() - 198, blue.bottom() - 178, 400, 400);
    }
    return {};
}
} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2) return Fail("usage: test_smoke_language PATH_TO_PITAMO");
    QProcess xvfb;
    const QByteArray display = StartXvfb(xvfb);
    if (display.isEmpty()) return Fail("Xvfb does not start");
    QGuiApplication app(argc, argv);
    // Where the game looks for the kept choice.
    QCoreApplication::setApplicationName(QStringLiteral("PITAMO PUZZLE"));
    const QString japanese = QStringLiteral("ピタモパズル"),
                  english = QStringLiteral("PITAMO PUZZLE");
    const QStringList none;
    const Case cases[] = {
        {"C.UTF-8, nothing kept", "C.UTF-8", std::nullopt, none, japanese},
        {"de_DE.UTF-8, nothing kept", "de_DE.UTF-8", std::nullopt, none, english},
        {"ja_JP.UTF-8, English kept", "ja_JP.UTF-8", language::Language::English, none, english},
        {"--lang ja over English kept",
         "en_US.UTF-8",
         language::Language::English,
         {QStringLiteral("--lang"), QStringLiteral("ja")},
         japanese},
    };
    int passed = 0, failed = 0;
    QImage first;
    for (const Case& c : cases) {
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        QString error;
        if (c.kept && !language::Keep(*c.kept, &error)) return Fail(qPrintable(error));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess game;
        game.setProcessEnvironment(env);
        game.start(QString::fromLocal8Bit(argv[1]), c.arguments);
        if (!game.waitForStarted(10000)) return Fail("the game does not start");
        const QImage board = Board();
        const QString title = WindowName(display, GameWindow(game, display));
        game.kill();
        game.waitForFinished(5000);
        const bool named = title == c.title;
        if (first.isNull()) first = board;
        const bool same = !board.isNull() && board == first;
        std::printf("%s: %s: title \"%s\"%s\n", named && same ? "PASS" : "FAIL", c.name,
                    qPrintable(title), same ? "" : ", the board differs or is missing");
        named&& same ? ++passed : ++failed;
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
