// The main window's commands seen from the player's side: which buttons and
// menu items each command leaves enabled and shown, what a selection means
// across 拡大 and the reloading commands, presses that must select nothing,
// and the details of the secondary windows.
#include "app/about.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "app/unit4timerpitamo.h"
#include "app/unit5coment.h"
#include "platform/tradiogroup.h"
#include "tests/app_fixture.h"
#include "tests/step_files.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

namespace {
// What the player can see and use of the main window's commands.
struct Controls {
    bool zoom, reset, choiceShown, choice, replayShown, stop, board, timer, open, saveAs, hint,
        autoSolve;
    bool operator==(const Controls&) const = default;
};

Controls Now() {
    return {Form1->Button1->isEnabled(),
            Form1->Button2->isEnabled(),
            Form1->Button3->isVisibleTo(Form1),
            Form1->Button3->isEnabled(),
            Form1->Button5->isVisibleTo(Form1),
            Form1->Button6->isEnabled(),
            Form1->Image1->isEnabled(),
            Form1->Timer1->isActive(),
            Form1->Open1->isVisible() && Form1->Open1->isEnabled(),
            Form1->SaveAs1->isVisible() && Form1->SaveAs1->isEnabled(),
            Form1->Hint2->isVisible() && Form1->Hint2->isEnabled(),
            Form1->AutoSolve1->isVisible() && Form1->AutoSolve1->isEnabled()};
}

// The left column's buttons, top to bottom.
QList<QPushButton*> ColumnButtons() {
    return {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button11,
            Form1->Button9, Form1->Button5, Form1->Button6, Form1->Button10,
            Form1->Button7, Form1->Button4, Form1->説明書};
}

// A translation with a caption of the column longer than the window was
// drawn for, over the English file.
class LongerWords : public QTranslator {
  public:
    static inline const QString kChoice = QStringLiteral("Choose one of the five puzzles");
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (QByteArray(context) == "TForm1" &&
            QString::fromUtf8(source) == QStringLiteral("パズル選択"))
            return kChoice;
        return {};
    }
};

// A main window with a folder for step files and scripted file dialogs; the
// log says in which order windows and dialogs were shown.
struct CommandFixture : AppFixture {
    QTemporaryDir dir;
    QStringList log;
    QString nextOpen, nextSave;
    CommandFixture() {
        responder.openFileName = [this](const dialogs::FileDialogOptions&) {
            log << QStringLiteral("open dialog");
            return nextOpen;
        };
        responder.saveFileName = [this](const dialogs::FileDialogOptions&) {
            log << QStringLiteral("save dialog");
            return nextSave;
        };
        answerModal = [this](QDialog& d) {
            log << QString::fromLatin1(d.metaObject()->className());
            if (&d == Form3) log.back() = QStringLiteral("TForm3");
            return int(QDialog::Rejected);
        };
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Open(const QByteArray& bytes) {
        QVERIFY(WriteAll(Path("f.txt"), bytes));
        nextOpen = Path("f.txt");
        Form1->Open1->trigger();
    }
};
} // namespace

