// The replay: the recorded puzzle back at its start, then one recorded step
// per timer tick, painted with the same erase and draw as play.  Only the
// pictures and the origins change; the board record keeps the start layout.
#include "game_ops.h"
#include "step_record.h"
#include "unit1pitamo.h"
#include "unit4timerpitamo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// The board keeps the replay's picture and takes no presses: what to do next.
QString BoardLockedLine(const QString& what) {
    return what + QStringLiteral("盤面はこのままでは動かせません。「画面初期」を押すと、はじめから"
                                 "遊べます（ほかのパズルはそのあと「パズル選択」で）。");
}
} // namespace

void TForm1::Button5Click(QObject*) {
    Play.ClearHistory();
    DrawBoard();
    Puzzle.PuzzleNumber = Puzzle.MoveRecord[0];
    StartReplay();
    StepCount = 0;
    Edit1->setText(QStringLiteral("0"));
}

void TForm1::StartReplay() {
    ::StartReplay(Puzzle, *this);
    ShowPuzzlePieces();
    Play.DropStaleSelection(); // kept only for a piece that still lies where it was picked
    DropFocusFrame();
    ShowHintLine({}); // the replay shows another game
    Hints.Stop();
    Button1->setEnabled(false);
    Timer1->start();
    Button5->setVisible(false);
    Button6->setEnabled(true);
    Button2->setEnabled(false);
    ShowEditMenu();
    ShowHintMenu();
}

void TForm1::EndReplay() {
    Timer1->stop();
    Button6->setEnabled(false);
    Button5->setVisible(true);
    Button2->setEnabled(true);
    ShowEditMenu();
    ShowHintMenu();
    ShowHintLine(BoardLockedLine(QStringLiteral("再生が終わりました。")));
}

// Timer1 drives the replay, one recorded step a tick, and, at the same
// interval, the automatic solve.
void TForm1::Timer1Timer(QObject*) {
    if (AutoSolving()) {
        AutoSolveTick();
        return;
    }
    const ReplayStep step = NextReplayStep(Puzzle, *this);
    if (step.end) {
        EndReplay();
        return;
    }
    if (step.erase) PieceLeft(step.was);
    PieceCovers(step.now);
    ShowStepCount();
}

void TForm1::Button6Click(QObject*) {
    if (AutoSolving()) {
        EndAutoSolve();
        return;
    }
    Timer1->stop();
    Button6->setEnabled(false);
    Button2->setEnabled(true);
    ShowEditMenu();
    ShowHintMenu();
    ShowHintLine(BoardLockedLine(QStringLiteral("再生を中止しました。")));
}

void TForm1::Button7Click(QObject*) {
    dialogs::ShowModal(*Form4);
}
