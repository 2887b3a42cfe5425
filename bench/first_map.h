// The child's side of the paired start-up run: tells the parent when its
// window was first mapped (exposed), measured from the moment the parent
// started the process, and then waits for the parent's orders on standard
// input ("play", or end of input to quit).  Header-only, so that the floor
// window links nothing but QtWidgets.  "menu" opens the game's sound menu,
// as a player does before 演奏.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWindow>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace bench {

// Nanoseconds on the clock that parent and child share.
inline long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Milliseconds since the parent started this process; the parent passes its
// clock reading in PITAMO_BENCH_T0 just before it starts the child.
inline double SinceProcessStart() {
    const char* t0 = std::getenv("PITAMO_BENCH_T0");
    return t0 ? (MonotonicNs() - std::atoll(t0)) / 1e6 : -1;
}

// Reports the first expose of any top-level window, then obeys the parent.
class FirstMap : public QObject {
  public:
    std::function<void()> onMenu; // the game's sound menu about to show
    std::function<void()> onPlay; // the game's first 演奏

    FirstMap() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            done_ = true;
            const double ms = SinceProcessStart();
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            std::printf("mapped %.2f ms, %ld minor faults, %.2f ms cpu\n", ms, usage.ru_minflt,
                        cpu);
            std::fflush(stdout);
            Listen();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Listen() {
        auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            char buffer[64];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                notifier->setEnabled(false);
                QCoreApplication::quit();
                return;
            }
            // One word a line: "menu" or "play".
            for (const QByteArray& word : QByteArray(buffer, n).split('\n')) {
                if (word == "menu" && onMenu) onMenu();
                if (word != "play") continue;
                const long long start = MonotonicNs();
                if (onPlay) onPlay();
                std::printf("played %.2f ms\n", onPlay ? (MonotonicNs() - start) / 1e6 : -1.0);
            }
            std::fflush(stdout);
        });
    }
    bool done_ = false;
};

} // namespace bench
