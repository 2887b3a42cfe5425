// Hints and the automatic solve: the window's side.  Hints (a
// solver::HintSession) knows what is being done and which solutions are
// known; here its answers become steps on the board, through the player's
// own path (PlayStep), so each is counted, recorded and painted like a
// press; and its news becomes the status line and the message boxes.
#include "application.h"
#include "game.h"
#include "step_file.h"
#include "step_record.h"
#include "unit1pitamo.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kProgressAfterMs = 500;

QString Line(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

void TForm1::PrepareHints() {
    Hints.PrepareTable(Puzzle.PuzzleNumber);
}

void TForm1::ShowHintLine(const QString& text) {
    HintLine->setText(text);
}

void TForm1::ShowHintMenu() {
    if (!Hint2 || !AutoSolve1 || !Timer1 || !Image1) return; // called before the menus exist
    // A hint plays its step as the player would, from the position shown:
    // only while the board takes presses, nothing else has it, the picture
    // is the board record's (not after 画面初期 or 開く) and every piece lies
    // where the board record says (a replay moves only the pictures).
    const bool possible =
        !BoardBusy() && Image1->isEnabled() && !PictureStale && Play.PiecesWhereRecorded();
    Hint2->setEnabled(possible);
    AutoSolve1->setEnabled(possible);
}

// A hint needs the board the player plays on: not while the board waits for
// a puzzle to be chosen, nor during a replay, nor after one (the replay moves
// only the pictures, so the pieces are not where the board says).
bool TForm1::HintsPossible() {
    if (Hints.HasBoard() || !Image1->isEnabled() || Timer1->isActive() || PictureStale)
        return false;
    if (!Play.PiecesWhereRecorded()) {
        dialogs::InfoBox(QStringLiteral("再生した盤面からはヒントを出せません。\n"
                                        "「画面初期」からパズルを始めてください。"));
        return false;
    }
    return true;
}

void TForm1::Hint2Click(QObject*) {
    if (HintsPossible()) StartSolve(false);
}

void TForm1::AutoSolve1Click(QObject*) {
    if (HintsPossible()) StartSolve(true);
}

void TForm1::StartSolve(bool forAuto) {
    using Asked = solver::HintSession::Asked;
    if (const auto answer =
            Hints.Ask(rules::PositionOf(Puzzle), forAuto ? Asked::Auto : Asked::Hint)) {
        Answered(*answer);
        return;
    }
    SolvingClock.start();
    LockBoard(true);
    ShowHintLine(QStringLiteral("解を探しています…"));
    SolverPoll->start();
}

void TForm1::SolverPollTimer() {
    using News = solver::HintSession::News;
    using State = solver::HintSession::State;
    solver::HintSession::Answer answer;
    const bool waited = Solving();
    const News news = Hints.Poll(answer);
    if (news == News::None && Hints.state() != State::Idle) {
        if (Solving()) ShowSolverProgress();
        return;
    }
    SolverPoll->stop();
    if (waited) EndSolve();
    switch (news) {
    case News::Answered:
        Answered(answer);
        break;
    case News::Improved:
        // The background search found a shorter finish, or proved this one.
        ShowHintLine(Line(answer.Status()));
        if (Hints.state() == State::Improving) SolverPoll->start();
        break;
    case News::Unsolvable:
        ShowHintLine({});
        // Broken by hand, so that no line ends with a word or two alone.
        dialogs::InfoBox(QStringLiteral("この盤面からは完成できません。\n"
                                        "「編集」の「元に戻す」で手を戻してから、\n"
                                        "もう一度ヒントを使ってください。"));
        break;
    case News::NotFound:
        // Not proved impossible: the search ran out of time or room.
        ShowHintLine({});
        dialogs::InfoBox(QStringLiteral("完成までの手順が見つかりませんでした。\n"
                                        "「元に戻す」で手を戻すと、見つかることがあります。"));
        break;
    case News::Cancelled:
        if (waited) ShowHintLine({});
        break;
    case News::None:
        break;
    }
}

void TForm1::ShowSolverProgress() {
    if (SolvingClock.elapsed() < kProgressAfterMs) return;
    if (!SolverProgress) {
        SolverProgress = new QProgressDialog(this);
        SolverProgress->setWindowTitle(QStringLiteral("ヒント"));
        SolverProgress->setCancelButtonText(QStringLiteral("中止"));
        SolverProgress->setRange(0, 1000);
        SolverProgress->setMinimumDuration(0);
        // Not modal: a modal progress dialog runs the event loop inside
        // setValue, which would re-enter this poll.  The board is locked
        // anyway.
        SolverProgress->setWindowModality(Qt::NonModal);
        SolverProgress->setAutoReset(false);
        SolverProgress->setAutoClose(false);
        connect(SolverProgress, &QProgressDialog::canceled, this,
                [this] { TApplication::Run([this] { Hints.CancelSearch(); }); });
    }
    const solver::Progress p = Hints.SearchProgress();
    SolverProgress->setLabelText(p.stage == solver::Stage::Table
                                     ? QStringLiteral("パズルの表を作っています…")
                                     : QStringLiteral("解を探しています…"));
    SolverProgress->setValue(static_cast<int>(p.fraction * 1000));
    if (!SolverProgress->isVisible()) SolverProgress->show();
}

void TForm1::EndSolve() {
    if (SolverProgress) {
        SolverProgress->hide();
        SolverProgress->deleteLater();
        SolverProgress = nullptr;
    }
    LockBoard(false);
}

void TForm1::Answered(const solver::HintSession::Answer& answer) {
    if (answer.steps.empty()) {
        ShowHintLine(Line(answer.Status()));
        return;
    }
    if (Hints.asked() == solver::HintSession::Asked::Hint) {
        // A step the board refuses would mean the solver and the rules
        // disagree: say nothing wrong happened, show nothing moved.
        if (!HelpedStep(answer.steps.front())) {
            ShowHintLine({});
            return;
        }
        ShowHintLine(Line(Hints.AfterStep(answer, rules::PositionOf(Puzzle)).Status()));
        // From here the shortest finish is sought while the player thinks;
        // the next step stops it.
        Hints.Improve(rules::PositionOf(Puzzle));
        if (Hints.state() == solver::HintSession::State::Improving) SolverPoll->start();
        return;
    }
    Hints.Play(answer);
    LockBoard(true);
    Button6->setEnabled(true);
    ShowHintLine(Line(answer.Status()));
    Timer1->start();
}

// One step of the automatic solve per tick of Timer1, at the replay's
// interval.
void TForm1::AutoSolveTick() {
    const std::optional<StepEntry> step = Hints.NextStep();
    if (!step || !HelpedStep(*step)) {
        EndAutoSolve();
        return;
    }
    ShowHintLine(Line(Hints.PlayStatus(rules::PositionOf(Puzzle))));
    if (Hints.StepsLeft() == 0) EndAutoSolve();
}

void TForm1::EndAutoSolve() {
    Timer1->stop();
    Hints.EndPlay();
    Button6->setEnabled(false);
    LockBoard(false);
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
    for (QAction* a : {Open1, Hint2, AutoSolve1}) {
        LockedControls.push_back({a, a->isEnabled()});
        a->setEnabled(false);
    }
    ShowEditMenu(); // 元に戻す and やり直し wait too
    ShowHintMenu();
}