namespace QTest {
template <> char* toString(const Controls& c) {
    return qstrdup(QStringLiteral("拡大 %1 画面初期 %2 パズル選択 shown %3 enabled %4 再生 %5 "
                                  "中止 %6 board %7 timer %8 開く %9 保存 %10 ヒント %11 "
                                  "自動で解く %12")
                       .arg(c.zoom)
                       .arg(c.reset)
                       .arg(c.choiceShown)
                       .arg(c.choice)
                       .arg(c.replayShown)
                       .arg(c.stop)
                       .arg(c.board)
                       .arg(c.timer)
                       .arg(c.open)
                       .arg(c.saveAs)
                       .arg(c.hint)
                       .arg(c.autoSolve)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class TestCommands : public QObject {
    Q_OBJECT

  private slots:
    // After each command, every control as the game's rules leave it.
    void controlStates_data() {
        QTest::addColumn<QString>("commands");
        QTest::addColumn<Controls>("want");
        // A command is tried from each state in which what it does to a
        // control shows: 再生 shown (after 開く, a replay, 保存 in the save
        // window), a solved board, a board that does not react.
        const auto row = [](const char* name, const char* commands, Controls c) {
            QTest::newRow(name) << QString::fromLatin1(commands) << c;
        };
        //                         zoom  reset  choice shown/en  再生  中止   board  timer
        //                         open  save   ヒント 自動で解く
        row("start", "",
            {true, true, false, true, false, false, true, false, true, true, true, true});
        row("a step", "step",
            {true, true, false, true, false, false, true, false, true, true, true, true});
        row("solved", "solve",
            {true, true, false, true, false, false, true, false, true, true, true, true});
        row("reset, unsolved", "step reset",
            {false, true, true, true, false, false, false, false, true, true, false, false});
        row("reset, solved", "solve reset",
            {false, true, false, true, false, false, false, false, true, true, false, false});
        row("reset, solved, 保存 in the save window", "solve keep reset",
            {false, true, false, true, true, true, false, false, true, true, false, false});
        row("selection window OK", "step reset choose",
            {true, true, false, true, false, false, true, false, true, true, true, true});
        // 再生 shown and パズル選択 at hand: the selection window's OK hides
        // 再生.  (Closing the selection window without OK keeps パズル選択.)
        row("selection window OK with 再生 shown", "step reset dismiss solve keep reset choose",
            {true, true, false, true, false, true, true, false, true, true, true, true});
        row("open a step file", "open",
            {true, true, false, false, true, false, true, false, true, true, false, false});
        row("a step, open a step file", "step open",
            {true, true, false, false, true, false, true, false, true, true, false, false});
        row("open a file of no puzzle", "step open12",
            {true, true, false, true, false, false, true, false, true, true, true, true});
        row("open, 再生", "open replay",
            {false, false, false, false, false, true, true, true, true, true, false, false});
        row("open, 再生 to the end", "open replay end",
            {false, true, false, false, true, false, true, false, true, true, false, false});
        row("open, 再生, 中止", "open replay stop",
            {false, true, false, false, false, false, true, false, true, true, false, false});
        // 拡大 draws the board record: the picture is the board's again.
        row("open, 拡大", "open zoom",
            {true, true, false, false, true, false, true, false, true, true, true, true});
        // 画面初期 on the unsolved board a file leaves hides 再生.
        row("open, reset", "open reset",
            {false, true, true, true, false, false, false, false, true, true, false, false});
        row("open, 再生 to the end, reset", "open replay end reset",
            {false, true, true, true, false, false, false, false, true, true, false, false});
        row("open, reset, OK", "open reset choose",
            {true, true, false, true, false, false, true, false, true, true, true, true});
        // A replay on a board that still reacts, after 拡大 drew the board
        // record: the replay moves only the pictures, so no hint.
        row("open, 拡大, 再生 to the end", "open zoom replay end",
            {false, true, false, false, true, false, true, false, true, true, false, false});
    }
    void controlStates() {
        QFETCH(QString, commands);
        QFETCH(Controls, want);
        CommandFixture f;
        for (const QString& c : commands.split(' ', Qt::SkipEmptyParts)) {
            if (c == "step") {
                f.LeftPress(f.Cell(3, 0));
                f.LeftPress(f.Cell(3, 4));
            } else if (c == "solve") {
                SolveByHand();
            } else if (c == "keep") {
                f.answerModal = [](QDialog& d) {
                    if (&d == Form3) Form3->Button1->click(); // 保存, its dialog cancelled
                    return 0;
                };
            } else if (c == "reset") {
                f.Click(Form1->Button2);
            } else if (c == "choose" || c == "dismiss") {
                const bool ok = c == "choose";
                f.answerModal = [ok](QDialog& d) {
                    if (&d == Form2 && ok) Form2->Button1->click();
                    return 0;
                };
                f.Click(Form1->Button3);
            } else if (c == "open") {
                f.Open("2 0 5 15 0 127 \n\r\n");
            } else if (c == "open12") {
                f.Open("12 127 \n\r\n");
            } else if (c == "zoom") {
                f.Click(Form1->Button1);
            } else if (c == "replay") {
                f.Click(Form1->Button5);
            } else if (c == "end") {
                for (int i = 0; i < 10 && Form1->Timer1->isActive(); ++i)
                    Form1->Timer1Timer(Form1->Timer1);
            } else if (c == "stop") {
                f.Click(Form1->Button6);
            } else {
                QFAIL(qPrintable("a command this test does not know: " + c));
            }
        }
        QCOMPARE(Now(), want);
        QVERIFY(f.errors.isEmpty());
    }

    // On a solved board 開く first offers to save the game, which would
    // otherwise be lost with the load.
    void openOffersTheSaveWindowFirst() {
        CommandFixture f;
        SolveByHand();
        f.nextOpen.clear(); // then cancelled
        Form1->Open1->trigger();
        QCOMPARE(f.log, QStringList({"TForm3", "open dialog"}));
        f.log.clear();
        f.Click(Form1->Button2);
        f.Click(Form1->Button3); // the selection window, closed: an unsolved board
        f.log.clear();
        Form1->Open1->trigger();
        QCOMPARE(f.log, QStringList({"open dialog"}));
    }

    void recordEndAfterOpening_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("recordEnd");
        QTest::newRow("no step: unchanged") << QByteArray("1 127 \n") << 4;
        QTest::newRow("one step and its end mark") << QByteArray("1 3 1 11 0 127 \n") << 5;
        QTest::newRow("several end marks: the last wins")
            << QByteArray("1 3 1 11 0 127 0 0 0 127 1 2 3 4 \n") << 9;
    }
    void recordEndAfterOpening() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, recordEnd);
        CommandFixture f;
        f.LeftPress(f.Cell(3, 0));
        f.LeftPress(f.Cell(3, 4)); // one step: RecordEnd 4
        QCOMPARE(Form1->Session.RecordEnd(), 4);
        f.Open(bytes);
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(Form1->Session.RecordEnd(), recordEnd);
    }

