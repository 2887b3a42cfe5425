#include "platform/off_thread.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <thread>

namespace platform {
namespace {
constexpr int kShowAfterMs = 500;

QPointer<QDialog> g_box;

// Keeps every window open while the work runs: closing the main window
// would leave the program, and leaving writes the same files.
class KeepOpen : public QObject {
  public:
    KeepOpen() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeepOpen() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close || event->type() == QEvent::Quit) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QDialog* DoingBox(QWidget* parent, const QString& doing) {
    auto* box = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(parent ? parent->windowTitle() : QString());
    auto* layout = new QVBoxLayout(box);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(doing, box));
    return box;
}
} // namespace

QWidget* OffThreadBox() {
    return g_box;
}

void RunOffThread(const std::function<void()>& work, QWidget* parent, const QString& doing) {
    QEventLoop loop;
    std::exception_ptr thrown;
    const KeepOpen keepOpen;
    // Its own box, should another wait start inside this one.
    QPointer<QDialog> box;
    const QPointer<QDialog> outer = g_box;
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &loop, [&] {
        g_box = box = DoingBox(parent, doing);
        box->show();
    });
    later.start(kShowAfterMs);
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
        // Posted, so that it is seen even when the work ends before the
        // loop starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    later.stop();
    delete box;
    g_box = outer;
    if (thrown) std::rethrow_exception(thrown);
}

} // namespace platform
