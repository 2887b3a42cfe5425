// The 編集 menu: steps taken back and taken again.  The rules keep the
// history and repaint through the window's drawing; the window only keeps
// the two commands' states.
#include "unit1pitamo.h"

#include <QAction>
#include <QTimer>

void TForm1::ShowEditMenu() {
    if (!Undo1 || !Redo1 || !Timer1) return; // a hook called before the menus exist
    // A replay moves the pictures and origins but not the board record, and
    // a search or the automatic solve owns the board: nothing may be taken
    // back meanwhile.
    const bool busy = BoardBusy();
    Undo1->setEnabled(!busy && Play.CanUndo());
    Redo1->setEnabled(!busy && Play.CanRedo());
}

bool TForm1::BoardBusy() const {
    return Timer1->isActive() || !LockedControls.empty();
}

void TForm1::Undo1Click(QObject*) {
    if (BoardBusy()) return;
    Play.UndoStep();
    ShowFocusFrame();
}

void TForm1::Redo1Click(QObject*) {
    if (BoardBusy()) return;
    Play.RedoStep();
    ShowFocusFrame();
}