    // A selection made before 拡大 stays the piece the player picked.
    void selectionAcrossZoom() {
        AppFixture f;
        f.LeftPress(f.Cell(3, 0)); // the straight tetromino 11
        QCOMPARE(Puzzle.SelectedCode, 11);
        f.Click(Form1->Button1); // redraws every piece
        QCOMPARE(Puzzle.PieceSelected, 1);
        QCOMPARE(Puzzle.SelectedCode, 11); // as 回転 shows its angle
        f.LeftPress(f.Cell(3, 4));         // beside it, at the new size
        QCOMPARE(Puzzle.ShapeOrigins[11][1], 1);
        QCOMPARE(Form1->Session.StepCount(), 1);
        QCOMPARE(ReadStep(Puzzle.MoveRecord, 0), (StepEntry{3, 1, 11, Move}));
        QVERIFY_CONSISTENT(f);
    }

    // A reload keeps a selection whose piece still lies where it was picked.
    void selectionAcrossReload_data() {
        QTest::addColumn<bool>("moved");
        QTest::newRow("piece unmoved: kept") << false;
        QTest::newRow("piece moved by the reload: dropped") << true;
    }
    void selectionAcrossReload() {
        QFETCH(bool, moved);
        CommandFixture f;
        if (moved) { // 11 out to (3, 1); the start layout has it at (3, 0)
            f.LeftPress(f.Cell(3, 0));
            f.LeftPress(f.Cell(3, 4));
        }
        f.LeftPress(f.Cell(3, moved ? 1 : 0));
        QCOMPARE(Puzzle.PieceSelected, 1);
        f.Open("1 127 \n"); // puzzle 1 again, from its start
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(Puzzle.PieceSelected, moved ? 0 : 1);
        if (!moved) {
            QCOMPARE(Puzzle.SelectedCode, 11);
            f.LeftPress(f.Cell(3, 4)); // and it steps
            QCOMPARE(Puzzle.ShapeOrigins[11][1], 1);
        }
    }

