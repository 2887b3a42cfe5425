// Hints and the automatic solve.  The solver works on its own thread: the
// puzzle's table is built when a puzzle is loaded, a search is polled from
// SolverPoll and shows its progress once it has run half a second, and the
// solution found is kept, so that the next hint from a position on it (or one
// step off it) needs no search.  Every step goes to the board through
// PlayStep, the player's own path, so it is counted, recorded and painted
// like a press.
#include "application.h"
#include "game.h"
#include "step_file.h"
#include "step_record.h"
#include "unit1pitamo.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kProgressAfterMs = 500;

// The shortest game known for a puzzle, shipped with the program.
std::vector<StepEntry> ShippedSolution(int32 puzzle) {
    QFile file(QStringLiteral(":/best/puzzle%1.txt").arg(puzzle));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const StepFileContent content = ParseStepFile(std::string_view(bytes.data(), bytes.size()));
    if (content.outcome != StepFileContent::Words || content.words.empty() ||
        content.words[0] != puzzle)
        return {};
    const std::optional<Game> game = GameFromWords(content.words);
    return game ? game->steps : std::vector<StepEntry>{};
}

QString StepsLeft(std::size_t left) {
    return left == 0 ? QStringLiteral("完成しました。")
                     : QStringLiteral("完成まであと %1 手").arg(left);
}
} // namespace

void TForm1::PrepareHints() {
    if (Solving || AutoSolving) return;
    const int32 puzzle = Puzzle.PuzzleNumber;
    if (puzzle == TableStarted && !Solver.done()) return; // being built
    if (const auto table = Solver.table(); table && solver::TablePuzzle(*table) == puzzle) return;
    TableStarted = puzzle;
    Solver.startTable(puzzle);
}

void TForm1::ShowHintLine(const QString& text) {
    HintLine->setText(text);
}

void TForm1::ShowHintMenu() {
    if (!Hint2 || !AutoSolve1 || !Timer1 || !Image1) return; // called before the menus exist
    // A hint plays its step as the player would, from the position shown:
    // only while the board takes presses, nothing else has it, the picture
    // is the board record's (not after 画面初期 or 開く) and every piece lies
    // where the board record says (a replay moves only the pictures).
    const bool possible =
        !BoardBusy() && Image1->isEnabled() && !PictureStale && Play.PiecesWhereRecorded();
    Hint2->setEnabled(possible);
    AutoSolve1->setEnabled(possible);
}

// A hint needs the board the player plays on: not while the board waits for
// a puzzle to be chosen, nor during a replay, nor after one (the replay moves
// only the pictures, so the pieces are not where the board says).
bool TForm1::HintsPossible() {
    if (Solving || AutoSolving || !Image1->isEnabled() || Timer1->isActive() || PictureStale)
        return false;
    if (!Play.PiecesWhereRecorded()) {
        dialogs::InfoBox(QStringLiteral("再生した盤面からはヒントを出せません。\n"
                                        "「画面初期」からパズルを始めてください。"));
        return false;
    }
    return true;
}

void TForm1::Hint2Click(QObject*) {
    if (HintsPossible()) StartSolve(false);
}

void TForm1::AutoSolve1Click(QObject*) {
    if (HintsPossible()) StartSolve(true);
}

void TForm1::StartSolve(bool forAuto) {
    const rules::GamePosition from = rules::PositionOf(Puzzle);
    if (rules::IsSolved(from)) {
        ShowHintLine(StepsLeft(0));
        return;
    }
    // From the start, the shortest game known is the answer.
    if (from == rules::StartPosition(from.puzzle)) {
        std::vector<StepEntry> shipped = ShippedSolution(from.puzzle);
        if (!shipped.empty())
            LastSolution = std::make_shared<solver::KnownSolution>(
                solver::KnownSolution{from, std::move(shipped)});
    }
    if (LastSolution)
        if (auto steps = solver::FollowKnown(from, *LastSolution)) {
            Solved(forAuto, std::move(*steps));
            return;
        }

    Solving = true;
    SolvingForAuto = forAuto;
    SolvingFrom = from;
    SolvingClock.start();
    LockBoard(true);
    ShowHintLine(QStringLiteral("解を探しています…"));
    const auto table = Solver.table();
    // A table being built for this puzzle is waited for, not thrown away.
    WaitingForTable = Solver.running() && !(table && solver::TablePuzzle(*table) == from.puzzle);
    if (!WaitingForTable) {
        solver::Options options;
        options.seconds = HintSearchSeconds;
        if (table && solver::TablePuzzle(*table) == from.puzzle) options.table = table;
        Solver.start(from, options);
    }
    SolverPoll->start();
}

