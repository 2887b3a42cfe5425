// パズル → 新しいパズル...: a new puzzle of the grade asked, proved in the
// background; it starts as パズル選択 starts one, its proved game known to
// the hints and 自動で解く.
#include "app/new_puzzle_window.h"
#include "app/unit1pitamo.h"
#include "platform/dialogs.h"
#include "solver/solver.h"

void TForm1::NewPuzzle1Click(QObject*) {
    if (Session.Busy()) return;
    NewPuzzleWindow window(this);
    const std::optional<session::GeneratedPuzzle> made = window.Make();
    if (!made) return;
    const int32 puzzle = PuzzleOfLayout(made->layout);
    if (puzzle == 0) {
        dialogs::ErrorBox(tr("これ以上新しいパズルを始められません。"));
        return;
    }
    solver::RememberProvedGame(puzzle, made->game);
    session::RememberGenerated(puzzle, *made);
    if (!Session.Choose(puzzle, true).done()) return;
    ShowPlainCaption();
    DropFocusFrame(); // a puzzle from its start, as パズル選択 starts one
}
