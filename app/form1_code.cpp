// A puzzle passed on as its code: the puzzle line's tip shows the code of
// the puzzle played, コードをコピー puts it on the clipboard, and
// コードで遊ぶ... starts the puzzle of a code as パズル選択 starts one,
// proving it in the background when the game does not know its shortest.
#include "app/code_dialog.h"
#include "app/code_proof_window.h"
#include "app/outcome_words.h"
#include "app/session_words.h"
#include "app/unit1pitamo.h"
#include "puzzle/puzzle_code.h"
#include "solver/solver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>

namespace {
std::optional<std::string> CodeOfPuzzle(int32 puzzle) {
    const PuzzleLayout* layout = LayoutOf(puzzle);
    if (!layout) return std::nullopt;
    return PuzzleCodeOf(*layout);
}

QString CodeRefusal(const DecodedPuzzleCode& decoded) {
    switch (decoded.error) {
    case PuzzleCodeError::Empty:
        return TForm1::tr("コードが空です。");
    case PuzzleCodeError::BadCharacter:
        return TForm1::tr("コードの %1 文字目は使えない文字です。")
            .arg(static_cast<qulonglong>(decoded.position + 1));
    case PuzzleCodeError::WrongLength:
        return TForm1::tr("コードの長さが違います（%1 文字）。").arg(kPuzzleCodeSymbols);
    case PuzzleCodeError::CheckFailed:
        return TForm1::tr("コードが正しくありません。打ち間違いがないか確かめてください。");
    case PuzzleCodeError::UnknownVersion:
        return TForm1::tr("このコードはこの版のピタモパズルでは読めません。");
    case PuzzleCodeError::NotALayout:
        return TForm1::tr("このコードの駒はパズルになりません。") +
               words::LayoutFaultText(decoded.problem);
    case PuzzleCodeError::None:
        break;
    }
    return {};
}
} // namespace

void TForm1::BuildCodeMenu(const MenuItem& item) {
    CopyCode1 = item(PuzzleMenu, &TForm1::CopyCode1Click);
    CopyCode1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    CopyCode1->setEnabled(false);
    PlayCode1 = item(PuzzleMenu, &TForm1::PlayCode1Click);
}

void TForm1::RetranslateCodeMenu() {
    CopyCode1->setText(tr("コードをコピー(&C)"));
    CopyCode1->setStatusTip(tr("遊んでいるパズルのコードをコピーする"));
    PlayCode1->setText(tr("コードで遊ぶ(&P)..."));
    PlayCode1->setStatusTip(tr("コードのパズルを始める"));
}

void TForm1::ShowPuzzleCode() {
    if (!PuzzleLine || !CopyCode1) return; // called before the controls exist
    const auto code = Session.mode() == session::Mode::NoPuzzle
                          ? std::nullopt
                          : CodeOfPuzzle(Session.PuzzleNumber());
    const QString text = code ? QString::fromStdString(*code) : QString();
    QString tip = code ? tr("コード %1").arg(text) : QString();
    if (const QString seed = words::SeedShown(Session.PuzzleNumber()); code && !seed.isEmpty())
        tip += QLatin1Char('\n') + seed; // a new puzzle's seed, to make it again
    PuzzleLine->setToolTip(tip);
    CopyCode1->setEnabled(code.has_value());
}

void TForm1::CopyCode1Click(QObject*) {
    if (Session.mode() == session::Mode::NoPuzzle) return;
    if (const auto code = CodeOfPuzzle(Session.PuzzleNumber()))
        QApplication::clipboard()->setText(QString::fromStdString(*code));
}

void TForm1::PlayCode1Click(QObject*) {
    if (Session.Busy()) {
        dialogs::InfoBox(tr("再生、ヒント、自動で解くが終わるまで始められません。"));
        return;
    }
    CodeDialog dialog(this);
    if (dialogs::ShowModal(dialog) != QDialog::Accepted) return;
    const DecodedPuzzleCode decoded = DecodePuzzleCode(dialog.Text().toStdString());
    if (!decoded.layout) {
        dialogs::ErrorBox(CodeRefusal(decoded));
        return;
    }
    const int32 puzzle = PuzzleOfLayout(*decoded.layout);
    if (!puzzle) {
        dialogs::ErrorBox(tr("これ以上新しいパズルを作れません。"));
        return;
    }
    if (!Session.Choose(puzzle, true).done()) return;
    ShowPlainCaption();
    DropFocusFrame(); // a puzzle from its start, as パズル選択 starts one
    // One of the five, of the collection or proved before starts with its
    // known game; another is proved while it is played.
    if (!solver::ShippedGame(puzzle))
        CodeProofs()->Prove(puzzle, QString::fromStdString(*PuzzleCodeOf(*decoded.layout)));
}

CodeProofWindow* TForm1::CodeProofs() {
    if (!CodeProof) {
        CodeProof = new CodeProofWindow(this);
        // The hints and 自動で解く follow a proved game from then on.
        CodeProof->proved = [](int32 puzzle, const std::vector<StepEntry>& game) {
            solver::RememberProvedGame(puzzle, game);
        };
    }
    return CodeProof;
}