void TForm1::SolverPollTimer() {
    if (!Solving) {
        SolverPoll->stop();
        return;
    }
    if (!Solver.done()) {
        if (SolvingClock.elapsed() >= kProgressAfterMs) {
            if (!SolverProgress) {
                SolverProgress = new QProgressDialog(this);
                SolverProgress->setWindowTitle(QStringLiteral("ヒント"));
                SolverProgress->setCancelButtonText(QStringLiteral("中止"));
                SolverProgress->setRange(0, 1000);
                SolverProgress->setMinimumDuration(0);
                // Not modal: a modal progress dialog runs the event loop
                // inside setValue, which would re-enter this poll.  The
                // board is locked anyway.
                SolverProgress->setWindowModality(Qt::NonModal);
                SolverProgress->setAutoReset(false);
                SolverProgress->setAutoClose(false);
                connect(SolverProgress, &QProgressDialog::canceled, this,
                        [this] { TApplication::Run([this] { Solver.cancel(); }); });
            }
            const solver::Progress p = Solver.progress();
            SolverProgress->setLabelText(p.stage == solver::Stage::Table
                                             ? QStringLiteral("パズルの表を作っています…")
                                             : QStringLiteral("解を探しています…"));
            SolverProgress->setValue(static_cast<int>(p.fraction * 1000));
            if (!SolverProgress->isVisible()) SolverProgress->show();
        }
        return;
    }
    if (WaitingForTable) {
        // The table is ready (or its build was cancelled): now the search.
        const solver::Result built = Solver.take();
        WaitingForTable = false;
        if (built.outcome == solver::Outcome::Cancelled) {
            EndSolve();
            ShowHintLine({});
            return;
        }
        solver::Options options;
        options.seconds = HintSearchSeconds;
        options.table = Solver.table();
        Solver.start(SolvingFrom, options);
        return;
    }
    solver::Result result = Solver.take();
    const bool forAuto = SolvingForAuto;
    EndSolve();
    switch (result.outcome) {
    case solver::Outcome::Solved:
        LastSolution = std::make_shared<solver::KnownSolution>(
            solver::KnownSolution{SolvingFrom, result.steps});
        Solved(forAuto, std::move(result.steps));
        break;
    case solver::Outcome::Unsolvable:
        ShowHintLine({});
        // Broken by hand, so that no line ends with a word or two alone.
        dialogs::InfoBox(QStringLiteral("この盤面からは完成できません。\n"
                                        "「編集」の「元に戻す」で手を戻してから、\n"
                                        "もう一度ヒントを使ってください。"));
        break;
    case solver::Outcome::NotFound:
        ShowHintLine({});
        dialogs::InfoBox(QStringLiteral("完成までの手順が見つかりませんでした。\n"
                                        "「元に戻す」で手を戻すと、見つかることがあります。"));
        break;
    case solver::Outcome::Cancelled:
        ShowHintLine({});
        break;
    }
}

void TForm1::EndSolve() {
    Solving = false;
    WaitingForTable = false;
    SolverPoll->stop();
    if (SolverProgress) {
        SolverProgress->hide();
        SolverProgress->deleteLater();
        SolverProgress = nullptr;
    }
    LockBoard(false);
}

void TForm1::Solved(bool forAuto, std::vector<StepEntry> steps) {
    if (steps.empty()) {
        ShowHintLine(StepsLeft(0));
        return;
    }
    if (!forAuto) {
        // A step the board refuses would mean the solver and the rules
        // disagree: say nothing wrong happened, show nothing moved.
        if (!HelpedStep(steps.front())) {
            ShowHintLine({});
            return;
        }
        ShowHintLine(StepsLeft(steps.size() - 1));
        return;
    }
    AutoSteps = std::move(steps);
    AutoPos = 0;
    AutoSolving = true;
    LockBoard(true);
    Button6->setEnabled(true);
    ShowHintLine(StepsLeft(AutoSteps.size()));
    Timer1->start();
}

// One step of the automatic solve per tick of Timer1, at the replay's
// interval.
void TForm1::AutoSolveTick() {
    if (AutoPos >= AutoSteps.size() || !HelpedStep(AutoSteps[AutoPos])) {
        EndAutoSolve();
        return;
    }
    ++AutoPos;
    ShowHintLine(StepsLeft(AutoSteps.size() - AutoPos));
    if (AutoPos == AutoSteps.size()) EndAutoSolve();
}

void TForm1::EndAutoSolve() {
    Timer1->stop();
    AutoSolving = false;
    AutoSteps.clear();
    AutoPos = 0;
    Button6->setEnabled(false);
    LockBoard(false);
}

// While the solver or the automatic solve has the board, nothing else may
// change it; afterwards every control is as it was.
void TForm1::LockBoard(bool locked) {
    if (!locked) {
        for (auto [control, enabled] : LockedControls) {
            if (auto* w = qobject_cast<QWidget*>(control)) w->setEnabled(enabled);
            if (auto* a = qobject_cast<QAction*>(control)) a->setEnabled(enabled);
        }
        LockedControls.clear();
        ShowEditMenu();
        ShowHintMenu();
        Image1->setFocus(); // the keys go back to the board
        return;
    }
    if (!LockedControls.empty()) return;
    // The focus would pass from the board (or a button locked below) to the
    // next control that takes it, the 回数 box, with its digits selected:
    // it waits on the controls' surface instead, where no key does anything.
    Surface->setFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Button1, Button2, Button3, Button5,
                                                      Button9, Button11}) {
        LockedControls.push_back({w, w->isEnabled()});
        w->setEnabled(false);
    }
    for (QAction* a : {Open1, Hint2, AutoSolve1}) {
        LockedControls.push_back({a, a->isEnabled()});
        a->setEnabled(false);
    }
    ShowEditMenu(); // 元に戻す and やり直し wait too
    ShowHintMenu();
}
