// The 編集 menu: steps taken back and taken again.  The session keeps the
// history and says what to repaint; the window only keeps the two commands'
// states.
#include "app/unit1pitamo.h"

#include <QAction>

void TForm1::ShowEditMenu() {
    if (!Undo1 || !Redo1) return; // called before the menus exist
    // A replay moves the pictures and origins but not the board record, and
    // a search or the automatic solve owns the board: nothing may be taken
    // back meanwhile.
    Undo1->setEnabled(Session.CanUndo());
    Redo1->setEnabled(Session.CanRedo());
}

void TForm1::Undo1Click(QObject*) {
    Session.Undo();
    ShowFocusFrame();
}

void TForm1::Redo1Click(QObject*) {
    Session.Redo();
    ShowFocusFrame();
}
