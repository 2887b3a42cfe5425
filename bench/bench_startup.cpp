// Start-up: time from entering main() to the first painted board, beside the
// same figure for an empty Qt main window.  Prints figures; asserts nothing.
//
//   bench_startup            the game's main window
//   bench_startup --music    the same, then the first 演奏 (the player is made then)
//   bench_startup --empty    an empty QMainWindow, for comparison
//   bench_startup --process [--music|--empty]
//                            the same measured from outside, from starting
//                            the process (loading and linking included)
#include "application.h"
#include "forms.h"
#include "unit1pitamo.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
QElapsedTimer g_clock;
bool g_music = false;

// Resident memory of this process in MiB.
double ResidentMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

// Quits once the watched widget has painted for the first time.
struct FirstPaint : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("first paint after %.1f ms, %.1f MiB resident\n",
                            g_clock.nsecsElapsed() / 1e6, ResidentMiB());
                if (g_music && Form1) {
                    QElapsedTimer t;
                    t.start();
                    Form1->play2->trigger();
                    std::printf("first 演奏 took %.1f ms, %.1f MiB resident after it\n",
                                t.nsecsElapsed() / 1e6, ResidentMiB());
                }
                qApp->quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }
    bool done = false;
};
} // namespace

// Starts this benchmark as a child and times it until it reports its first
// paint.
int MeasureProcess(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), args);
    QByteArray out;
    while (child.state() != QProcess::NotRunning || child.bytesAvailable()) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
        if (out.contains("first paint")) {
            std::printf("process start to first paint: %.1f ms\n", clock.nsecsElapsed() / 1e6);
            break;
        }
    }
    child.waitForFinished(10000);
    out += child.readAllStandardOutput();
    std::printf("%s", out.constData());
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--process") == 0) return MeasureProcess(argc, argv);
    g_clock.start();
    std::setvbuf(stdout, nullptr, _IONBF, 0); // a parent may be waiting for the lines
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    g_music = argc > 1 && std::strcmp(argv[1], "--music") == 0;
    TApplication app(argc, argv);
    std::printf("application object after %.1f ms\n", g_clock.nsecsElapsed() / 1e6);
    FirstPaint watcher;
    if (empty) {
        QMainWindow window;
        window.resize(550, 450);
        window.installEventFilter(&watcher);
        window.show();
        return app.exec();
    }
    SetUpApplication(app);
    CreateForms();
    std::printf("windows created after %.1f ms\n", g_clock.nsecsElapsed() / 1e6);
    Form1->Image1->installEventFilter(&watcher);
    Form1->show();
    const int code = app.exec();
    FreeForms();
    return code;
}
