#include "app/unit1pitamo.h"

#include "app/session_words.h"

#include "app/record_keeping.h"
#include "platform/application.h"
#include "platform/language.h"
#include "platform/process_memory.h"
#include "steps/game_ops.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

PuzzleState Puzzle(0);
TForm1* Form1 = nullptr;

namespace {
constexpr int kImageLeft = 96, kImageTop = 3, kImageWidth = 889, kImageHeight = 753;
constexpr int kColumnWidth = 70; // the left column's buttons, as the window was drawn

// Other buttons, such as back and forward, give nothing, and the press and release hooks in
// BuildControls then drop the event before it reaches a handler.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}
} // namespace

// The stand-in Gothic face sets kana wider than the designed one, and a
// caption wider than its button runs into the frame and is cut at both ends:
// the characters move closer together until the caption fits the button's
// label area less the style's margin (and on a face wider still, the letters
// get smaller).
int CaptionRoom(const QPushButton* b) {
    // initFrom takes the rectangle, state and font metrics from the button, but not its caption,
    // which is set by hand. The result depends on the button's size, so AddButton sets the
    // geometry before it calls FitCaption.
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    return b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width() -
           b->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, b);
}

// Works on a copy of the button's font; the lambda reads that copy by reference, so each loop test
// measures the font as just changed. A caption that fits at once returns early and leaves the
// button's font untouched.
void FitCaption(QPushButton* b) {
    const int room = CaptionRoom(b);
    QFont font = b->font();
    const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(b->text()) <= room; };
    if (fits()) return;
    for (qreal spacing = -0.5; !fits() && spacing >= -2; spacing -= 0.5)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    // Reached with a caption still too wide only after spacings of -0.5, -1, -1.5 and -2 have been
    // tried; the -2 stays in force while the letters shrink. The size stops at 8 pixels, and the
    // font is then set even if the caption is still too wide.
    while (!fits() && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    b->setFont(font);
}

void SetCaption(QPushButton* b, const QString& caption) {
    b->setText(caption);
    b->setFont(QFont()); // the window's own, before any narrowing
    FitCaption(b);
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setFont(TApplication::GothicFont(13, QStringLiteral("ＭＳ Ｐゴシック")));
    move(403, 214);
    Records = std::make_unique<RecordKeeping>();
    Session.observer = &Records->keeper;
    Session.MeasureMemoryWith(platform::ProcessMemoryGauge{});
    BuildControls();
    BuildMenus();
    Retranslate();
    Records->held = {Timer1, SolveTimer, SolverPoll};
    Drawing.emplace(Puzzle, Image1->Canvas);
    Session.onChange = [this](const session::Change& change) { Show(change); };
    FormCreate();
}

// Defined here because the header only forward-declares RecordKeeping, and unique_ptr needs the
// complete type to delete it.
TForm1::~TForm1() = default;

QPushButton* TForm1::AddButton(int left, int top, int width, int height,
                               void (TForm1::*handler)(QObject*)) {
    auto* b = new QPushButton(Surface);
    b->setGeometry(left, top, width, height);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this,
            [this, b, handler] { TApplication::Run([&] { (this->*handler)(b); }); });
    return b;
}

