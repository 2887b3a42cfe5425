// Start-up: how soon the game's main window is on screen and how much memory
// it holds then, beside the same figures for the floor (bench_floor: a main
// window with a menu bar and one Japanese label).  Prints figures; asserts
// nothing.
//
//   bench_startup            main() to the first painted board, in process
//   bench_startup --music    the same, then the first 演奏 (the player is made then)
//   bench_startup --empty    main() to the first paint of an empty QMainWindow
//   bench_startup --process [--runs N] [--cold]
//                            the game and the floor started alternately as
//                            processes: start of the process to the first
//                            map of the main window, memory (PSS) one second
//                            later, then the game's first 演奏 (after opening
//                            the sound menu, unless --cold); medians side by
//                            side.  Needs a display (xvfb-run -a ...).
//   bench_startup --child    the game as started by --process
#include "app/forms.h"
#include "app/unit1pitamo.h"
#include "bench/first_map.h"
#include "platform/application.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
QElapsedTimer g_clock;
bool g_music = false;
// The first 演奏 without opening the sound menu first, which a player
// always does (and which loads the media module in the background).
bool g_cold = false;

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

// Proportional set size of a process in MiB, from the kernel's summary.
double PssMiB(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ')[0].toDouble() / 1024;
    return -1;
}

struct Sample {
    double mapMs = -1;
    long faults = -1;
    double cpuMs = -1; // the child's processor time until then, all threads
    double pssMiB = -1;
    double playMs = -1;
};

// Reads the child's output until a line starting with `key` arrives, and
// returns the numbers after it: "KEY value ms[, faults minor faults, cpu ms cpu]".
bool WaitFor(QProcess& child, QByteArray& out, const char* key, double& value, long* faults,
             double* cpu) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        const int at = out.indexOf(key);
        const int end = at < 0 ? -1 : out.indexOf('\n', at);
        if (end >= 0) {
            const QByteArray line = out.mid(at, end - at);
            out.remove(0, end + 1);
            long f = -1;
            double c = -1;
            std::sscanf(line.constData() + std::strlen(key), " %lf ms, %ld minor faults, %lf",
                        &value, &f, &c);
            if (faults) *faults = f;
            if (cpu) *cpu = c;
            return true;
        }
        if (child.state() == QProcess::NotRunning) return false;
        child.waitForReadyRead(50);
        out += child.readAllStandardOutput();
    }
    return false;
}

// One start of `program`: its first map, its memory a second later and, if
// asked, how long its first 演奏 took.
Sample RunOnce(const QString& program, const QStringList& args, bool play) {
    Sample s;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PITAMO_BENCH_T0"), QString::number(bench::MonotonicNs()));
    child.setProcessEnvironment(env);
    child.start(program, args);
    QByteArray out;
    if (WaitFor(child, out, "mapped", s.mapMs, &s.faults, &s.cpuMs)) {
        QThread::msleep(1000);
        s.pssMiB = PssMiB(child.processId());
        if (play) {
            if (!g_cold) {
                child.write("menu\n");
                child.waitForBytesWritten(1000);
                QThread::msleep(250); // the hand moving to 演奏
            }
            child.write("play\n");
            WaitFor(child, out, "played", s.playMs, nullptr, nullptr);
        }
    } else {
        std::fprintf(stderr, "%s did not map its window\n", qPrintable(program));
    }
    child.closeWriteChannel();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished(1000);
    }
    return s;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int MeasureProcesses(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 9;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    for (int i = 2; i < argc; ++i)
        g_cold = g_cold || std::strcmp(argv[i], "--cold") == 0;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString game = QCoreApplication::applicationFilePath();
    const QString floor = folder + QStringLiteral("/bench_floor");
    const QStringList gameArgs{QStringLiteral("--child")};

    // Once each unmeasured, so that both start from a warm file cache.
    RunOnce(game, gameArgs, false);
    RunOnce(floor, {}, false);

    std::vector<Sample> games, floors;
    std::printf("%4s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n", "run", "game ms", "floor ms",
                "game cpu", "floor cpu", "game MiB", "floor MiB", "game flt", "floor flt",
                "演奏 ms");
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so that neither always follows the other.
        Sample g, f;
        if (i % 2 == 0) {
            g = RunOnce(game, gameArgs, true);
            f = RunOnce(floor, {}, false);
        } else {
            f = RunOnce(floor, {}, false);
            g = RunOnce(game, gameArgs, true);
        }
        std::printf("%4d %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9ld %9ld %9.1f\n", i + 1, g.mapMs,
                    f.mapMs, g.cpuMs, f.cpuMs, g.pssMiB, f.pssMiB, g.faults, f.faults, g.playMs);
        games.push_back(g);
        floors.push_back(f);
    }
    auto median = [](const std::vector<Sample>& v, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& s : v)
            values.push_back(s.*field);
        return Median(values);
    };
    auto medianFaults = [](const std::vector<Sample>& v) {
        std::vector<double> values;
        for (const Sample& s : v)
            values.push_back(double(s.faults));
        return Median(values);
    };
    const double gMap = median(games, &Sample::mapMs), fMap = median(floors, &Sample::mapMs);
    const double gPss = median(games, &Sample::pssMiB), fPss = median(floors, &Sample::pssMiB);
    const double gCpu = median(games, &Sample::cpuMs), fCpu = median(floors, &Sample::cpuMs);
    std::printf("%4s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.0f %9.0f %9.1f\n", "med", gMap, fMap,
                gCpu, fCpu, gPss, fPss, medianFaults(games), medianFaults(floors),
                median(games, &Sample::playMs));
    std::printf("start to first map: game %.1f ms, floor %.1f ms, ratio %.3f (goal <= 1.15)\n",
                gMap, fMap, gMap / fMap);
    // Processor time is the steadier figure when other work shares the machine.
    std::printf("processor time until then: game %.1f ms, floor %.1f ms, ratio %.3f\n", gCpu, fCpu,
                gCpu / fCpu);
    std::printf("PSS one second later: game %.1f MiB, floor %.1f MiB, game - floor %+.1f MiB "
                "(goal <= +5)\n",
                gPss, fPss, gPss - fPss);
    std::printf("first 演奏%s: %.1f ms (goal < 50)\n",
                g_cold ? " (sound menu not opened first)" : " (sound menu opened 250 ms before)",
                median(games, &Sample::playMs));
    return 0;
}

// The game as the program starts it, reporting its first map to the parent.
int RunChild(int argc, char** argv) {
    TApplication app(argc, argv);
    bench::FirstMap watcher;
    watcher.onMenu = [] { emit Form1->N3->aboutToShow(); };
    watcher.onPlay = [] { Form1->play2->trigger(); };
    SetUpApplication(app);
    CreateForms();
    Form1->show();
    const int code = app.exec();
    FreeForms();
    return code;
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--process") == 0) return MeasureProcesses(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return RunChild(argc, argv);
    g_clock.start();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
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
