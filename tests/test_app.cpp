// Program start, the main window, view scaling and the error handler.
#include "app/about.h"
#include "app/outcome_words.h"
#include "app/session_words.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "app/unit4timerpitamo.h"
#include "app/unit5coment.h"
#include "platform/language.h"
#include "puzzle/catalogue.h"
#include "tests/app_fixture.h"
#include "tests/step_files.h"
#include "tools/manual_figures.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

using namespace boardcheck;

namespace {
// Puzzle 1 with the straight tromino at its other angle (code 37, the same
// cells): a layout of neither the five nor the collection.
int32 LoadedLayoutNumber() {
    // PiecesOf gives a copy of the pieces of the first built-in layout, so changing its third
    // piece here leaves the built-in table as it was.
    std::array<Placement, kPieceCount> pieces = PiecesOf(kPuzzleLayouts[0]);
    pieces[2].code = 37;
    const LayoutOrProblem made = LayoutOfPieces(pieces);
    // A refused layout gives 0 instead of reading a layout that is not there. The row built from
    // this number takes kLoadedBase from it, so a 0 would show up there as a wrong file number.
    return made.layout ? PuzzleOfLayout(*made.layout) : 0;
}

// A receiver that fails on demand: a QEvent::User sent to it throws, and other events go to
// QObject as usual. exceptionsShowAnErrorBox uses it to send an exception out of an event handler.
struct Thrower : QObject {
    bool event(QEvent* e) override {
        // The exception leaves event() uncaught, so it passes up through the application's own
        // delivery of the event, which is where the error box has to come from.
        if (e->type() == QEvent::User) throw std::runtime_error("broken handler");
        return QObject::event(e);
    }
};

// The sizes that depend on the view size, seven ints and nothing else. With no padding between
// them, viewSizes can compare two of these with memcmp; a member of another type could break that.
struct Geometry {
    int cell, right, bottom, s1, s2, s3, s4;
};
// The values go in by position, so their order here must stay that of the members: cell, right,
// bottom, then the four spans.
Geometry GeometryOf(const PuzzleState& p) {
    return {p.CellPixels,  p.PictureRight, p.PictureBottom, p.SpanPixels1,
            p.SpanPixels2, p.SpanPixels3,  p.SpanPixels4};
}

// Every text the manual window shows: title, button, lines, captions.
QStringList ManualWords() {
    // The title and the button come first and count as the 2 in the word count that
    // manualFollowsTheLanguage expects.
    QStringList out{Form5->windowTitle(), Form5->CloseButton->text()};
    // DBListBox has null slots (number 7 is one). The test of list in the inner loop's condition
    // skips them, since the loop then ends before count() is called.
    for (QListWidget* list : Form5->DBListBox)
        for (int i = 0; list && i < list->count(); ++i)
            out << list->item(i)->text();
    for (QLabel* label : Form5->Labels)
        out << label->text();
    return out;
}

// Counts the lines of a manual's text resource over all its lists. The language test uses it to
// show that the window holds every line of the file, neither more nor fewer.
int LineCount(const char* manual) {
    int n = 0;
    // A range loop over a QMap gives its values, here the lines of one list at a time; the list
    // numbers are not needed for the sum.
    for (const QStringList& lines : TForm5::ReadManual(QString::fromLatin1(manual)))
        n += static_cast<int>(lines.size());
    return n;
}

// The first figure the manual window shows that is not its language's
// (empty when all are).
QString FigureNotShown() {
    for (int n = 1; n <= 10; ++n) {
        // ManualResource chooses the file for the language in force now, so after a switch the
        // windows must have been told of it (DeliverLanguageChange) before this comparison means
        // anything.
        const QString file = TForm5::ManualResource(QStringLiteral("Image%1.png").arg(n));
        const QImage shown = Form5->Image[n]->pixmap().toImage();
        // QImage's == is false for images of different formats, and a pixmap may keep its pixels
        // in another format than the file. Both sides go to RGB32 so that the pixels alone decide.
        if (shown.convertToFormat(QImage::Format_RGB32) !=
            QImage(file).convertToFormat(QImage::Format_RGB32))
            return file;
    }
    return {};
}

// The first caption that runs into a text box, a figure or another caption
// (empty when none does).
QString CaptionOverlapping() {
    // The obstacles to test captions against, starting with the lists and figures. geometry() is
    // relative to a widget's parent, so the comparison holds only while these widgets and the
    // captions share one parent.
    QList<QWidget*> others;
    for (QListWidget* list : Form5->DBListBox)
        if (list) others << list;
    for (QLabel* image : Form5->Image)
        if (image) others << image;
    for (QLabel* label : Form5->Labels) {
        // QRect::intersects needs at least one shared pixel, so boxes that merely touch pass: one
        // covering x 0 to 9 and one starting at x 10 do not overlap.
        for (QWidget* other : others)
            if (label->geometry().intersects(other->geometry())) return label->text();
        // A caption joins the obstacles after its own test. It is thus never compared with itself,
        // and each pair of captions is compared once: the third against the first two, and so on.
        others << label;
    }
    return {};
}

// The windows hear of a language switch by a posted event: delivered here.
void DeliverLanguageChange() {
    // A null receiver means the posted events of every object, and the type limits this to
    // language changes. Other posted events, such as layout requests, stay in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Kana, kanji and full-width forms.
bool HasJapanese(const QString& text) {
    // Static, so the pattern is compiled once for the many lines tested. The ranges take in the
    // ideographic space (U+3000) but not ● (U+25CF) or ★ (U+2605), so an English line may keep its
    // heading mark.
    static const QRegularExpression japanese(QStringLiteral(
        "[\\x{3000}-\\x{30FF}\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return japanese.match(text).hasMatch();
}

// A manual list's outline: its section numbers ("2：", "2:", full-width
// digits too) and its ●/★ headings, in order.
QStringList Headings(const QStringList& lines) {
    // The outline leaves out the wording, which differs between languages, and keeps the
    // structure, which must not. Two manuals can then be compared list by list with ==.
    QStringList out;
    for (const QString& line : lines) {
        // front() below needs at least one character.
        if (line.isEmpty()) continue;
        const QChar first = line.front();
        if (first == QChar(0x25CF) || first == QChar(0x2605)) {
            // The mark alone is kept, so "●方法：" and an English heading after the same mark give
            // equal entries.
            out << QString(first);
        } else if (first.isDigit() && line.size() > 1 &&
                   (line[1] == QLatin1Char(':') || line[1] == QChar(0xFF1A))) {
            // digitValue() makes a full-width digit equal to its plain form, so "２：" and "2:" both
            // give "2". One digit is read: a line starting "10:" has 0 where the colon must be and
            // adds nothing.
            out << QString::number(first.digitValue());
        }
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills the table for
// the slot of that name, which then runs once per row. Tests that need the windows make their own
// AppFixture before they touch Form1 or Puzzle, so no test builds on what another left behind.
class TestApp : public QObject {
    Q_OBJECT

  private slots:
    // What the session reports, in the player's words, byte for byte.
    void sessionWords_data() {
        using session::Status;
        using Says = Status::Says;
        // The texts are made here, while the table is filled, and the test itself only compares
        // the two columns. A wrong text therefore fails under its row's name.
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("want");
        // The wanted text is UTF-8 in the source and is decoded here. The order of the two values
        // must be that of the columns, as Qt Test matches them by position.
        const auto row = [](const char* name, const QString& said, const char* want) {
            QTest::newRow(name) << said << QString::fromUtf8(want);
        };
        // The sentence that both replay rows end with; lockedRow puts it after what is particular
        // to each, so the two cannot drift apart.
        const char* locked = "盤面はこのままでは動かせません。";
        row("nothing", words::StatusLine({}), "");
        // The values after the kind are the steps left and the lower bound on the shortest: 7 and
        // 5 give "7 手" and "5 手以上".
        row("steps left", words::StatusLine({Says::StepsLeft, 7, 5}),
            "完成まであと 7 手（最短 5 手以上）");
        // With no steps left the same kind of status reads as solved, not as "0 steps to go".
        row("solved by the hint", words::StatusLine({Says::StepsLeft, 0, 0}), "完成しました。");
        row("searching", words::StatusLine({Says::Searching}), "解を探しています…");
        // One row for the five grades: joining them in order also catches two grades whose words
        // were exchanged.
        row("grades",
            QStringList({words::GradeText(Grade::Easy), words::GradeText(Grade::Medium),
                         words::GradeText(Grade::Hard), words::GradeText(Grade::VeryHard),
                         words::GradeText(Grade::ExtremelyHard)})
                .join(' '),
            "易 中 難 超難 極難");
        const int32 loaded = LoadedLayoutNumber();
        // The number a loaded layout gets is decided by PuzzleOfLayout, so the wanted name is
        // worked out from it: a number of kLoadedBase + 1 would read "ファイル 1".
        QTest::newRow("a layout read from a file")
            << words::PuzzleNameText(loaded) << QString("ファイル %1").arg(loaded - kLoadedBase);
        const auto lockedRow = [&](const char* name, const QString& said, const char* what) {
            QTest::newRow(name) << said << QString::fromUtf8(what) + QString::fromUtf8(locked);
        };
        lockedRow("replay ended", words::StatusLine({Says::ReplayEnded}), "再生が終わりました。");
        lockedRow("replay stopped", words::StatusLine({Says::ReplayStopped}),
                  "再生を中止しました。");
        // One status that the next rows fill in step by step. Each text is made when its row is
        // added, so later changes do not reach the earlier rows.
        Status solved{Says::Solved, 40};
        // Two absent values are shown in different ways: no best so far gives "－" in its place,
        // while no known shortest drops that part of the sentence.
        row("solved, no best, no shortest", words::StatusLine(solved),
            "完成！ 40 手（あなたの最少 －）");
        solved.helped = true;
        solved.best = 38;
        solved.shortest = 35;
        row("solved, helped", words::StatusLine(solved),
            "完成！ 40 手（ヒントあり・あなたの最少 38 手・既知の最短 35 手）");
        // The proved flag changes one word and no number: 既知 (known) becomes 証明済み (proved), with
        // 35 in both.
        solved.shortestProved = true;
        row("solved, the shortest proved", words::StatusLine(solved),
            "完成！ 40 手（ヒントあり・あなたの最少 38 手・証明済みの最短 35 手）");
        row("a layout solved", words::StatusLine({Says::SolvedLayout, 12}), "完成！ 12 手");
        // Filled by position: kind, steps, bound, best, shortest, puzzle. The 5 is the step to go
        // on from and the last 3 the puzzle; the zeros between only hold the places.
        row("resumed", words::StatusLine({Says::Resumed, 5, 0, 0, 0, 3}),
            "続きから：ぴたも 3、5 手目から");
        row("replayed board", words::NoticeText(session::Notice::ReplayedBoard),
            "再生した盤面からはヒントを出せません。\n「画面初期」からパズルを始めてください。");
        row("unsolvable", words::NoticeText(session::Notice::Unsolvable),
            "この盤面からは完成できません。\n「編集」の「元に戻す」で手を戻してから、\n"
            "もう一度ヒントを使ってください。");
        row("not found", words::NoticeText(session::Notice::NotFound),
            "完成までの手順が見つかりませんでした。\n「元に戻す」で手を戻すと、見つかることがありま"
            "す。");
        // The reason passed in comes first, unchanged, and what it means for the player follows on
        // a line of its own.
        row("write failed", words::WriteFailed("disk full"),
            "disk full\n記録と続きのゲームは、書き込めるようになるまで残せません。");
        using record::KeptGameFaultKind;
        using session::KeptFault;
        // Builds the refusal of a kept game and turns it into words for a file named k.txt. The
        // last argument matters for a bad layout or bad steps and may otherwise be left out.
        const auto kept = [](KeptFault f, const char* why, record::KeptGameFault fault = {}) {
            return words::KeptRefused({.refused = session::Refusal::NoKeptGame,
                                       .why = why,
                                       .kept = f,
                                       .keptFault = fault},
                                      "k.txt");
        };
        // When the file could not be read, the reason is the whole message: no file name is added,
        // and no word that the file was kept.
        row("kept: not read", kept(KeptFault::NotRead, "cannot read"), "cannot read");
        row("kept: not a game", kept(KeptFault::NotAGame, ""),
            "\"k.txt\" は続きのゲームとして読めません。\nファイルはそのまま残してあります。");
        // The fault counts pieces from 0 and the player from 1, so index 1 reads "2 番目の駒"; the 5
        // in brackets is the piece's code, unchanged.
        row("kept: layout",
            kept(
                KeptFault::BadLayout, "",
                {.kind = KeptGameFaultKind::BadLayout, .layout = {LayoutFaultKind::Overlap, 1, 5}}),
            "\"k.txt\" の続きは、盤の並びが使えないので始められません。\n"
            "盤の並びが正しくありません。2 番目の駒 (5) は他の駒と重なります。\n"
            "ファイルはそのまま残してあります。");
        // The step number is shown as it stands: at = 3 reads "3 手目", with no 1 added, unlike the
        // piece index in the row above.
        row("kept: steps",
            kept(KeptFault::BadSteps, "", {.kind = KeptGameFaultKind::StepBreaksRules, .at = 3}),
            "\"k.txt\" の続きは、手順が規則どおりにたどれないので始められません。\n"
            "3 手目は規則どおりに動かせません。\n"
            "ファイルはそのまま残してあります。");
    }
    void sessionWords() {
        QFETCH(QString, said);
        QFETCH(QString, want);
        QCOMPARE(said, want);
    }

    void creationOrder() {
        AppFixture f;
        // The order is part of the program's start: the main window comes first and the others
        // follow. A window added or moved must be entered here at its place.
        QCOMPARE(CreationOrder,
                 QStringList({"TForm1", "TForm2", "TForm3", "TForm4", "TAboutBox", "TForm5"}));
        for (QWidget* w : std::initializer_list<QWidget*>{Form2, Form3, Form4, AboutBox, Form5})
            QVERIFY(!w->isVisible());
        QCOMPARE(Puzzle.PuzzleNumber, 1); // puzzle 1 at the start
    }

    // The secondary windows exist from the start, but each builds its
    // controls only when it is first shown or one of them is first reached:
    // start-up pays for the main window alone.
    void controlsBuiltWhenNeeded_data() {
        // An index into the test's own table of windows, which must keep the order of the names
        // below; otherwise a row would test another window than its name says.
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("shown"); // else a control reached from code
        const char* names[] = {"Form2", "Form3", "Form4", "AboutBox", "Form5"};
        // Two rows for each window, ten in all, as showing a window and reaching one of its
        // controls are separate ways to set off the building.
        for (int i = 0; i < 5; ++i) {
            QTest::addRow("%s shown", names[i]) << i << true;
            QTest::addRow("%s reached", names[i]) << i << false;
        }
    }
    void controlsBuiltWhenNeeded() {
        QFETCH(int, window);
        QFETCH(bool, shown);
        AppFixture f;
        // A window, its record of whether the controls are built, and a way to one control. The
        // control is held as a function because get() itself builds the controls: called while the
        // table is filled, it would build all five windows' before the first check.
        struct Secondary {
            QWidget* window;
            const ControlsOnDemand& controls;
            std::function<QWidget*()> control;
        };
        const Secondary all[] = {
            {Form2, Form2->Controls, [] { return Form2->Button1.get(); }},
            {Form3, Form3->Controls, [] { return Form3->Button3.get(); }},
            {Form4, Form4->Controls, [] { return Form4->Button1.get(); }},
            {AboutBox, AboutBox->Controls, [] { return AboutBox->OKButton.get(); }},
            {Form5, Form5->Controls, [] { return Form5->Client.get(); }},
        };
        // Nothing may be built yet in any of the five, or the checks further down would pass for
        // the wrong reason.
        for (const Secondary& s : all)
            QVERIFY(!s.controls.Built());
        const Secondary& s = all[window];
        if (shown) {
            s.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(s.window));
            // Asked before s.control() is called, since that call would build the controls by
            // itself and hide a show() that had not.
            QVERIFY(s.controls.Built());
            QVERIFY(s.control()->isVisible()); // built before the window showed
            s.window->hide();
        } else {
            // The window stays hidden here: asking for the control must be enough to build it.
            QWidget* control = s.control();
            QVERIFY(control != nullptr);
            QVERIFY(s.controls.Built());
            // The control's top-level window is the one it was asked from, so it was built inside
            // that window and not as a window of its own.
            QCOMPARE(control->window(), s.window);
        }
        // Compared by address to leave out the window under test. Building one window's controls
        // must not build those of another.
        for (const Secondary& other : all)
            if (&other != &s) QVERIFY(!other.controls.Built());
    }

    void startUpState() {
        AppFixture f(false);
        QCOMPARE(Form1->windowTitle(), QStringLiteral("ピタモパズル"));
        QCOMPARE(Form1->ClientWidth(), 550);
        QCOMPARE(Form1->ClientHeight(), 450);
        // The picture ends at x 985 and y 756, well beyond the 550 x 450 client area, so both bars
        // have to show from the start.
        QVERIFY(Form1->Client->horizontalScrollBar()->isVisible());
        QVERIFY(Form1->Client->verticalScrollBar()->isVisible());
        QCOMPARE(Form1->Image1->geometry(), QRect(96, 3, 889, 753));

        struct Want {
            QPushButton* b;
            const char* caption;
            QRect at;
            bool visible, enabled;
        };
        // Visible and enabled are set apart from each other: パズル選択 and 再生 are hidden though
        // enabled, and 中止 is shown though disabled. Both columns are therefore checked for every
        // button.
        const Want buttons[] = {
            {Form1->Button1, "拡大", {0, 2, 70, 30}, true, true},
            {Form1->Button2, "画面初期", {0, 34, 70, 30}, true, true},
            {Form1->Button3, "パズル選択", {0, 66, 70, 30}, false, true},
            {Form1->Button11, "反転", {0, 98, 70, 30}, true, true},
            {Form1->Button9, "回転", {0, 130, 70, 30}, true, true},
            {Form1->Button5, "再生", {0, 244, 70, 30}, false, true},
            {Form1->Button6, "中止", {0, 276, 70, 30}, true, false},
            {Form1->Button10, "情報", {0, 308, 70, 30}, false, false},
            {Form1->Button7, "設", {0, 337, 70, 30}, true, true},
            {Form1->Button4, "終", {0, 366, 70, 28}, true, true},
            {Form1->説明書, "説明書", {0, 393, 70, 25}, true, true},
        };
        for (const Want& w : buttons) {
            QCOMPARE(w.b->text(), QString::fromUtf8(w.caption));
            QCOMPARE(w.b->geometry(), w.at);
            // isVisibleTo asks whether the button would show if Form1 did, so the answer depends
            // on the button's own setting and not on Form1 being on screen.
            QCOMPARE(w.b->isVisibleTo(Form1), w.visible);
            QCOMPARE(w.b->isEnabled(), w.enabled);
        }
        QCOMPARE(Form1->Label1->text(), QStringLiteral("回数"));
        QCOMPARE(Form1->Label1->geometry(), QRect(12, 172, 71, 13));
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
        QVERIFY(Form1->Edit1->isReadOnly());
        QCOMPARE(Form1->Edit1->geometry(), QRect(0, 192, 99, 23));
        QCOMPARE(Form1->Edit1->font().pixelSize(), 15);
        QVERIFY(!Form1->Timer1->isActive());
        QCOMPARE(Form1->Timer1->interval(), 1000);

        const QList<QAction*> menus = Form1->menuBar()->actions();
        // The count comes first, so the indexes 0 to 5 below are known to exist.
        QCOMPARE(menus.size(), 6);
        QCOMPARE(menus[0]->text(), QStringLiteral("ファイル(&F)"));
        QCOMPARE(menus[1]->text(), QStringLiteral("編集(&E)"));
        QCOMPARE(menus[2]->text(), QStringLiteral("パズル(&P)"));
        QCOMPARE(menus[3]->text(), QStringLiteral("ヒント(&T)"));
        QCOMPARE(menus[4]->text(), QStringLiteral("サウンド"));
        QCOMPARE(menus[5]->text(), QStringLiteral("ヘルプ(&H)"));
        // The actions are compared as pointers and in order, so an item added, moved or replaced
        // in this menu fails here.
        QCOMPARE(Form1->PuzzleMenu->actions(),
                 QList<QAction*>({Form1->Collection1, Form1->Make1, Form1->NewPuzzle1,
                                  Form1->CopyCode1, Form1->PlayCode1}));
        QCOMPARE(Form1->NewPuzzle1->text(), QStringLiteral("新しいパズル(&N)..."));
        QCOMPARE(Form1->Collection1->text(), QStringLiteral("パズル集(&L)..."));
        QCOMPARE(Form1->Make1->text(), QStringLiteral("作る(&M)..."));
        const QList<QAction*> file = Form1->File1->actions();
        // The program's own items (続きから, 記録) come after the save item.
        QCOMPARE(file.size(), 6);
        QCOMPARE(file[0], Form1->Open1);
        QCOMPARE(Form1->Open1->text(), QStringLiteral("開く(&O)..."));
        QCOMPARE(Form1->Open1->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(Form1->Open1->statusTip(), QStringLiteral("既存のファイルを開く"));
        QCOMPARE(file[1], Form1->SaveAs1);
        QCOMPARE(Form1->SaveAs1->text(), QStringLiteral("名前をつけて保存(&A)..."));
        QCOMPARE(file[2], Form1->Continue1);
        QCOMPARE(file[3], Form1->Record1);
        QVERIFY(file[4]->isSeparator());
        QCOMPARE(file[5], Form1->Exit1);
        QCOMPARE(Form1->Exit1->text(), QStringLiteral("終了(&X)"));
        QCOMPARE(Form1->EditMenu->actions(), QList<QAction*>({Form1->Undo1, Form1->Redo1}));
        QVERIFY(!Form1->Undo1->isEnabled()); // nothing to take back yet
        QVERIFY(!Form1->Redo1->isEnabled());
        // The music items at rest: 演奏 can be chosen, while 停止 and 連続演奏 cannot.
        QCOMPARE(Form1->N3->actions(), QList<QAction*>({Form1->play2, Form1->stop, Form1->play4}));
        QCOMPARE(Form1->play2->text(), QStringLiteral("演奏"));
        QVERIFY(Form1->play2->isEnabled());
        QCOMPARE(Form1->stop->text(), QStringLiteral("停止"));
        QVERIFY(!Form1->stop->isEnabled());
        QCOMPARE(Form1->play4->text(), QStringLiteral("連続演奏"));
        QVERIFY(!Form1->play4->isEnabled());
        QVERIFY(!Form1->play4->isChecked());
        QCOMPARE(Form1->Help1->actions(), QList<QAction*>({Form1->Contents1, Form1->About1}));
        QCOMPARE(Form1->Contents1->text(), QStringLiteral("目次(&C)"));
        QVERIFY(!Form1->Contents1->isVisible());
        QCOMPARE(Form1->About1->text(), QStringLiteral("バージョン情報(&A)..."));

        QCOMPARE(Form1->Music.MusicOpened, std::string("no"));
        QVERIFY(Form1->ProgramFolder.isEmpty());
        QCOMPARE(Form1->Session.RecordEnd(), 0);
        QCOMPARE(Form1->Session.StepCount(), 0);
        // 300 steps and 1200 words are one limit stated twice, since a step takes four words of
        // the record. If one changes, the other must follow.
        QCOMPARE(Form1->Session.MaxSteps(), 300);
        QCOMPARE(Form1->Session.MaxRecordWords(), 1200);
        QCOMPARE(Form1->Session.RotateOn(), false);
        // The first word of the record is the number of the puzzle; the steps come after it. With
        // RecordEnd 0 there are none yet.
        QCOMPARE(Puzzle.MoveRecord[0], 1);
        // A piece's code stands here from the start although nothing is selected: whether a piece
        // is selected is told by PieceSelected, not by a code other than 0.
        QCOMPARE(Puzzle.SelectedCode, 22);
        QCOMPARE(Puzzle.PieceSelected, 0);
        QVERIFY_CONSISTENT(f);
        QCOMPARE(Puzzle.BoardGrid[3][0], 11); // puzzle 1
    }

    void viewSizes() {
        AppFixture f;
        const Geometry start = GeometryOf(Puzzle);
        // The caption after each press: at sizes 2 and 1 the button offers to enlarge, and at size
        // 3, the largest, to shrink.
        const char* captions[] = {"拡大", "縮小", "拡大"};
        for (int press = 1; press <= 3; ++press) {
            f.Click(Form1->Button1);
            // The sizes go round: presses 1, 2 and 3 give sizes 2, 3 and 1, so the last press also
            // tests the way back from the largest.
            const int size = press % 3 + 1;
            QCOMPARE(Puzzle.ZoomLevel, size);
            QCOMPARE(Puzzle.CellPixels, 20 * size);
            QCOMPARE(Puzzle.BoardTop, 20 * size);
            // The last pixel, not the width, hence the 1 taken off. The picture is 11 cells wide
            // and 10 high, so at size 2 its edges are 439 and 399.
            QCOMPARE(Puzzle.PictureRight, 220 * size - 1);
            QCOMPARE(Puzzle.PictureBottom, 200 * size - 1);
            // The last pixel of one to four cells in a row, counted from 0: at size 3 these are
            // 59, 119, 179 and 239.
            QCOMPARE(Puzzle.SpanPixels1, 20 * size - 1);
            QCOMPARE(Puzzle.SpanPixels2, 40 * size - 1);
            QCOMPARE(Puzzle.SpanPixels3, 60 * size - 1);
            QCOMPARE(Puzzle.SpanPixels4, 80 * size - 1);
            // A margin of one cell lies before the first column, so column 8 starts nine cells in:
            // 180 at size 1 and 540 at size 3. The top of row 7 is eight cells down in the same
            // way.
            QCOMPARE(Puzzle.CellLeft[7][8], 20 * size * 9);
            QCOMPARE(Puzzle.CellTop[7][8], 20 * size * 8);
            QCOMPARE(Form1->Button1->text(), QString::fromUtf8(captions[press - 1]));
            QVERIFY_CONSISTENT(f);
            // Nothing beyond 660 x 600 is ever painted.
            const QImage& img = f.image()->Canvas.Image();
            // Takes every third pixel outside the largest picture: right of x 660 in the upper 600
            // rows, and whole rows below them.
            for (int y = 0; y < img.height(); y += 3)
                for (int x = (y < 600 ? 660 : 0); x < img.width(); x += 3)
                    QCOMPARE(img.pixel(x, y), qRgb(255, 255, 255));
            // Size 1 is reached from size 3 here, so this is where remains of the larger picture
            // would show: everything outside 220 x 200, out to 660 x 600, must be white again.
            if (size == 1) {
                // Back from 3: the rest of the large board area is white.
                for (int y = 0; y < 600; y += 2)
                    for (int x = (y < 200 ? 220 : 0); x < 660; x += 2)
                        QCOMPARE(img.pixel(x, y), qRgb(255, 255, 255));
            }
        }
        const Geometry end = GeometryOf(Puzzle);
        // Three presses bring every size back exactly. The bytes can be compared because Geometry
        // is ints alone.
        QCOMPARE(std::memcmp(&start, &end, sizeof start), 0);
    }

    // Every text the status bar can show is whole on its line, at every view
    // size, in the window as it opens, measured with the real widget's font.
    // Measured again with the widest name of a puzzle of the five or of the
    // collection on the puzzle line beside them.
    // The session's words are walked by their enums (a value with no words
    // is empty), each with the widest arguments; the menus' tips by the
    // window's actions.
    void statusTextsFit_data() {
        QTest::addColumn<language::Language>("language");
        QTest::newRow("Japanese") << language::Language::Japanese;
        QTest::newRow("English") << language::Language::English;
    }
    void statusTextsFit() {
        QFETCH(language::Language, language);
        // Made before the fixture, so the windows are built in this language from the start and no
        // change of language has to be delivered to them.
        const Speaking speaking(language);
        AppFixture f(false);
        const QFontMetrics lineFont = Form1->HintLine->fontMetrics();
        // Both lines have the height of a line of text.
        for (const QLabel* line : {Form1->HintLine, Form1->NextLine}) {
            QVERIFY(line->isVisibleTo(Form1));
            QVERIFY2(line->contentsRect().height() >= line->fontMetrics().height(),
                     qPrintable(QString::number(line->contentsRect().height())));
        }
        QVERIFY(Form1->NextLine->geometry().top() >= Form1->HintLine->geometry().bottom());
        // The widest puzzle name a status can give.
        std::vector<int32> puzzles{1, 2, 3, 4, 5};
        for (const CollectionPuzzle& entry : Collection())
            puzzles.push_back(CollectionNumber(entry.id));
        // Width is measured in pixels in the line's own font, as the name with the most characters
        // need not be the widest.
        const int32 widest = *std::max_element(puzzles.begin(), puzzles.end(), [&](int a, int b) {
            return lineFont.horizontalAdvance(QString::fromStdString(PuzzleName(a))) <
                   lineFont.horizontalAdvance(QString::fromStdString(PuzzleName(b)));
        });
        // Three step counts: none, one short of the most, the most.
        const int32 counts[] = {0, 998, 999};
        QStringList status;
        // Goes past the end of the enum on purpose: kinds without words give an empty text, which
        // is skipped, so a new kind below 64 is measured without a change here. The loops make 64
        // x 81 x 4 = 20736 calls.
        for (int says = 0; says < 64; ++says)
            for (int32 steps : counts)
                for (int32 bound : counts)
                    for (int32 best : counts)
                        for (int32 shortest : counts)
                            for (int32 puzzle : {0, widest})
                                for (bool helped : {false, true}) {
                                    const QString text =
                                        words::StatusLine({session::Status::Says(says), steps,
                                                           bound, best, shortest, puzzle, helped});
                                    if (!text.isEmpty()) status << text;
                                }
        // Most texts use few of the arguments, so the same text comes up many times; without this
        // each would be measured again at every size.
        status.removeDuplicates();
        QStringList next;
        for (int n = 0; n < 64; ++n)
            if (const QString text = words::NextStepText(session::NextStep(n)); !text.isEmpty())
                next << text;
        // Lower bounds, to make sure the walks found texts at all. With empty lists the measuring
        // below would pass without testing anything.
        QVERIFY(status.size() > 10);
        QVERIFY(next.size() > 5);
        QStringList tips;
        for (const QAction* a : Form1->findChildren<QAction*>())
            if (!a->statusTip().isEmpty()) tips << a->statusTip();
        QVERIFY(!tips.isEmpty());
        // The label gives the font and room gives the width. They are passed apart because a tip
        // is drawn in one widget's font but has another's space.
        const auto fit = [](const QLabel* line, const QStringList& texts, QWidget* room) {
            const int width = room->contentsRect().width();
            for (const QString& text : texts) {
                const int wide = line->fontMetrics().horizontalAdvance(text);
                // A failed check returns from this lambda alone, not from the test, so the loop
                // over the sizes asks currentTestFailed() and stops there.
                QVERIFY2(
                    wide <= width,
                    qPrintable(QStringLiteral("%1 px in %2: %3").arg(wide).arg(width).arg(text)));
            }
        };
        const auto fitAll = [&] {
            fit(Form1->HintLine, status, Form1->HintLine);
            fit(Form1->NextLine, next, Form1->NextLine);
            // A menu's tip takes the place of both lines, in the status bar's font.
            QLabel tipFont(Form1->statusBar());
            // The label is made inside the status bar just to take on its font. The room is the
            // parent of the two lines, since a tip covers both.
            fit(&tipFont, tips, Form1->HintLine->parentWidget());
        };
        // The widest name the puzzle line beside them shows for a puzzle of
        // the five, of the collection or made new.
        QStringList names;
        for (int32 puzzle : puzzles)
            names << words::PuzzleShown(puzzle);
        for (int g = 0; g < kGradeCount; ++g) // and of a new puzzle of each grade
            names << words::GeneratedPuzzleName(Grade(g));
        // The puzzle line may have another font than the hint lines, so its widest name is
        // searched anew and not taken from the search above.
        const QFontMetrics nameFont = Form1->PuzzleLine->fontMetrics();
        const QString widestName =
            *std::max_element(names.begin(), names.end(), [&](const QString& a, const QString& b) {
                return nameFont.horizontalAdvance(a) < nameFont.horizontalAdvance(b);
            });
        for (int size = 1; size <= 3; ++size) {
            QCOMPARE(Puzzle.ZoomLevel, size);
            // Measured first with the name the puzzle line has by itself, then again after the
            // widest one has taken its share of the width.
            fitAll();
            Form1->PuzzleLine->setText(widestName);
            // A new text only posts a request for layout. Unless it is delivered here, the widths
            // checked next would still be those for the old name.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY(Form1->PuzzleLine->isVisibleTo(Form1));
            QVERIFY2(Form1->PuzzleLine->contentsRect().width() >=
                         nameFont.horizontalAdvance(widestName),
                     qPrintable(widestName));
            fitAll();
            if (QTest::currentTestFailed()) return;
            // Goes on to the next size; the third press leads back to size 1, after which the loop
            // ends.
            f.Click(Form1->Button1);
        }
    }

    // Presses on the cell edges land on the board at every size.
    void boardBounds_data() {
        // The points lie on both sides of the board's edges. After a margin of one cell come 9
        // columns and 8 rows, so size 1 covers 20 to 199 across and 20 to 179 down, and size 3
        // covers 60 to 599 and 60 to 539.
        QTest::addColumn<int>("size");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("onBoard");
        QTest::newRow("size 1 x 19") << 1 << QPoint(19, 100) << false;
        QTest::newRow("size 1 y 19") << 1 << QPoint(100, 19) << false;
        QTest::newRow("size 1 199,179") << 1 << QPoint(199, 179) << true;
        QTest::newRow("size 1 x 200") << 1 << QPoint(200, 100) << false;
        QTest::newRow("size 1 y 180") << 1 << QPoint(100, 180) << false;
        QTest::newRow("size 3 59,60") << 3 << QPoint(59, 60) << false;
        QTest::newRow("size 3 60,60") << 3 << QPoint(60, 60) << true;
        QTest::newRow("size 3 599,539") << 3 << QPoint(599, 539) << true;
        QTest::newRow("size 3 600,539") << 3 << QPoint(600, 539) << false;
        QTest::newRow("size 3 599,540") << 3 << QPoint(599, 540) << false;
    }
    void boardBounds() {
        QFETCH(int, size);
        QFETCH(QPoint, at);
        QFETCH(bool, onBoard);
        AppFixture f;
        // The program starts at size 1, so size 3 takes two presses.
        for (int s = 1; s < size; ++s)
            f.Click(Form1->Button1);
        // Pressed without a release, so the checks see the state the press alone left; the release
        // comes at the end of the test.
        QTest::mousePress(f.image(), Qt::LeftButton, {}, at);
        // The pressed point is stored whether or not it lies on the board.
        QCOMPARE(Puzzle.ClickX, at.x());
        QCOMPARE(Puzzle.ClickY, at.y());
        // On the board: PickRow/PickCol name the pressed cell.
        const int row = (at.y() - 20 * size) / (20 * size),
                  col = (at.x() - 20 * size) / (20 * size);
        // The cell counts only for points on the board. Division rounds toward zero, so x 19 at
        // size 1 gives (19 - 20) / 20 = 0, which looks like column 0. For 199,179 it gives column
        // 8 and row 7.
        if (onBoard) {
            QCOMPARE(Puzzle.PickRow, row);
            QCOMPARE(Puzzle.PickCol, col);
        } else {
            QCOMPARE(Puzzle.PieceSelected, 0);
            QCOMPARE(Puzzle.PickRow, 0); // untouched since start
        }
        QTest::mouseRelease(f.image(), Qt::LeftButton, {}, at);
    }

    // Press, release, double click, press, release reach the handlers; a
    // disabled board hands nothing on.
    void mouseDelivery() {
        AppFixture f;
        QStringList log;
        // Takes the place of the board's own handler, so the presses in this test are written down
        // and no piece moves.
        f.image()->OnMouseDown = [&log](Qt::MouseButton b, int x, int y) {
            log << QStringLiteral("down %1 %2,%3").arg(int(b)).arg(x).arg(y);
        };
        f.image()->OnMouseUp = [&log](Qt::MouseButton b, int, int) {
            log << QStringLiteral("up %1").arg(int(b));
        };
        f.image()->OnDblClick = [&log] { log << QStringLiteral("dbl"); };
        f.DoubleClick(QPoint(30, 40));
        // The order matters to the handlers: in the second click the double click is reported
        // before its press, and that press comes through as an ordinary one. Button 1 is the left
        // and 2 the right.
        QCOMPARE(log, QStringList({"down 1 30,40", "up 1", "dbl", "down 1 30,40", "up 1"}));
        log.clear();
        f.RightClick(QPoint(5, 6));
        QCOMPARE(log, QStringList({"down 2 5,6", "up 2"}));
        log.clear();
        // Events sent to a disabled widget must reach none of the three handlers, so the log stays
        // empty for both buttons.
        f.image()->setEnabled(false);
        f.DoubleClick(QPoint(30, 40));
        f.RightClick(QPoint(30, 40));
        QVERIFY(log.isEmpty());
    }

    void exceptionsShowAnErrorBox() {
        AppFixture f;
        Thrower thrower;
        QEvent e(QEvent::User);
        // sendEvent delivers before it returns, so the error is already in the list when the next
        // line looks.
        QCoreApplication::sendEvent(&thrower, &e);
        QCOMPARE(f.errors, QStringList({"broken handler"}));
        // The program goes on: the board still answers.
        f.LeftPress(f.Cell(3, 0));
        QCOMPARE(Puzzle.PieceSelected, 1);
    }

    // The program's icon, in all its sizes, comes once a window is on screen.
    void iconOnceShown() {
        AppFixture f;
        // The icon is set some time after the windows exist, so this waits with events running
        // until it is there. A plain check could come too early.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QList<QSize> sizes;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            sizes << QSize(size, size);
        // Compared as a list, so the order from small to large is checked as well as the sizes.
        QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
        // A window without an icon of its own answers with the application's, so both must list
        // the same sizes.
        QCOMPARE(Form1->windowIcon().availableSizes(), sizes);
    }

    void titleAndHelpFile() {
        // The cast is not checked at run time: it relies on the test program's application object
        // being a TApplication.
        auto* app = static_cast<TApplication*>(QCoreApplication::instance());
        SetUpApplication(*app);
        QCOMPARE(app->Title, QStringLiteral("PITAMO PUZZLE"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("PITAMO PUZZLE"));
        // The help file is looked for beside the program, not in the folder it was started from.
        QCOMPARE(app->HelpFile, QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/ピタモパズルヘルプ.cnt"));
    }

    // ---- Secondary windows and leaving ----

    void aboutBox() {
        AppFixture f;
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("ピタモパズルについて"));
        QCOMPARE(AboutBox->size(), QSize(298, 213));
        QCOMPARE(AboutBox->Panel1->geometry(), QRect(8, 8, 281, 161));
        QCOMPARE(AboutBox->ProgramIcon->geometry(), QRect(8, 8, 65, 57));
        QVERIFY(!AboutBox->ProgramIcon->pixmap().isNull());
        QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("ピタモパズル"));
        QCOMPARE(AboutBox->Version->text(), QStringLiteral("VER .3.022"));
        QCOMPARE(AboutBox->Comments->text(), QStringLiteral("バージョン情報"));
        QCOMPARE(AboutBox->OKButton->text(), QStringLiteral("OK"));
        QCOMPARE(AboutBox->OKButton->geometry(), QRect(111, 180, 75, 25));
        QVERIFY(AboutBox->OKButton->isDefault());
        // Stays -1 unless the dialog shown really is the about box, so the wrong dialog fails the
        // check for Accepted.
        int result = -1;
        f.answerModal = [&result](QDialog& d) {
            // The comma keeps the order: the click closes the dialog with its result, and the
            // result is read after that.
            if (&d == AboutBox) AboutBox->OKButton->click(), result = d.result();
            return result;
        };
        Form1->About1->trigger();
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(f.modalsShown.size(), 1);
        // A hidden button cannot be clicked, so its handler is called directly; the count of
        // dialogs going to 2 shows that it opened one.
        Form1->Button10Click(Form1->Button10); // hidden, but shows the same box
        QCOMPARE(f.modalsShown.size(), 2);
    }

    void manualWindow() {
        AppFixture f;
        QVERIFY(Form5->DBListBox[1] == nullptr); // built when first shown
        f.Click(Form1->説明書);
        QVERIFY(Form5->isVisible());
        QVERIFY(!Form5->isModal());
        QCOMPARE(Form5->windowTitle(), QStringLiteral("ピタモパズル取扱説明書"));
        QCOMPARE(Form5->DBListBox[1]->item(0)->text(), QStringLiteral("ピタモパズル取扱説明書"));
        // The lists keep their own numbers, which run from 1 to 11 with no 7; the null check below
        // holds that gap open.
        for (int n : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11})
            QVERIFY(Form5->DBListBox[n]->count() >= 2);
        QVERIFY(Form5->DBListBox[7] == nullptr);
        QCOMPARE(Form5->DBListBox[2]->item(0)->text(), QStringLiteral("●方法："));
        // Positions are on the long page inside the scroll area, not in the window, hence a top of
        // 3559 for the last list.
        QCOMPARE(Form5->DBListBox[11]->geometry().topLeft(), QPoint(8, 3559));
        QVERIFY(Form5->DBListBox[11]->height() >= 274);
        // Every list shows all its lines: none scrolls.
        for (QListWidget* list : Form5->DBListBox)
            if (list)
                QVERIFY2(!list->verticalScrollBar()->isVisible() &&
                             !list->horizontalScrollBar()->isVisible(),
                         qPrintable(list->item(0)->text()));
        QVERIFY(!Form5->DBListBox[11]
                     ->findItems(QStringLiteral("「自動で解く」"), Qt::MatchContains)
                     .isEmpty());
        for (int n = 1; n <= 10; ++n)
            QVERIFY(!Form5->Image[n]->pixmap().isNull());
        QCOMPARE(Form5->Image[7]->geometry(), QRect(2, 1599, 128, 594));
        // The manual names the program's version.
        bool versionShown = false;
        for (QListWidget* list : Form5->DBListBox)
            if (list &&
                !list->findItems(QStringLiteral("バージョン：3.022"), Qt::MatchContains).isEmpty())
                versionShown = true;
        QVERIFY(versionShown);
        QStringList captions;
        for (QLabel* l : Form5->Labels)
            captions << l->text();
        QVERIFY(captions.contains(QStringLiteral("画面拡大、縮小します")));
        QVERIFY(captions.contains(QStringLiteral("この取り扱い説明書")));
        // Scrolled, closed, shown again: the same window where it was.
        Form5->Client->verticalScrollBar()->setValue(1500);
        // Kept to prove that showing the manual again reuses the controls: a rebuilt window would
        // have another list at another address.
        QListWidget* first = Form5->DBListBox[1];
        Form5->close();
        QVERIFY(!Form5->isVisible());
        f.Click(Form1->説明書);
        QVERIFY(Form5->isVisible());
        QCOMPARE(Form5->DBListBox[1], first);
        QCOMPARE(Form5->Client->verticalScrollBar()->value(), 1500);
        Form5->close();
    }

    // The open manual changes with the language at once, where it was
    // scrolled, and comes back to the very Japanese it showed.
    void manualFollowsTheLanguage() {
        AppFixture f;
        f.Click(Form1->説明書);
        // Waits until the window is really on screen, so the positions and sizes compared below
        // are those of a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(Form5));
        Form5->Client->verticalScrollBar()->setValue(1500);
        // Every Japanese text as first shown, kept for the comparison at the end, after the trip
        // through English.
        const QStringList japanese = ManualWords();
        QVERIFY(japanese.contains(QStringLiteral("閉じる")));
        // Compared with an empty string instead of tested for being empty, so that a failure
        // prints the name of the figure.
        QCOMPARE(FigureNotShown(), QString());
        QCOMPARE(CaptionOverlapping(), QString());
        {
            // English lasts as long as this object does. The block around it ends the language
            // before the change back is delivered.
            const Speaking english(language::Language::English);
            DeliverLanguageChange();
            QCOMPARE(Form5->windowTitle(), QStringLiteral("PITAMO PUZZLE User's Manual"));
            QCOMPARE(Form5->CloseButton->text(), QStringLiteral("Close"));
            QCOMPARE(Form5->DBListBox[1]->item(0)->text(),
                     QStringLiteral("PITAMO PUZZLE User's Manual"));
            const QStringList words = ManualWords();
            // Title and button, the captions, and every line of the English file: an equal count
            // means that no line was dropped and none was left over from the Japanese lists.
            QCOMPARE(words.size(), 2 + Form5->Labels.size() + LineCount(":/manual/en/manual.txt"));
            for (const QString& text : words)
                QVERIFY2(!HasJapanese(text), qPrintable(text));
            // Every line whole in its box, and no box scrolls.
            for (QListWidget* list : Form5->DBListBox) {
                if (!list) continue;
                // Item views leave the style's focus margin plus one pixel free on each side of an
                // item's text. That room is taken off twice, as a text wider than the rest would
                // be cut short with dots.
                const int margin =
                    2 *
                    (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
                for (int i = 0; i < list->count(); ++i) {
                    const QListWidgetItem* item = list->item(i);
                    const QRect rect = list->visualItemRect(item);
                    // The item's rectangle is in viewport coordinates, so lying inside the
                    // viewport means that the whole line shows without scrolling.
                    QVERIFY2(list->viewport()->rect().contains(rect), qPrintable(item->text()));
                    QVERIFY2(list->fontMetrics().horizontalAdvance(item->text()) <=
                                 rect.width() - margin,
                             qPrintable(item->text()));
                }
            }
            QCOMPARE(CaptionOverlapping(), QString());
            QCOMPARE(FigureNotShown(), QString());
            QCOMPARE(Form5->Client->verticalScrollBar()->value(), 1500);
        }
        // The English object is gone by now, so this event brings the Japanese back into the open
        // window.
        DeliverLanguageChange();
        QCOMPARE(ManualWords(), japanese);
        QCOMPARE(FigureNotShown(), QString());
        Form5->close();
    }

    // The English manual says what the Japanese one says: the same lists,
    // in each the same numbered sections and ●/★ headings in the same
    // order, the version named, and no Japanese left.
    void manualTextInEnglish() {
        const QMap<int, QStringList> ja = TForm5::ReadManual(QStringLiteral(":/manual/manual.txt"));
        const QMap<int, QStringList> en =
            TForm5::ReadManual(QStringLiteral(":/manual/en/manual.txt"));
        // Comes before the loop, which looks up the English lists by the Japanese numbers: a
        // number without an English list would quietly give an empty one.
        QCOMPARE(en.keys(), ja.keys());
        QCOMPARE(ja.size(), 10);
        for (int n : ja.keys()) {
            QCOMPARE(Headings(en[n]), Headings(ja[n]));
            for (const QString& line : en[n])
                QVERIFY2(!HasJapanese(line), qPrintable(line));
        }
        // Two empty outlines would also be equal. This shows that headings are really found, at
        // least in the last list.
        QVERIFY(!Headings(ja[11]).isEmpty());
        QVERIFY(en[1].join('\n').contains(QStringLiteral("Version: 3.022")));
    }

    // The committed figures are what the figure tool makes now.
    void manualFiguresAreCurrent_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("Japanese") << QStringLiteral("ja");
        QTest::newRow("English") << QStringLiteral("en");
    }
    void manualFiguresAreCurrent() {
        QFETCH(QString, code);
        AppFixture f;
        const Speaking speaking(*language::FromCode(code));
        // The windows exist before the language is chosen here, so the change has to be delivered
        // before any figure is drawn.
        DeliverLanguageChange();
        const QMap<QString, QImage> figures = MakeManualFigures();
        QCOMPARE(figures.size(), 10);
        for (auto it = figures.begin(); it != figures.end(); ++it) {
            // Each language's own where the figure shows words.
            const QString file = TForm5::ManualResource(it.key());
            // The code is part of the path except for Japanese: Image1.png is :/manual/Image1.png
            // in Japanese and :/manual/en/Image1.png in English. Figures without words are free to
            // share one file.
            if (FigureCarriesWords(it.key()))
                QCOMPARE(file, QStringLiteral(":/manual/%1").arg(code == "ja" ? "" : code + "/") +
                                   it.key());
            const QImage committed(file);
            // A file that is absent or cannot be read is reported apart from one whose pixels
            // differ.
            QVERIFY2(!committed.isNull(), qPrintable(it.key()));
            // The new figure is compared as it is, so MakeManualFigures must give RGB32 images;
            // another format would count as a difference even with equal pixels.
            QVERIFY2(committed.convertToFormat(QImage::Format_RGB32) == it.value(),
                     qPrintable(file + " differs: run make_manual_figures"));
        }
        const QMap<QString, QImage> icons = MakeIcons();
        for (auto it = icons.begin(); it != icons.end(); ++it) {
            const QImage committed(QStringLiteral(":/icons/") + it.key());
            // Icons are compared with their alpha channel, which RGB32 would leave out, so a
            // change in transparency alone is found too.
            QVERIFY2(committed.convertToFormat(QImage::Format_ARGB32) ==
                         it.value().convertToFormat(QImage::Format_ARGB32),
                     qPrintable(it.key()));
        }
    }

    void helpAsksForTheMissingFile_data() {
        QTest::addColumn<bool>("f1");
        QTest::newRow("F1 on 設") << true;
        QTest::newRow("contents item") << false;
    }
    void helpAsksForTheMissingFile() {
        QFETCH(bool, f1);
        AppFixture f;
        // Sets the help file's name, which the F1 case needs to find in the error text.
        SetUpApplication(*static_cast<TApplication*>(QCoreApplication::instance()));
        QVERIFY(!Form1->Contents1->isVisible());
        if (f1) {
            f.Click(Form1->Button7); // a click gives 設 the focus, as for a player
            QCOMPARE(Form1->focusWidget(), Form1->Button7);
            // Sent to the widget that has the focus, as the keyboard would do, so the key has to
            // find its way from the button to the help.
            QTest::keyClick(Form1->focusWidget(), Qt::Key_F1);
        } else {
            // The item is hidden from the menu, but its action can still be triggered from code.
            Form1->Contents1->trigger();
        }
        QCOMPARE(f.errors.size(), 1);
        // The two ways ask for different files: F1 for the .cnt file and the contents item for the
        // .HLP file. The next check wants the folder named as well.
        QVERIFY(f.errors[0].contains(f1 ? QStringLiteral("ピタモパズルヘルプ.cnt")
                                        : QStringLiteral("ピタモパズルヘルプ.HLP")));
        QVERIFY(f.errors[0].contains(TApplication::ProgramFolder()));
        QCOMPARE(f.modalsShown.size(), f1 ? 1 : 0); // the click's 時間設定 only: F1 pressed nothing
    }

    void leaving_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("solved");
        QTest::addColumn<bool>("replaying");
        // Three ways out, each with the board solved and unsolved, make six rows; the two replay
        // rows below are added on their own.
        for (const char* way : {"終", "終了", "close box"})
            for (bool solved : {false, true})
                QTest::addRow("%s, %s", way, solved ? "solved" : "unsolved")
                    << QString::fromUtf8(way) << solved << false;
        QTest::newRow("終 during a replay") << QStringLiteral("終") << true << true;
        QTest::newRow("close box during a replay") << QStringLiteral("close box") << true << true;
    }
    void leaving() {
        QFETCH(QString, way);
        QFETCH(bool, solved);
        QFETCH(bool, replaying);
        AppFixture f;
        QTemporaryDir dir;
        if (solved) SolveByHand(); // a replay started after this reloads the start
        if (replaying) {
            // A short step file: 1 is the puzzle, 3 1 11 0 is one step (row 3, column 1, piece 11
            // and the kind of step), and 127 ends the record.
            QVERIFY(WriteAll(dir.filePath("a.txt"), "1 3 1 11 0 127 \n\r\n"));
            f.responder.openFileName = [&dir](const dialogs::FileDialogOptions&) {
                return dir.filePath("a.txt");
            };
            Form1->Open1->trigger();
            Form1->Button5->click();
            // Leaving must stop a replay that is really running, so the timer is checked before
            // the way out is taken.
            QVERIFY(Form1->Timer1->isActive());
        }
        // Dialogs shown up to here belong to the preparation; the difference taken below counts
        // those of leaving alone.
        const qsizetype before = f.modalsShown.size();
        if (way == "終")
            f.Click(Form1->Button4);
        else if (way == "終了")
            Form1->Exit1->trigger();
        else if (way == "close box")
            Form1->close();
        else
            QFAIL("a way out this test does not know");
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form1->Timer1->isActive());
        // A solved board is offered for saving once; a replay keeps the board
        // record at the start, so it is not solved.
        QCOMPARE(f.modalsShown.size() - before, solved && !replaying ? 1 : 0);
        QVERIFY(!Form1->MediaPlayer1.Created()); // no music was played: the player untouched
        // The end mark stands right after the last word of the record. In 1 3 1 11 0 127 the last
        // word of the step is at index 4 and the mark at index 5.
        if (solved && !replaying) QCOMPARE(Puzzle.MoveRecord[Form1->Session.RecordEnd() + 1], 127);
    }

    void leavingClosesTheMusic() {
        // Made before the fixture, so the melody is there when the windows are built and goes only
        // after they are gone.
        TestMelody melody;
        AppFixture f;
        Form1->MediaPlayer1.RequireOutput = false; // plays without a sound device
        Form1->play2->trigger();
        QCOMPARE(Form1->MediaPlayer1.Mode(), mpPlaying);
        f.Click(Form1->Button4);
        // Checked after Form1 has been left but while the fixture still holds it, so it is the
        // leaving that closed the player and not its destructor.
        QCOMPARE(Form1->MediaPlayer1.Mode(), mpNotReady); // closed
    }
};

// Supplies main() for this test program. The .moc file included after it holds the meta-object
// code that a Q_OBJECT class defined in a .cpp file needs, so it has to follow the class.
PITAMO_WIDGET_TEST_MAIN(TestApp)
#include "test_app.moc"
