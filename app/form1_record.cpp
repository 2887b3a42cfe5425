// The player's record and the kept game: a solve is noticed after the step
// that makes it and added to the record; the game left unfinished is kept
// beside the record when the program is left and every few steps, and 続き
// から puts it back.  The record is read when first needed, never at start.
#include "record_keeping.h"
#include "step_engine.h"
#include "tradiogroup.h"
#include "unit1pitamo.h"
#include "unit2pitamo.h"
#include "view_size.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {
QString Today() {
    return QDate::currentDate().toString(Qt::ISODate);
}
} // namespace

void TForm1::KeepAfterChange() {
    if (!Records) return;
    RecordKeeping& k = *Records;
    if (!Play.CanUndo() && !Play.CanRedo()) {
        k.watch.NewGame();
        return;
    }
    const auto solve = k.watch.Changed(Puzzle, Play.History, k.helping, Today().toStdString());
    if (solve) {
        RecordSolve(*solve);
        return;
    }
    if (Play.History.UndoCount() > 0 && record::ValidPuzzle(Puzzle.PuzzleNumber)) {
        if (!k.known) k.known = k.Store().Load();
        if (!k.known->of(Puzzle.PuzzleNumber).played)
            WriteRecord(
                [n = Puzzle.PuzzleNumber](record::PlayerRecord& r) { record::MarkPlayed(r, n); });
    }
    if (k.watch.changesSinceKept >= record::kKeepEvery) KeepGame();
}

bool TForm1::WriteRecord(const std::function<void(record::PlayerRecord&)>& change) {
    RecordKeeping& k = *Records;
    record::PlayerRecord after;
    const bool written = k.Store().Update(change, &after);
    k.known = after;
    WriteDone(written);
    return written;
}

void TForm1::WriteDone(bool written) {
    RecordKeeping& k = *Records;
    if (written) {
        k.failureTold = false;
        return;
    }
    // Once, not at every step that tries again.
    if (k.failureTold) return;
    k.failureTold = true;
    dialogs::ErrorBox(
        k.Store().Error() +
        QStringLiteral("\n記録と続きのゲームは、書き込めるようになるまで残せません。"));
}

void TForm1::RecordSolve(const record::Solve& solve) {
    RecordKeeping& k = *Records;
    // The solve and the end of this window's kept game in one write.
    record::PlayerRecord after;
    WriteDone(k.Store().RecordSolve(solve, &after));
    k.known = after;
    k.keptByUs = false;
    ShowContinueItem();
    const int best = k.known ? k.known->of(solve.puzzle).best : 0;
    QString text = QStringLiteral("完成！ %1 手（").arg(solve.steps);
    if (solve.helped) text += QStringLiteral("ヒントあり・");
    text += best > 0 ? QStringLiteral("あなたの最少 %1 手").arg(best)
                     : QStringLiteral("あなたの最少 －");
    if (const KnownShortest s = ShortestKnown(solve.puzzle); s.steps > 0)
        text += QStringLiteral("・最短 %1 手").arg(s.steps);
    text += QStringLiteral("）");
    // After whatever the step's own handler shows (a hint says it is done).
    QTimer::singleShot(0, HintLine, [label = HintLine, text] { label->setText(text); });
}

bool TForm1::HelpedStep(const StepEntry& step) {
    if (!Records) return Play.PlayStep(step);
    Records->helping = true;
    const bool played = Play.PlayStep(step);
    Records->helping = false;
    return played;
}

// A game from the puzzle's start, with steps and not solved: one that can
// be carried on.
bool TForm1::GameToKeep() const {
    return (Play.CanUndo() || Play.CanRedo()) && record::HistoryFromStart(Puzzle, Play.History) &&
           !rules::IsSolved(rules::PositionOf(Puzzle));
}

void TForm1::KeepGame() {
    RecordKeeping& k = *Records;
    k.watch.changesSinceKept = 0;
    if (!GameToKeep()) return;
    const record::KeptGame game = record::KeepGame(Puzzle, Play, k.watch.Helped());
    // Never keep what 続きから would refuse.
    if (!record::KeptGameProblem(game).empty()) return;
    const bool written =
        k.Store().WriteKeptGame(QByteArray::fromStdString(record::KeptGameText(game)));
    WriteDone(written);
    if (written) k.keptByUs = true;
    ShowContinueItem();
}