    // Presses that must select nothing: a right button, and a press just
    // outside the board's left or top edge, at every view size.
    void pressesThatSelectNothing_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("where");
        for (int size = 1; size <= 3; ++size)
            for (const char* where : {"right button on a piece", "left of the board",
                                      "above the board", "on the piece (control)"})
                QTest::addRow("size %d, %s", size, where) << size << QString::fromLatin1(where);
    }
    void pressesThatSelectNothing() {
        QFETCH(int, size);
        QFETCH(QString, where);
        AppFixture f;
        for (int s = 1; s < size; ++s)
            f.Click(Form1->Button1);
        const int cell = 20 * size;
        const QPoint onPiece = f.Cell(0, 0); // puzzle 1's P pentomino
        if (where == "right button on a piece") {
            f.RightClick(onPiece);
        } else if (where == "left of the board") {
            f.LeftPress({cell - 1, onPiece.y()});
        } else if (where == "above the board") {
            f.LeftPress({onPiece.x(), cell - 1});
        } else if (where == "on the piece (control)") {
            f.LeftPress(onPiece);
            QCOMPARE(Puzzle.PieceSelected, 1);
            return;
        } else {
            QFAIL("a case this test does not know");
        }
        QCOMPARE(Puzzle.PieceSelected, 0);
        QCOMPARE(Form1->Session.StepCount(), 0);
    }

    // The radio items of the two choice windows stand level with the labels
    // beside them.
    void radioItemsLevelWithLabels() {
        AppFixture f;
        const QList<QPair<TRadioGroup*, QList<QLabel*>>> windows = {
            {Form2->RadioGroup1,
             {Form2->Label1, Form2->Label2, Form2->Label3, Form2->Label4, Form2->Label5}},
            {Form4->RadioGroup1, {Form4->Label2, Form4->Label3}}};
        for (const auto& [group, labels] : windows) {
            QCOMPARE(group->Count(), labels.size());
            for (int i = 0; i < labels.size(); ++i) {
                const QRadioButton* item = group->Item(i);
                const QWidget* window = group->window();
                const int itemCentre = item->mapTo(window, item->rect().center()).y();
                const int labelCentre = labels[i]->geometry().center().y();
                QVERIFY2(qAbs(itemCentre - labelCentre) <= 1,
                         qPrintable(QStringLiteral("%1 item %2: %3, label %4")
                                        .arg(window->windowTitle())
                                        .arg(i)
                                        .arg(itemCentre)
                                        .arg(labelCentre)));
            }
        }
    }

    void windowPlaces() {
        AppFixture f;
        // The About box centred on the screen, not on the main window.
        Form1->move(0, 0);
        QPoint centre;
        f.answerModal = [&centre](QDialog& d) {
            centre = d.frameGeometry().center();
            return 0;
        };
        Form1->About1->trigger();
        const QRect screen = AboutBox->screen()->availableGeometry();
        QVERIFY2((centre - screen.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("at %1,%2, screen %3,%4 %5x%6, frame %7,%8")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(screen.x())
                                .arg(screen.y())
                                .arg(screen.width())
                                .arg(screen.height())
                                .arg(AboutBox->frameGeometry().x())
                                .arg(AboutBox->geometry().x())));
        // The manual window's outer size, frame included.
        f.Click(Form1->説明書);
        QTRY_COMPARE(Form5->frameGeometry().size(), QSize(1057, 551));
        // Its first list shows all its lines.
        QListWidget* first = Form5->DBListBox[1];
        QVERIFY(first->count() > 10);
        QCOMPARE(first->verticalScrollBar()->maximum(), 0);
        Form5->close();
    }

    // Each caption fits within its button's label area, so that none is cut
    // at its ends, in either language; the buttons keep their places and
    // sizes.
    void captionsFitTheirButtons_data() {
        QTest::addColumn<language::Language>("language");
        QTest::newRow("Japanese") << language::Language::Japanese;
        QTest::newRow("English") << language::Language::English;
    }
    void captionsFitTheirButtons() {
        QFETCH(language::Language, language);
        const Speaking speaking(language);
        AppFixture f;
        QCOMPARE(Form1->Button3->geometry(), QRect(0, 66, 70, 30));
        const QList<QPushButton*> buttons = Form1->findChildren<QPushButton*>();
        QVERIFY(buttons.contains(Form1->Button3));
        for (QPushButton* b : buttons) {
            // the label area less the style's margin, as Qt sizes a button
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            const int room =
                b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width() -
                b->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, b);
            const int wide = QFontMetrics(b->font()).horizontalAdvance(b->text());
            QVERIFY2(wide <= room,
                     qPrintable(
                         QStringLiteral("%1: %2 pixels in %3").arg(b->text()).arg(wide).arg(room)));
        }
    }

    // The left column at every view size, in either language: each caption
    // fits its button, and in English with the window's own letters (the
    // column widens for them, the letters never narrow); no button runs into
    // the board, and 回数 is whole.  In Japanese the column keeps its places.
    void columnFitsAtEverySize_data() {
        QTest::addColumn<language::Language>("language");
        QTest::addColumn<int>("size");
        for (const auto& [name, language] : {std::pair{"Japanese", language::Language::Japanese},
                                             std::pair{"English", language::Language::English}})
            for (int size = 1; size <= 3; ++size)
                QTest::addRow("%s, size %d", name, size) << language << size;
    }
    void columnFitsAtEverySize() {
        QFETCH(language::Language, language);
        QFETCH(int, size);
        const Speaking speaking(language);
        AppFixture f(false);
        for (int press = 1; press < size; ++press)
            f.Click(Form1->Button1);
        QCOMPARE(Puzzle.ZoomLevel, size);
        const bool japanese = language == language::Language::Japanese;
        const QList<QPushButton*> column = ColumnButtons();
        const int width = Form1->Button1->width();
        for (QPushButton* b : column) {
            const QString where = QStringLiteral("%1 (%2 px wide)").arg(b->text()).arg(b->width());
            QVERIFY2(b->x() == 0 && b->width() == width, qPrintable(where));
            QVERIFY2(b->geometry().right() < Form1->Image1->x(), qPrintable(where));
            const int wide = QFontMetrics(b->font()).horizontalAdvance(b->text());
            QVERIFY2(
                wide <= CaptionRoom(b),
                qPrintable(
                    QStringLiteral("%1: %2 px in %3").arg(where).arg(wide).arg(CaptionRoom(b))));
            if (!japanese)
                QVERIFY2(b->font().pixelSize() == Form1->font().pixelSize() &&
                             b->font().letterSpacing() == 0,
                         qPrintable(where + QStringLiteral(": narrowed")));
        }
        const QLabel* count = Form1->Label1;
        QVERIFY2(count->fontMetrics().horizontalAdvance(count->text()) <=
                     count->contentsRect().width(),
                 qPrintable(count->text()));
        if (japanese) {
            QCOMPARE(width, 70);
            QCOMPARE(Form1->Image1->pos(), QPoint(96, 3));
            QCOMPARE(Form1->ClientWidth(), 550);
        }
    }

    // Words longer than any the English file holds: the column widens to the
    // widest, the board, the window's width and the status lines move with
    // it; without them every place is the one it was, in English and back in
    // Japanese.
    void columnWidensForLongerWords() {
        AppFixture f(false);
        const auto places = [] {
            return QList<QRect>{Form1->Button3->geometry(), Form1->Image1->geometry(),
                                Form1->geometry(), Form1->HintLine->geometry()};
        };
        const QList<QRect> japanese = places();
        const auto retranslated = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        };
        {
            const Speaking speaking(language::Language::English);
            retranslated();
            const QList<QRect> english = places();
            LongerWords longer;
            QCoreApplication::installTranslator(&longer);
            retranslated();
            QCOMPARE(Form1->Button3->text(), LongerWords::kChoice);
            const int grown = Form1->Button3->width() - english[0].width();
            QVERIFY2(grown > 0 &&
                         QFontMetrics(Form1->font()).horizontalAdvance(LongerWords::kChoice) <=
                             CaptionRoom(Form1->Button3),
                     qPrintable(QString::number(grown)));
            for (QPushButton* b : ColumnButtons())
                QCOMPARE(b->width(), english[0].width() + grown);
            QCOMPARE(Form1->Button3->font().letterSpacing(), 0);
            QCOMPARE(Form1->Image1->geometry(), english[1].translated(grown, 0));
            QCOMPARE(Form1->geometry().size(), english[2].size() + QSize(grown, 0));
            QCOMPARE(Form1->HintLine->width(), english[3].width() + grown);
            QCoreApplication::removeTranslator(&longer);
            retranslated();
            QCOMPARE(places(), english);
        }
        retranslated();
        QCOMPARE(places(), japanese);
        QCOMPARE(japanese[0], QRect(0, 66, 70, 30));
    }

    void japaneseFontEverywhere() {
        AppFixture f;
        const QString family = Form2->font().family();
        QCOMPARE(Form3->font().family(), family);
        QCOMPARE(Form4->font().family(), family);
        QCOMPARE(AboutBox->font().family(), family);
    }

    void fileFiltersNameTheirPatternsOnce() {
        QCOMPARE(dialogs::QtFilter(Form1Filter()),
                 QStringLiteral("テキストファイル(*.txt);;すべてのファイル(*.*)"));
        QCOMPARE(dialogs::QtFilter(QStringLiteral("Text|*.txt;*.text")),
                 QStringLiteral("Text (*.txt *.text)"));
    }

  private:
    static QString Form1Filter() {
        AppFixture f;
        return Form1->OpenDialog1.filter;
    }
};

PITAMO_WIDGET_TEST_MAIN(TestCommands)
#include "test_commands.moc"
