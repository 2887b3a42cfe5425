// Leaving a puzzle and starting one: the reset button and the puzzle choice.
#include "game_ops.h"
#include "tradiogroup.h"
#include "unit1pitamo.h"
#include "unit2pitamo.h"
#include "unit3svldpitamo.h"

#include <QLineEdit>
#include <QPushButton>

void TForm1::Button2Click(QObject*) {
    CheckSolved();
    if (Puzzle.Unsolved == 1) {
        Button3->setVisible(true);
        Button5->setVisible(false);
    } else {
        dialogs::ShowModal(*Form3);
    }
    DrawBoard();
    Image1->setEnabled(false);
    Button1->setEnabled(false);
    LoadPuzzle();
    Play.DropStaleSelection(); // kept only for a piece that still lies where it was picked
    DropFocusFrame();          // the board is empty
    PictureStale = true;       // the start layout, not drawn
    Play.ClearHistory();
    Button3->setEnabled(true);
    ShowHintLine({}); // it spoke of the board just left
    Hints.Stop();
    ShowHintMenu();
}

void TForm1::Button3Click(QObject*) {
    if (Form2->RadioGroup1->ItemIndex() < 0) Form2->RadioGroup1->SetItemIndex(0);
    Form2->Confirmed = false;
    dialogs::ShowModal(*Form2);
    if (Form2->Confirmed) {
        Button3->setVisible(false);
        Button5->setVisible(false);
        StartBook(Puzzle, *this);
        Play.ClearHistory(); // a new game: nothing of the last one to take back
        Edit1->setText(QStringLiteral("0"));
    }
    StartRecord(Puzzle, Puzzle.PuzzleNumber);
    Puzzle.LoadBoard(Puzzle.PuzzleNumber);
    Puzzle.LoadPieceCodes(Puzzle.PuzzleNumber);
    DrawBoard();
    ShowPuzzlePieces();
    Play.DropStaleSelection(); // kept only for a piece that still lies where it was picked
    DropFocusFrame();          // a new puzzle: the keys pick a piece of it first
    PictureStale = false;
    Image1->setEnabled(true);
    Button1->setEnabled(true);
    ShowStepCount(); // which clears the status line too
    ShowHintMenu();
    PrepareHints();
}
