// Leaving a puzzle and starting one: the reset button and the puzzle choice.
// The session keeps the game left and loads the new one; the window offers
// to save, asks which puzzle, and draws.
#include "app/unit1pitamo.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"
#include "platform/tradiogroup.h"

#include <QPushButton>

void TForm1::Button2Click(QObject*) {
    if (!Session.CheckSolved()) {
        Button3->setVisible(true);
        Button5->setVisible(false);
    } else {
        dialogs::ShowModal(*Form3);
    }
    Image1->setEnabled(false);
    Button1->setEnabled(false);
    Session.Reset();
    DropFocusFrame(); // the board is empty
    Button3->setEnabled(true);
}

void TForm1::Button3Click(QObject*) {
    if (Form2->RadioGroup1->ItemIndex() < 0) Form2->RadioGroup1->SetItemIndex(0);
    Form2->Confirmed = false;
    dialogs::ShowModal(*Form2);
    if (Form2->Confirmed) {
        Button3->setVisible(false);
        Button5->setVisible(false);
    }
    Session.Choose(Puzzle.PuzzleNumber, Form2->Confirmed);
    ShowPuzzleStarted();
}

void TForm1::ShowPuzzleStarted() {
    DropFocusFrame(); // a new puzzle: the keys pick a piece of it first
    Image1->setEnabled(true);
    Button1->setEnabled(true);
}