void TForm1::BuildControls() {
    Client = new QScrollArea(this);
    Client->setFrameShape(QFrame::NoFrame);
    Client->setWidgetResizable(false);
    Surface = new QWidget;
    Surface->setFixedSize(kImageLeft + kImageWidth, kImageTop + kImageHeight);
    Client->setWidget(Surface);
    setCentralWidget(Client);

    Image1 = new TImage(Surface, kImageWidth, kImageHeight);
    Image1->move(kImageLeft, kImageTop);
    Image1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) {
        if (const auto button = ButtonOf(b)) Image1MouseDown(Image1, *button, x, y);
    };
    Image1->OnMouseUp = [this](Qt::MouseButton b, int x, int y) {
        if (const auto button = ButtonOf(b)) Image1MouseUp(Image1, *button, x, y);
    };
    Image1->OnDblClick = [this] { Image1DblClick(Image1); };
    Image1->OnMouseMove = [this](Qt::MouseButtons held, int x, int y) {
        TApplication::Run([&] { Image1MouseMove(Image1, held, x, y); });
    };
    Image1->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        bool used = false;
        TApplication::Run([&] { used = Image1KeyDown(Image1, key, modifiers); });
        return used;
    };
    Image1->OnPaintOver = [this](QPainter& painter) {
        TApplication::Run([&] { Image1PaintOver(painter); });
    };
    // Reachable by Tab from the buttons, and taken by a click.
    Image1->setFocusPolicy(Qt::StrongFocus);

    // Their captions come with the rest of the texts (Retranslate).
    Button1 = AddButton(0, 2, kColumnWidth, 30, &TForm1::Button1Click);
    Button2 = AddButton(0, 34, kColumnWidth, 30, &TForm1::Button2Click);
    Button3 = AddButton(0, 66, kColumnWidth, 30, &TForm1::Button3Click);
    Button11 = AddButton(0, 98, kColumnWidth, 30, &TForm1::Button11Click);
    Button9 = AddButton(0, 130, kColumnWidth, 30, &TForm1::Button9Click);

    Label1 = new QLabel(Surface);
    Label1->setGeometry(12, 172, 71, 13);
    Edit1 = new QLineEdit(QStringLiteral("0"), Surface);
    Edit1->setGeometry(0, 192, 99, 23);
    Edit1->setFont(TApplication::GothicFont(15, QStringLiteral("ＭＳ Ｐゴシック")));

    Button5 = AddButton(0, 244, kColumnWidth, 30, &TForm1::Button5Click);
    Button6 = AddButton(0, 276, kColumnWidth, 30, &TForm1::Button6Click);
    Button10 = AddButton(0, 308, kColumnWidth, 30, &TForm1::Button10Click);
    Button10->setVisible(false); // never shown
    Button10->setEnabled(false);
    Button7 = AddButton(0, 337, kColumnWidth, 30, &TForm1::Button7Click);
    Button7->installEventFilter(this); // its help context 30 on F1
    Button4 = AddButton(0, 366, kColumnWidth, 28, &TForm1::Button4Click);
    説明書 = AddButton(0, 393, kColumnWidth, 25, &TForm1::説明書Click);

    OpenDialog1 = {QString(), QString(), QStringLiteral("txt"), false};
    SaveDialog1 = {QString(), QString(), QStringLiteral("txt"), true};

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { TApplication::Run([this] { Timer1Timer(Timer1); }); });
    // 自動で解く's steps, at the replay's pace.
    SolveTimer = new QTimer(this);
    SolveTimer->setInterval(1000);
    connect(SolveTimer, &QTimer::timeout, this,
            [this] { TApplication::Run([this] { SolveTimerTimer(SolveTimer); }); });

    // The hint's answer goes to a status line below the client area, so
    // nothing above it moves; the menus' status tips show there too.  Under
    // it a second line says what can be done next.  Neither widens the
    // window, so every text they show is worded to fit it as it opens.
    auto* lines = new QWidget(statusBar());
    auto* stack = new QVBoxLayout(lines);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    HintLine = new QLabel(lines);
    NextLine = new QLabel(lines);
    stack->addWidget(HintLine);
    stack->addWidget(NextLine);
    lines->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(lines, 1);
    // Which puzzle is played, at its right end: the board and the buttons
    // keep their places.
    PuzzleLine = new QLabel(statusBar());
    statusBar()->addPermanentWidget(PuzzleLine);
    SolverPoll = new QTimer(this);
    SolverPoll->setInterval(50);
    connect(SolverPoll, &QTimer::timeout, this,
            [this] { TApplication::Run([this] { SolverPollTimer(); }); });
}

