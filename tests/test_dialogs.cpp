// What a player meets around the board, through the real windows: Qt's own
// dialogs speak Japanese on a machine set to English; the manual window
// closes with Escape and its own button and ends with a margin; the 記録
// window is a table whose columns hold every text and whose width stays;
// wherever the board waits (after a replay, 開く, 画面初期 on a solved board)
// the line under the status line says what to do next; 続きから offers every
// kept game, newest first, and carries on the one chosen.
#include "app/record_keeping.h"
#include "app/session_words.h"
#include "app/unit5coment.h"
#include "pieces/player_game.h"
#include "tests/app_fixture.h"
#include "tests/data_folder.h"
#include "tests/step_fixture.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>

#include <clocale>
#include <cstdlib>

namespace {
QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The steps of puzzle 1's best game from `from` on, made with the mouse.
void PlayBest(AppFixture& f, int from, int to) {
    const std::vector<StepEntry> game = BestGame(1);
    for (int k = from; k < to; ++k)
        QVERIFY2(f.PlayStep(game[k]), qPrintable(QStringLiteral("step %1").arg(k + 1)));
}
} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
    OwnDataFolder data;

  private slots:
    void init() { QVERIFY(data.Make()); }
    void cleanup() { data.Drop(); }

    // The process was started with an English locale (see main): the
    // buttons are Japanese all the same.
    void qtDialogsSpeakJapanese() {
        QVERIFY(!QLocale::system().name().startsWith(QLatin1String("ja")));
        QMessageBox box(QMessageBox::Question, QStringLiteral("記録"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Open);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    }

    void manualWindowCloses() {
        AppFixture f;
        f.Click(Form1->説明書);
        QVERIFY(QTest::qWaitForWindowExposed(Form5));
        QTest::keyClick(Form5->DBListBox[1], Qt::Key_Escape);
        QVERIFY(!Form5->isVisible());
        f.Click(Form1->説明書);
        QVERIFY(Form5->isVisible());
        QCOMPARE(Form5->CloseButton->text(), QStringLiteral("閉じる"));
        QVERIFY(Form5->CloseButton->isVisible());
        Form5->CloseButton->click();
        QVERIFY(!Form5->isVisible());
    }

    // Scrolled to the end, the last text box ends well above the window's
    // bottom edge.
    void manualEndsWithAMargin() {
        AppFixture f;
        f.Click(Form1->説明書);
        QVERIFY(QTest::qWaitForWindowExposed(Form5));
        QScrollBar* bar = Form5->Client->verticalScrollBar();
        bar->setValue(bar->maximum());
        QListWidget* last = Form5->DBListBox[11];
        const int bottom = last->mapTo(Form5->Client->viewport(), QPoint(0, last->height())).y();
        const int room = Form5->Client->viewport()->height() - bottom;
        QVERIFY2(room >= 16, qPrintable(QStringLiteral("%1 px under the last box").arg(room)));
        Form5->close();
    }

    // Every text fits its column, with the largest numbers a record can
    // hold, and the window keeps its width whatever it shows.
    void recordWindowIsATable() {
        AppFixture f;
        Form1->Record1->trigger();
        RecordWindow* w = Form1->Records->window;
        QVERIFY(w && QTest::qWaitForWindowExposed(w));
        const int width = w->width();
        record::PlayerRecord r;
        for (int n = 1; n <= record::kPuzzles; ++n)
            r.of(n) = {true, 999999999, 999999999, 999999999, "2026-12-31"};
        r.of(2) = {true, 0, 0, 0, ""}; // 挑戦中 beside 完成
        w->Show(r, {});
        QCoreApplication::processEvents();
        QCOMPARE(w->width(), width);
        QTableWidget* t = w->Table;
        QVERIFY(!t->horizontalScrollBar()->isVisible());
        for (int row = 0; row < record::kPuzzles; ++row)
            for (int column = 0; column < RecordWindow::Columns; ++column) {
                const QString text = t->item(row, column)->text();
                const int needed = t->fontMetrics().horizontalAdvance(text);
                QVERIFY2(needed < t->columnWidth(column),
                         qPrintable(QStringLiteral("%1 needs %2 of %3 px")
                                        .arg(text)
                                        .arg(needed)
                                        .arg(t->columnWidth(column))));
                // Columns line up: a cell starts where its column starts.
                QCOMPARE(t->visualItemRect(t->item(row, column)).left(),
                         t->columnViewportPosition(column));
            }
        w->close();
    }

    // Where the board waits for the player (after 中止 of a replay, after a
    // replay's end, after 開く, after 画面初期 on a solved board and 閉じる in
    // the save window), the line under the status line says what to do next.
    void replayEndSaysWhatNext_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("next"); // session::NextStep
        QTest::newRow("中止") << "stop" << int(session::NextStep::AfterReplay);
        QTest::newRow("played to the end") << "end" << int(session::NextStep::Replay);
        QTest::newRow("開く") << "open" << int(session::NextStep::Replay);
        QTest::newRow("画面初期 on a solved board, 閉じる")
            << "solved reset" << int(session::NextStep::ResetForChoice);
    }
    void replayEndSaysWhatNext() {
        QFETCH(QString, command);
        QFETCH(int, next);
        if (!QStringList{"stop", "end", "open", "solved reset"}.contains(command))
            QFAIL(qPrintable("a command this test does not know: " + command));
        StepFixture f;
        const auto says = [](session::NextStep n) { return words::NextStepText(n); };
        QCOMPARE(Form1->NextLine->text(), says(session::NextStep::Play));
        if (command == "solved reset") {
            SolveByHand();
            f.Click(Form1->Button2); // the save window, closed unsaved
            QCOMPARE(f.modalsShown.size(), 1);
            QVERIFY(!Form1->Button3->isVisibleTo(Form1));
            QCOMPARE(Form1->NextLine->text(), says(session::NextStep(next)));
            f.Click(Form1->Button2); // as the line says: パズル選択 comes
            QVERIFY(Form1->Button3->isVisibleTo(Form1));
            QVERIFY(Form1->Button3->isEnabled());
            QCOMPARE(Form1->NextLine->text(), says(session::NextStep::ChoosePuzzle));
            return;
        }
        QVERIFY(WriteAll(f.Path("a.txt"), "2 0 5 15 0 127 \n\r\n"));
        f.Open("a.txt");
        QVERIFY(Form1->Button5->isVisibleTo(Form1));
        if (command != "open") {
            Form1->Timer1->setInterval(1);
            f.Click(Form1->Button5);
            QCOMPARE(Form1->NextLine->text(), says(session::NextStep::StopReplay));
            if (command == "stop")
                f.Click(Form1->Button6);
            else
                QTRY_VERIFY(!Form1->Timer1->isActive());
            QVERIFY(!Form1->Button6->isEnabled());
            // The board takes no presses; the status line says so.
            QVERIFY2(Form1->HintLine->text().contains(QStringLiteral("動かせません")),
                     qPrintable(Form1->HintLine->text()));
        }
        QCOMPARE(Form1->Button5->isVisibleTo(Form1), command != "stop");
        QCOMPARE(Form1->NextLine->text(), says(session::NextStep(next)));
        QVERIFY(!Form1->NextLine->text().isEmpty());
    }

    // Two windows' kept games: 続きから lists both, newest first, and the
    // one chosen comes back.
    void continueOffersEveryKeptGame() {
        for (int steps : {5, 10}) {
            AppFixture f;
            PlayBest(f, 0, steps);
            Form1->close();
            QTest::qWait(20); // the second is the newer by its time
        }
        QCOMPARE(QDir(DataFolder()).entryList({"kept-game*.txt"}).size(), 2);
        AppFixture f;
        QStringList offered;
        f.answerModal = [&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>();
            if (!list) return int(QDialog::Rejected);
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->setCurrentRow(1);
            return int(QDialog::Accepted);
        };
        QTRY_VERIFY(Form1->Continue1->isEnabled());
        Form1->Continue1->trigger();
        QCOMPARE(offered.size(), 2);
        QVERIFY2(offered[0].contains(QStringLiteral("10 手目")), qPrintable(offered[0]));
        QVERIFY2(offered[1].contains(QStringLiteral("5 手目")), qPrintable(offered[1]));
        QCOMPARE(Form1->Session.StepCount(), 5);
        QVERIFY(f.errors.isEmpty());
    }
};

int main(int argc, char** argv) {
    // A machine set to English: nothing of the Japanese comes from the locale.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", "en");
    TApplication app(argc, argv);
    SetUpApplication(app);
    language::Apply(language::Language::Japanese);
    TestDialogs test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_dialogs.moc"
