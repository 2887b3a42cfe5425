// パズル → 作る...: the editor is kept, with its layout, between openings;
// 遊ぶ starts its layout as パズル選択 starts a puzzle.
#include "app/editor_window.h"
#include "app/unit1pitamo.h"

void TForm1::Make1Click(QObject*) {
    if (!Editor) {
        Editor = new EditorWindow(this);
        Editor->play = [this](int32 puzzle) {
            if (Session.Busy() || !Session.Choose(puzzle, true).done()) return false;
            DropFocusFrame();
            activateWindow();
            return true;
        };
    }
    Editor->show();
    Editor->raise();
    Editor->activateWindow();
}