void TForm1::BuildMenus() {
    auto item = [this](QMenu* menu, void (TForm1::*handler)(QObject*)) {
        QAction* a = menu->addAction(QString());
        connect(a, &QAction::triggered, this,
                [this, a, handler] { TApplication::Run([&] { (this->*handler)(a); }); });
        return a;
    };
    // Their captions come with the rest of the texts (Retranslate).
    File1 = menuBar()->addMenu(QString());
    Open1 = item(File1, &TForm1::Open1Click);
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveAs1 = item(File1, &TForm1::SaveAs1Click);
    Continue1 = item(File1, &TForm1::Continue1Click);
    Continue1->setEnabled(false); // known once the window is up, and whenever the menu opens
    Record1 = item(File1, &TForm1::Record1Click);
    connect(File1, &QMenu::aboutToShow, this,
            [this] { TApplication::Run([this] { ShowContinueItem(); }); });
    QTimer::singleShot(0, this, [this] { TApplication::Run([this] { ShowContinueItem(); }); });
    File1->addSeparator();
    Exit1 = item(File1, &TForm1::Exit1Click);

    EditMenu = menuBar()->addMenu(QString());
    Undo1 = item(EditMenu, &TForm1::Undo1Click);
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = item(EditMenu, &TForm1::Redo1Click);
    Redo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    PuzzleMenu = menuBar()->addMenu(QString());
    Collection1 = item(PuzzleMenu, &TForm1::Collection1Click);
    Make1 = item(PuzzleMenu, &TForm1::Make1Click);
    NewPuzzle1 = item(PuzzleMenu, &TForm1::NewPuzzle1Click);
    BuildCodeMenu(item);

    BuildHintMenu(item);

    N3 = menuBar()->addMenu(QString());
    connect(N3, &QMenu::aboutToShow, this, [this] { MediaPlayer1.Prepare(); });
    play2 = item(N3, &TForm1::play2Click);
    stop = item(N3, &TForm1::stopClick);
    stop->setEnabled(false);
    play4 = item(N3, &TForm1::play4Click);
    play4->setCheckable(true);
    play4->setEnabled(false);

    Help1 = menuBar()->addMenu(QString());
    Contents1 = item(Help1, &TForm1::Contents1Click);
    Contents1->setVisible(false); // never shown
    About1 = item(Help1, &TForm1::About1Click);

    BuildLanguageMenu();
}

void TForm1::Retranslate() {
    ShowCaption();
    ShowZoomCaption();
    SetCaption(Button2, tr("画面初期"));
    SetCaption(Button3, tr("パズル選択"));
    SetCaption(Button11, tr("反転"));
    ShowRotateCaption();
    Label1->setText(tr("回数"));
    SetCaption(Button5, tr("再生"));
    SetCaption(Button6, tr("中止"));
    SetCaption(Button10, tr("情報"));
    SetCaption(Button7, tr("設"));
    SetCaption(Button4, tr("終"));
    SetCaption(説明書, tr("説明書"));
    LayOutColumn();

    const QString filter = tr("テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*");
    OpenDialog1.title = tr("ファイルを開く");
    OpenDialog1.filter = filter;
    SaveDialog1.title = tr("名前を付けて保存");
    SaveDialog1.filter = filter;

    File1->setTitle(tr("ファイル(&F)"));
    Open1->setText(tr("開く(&O)..."));
    // The hint: short text for the status line, long text for the tip.
    Open1->setStatusTip(tr("既存のファイルを開く"));
    Open1->setToolTip(tr("開く"));
    SaveAs1->setText(tr("名前をつけて保存(&A)..."));
    Continue1->setText(tr("続きから(&C)"));
    Continue1->setStatusTip(tr("前に途中でやめたゲームを続ける"));
    Record1->setText(tr("記録(&R)..."));
    Record1->setStatusTip(tr("パズルごとの記録を見る"));
    Exit1->setText(tr("終了(&X)"));
    EditMenu->setTitle(tr("編集(&E)"));
    Undo1->setText(tr("元に戻す(&U)"));
    Redo1->setText(tr("やり直し(&R)"));
    PuzzleMenu->setTitle(tr("パズル(&P)"));
    Collection1->setText(tr("パズル集(&L)..."));
    Collection1->setStatusTip(tr("五つのほかのパズルと今日のパズルから選ぶ"));
    Make1->setText(tr("作る(&M)..."));
    Make1->setStatusTip(tr("駒を並べて新しいパズルを作る"));
    NewPuzzle1->setText(tr("新しいパズル(&N)..."));
    NewPuzzle1->setStatusTip(tr("等級を選んで新しいパズルを作る"));
    RetranslateCodeMenu();
    RetranslateHintMenu();
    N3->setTitle(tr("サウンド"));
    play2->setText(tr("演奏"));
    stop->setText(tr("停止"));
    play4->setText(tr("連続演奏"));
    Help1->setTitle(tr("ヘルプ(&H)"));
    Contents1->setText(tr("目次(&C)"));
    About1->setText(tr("バージョン情報(&A)..."));

    ShowStatusWords();
    RetranslateSolverProgress();
    ShowLanguageMenu();
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) TApplication::Run([this] { Retranslate(); });
    QMainWindow::changeEvent(event);
}

