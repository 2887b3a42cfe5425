// Long random play on the real main window: presses and releases of both
// buttons anywhere, double clicks, every visible button and menu item with
// their windows and file dialogs answered at random, view sizes and replay
// ticks.  After every event the board record is well formed, and outside a
// replay it agrees with the pieces' origins and with the picture.
#include "app/about.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "app/unit4timerpitamo.h"
#include "app/unit5coment.h"
#include "platform/tradiogroup.h"
#include "puzzle/board_geometry.h"
#include "tests/app_fixture.h"
#include "tests/step_files.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

namespace {
// Each piece's cells are its mask at some place, nothing else is covered,
// and the wall and the border are whole: true whatever the origins say.
QString BoardWellFormed(const PuzzleState& p) {
    int covered = 0;
    for (int code : p.PieceCodes) {
        int top = 99, left = 99, count = 0;
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kGridCols; ++c)
                if (p.BoardGrid[r][c] == code)
                    top = std::min(top, r), left = std::min(left, c), ++count;
        if (count == 0) return QStringLiteral("piece %1 is gone").arg(code);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (p.ShapeMasks[code][i][j] && p.BoardGrid[top + i][left + j] != code)
                    return QStringLiteral("piece %1 is broken").arg(code);
        covered += count;
    }
    int pieces = 0;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c) {
            const int v = p.BoardGrid[r][c];
            const bool wall =
                (OnBoard(r, c) && IsWallCell(r, c)) || (r == 8 && c <= 9) || (c == 9 && r <= 8);
            if (wall != (v == 127))
                return QStringLiteral("wall at (%1, %2) holds %3").arg(r).arg(c).arg(v);
            if (v != 0 && v != 127) ++pieces;
        }
    if (pieces != covered || covered != 32) return QStringLiteral("%1 cells covered").arg(pieces);
    return {};
}
} // namespace

class TestRandomPlay : public QObject {
    Q_OBJECT

