// Hints, the automatic solve and the count of steps left: the window's
// side.  Here the ヒント menu (Ctrl+H) calls the session, SolverPoll polls
// it while a search runs, SolveTimer plays the automatic solve, the
// controls are locked while the board waits, and the status line shows
// what the session says.  The session asks the solver and plays its steps
// through the player's own path (session/hints.cpp); session_words.cpp
// words what it says.
#include "app/session_words.h"
#include "app/unit1pitamo.h"
#include "platform/application.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kProgressAfterMs = 500;
} // namespace

void TForm1::BuildHintMenu(const MenuItem& item) {
    Hint1 = menuBar()->addMenu(QString());
    connect(Hint1, &QMenu::aboutToShow, this,
            [this] { TApplication::Run([this] { Session.PrepareHints(); }); });
    Hint2 = item(Hint1, &TForm1::Hint2Click);
    Hint2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    AutoSolve1 = item(Hint1, &TForm1::AutoSolve1Click);
    AutoSolve1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    StepsLeft1 = item(Hint1, &TForm1::StepsLeft1Click);
}

void TForm1::RetranslateHintMenu() {
    Hint1->setTitle(tr("ヒント(&T)"));
    Hint2->setText(tr("ヒント(&H)"));
    Hint2->setStatusTip(tr("完成までの次の１手を動かす"));
    AutoSolve1->setText(tr("自動で解く(&A)"));
    AutoSolve1->setStatusTip(tr("完成まで自動で動かす（「中止」で止まる）"));
    StepsLeft1->setText(tr("残り手数(&R)"));
    StepsLeft1->setStatusTip(tr("完成まであと何手かを見る（図形片は動かさない）"));
}

void TForm1::ShowHintLine(const session::Status& status) {
    if (HintLine) HintLine->setText(words::StatusLine(status));
}

void TForm1::ShowHintMenu() {
    if (!Hint2 || !AutoSolve1 || !StepsLeft1) return; // called before the menus exist
    // A hint plays its step as the player would, from the position shown:
    // only while the board takes presses, nothing else has it, the picture
    // is the board record's (not after 画面初期 or 開く) and every piece lies
    // where the board record says (a replay moves only the pictures).
    const bool possible = Session.HintsPossible();
    Hint2->setEnabled(possible);
    AutoSolve1->setEnabled(possible);
    StepsLeft1->setEnabled(possible);
}

void TForm1::Hint2Click(QObject*) {
    Session.Hint();
}

void TForm1::AutoSolve1Click(QObject*) {
    Session.AutoSolve();
}

void TForm1::StepsLeft1Click(QObject*) {
    Session.AskStepsLeft();
}

void TForm1::SolverPollTimer() {
    Session.Poll();
    if (Session.mode() == session::Mode::SearchingHint) ShowSolverProgress();
}

void TForm1::SolveTimerTimer(QObject*) {
    Session.SolveTick();
}

// The timers, the progress and the locked controls follow what the session
// is doing.
void TForm1::ShowMode() {
    if (!Timer1 || !SolveTimer || !SolverPoll) return; // called before the timers exist
    const session::Mode mode = Session.mode();
    const auto run = [](QTimer* timer, bool on) {
        if (on && !timer->isActive()) timer->start();
        if (!on && timer->isActive()) timer->stop();
    };
    run(Timer1, mode == session::Mode::Replaying);
    // 設 sets the replay's pace, which the automatic solve keeps too.
    if (mode == session::Mode::AutoSolving && !SolveTimer->isActive())
        SolveTimer->setInterval(Timer1->interval());
    run(SolveTimer, mode == session::Mode::AutoSolving);
    run(SolverPoll, Session.NeedsPoll());
    if (mode == session::Mode::SearchingHint && !SolvingClock.isValid()) SolvingClock.start();
    if (mode != session::Mode::SearchingHint) EndSolverProgress();
    const bool locked = mode == session::Mode::SearchingHint || mode == session::Mode::AutoSolving;
    if (locked != !LockedControls.empty()) LockBoard(locked);
    ShowRecordControls();
}

void TForm1::ShowSolverProgress() {
    if (SolvingClock.elapsed() < kProgressAfterMs) return;
    if (!SolverProgress) {
        SolverProgress = new QProgressDialog(this);
        SolverProgress->setRange(0, 1000);
        SolverProgress->setMinimumDuration(0);
        // Not modal: a modal progress dialog runs the event loop inside
        // setValue, which would re-enter this poll.  The board is locked
        // anyway.
        SolverProgress->setWindowModality(Qt::NonModal);
        SolverProgress->setAutoReset(false);
        SolverProgress->setAutoClose(false);
        connect(SolverProgress, &QProgressDialog::canceled, this,
                [this] { TApplication::Run([this] { Session.CancelSearch(); }); });
        RetranslateSolverProgress();
    }
    SolverProgress->setLabelText(SearchStageText());
    SolverProgress->setValue(static_cast<int>(Session.SearchProgress().fraction * 1000));
    if (!SolverProgress->isVisible()) SolverProgress->show();
}

QString TForm1::SearchStageText() const {
    return Session.SearchProgress().stage == solver::Stage::Table ? tr("パズルの表を作っています…")
                                                                  : tr("解を探しています…");
}

void TForm1::RetranslateSolverProgress() {
    if (!SolverProgress) return;
    SolverProgress->setWindowTitle(tr("ヒント"));
    SolverProgress->setCancelButtonText(tr("中止"));
    SolverProgress->setLabelText(SearchStageText());
}

void TForm1::EndSolverProgress() {
    SolvingClock.invalidate();
    if (!SolverProgress) return;
    SolverProgress->hide();
    SolverProgress->deleteLater();
    SolverProgress = nullptr;
}

// While the solver or the automatic solve has the board, nothing else may
// change it; afterwards every control is as it was.
void TForm1::LockBoard(bool locked) {
    if (!locked) {
        for (auto [control, enabled] : LockedControls) {
            if (auto* w = qobject_cast<QWidget*>(control)) w->setEnabled(enabled);
            if (auto* a = qobject_cast<QAction*>(control)) a->setEnabled(enabled);
        }
        LockedControls.clear();
        ShowEditMenu();
        ShowHintMenu();
        Image1->setFocus(); // the keys go back to the board
        return;
    }
    if (!LockedControls.empty()) return;
    // The focus would pass from the board (or a button locked below) to the
    // next control that takes it, the 回数 box, with its digits selected:
    // it waits on the controls' surface instead, where no key does anything.
    Surface->setFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Button1, Button2, Button3, Button5,
                                                      Button9, Button11}) {
        LockedControls.push_back({w, w->isEnabled()});
        w->setEnabled(false);
    }
    for (QAction* a : {Open1, Hint2, AutoSolve1, StepsLeft1}) {
        LockedControls.push_back({a, a->isEnabled()});
        a->setEnabled(false);
    }
    ShowEditMenu(); // 元に戻す and やり直し wait too
    ShowHintMenu();
}