void TForm1::KeepGameOnLeaving() {
    if (!Records) return;
    RecordKeeping& k = *Records;
    if (GameToKeep())
        KeepGame();
    else if (k.keptByUs) // this window's game was finished or left for another
        k.Store().RemoveKeptGame();
}

void TForm1::ShowContinueItem() {
    if (Continue1 && Records) Continue1->setEnabled(Records->Store().HasKeptGame());
}

void TForm1::Continue1Click(QObject*) {
    if (BoardBusy()) return;
    RecordKeeping& k = *Records;
    const std::optional<QString> chosen = ChooseKeptGame(this, k.Store());
    if (!chosen) return;
    const QString path = QDir::toNativeSeparators(*chosen);
    const auto bytes = k.Store().ReadKeptGame(*chosen);
    if (!bytes) {
        dialogs::ErrorBox(k.Store().Error());
        ShowContinueItem();
        return;
    }
    const auto game = record::KeptGameFromText(std::string_view(bytes->data(), bytes->size()));
    if (!game) {
        k.Store().RefuseKeptGame(*chosen);
        dialogs::ErrorBox(QStringLiteral("\"%1\" は続きのゲームとして読めません。\n"
                                         "ファイルはそのまま残してあります。")
                              .arg(path));
        return;
    }
    if (const std::string problem = record::KeptGameProblem(*game); !problem.empty()) {
        k.Store().RefuseKeptGame(*chosen);
        dialogs::ErrorBox(QStringLiteral("\"%1\" の続きは、手順が規則どおりにたどれないので"
                                         "始められません。\n%2\nファイルはそのまま残してあります。")
                              .arg(path, QString::fromStdString(problem)));
        return;
    }

    // A game in progress on the board would be lost: the player says so.
    if (Play.CanUndo() || Play.CanRedo()) {
        QMessageBox ask(QMessageBox::Question, QStringLiteral("続きから"),
                        QStringLiteral("いまのゲームをやめて、前のゲームの続きを始めますか？"),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setDefaultButton(QMessageBox::No);
        if (dialogs::ShowModal(ask) != QMessageBox::Yes) return;
    }
    record::RestoreGame(*game, Puzzle, Play);
    k.watch.Resumed(static_cast<int32>(game->done.size()), game->helped);
    k.keptByUs = k.Store().AdoptKeptGame(*chosen);
    // The window as after choosing the puzzle, at the kept view size.
    if (Puzzle.ZoomLevel == 3 && game->view != 3) Drawing->ClearBoardArea();
    SetViewSize(Puzzle, game->view);
    Button1->setText(Puzzle.ZoomLevel == 3 ? QStringLiteral("縮小") : QStringLiteral("拡大"));
    Button3->setVisible(false);
    Button5->setVisible(false);
    Button6->setEnabled(false);
    Button2->setEnabled(true);
    Button1->setEnabled(true);
    Image1->setEnabled(true);
    Form2->RadioGroup1->SetItemIndex(Puzzle.PuzzleNumber - 1);
    setWindowTitle(QStringLiteral("ピタモパズル"));
    DrawBoard();
    DrawAllPieces();
    Puzzle.PieceSelected = 0;
    ShowStepCount();
    ShowEditMenu();
    HintLine->setText(
        QStringLiteral("続きから：ぴたも %1、%2 手目から").arg(Puzzle.PuzzleNumber).arg(StepCount));
    PrepareHints();
    Image1->setFocus();
}

void TForm1::Record1Click(QObject*) {
    RecordKeeping& k = *Records;
    k.known = k.Store().Load();
    if (!k.window) {
        k.window = new RecordWindow(this);
        k.window->OnClear = [this]() -> std::optional<record::PlayerRecord> {
            if (!WriteRecord([](record::PlayerRecord& r) { r = {}; })) return std::nullopt;
            return Records->known;
        };
    }
    k.window->Show(*k.known, k.Store().Note());
}
