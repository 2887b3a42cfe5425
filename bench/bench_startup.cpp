// Start-up: time from entering main() to the first painted board, beside the
// same figure for an empty Qt main window.  Prints figures; asserts nothing.
//
//   bench_startup            the game's main window
//   bench_startup --empty    an empty QMainWindow, for comparison
#include "application.h"
#include "forms.h"
#include "unit1pitamo.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
QElapsedTimer g_clock;

// Quits once the watched widget has painted for the first time.
struct FirstPaint : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("first paint after %.1f ms\n", g_clock.nsecsElapsed() / 1e6);
                qApp->quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }
    bool done = false;
};
} // namespace

int main(int argc, char** argv) {
    g_clock.start();
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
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
