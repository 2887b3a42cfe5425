// The replay: the recorded puzzle back at its start, then one recorded step
// per timer tick, painted with the same erase and draw as play.  Only the
// pictures and the origins change; the board record keeps the start layout.
#include "step_record.h"
#include "unit1pitamo.h"
#include "unit4timerpitamo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void TForm1::Button5Click(QObject*) {
    ClearHistory();
    DrawBoard();
    Puzzle.PuzzleNumber = Puzzle.MoveRecord[0];
    StartReplay();
    StepCount = 0;
    Edit1->setText(QStringLiteral("0"));
}

void TForm1::StartReplay() {
    Puzzle.ClearShapeOrigins();
    Puzzle.LoadBoard(Puzzle.PuzzleNumber);
    Puzzle.LoadPieceCodes(Puzzle.PuzzleNumber);
    ShowPuzzlePieces();
    DropStaleSelection(); // kept only for a piece that still lies where it was picked
    DropFocusFrame();
    ShowHintLine({}); // the replay shows another game
    ReplayPos = 0;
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
}

void TForm1::Timer1Timer(QObject*) {
    if (AutoSolving) {
        AutoSolveTick();
        return;
    }
    ++ReplayPos;
    const ReplayTick tick = DecodeReplayTick(Puzzle, ReplayPos);
    if (tick.end) {
        EndReplay();
        return;
    }
    Puzzle.TargetCell[0] = tick.row;
    Puzzle.TargetCell[1] = tick.column;
    if (tick.kind == Turn || tick.kind == Flip) Puzzle.ReplayCode = tick.drawCode;
    if (tick.erase) {
        Puzzle.SelectedCode = tick.eraseCode;
        Puzzle.PieceSelected = 1;
        ErasePiece();
    }
    Puzzle.SelectedCode = tick.drawCode;
    Puzzle.TargetSet = 1;
    DrawPiece();
    Puzzle.ShapeOrigins[Puzzle.SelectedCode][0] = Puzzle.TargetCell[0];
    Puzzle.ShapeOrigins[Puzzle.SelectedCode][1] = Puzzle.TargetCell[1];
    ReplayPos += 3;
    ++StepCount;
    ShowStepCount();
}

void TForm1::Button6Click(QObject*) {
    if (AutoSolving) {
        EndAutoSolve();
        return;
    }
    Timer1->stop();
    Button6->setEnabled(false);
    Button2->setEnabled(true);
    ShowEditMenu();
    ShowHintMenu();
}

void TForm1::Button7Click(QObject*) {
    dialogs::ShowModal(*Form4);
}
