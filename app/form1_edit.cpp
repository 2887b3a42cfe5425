// The 編集 menu: steps taken back and taken again.  The rules keep the
// history and repaint through the window's drawing; the window only keeps
// the two commands' states.
#include "unit1pitamo.h"

#include <QAction>
#include <QTimer>

void TForm1::ShowEditMenu() {
    if (!Undo1 || !Redo1 || !Timer1) return; // a hook called before the menus exist
    // A replay moves the pictures and origins but not the board record:
    // nothing may be taken back while it runs.
    const bool replaying = Timer1->isActive();
    Undo1->setEnabled(!replaying && CanUndo());
    Redo1->setEnabled(!replaying && CanRedo());
}

void TForm1::Undo1Click(QObject*) {
    if (Timer1->isActive()) return;
    UndoStep();
    ShowFocusFrame();
}

void TForm1::Redo1Click(QObject*) {
    if (Timer1->isActive()) return;
    RedoStep();
    ShowFocusFrame();
}