  private slots:
    void twentyThousandEvents() {
        QRandomGenerator rng(20261216);
        QTemporaryDir dir;
        QVERIFY(WriteAll(dir.filePath("broken.txt"), "1 3 x \n"));
        QVERIFY(WriteAll(dir.filePath("odd.txt"), "2 9 9 99 7 127 \n"));
        // Whole games to open and replay, so that replays move many pieces.
        for (const char* game : {"solved_puzzle1.txt", "short_game.txt"})
            QVERIFY(QFile::copy(QFINDTESTDATA(QStringLiteral("fuzz/corpus/step_file/") + game),
                                dir.filePath(game)));
        TestMelody melody;

        std::map<QString, int> counts;
        auto f = std::make_unique<AppFixture>();
        auto chooseFile = [&](bool save) -> QString {
            if (rng.bounded(5) == 0) return {}; // cancelled
            if (save) return dir.filePath(QStringLiteral("save%1.txt").arg(rng.bounded(4)));
            const QStringList files = QDir(dir.path()).entryList(QDir::Files);
            return files.isEmpty() ? QString() : dir.filePath(files[rng.bounded(files.size())]);
        };
        auto install = [&] {
            // No hint is asked here: the puzzle's table for quick hints,
            // built in the background once a game starts, would be work
            // for nothing (half the processor time of the run).
            Form1->Session.tablesAhead = false;
            f->responder.saveFileName = [&](const dialogs::FileDialogOptions&) {
                return chooseFile(true);
            };
            f->responder.openFileName = [&](const dialogs::FileDialogOptions&) {
                return chooseFile(false);
            };
            f->answerModal = [&](QDialog& d) {
                ++counts[QStringLiteral("answer ") + QString::fromLatin1(typeid(d).name())];
                if (&d == Form2) {
                    QTest::mouseClick(Form2->RadioGroup1->Item(rng.bounded(5)), Qt::LeftButton);
                    if (rng.bounded(2))
                        Form2->Button1->click();
                    else
                        Form2->reject(); // the close box
                } else if (&d == Form3) {
                    if (rng.bounded(2)) Form3->Button1->click(); // 保存
                    Form3->Button3->click();
                } else if (&d == Form4) {
                    QTest::mouseClick(Form4->RadioGroup1->Item(rng.bounded(2)), Qt::LeftButton);
                    Form4->Button1->click();
                } else if (&d == AboutBox) {
                    AboutBox->OKButton->click();
                }
                return 0;
            };
        };
        install();

        // The picture and the origins follow the board record except after a
        // reset (empty picture), an opened file (nothing redrawn) and during
        // and after a replay (pictures and origins move, the record not).
        bool pictureInSync = true, originsInSync = true;
        QList<int> tail; // words past the step area: only a loaded file writes them
        auto snapshotTail = [&] {
            tail.clear();
            for (int i = 1209; i < kRecordWords; ++i)
                tail << Puzzle.MoveRecord[i];
        };
        snapshotTail();

        constexpr int kEvents = 20000;
        for (int n = 0; n < kEvents; ++n) {
            const int kind = rng.bounded(1000) / 10; // leaving: 0.3 % of the events
            QString name;
            const QPoint at(rng.bounded(-20, 700), rng.bounded(-20, 640));
            const bool onImage = at.x() >= 0 && at.y() >= 0;
            if (kind < 35) {
                name = "left press and release";
                if (onImage) f->LeftPress(at);
            } else if (kind < 50) {
                name = "right press and release";
                if (onImage) f->RightClick(at);
            } else if (kind < 55) {
                name = "right press alone";
                if (onImage)
                    QTest::mousePress(f->image(), Qt::RightButton, {}, at),
                        QTest::mouseRelease(f->image(), Qt::LeftButton, {}, at);
            } else if (kind < 63) {
                name = "double click";
                if (onImage) f->DoubleClick(at);
            } else if (kind < 66) {
                name = "反転";
                Form1->Button11->click();
            } else if (kind < 68) {
                name = "回転";
                Form1->Button9->click();
            } else if (kind < 70) {
                name = "拡大";
                if (Form1->Button1->isEnabled()) Form1->Button1->click();
            } else if (kind < 72) {
                name = "画面初期";
                if (Form1->Button2->isEnabled()) {
                    Form1->Button2->click();
                    pictureInSync = false;
                    originsInSync = true;
                }
            } else if (kind < 75) {
                name = "パズル選択";
                if (Form1->Button3->isVisible() && Form1->Button3->isEnabled()) {
                    Form1->Button3->click();
                    pictureInSync = originsInSync = true;
                    snapshotTail();
                }
            } else if (kind < 77) {
                name = "再生";
                if (Form1->Button5->isVisible()) {
                    Form1->Button5->click();
                    pictureInSync = false;
                    originsInSync = false;
                }
            } else if (kind < 85) {
                name = "replay tick";
                if (Form1->Timer1->isActive()) Form1->Timer1Timer(Form1->Timer1);
            } else if (kind < 86) {
                name = "中止";
                if (Form1->Button6->isEnabled()) Form1->Button6->click();
            } else if (kind < 87) {
                name = "設";
                Form1->Button7->click();
            } else if (kind < 88) {
                name = "説明書";
                Form1->説明書->click();
            } else if (kind < 91) {
                name = "開く";
                const QString before = Form1->windowTitle();
                const qsizetype errors = f->errors.size();
                const bool replayable = Form1->Button5->isVisible();
                Form1->Open1->trigger();
                // Loaded when nothing was refused and the caption or 再生 shows
                // it (the same file opened again over a replayable record is
                // not told apart, and then checked less, never wrongly).
                if (f->errors.size() == errors && (Form1->windowTitle() != before ||
                                                   (Form1->Button5->isVisible() && !replayable))) {
                    // A loaded record: the board is the recorded puzzle's start.
                    pictureInSync = false;
                    originsInSync = true;
                }
                snapshotTail();
            } else if (kind < 94) {
                name = "名前をつけて保存";
                Form1->SaveAs1->trigger();
            } else if (kind < 97) {
                name = QStringList{"演奏", "停止", "連続演奏"}[rng.bounded(3)];
                (name == "演奏"   ? Form1->play2
                 : name == "停止" ? Form1->stop
                                  : Form1->play4)
                    ->trigger();
            } else if (kind < 98) {
                name = "バージョン情報";
                Form1->About1->trigger();
            } else if (rng.bounded(7) != 0) {
                name = "nothing"; // keeps leaving rare, so games run long
            } else {
                name = QStringList{"終", "終了", "close box"}[rng.bounded(3)];
                if (name == "終")
                    Form1->Button4->click();
                else if (name == "終了")
                    Form1->Exit1->trigger();
                else
                    Form1->close();
                QVERIFY(!Form1->isVisible());
                QVERIFY(!Form1->Timer1->isActive());
                f.reset(); // the process ends; a new one starts
                f = std::make_unique<AppFixture>();
                install();
                pictureInSync = originsInSync = true;
                snapshotTail();
            }
            ++counts[name];
            // A replay that just ended leaves origins and pictures moved.
            if (Form1->Timer1->isActive()) pictureInSync = originsInSync = false;

            const QString where = QStringLiteral("event %1 (%2)").arg(n).arg(name);
            QString why = BoardWellFormed(Puzzle);
            if (why.isEmpty() && originsInSync) why = boardcheck::CheckInvariants(Puzzle);
            if (why.isEmpty() && originsInSync && pictureInSync)
                why = boardcheck::CompareWithBoard(Puzzle, f->image()->Canvas);
            if (why.isEmpty() &&
                Form1->Edit1->text() != QString::number(Form1->Session.StepCount()))
                why = QStringLiteral("Edit1 is not StepCount");
            for (int i = 1209; why.isEmpty() && i < kRecordWords; ++i)
                if (Puzzle.MoveRecord[i] != tail[i - 1209])
                    why = QStringLiteral("word %1 written past the step area").arg(i);
            QVERIFY2(why.isEmpty(), qPrintable(where + ": " + why));
        }
        QString summary;
        for (const auto& [name, count] : counts)
            summary += QStringLiteral("\n  %1: %2").arg(name).arg(count);
        qInfo("%d random events:%s", kEvents, qPrintable(summary));
        qInfo("error boxes in the last run: %lld", static_cast<long long>(f->errors.size()));
        f.reset();
    }
};

PITAMO_WIDGET_TEST_MAIN(TestRandomPlay)
#include "test_random_play.moc"
