// Leaving a puzzle and starting one: the reset button and the puzzle choice.
// The session keeps the game left, loads the new one and says what to draw;
// the window offers to save and asks which puzzle.
#include "app/unit1pitamo.h"
#include "app/unit2pitamo.h"
#include "app/unit3svldpitamo.h"

void TForm1::Button2Click(QObject*) {
    OfferSaving();
    Session.Reset();
    DropFocusFrame(); // the board is empty
}

void TForm1::Button3Click(QObject*) {
    const TForm2::Choice choice = Form2->Ask();
    if (Session.Choose(choice.picked, choice.confirmed).done()) ShowPlainCaption();
    DropFocusFrame(); // a new puzzle: the keys pick a piece of it first
}

bool TForm1::OfferSaving() {
    if (!Session.OfferSave()) return false;
    dialogs::ShowModal(*Form3);
    return true;
}

// 保存 in the save window writes the step file; the window stays until it
// is closed.
void TForm1::SaveFromOffer() {
    SaveAs1Click(nullptr);
    Session.Saved();
}
