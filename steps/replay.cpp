// The replay: the recorded puzzle back at its start, then one recorded step
// per timer tick, painted with the same erase and draw as play.  Only the
// pictures and the origins change; the board record keeps the start layout.
#include "unit1pitamo.h"
#include "unit4timerpitamo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void TForm1::Button5Click(QObject*) {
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
    DropSelection();
    ReplayPos = 0;
    Button1->setEnabled(false);
    Timer1->start();
    Button5->setVisible(false);
    Button6->setEnabled(true);
    Button2->setEnabled(false);
}

void TForm1::EndReplay() {
    Timer1->stop();
    Button6->setEnabled(false);
    Button5->setVisible(true);
    Button2->setEnabled(true);
}

void TForm1::Timer1Timer(QObject*) {
    ++ReplayPos;
    const int32 p = ReplayPos;
    const int32* record = Puzzle.MoveRecord;
    if (p < 1 || p >= MaxRecordWords + 6 || p + 3 >= kRecordWords || record[p] == kEndMark) {
        EndReplay();
        return;
    }
    const int32 row = record[p], column = record[p + 1], code = record[p + 2], kind = record[p + 3];
    // Loading refuses such records; a record changed since is not drawn from.
    if (row < 0 || row >= kBoardRows || column < 0 || column >= kBoardCols || code < 1 ||
        code > 58) {
        EndReplay();
        return;
    }
    Puzzle.TargetCell[0] = row;
    Puzzle.TargetCell[1] = column;
    Puzzle.SelectedCode = code;
    switch (kind) {
    case Move:
        Puzzle.PieceSelected = 1;
        ErasePiece();
        break;
    case Turn:
    case Flip: // the code before the step, found backwards from the code after
        Puzzle.ReplayCode = Puzzle.SelectedCode;
        Puzzle.SelectedCode = kind == Turn ? Puzzle.TurnAnticlockwise[Puzzle.ReplayCode]
                                           : Puzzle.MirrorShapes[Puzzle.ReplayCode];
        Puzzle.PieceSelected = 1;
        ErasePiece();
        Puzzle.SelectedCode = Puzzle.ReplayCode;
        break;
    default: // nothing to erase
        break;
    }
    Puzzle.TargetSet = 1;
    DrawPiece();
    Puzzle.ShapeOrigins[Puzzle.SelectedCode][0] = Puzzle.TargetCell[0];
    Puzzle.ShapeOrigins[Puzzle.SelectedCode][1] = Puzzle.TargetCell[1];
    ReplayPos += 3;
    ++StepCount;
    ShowStepCount();
}

void TForm1::Button6Click(QObject*) {
    Timer1->stop();
    Button6->setEnabled(false);
    Button2->setEnabled(true);
}

void TForm1::Button7Click(QObject*) {
    dialogs::ShowModal(*Form4);
}
