// 記録を消す through the real main window, over a record store whose write
// waits as a slow disk (fsync) or another copy's lock makes it wait: the
// windows go on painting while the record is cleared, a box says what is
// being done, and the table then shows the cleared record.  A step's write
// hangs the same way, and the board paints meanwhile.
// While the automatic solve has the board, whose steps would write the
// record under the question, 記録を消す waits.
#include "app/record_keeping.h"
#include "platform/off_thread.h"
#include "tests/app_fixture.h"
#include "tests/data_folder.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {
QString RecordFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/record.txt";
}

// The store's next call, once `hang` is set, waits where the disk and the
// lock make it wait until the test lets it go, three seconds at most: a
// window whose own thread makes the call waits with it, painting nothing.
struct SlowKeeping : RecordKeeping {
    std::mutex m;
    std::condition_variable letGo;
    bool released = false;
    std::atomic<bool> hang{false};
    std::atomic<bool> waiting{false};
    std::atomic<int> hung{0}; // calls made that hung, and ended

    void OffThread(const std::function<void()>& call) override {
        RecordKeeping::OffThread([&] {
            if (hang.exchange(false)) {
                waiting = true;
                {
                    std::unique_lock lock(m);
                    letGo.wait_for(lock, std::chrono::seconds(3), [this] { return released; });
                }
                call();
                ++hung;
                waiting = false;
                return;
            }
            call();
        });
    }
    void Release() {
        {
            const std::lock_guard lock(m);
            released = true;
        }
        letGo.notify_all();
    }
};

// Paint events a widget receives while the store's call waits.
struct PaintWatch : QObject {
    const SlowKeeping& store;
    int painted = 0;
    PaintWatch(QWidget* w, const SlowKeeping& s) : store(s) { w->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && store.waiting) ++painted;
        return QObject::eventFilter(watched, event);
    }
};

SlowKeeping* UseSlowKeeping() {
    auto slow = std::make_unique<SlowKeeping>();
    SlowKeeping* s = slow.get();
    s->held = Form1->Records->held;
    Form1->Records = std::move(slow);
    Form1->Session.observer = &Form1->Records->keeper;
    return s;
}

QString Standing(RecordWindow* w, int row) {
    return w->Table->item(row, RecordWindow::StandingColumn)->text();
}
} // namespace

class TestRecordClear : public QObject {
    Q_OBJECT
    OwnDataFolder data;

  private slots:
    void init() { QVERIFY(data.Make()); }
    void cleanup() { data.Drop(); }

    // Yes to 記録を消す while the write hangs: the record window repaints
    // and the box saying that the record is being cleared is shown and
    // painted before the write returns; then the box is gone and the
    // record cleared, on disk and in the table.
    void clearPaintsWhileWriting() {
        AppFixture f;
        QVERIFY(f.PlayStep(BestGame(1)[0])); // puzzle 1 is being tried
        SlowKeeping* store = UseSlowKeeping();
        Form1->Record1->trigger();
        RecordWindow* w = Form1->Records->window;
        QVERIFY(w && w->isVisible());
        QCOMPARE(Standing(w, 0), QStringLiteral("挑戦中"));

        f.answerModal = [](QDialog& d) {
            return qobject_cast<QMessageBox*>(&d) ? int(QMessageBox::Yes) : int(QDialog::Rejected);
        };
        PaintWatch table(w->Table->viewport(), *store);
        std::unique_ptr<PaintWatch> box;
        QString boxText;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!store->waiting) return;
            w->Table->viewport()->update();
            QWidget* shown = platform::OffThreadBox();
            if (shown && shown->isVisible() && !box) {
                box = std::make_unique<PaintWatch>(shown, *store);
                if (auto* label = shown->findChild<QLabel*>()) boxText = label->text();
                shown->update();
            }
            if (table.painted > 0 && box && box->painted > 0) store->Release();
        });
        watch.start(20);
        store->hang = true;
        w->ClearButton->click();
        watch.stop();

        QCOMPARE(store->hung.load(), 1);
        QVERIFY2(table.painted > 0,
                 "the record window painted nothing while the record was written");
        QVERIFY2(box, "no box said that the record was being cleared");
        QVERIFY(box->painted > 0);
        QCOMPARE(boxText, QStringLiteral("記録を消しています…"));
        QVERIFY(!platform::OffThreadBox());
        QCOMPARE(record::RecordFromText(ReadAll(RecordFile()).toStdString()),
                 std::optional(record::PlayerRecord{}));
        for (int r = 0; r < record::kPuzzles; ++r)
            QCOMPARE(Standing(w, r), QStringLiteral("未挑戦"));
        QVERIFY(f.errors.isEmpty());
    }

    // The automatic solve's first step, made by its timer, reads the record
    // and marks the puzzle played, and the store's call hangs: the board
    // repaints meanwhile, the solve's timer is held (a step of it would
    // come into the session in the middle of this one), and the solve goes
    // on after.
    void stepWritePaintsWhileWriting() {
        AppFixture f;
        SlowKeeping* store = UseSlowKeeping();
        PaintWatch board(Form1->Image1, *store);
        int ticks = 0;
        bool solveHeld = true;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!store->waiting) return;
            solveHeld = solveHeld && !Form1->SolveTimer->isActive();
            Form1->Image1->update();
            if (++ticks >= 5 && board.painted > 0) store->Release();
        });
        watch.start(20);
        Form1->Timer1->setInterval(20); // the solve's pace
        store->hang = true;
        Form1->AutoSolve1->trigger();
        QTRY_VERIFY(store->hung.load() >= 1);
        QTRY_VERIFY(Form1->Session.StepCount() >= 2);
        watch.stop();
        Form1->Button6->click(); // 中止
        QVERIFY2(board.painted > 0, "the board painted nothing while the record was written");
        QVERIFY2(solveHeld, "the solve's timer ran while its step waited for the record");
        QCOMPARE(record::RecordFromText(ReadAll(RecordFile()).toStdString())->of(1).played, true);
        QVERIFY(f.errors.isEmpty());
    }

    // While the automatic solve plays, 記録を消す is grey and asks nothing,
    // and no write is made for it; once the solve is stopped it clears.
    void clearWaitsForTheAutomaticSolve() {
        AppFixture f;
        Form1->Record1->trigger();
        RecordWindow* w = Form1->Records->window;
        QVERIFY(w && w->ClearButton->isEnabled());
        Form1->AutoSolve1->trigger();
        QVERIFY(Form1->Session.Busy());
        QVERIFY(!w->ClearButton->isEnabled());
        int asked = 0;
        f.answerModal = [&](QDialog& d) {
            if (qobject_cast<QMessageBox*>(&d)) ++asked;
            return int(QMessageBox::Yes);
        };
        f.Click(w->ClearButton);
        QCOMPARE(asked, 0);
        Form1->Button6->click(); // 中止
        QVERIFY(!Form1->Session.Busy());
        QVERIFY(w->ClearButton->isEnabled());
        f.Click(w->ClearButton);
        QCOMPARE(asked, 1);
        QCOMPARE(record::RecordFromText(ReadAll(RecordFile()).toStdString()),
                 std::optional(record::PlayerRecord{}));
    }
};

PITAMO_WIDGET_TEST_MAIN(TestRecordClear)

#include "test_record_clear.moc"