QList<QPushButton*> TForm1::ColumnButtons() const {
    return {Button1, Button2,  Button3, Button11, Button9, Button5,
            Button6, Button10, Button7, Button4,  説明書};
}

// In Japanese the column keeps the width it was drawn with, and a caption
// wider there is narrowed (FitCaption).  A translation's words are longer:
// the column widens to the widest caption it can show, in the window's own
// letters, and the board and the window move over by as much.
int TForm1::ColumnWidth() const {
    if (language::Current() == language::Language::Japanese) return kColumnWidth;
    QStringList captions{tr("拡大"), tr("縮小"), tr("回転"), tr("%1度").arg(270)};
    for (const QPushButton* b : ColumnButtons())
        captions << b->text();
    const QFontMetrics letters(font());
    int widest = 0;
    for (const QString& caption : captions)
        widest = std::max(widest, letters.horizontalAdvance(caption));
    const int frame = Button2->width() - CaptionRoom(Button2); // the style's, at any width
    return std::max(kColumnWidth, widest + frame);
}

void TForm1::LayOutColumn() {
    const int grown = ColumnWidth() - Button1->width();
    if (grown == 0) return;
    for (QPushButton* b : ColumnButtons()) {
        b->resize(b->width() + grown, b->height());
        SetCaption(b, b->text());
    }
    Image1->move(Image1->x() + grown, Image1->y());
    Surface->setFixedSize(Surface->width() + grown, Surface->height());
    resize(width() + grown, height());
}

// The central widget is the scroll area, so this and ClientHeight give the size of the visible
// part of the window, not that of the larger Surface inside it.
int TForm1::ClientWidth() const {
    return centralWidget()->width();
}
int TForm1::ClientHeight() const {
    return centralWidget()->height();
}

void TForm1::FormCreate() {
    // 1. Client area 550 x 450 between the menu bar and the status line.
    // The column may have widened for a translation's words.
    resize(550 + Button1->width() - kColumnWidth,
           450 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // 2. Control states.
    Button3->setVisible(false);
    Button5->setVisible(false);
    Button6->setEnabled(false);
    Button2->setVisible(true);
    Button9->setVisible(true);
    Button11->setVisible(true);
    Open1->setVisible(true);
    SaveAs1->setVisible(true);
    Edit1->setReadOnly(true);
    // 3. Members: no music opened; 4.-5. puzzle 1 at its start, with the
    // shape tables, and nothing to take back.
    Music.MusicOpened = "no";
    // 6.-7. View size 1, and the board with the nine pieces drawn.
    Session.Start();
    // 8. The keys go to the board.  Puzzle 1's table for hints is built once
    // the player starts (the first step, or the ヒント menu), not while the
    // window is still coming up: a hint from the start needs none, and
    // start-up stays as light as a plain window.
    Image1->setFocus();
}

void TForm1::Show(const session::Change& change) {
    if (change.redraw == session::Redraw::Empty) Drawing->DrawBoard();
    if (change.redraw == session::Redraw::Whole) Drawing->DrawWhole();
    for (const session::Paint& p : change.cells) {
        if (p.erase)
            Drawing->ErasePieceAt(p.at);
        else
            Drawing->DrawPieceAt(p.at);
    }
    if (change.count) Edit1->setText(QString::number(Session.StepCount()));
    if (change.record) ShowContinueItem();
    ShowStatusWords();
    ShowMode();
    ShowControls();
    ShowEditMenu();
    ShowHintMenu();
    if (change.writeFailed) dialogs::ErrorBox(words::WriteFailed(*change.writeFailed));
    if (change.notice != session::Notice::None) dialogs::InfoBox(words::NoticeText(change.notice));
}

// While a search or the automatic solve holds the board, the controls it
// locked wait for it to let go.
void TForm1::ShowControls() {
    if (!Button1) return; // called before the controls exist
    const session::Offers o = Session.Controls();
    Button3->setVisible(o.choiceShown);
    Button5->setVisible(o.replayShown);
    Button6->setEnabled(o.stop);
    if (!LockedControls.empty()) return;
    Button1->setEnabled(o.zoom);
    Button2->setEnabled(o.reset);
    Button3->setEnabled(o.choice);
    Image1->setEnabled(o.board);
}

void TForm1::Image1MouseDown(QObject*, TMouseButton Button, int X, int Y) {
    DropFocusFrame();
    if (Button == mbLeft) {
        LeftPressAt = QPoint(X, Y);
        DragStarted = false;
    }
    Session.Press(Button, X, Y);
    // A piece taken with the mouse is framed as the keys frame it, so that
    // the player sees which piece the next press moves.
    if (Session.PieceInHand()) {
        KeyboardFrame = true;
        ShowFocusFrame();
    }
}

void TForm1::Image1MouseUp(QObject*, TMouseButton Button, int X, int Y) {
    if (Button == mbLeft) {
        LeftPressAt.reset();
        DragStarted = false;
    }
    Session.Release(Button, X, Y);
    // A right release steps the piece in hand, or puts it back where it was.
    if (!Session.PieceInHand()) DropFocusFrame();
}

void TForm1::Image1DblClick(QObject*) {
    Session.DoubleClick();
}

void TForm1::ShowStatusWords() {
    if (!HintLine) return; // called before the controls exist
    ShowHintLine(Session.StatusNow());
    NextLine->setText(words::NextStepText(Session.Next()));
    PuzzleLine->setText(Session.mode() == session::Mode::NoPuzzle
                            ? QString()
                            : words::PuzzleShown(Session.PuzzleNumber()));
    ShowPuzzleCode();
}

void TForm1::ShowZoomCaption() {
    SetCaption(Button1, Session.ViewSize() == 3 ? tr("縮小") : tr("拡大"));
}

// The angle shown is the one chosen when 回転 was switched on.
void TForm1::ShowRotateCaption() {
    SetCaption(Button9, Session.RotateOn() ? tr("%1度").arg(RotateAngle) : tr("回転"));
}

void TForm1::Button1Click(QObject*) {
    Session.ChangeView();
    ShowZoomCaption();
}

void TForm1::Button9Click(QObject*) {
    if (!Session.RotateOn()) {
        Session.SetRotate(true);
        RotateAngle = Session.SelectedAngle();
    } else {
        Session.SetRotate(false);
    }
    ShowRotateCaption();
}

void TForm1::Button11Click(QObject*) {
    Session.Flip();
    // Comes after the flip, so the frame is set from the piece as the flip left it.
    ShowFocusFrame();
}
