/*
 * Runs one proof at a time and reports on it in a window that does not take the keyboard focus
 * when shown. Prove starts a prover and a timer; a tick of Poll either shows a percentage or
 * collects the finished proof and passes it to Tell, while Stop ends the run early. They share
 * prover_, which is non-null while a proof runs and is what Proving reads. Lines are kept as
 * functions, not as text, so that Retranslate can word them again.
 */
#include "app/code_proof_window.h"

#include "app/outcome_words.h"
#include "puzzle/candidates.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kProgressAfterMs = 500; // as the hints': a quick proof shows none
constexpr int kPollMs = 100;
} // namespace

CodeProofWindow::CodeProofWindow(QWidget* parent) : QDialog(parent) {
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating); // the keys stay with the board
    PuzzleLine = new QLabel(this);
    ProgressLine = new QLabel(this);
    StopButton = new QPushButton(this);
    CloseButton = new QPushButton(this);
    Retranslate();
    // With auto-default on, Enter in this dialog could click one of the two buttons.
    StopButton->setAutoDefault(false);
    CloseButton->setAutoDefault(false);
    connect(StopButton, &QPushButton::clicked, this,
            [this] { Stop([] { return tr("中止しました。"); }); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(StopButton);
    buttons->addWidget(CloseButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(PuzzleLine);
    column->addWidget(ProgressLine);
    column->addLayout(buttons);

    makeProver = [] { return std::make_unique<session::SolverProver>(); };
    steady_.start();
    clock = [this] { return steady_.elapsed(); };
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &CodeProofWindow::Poll);
    // Closing the window, 閉じる and Escape end the proof.
    connect(this, &QDialog::finished, this, [this] {
        // A proof already finished keeps its result line; only a running one is replaced by the
        // stopped message.
        if (Proving()) Stop([] { return tr("中止しました。"); });
    });
}

CodeProofWindow::~CodeProofWindow() = default;

void CodeProofWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

void CodeProofWindow::Retranslate() {
    setWindowTitle(tr("コードのパズルの証明"));
    StopButton->setText(tr("中止"));
    CloseButton->setText(tr("閉じる"));
    PuzzleLine->setText(puzzleWords_ ? puzzleWords_() : QString());
    ProgressLine->setText(progressWords_ ? progressWords_() : QString());
    adjustSize(); // as wide as this language's words, back again after a switch
}

void CodeProofWindow::ShowLine(Words words) {
    progressWords_ = std::move(words);
    ProgressLine->setText(progressWords_ ? progressWords_() : QString());
}

void CodeProofWindow::Prove(int32 puzzle, const QString& code) {
    // Comes before the layout is looked up, so a puzzle without one still ends the old proof. The
    // null words clear the progress line.
    Stop(nullptr);
    const PuzzleLayout* layout = LayoutOf(puzzle);
    if (!layout) return;
    puzzle_ = puzzle;
    puzzleWords_ = [code] { return tr("コード %1 のパズルの最短の解を調べます。").arg(code); };
    PuzzleLine->setText(puzzleWords_());
    prover_ = makeProver();
    if (!prover_->Start(*layout)) {
        Stop([] { return tr("証明を始められません。"); });
    } else {
        startedAt_ = clock();
        poll_->start();
    }
    // After a failed start this is false, since Stop has dropped the prover; the window is shown
    // all the same, to give the reason.
    StopButton->setEnabled(Proving());
    show();
}

void CodeProofWindow::Poll() {
    if (!prover_) return;
    // The proof is held by value and so outlives the prover. By the time Tell calls proved,
    // Proving is already false.
    if (const std::optional<session::CandidateProof> proof = prover_->Poll()) {
        prover_.reset(); // its tables' memory goes back at once
        poll_->stop();
        StopButton->setEnabled(false);
        Tell(*proof);
        return;
    }
    if (clock() - startedAt_ >= kProgressAfterMs) {
        // Cut down, not rounded: a fraction of 0.459 shows 45. The lambda keeps the number, so a
        // language switch rewords the same figure.
        const int percent = static_cast<int>(prover_->Fraction() * 100);
        ShowLine([percent] { return tr("最短の解を調べています… %1%").arg(percent); });
    }
}

void CodeProofWindow::Stop(Words line) {
    poll_->stop();
    if (prover_) prover_->Stop();
    prover_.reset();
    StopButton->setEnabled(false);
    ShowLine(std::move(line));
}

void CodeProofWindow::Tell(const session::CandidateProof& proof) {
    const int steps = static_cast<int>(proof.game.size());
    // Goes from the firmest answer down: a game of 12 steps without proof is told only as a
    // solution, and an empty game as not known either way.
    if (proof.unsolvable) {
        ShowLine([] { return tr("このパズルは解けません。"); });
    } else if (proof.proved) {
        if (proved) proved(puzzle_, proof.game);
        const Grade grade = GradeOfProof(steps, proof.nodes);
        ShowLine([steps, grade] {
            return tr("最短 %1 手と証明しました（難しさ %2）。")
                .arg(steps)
                .arg(words::GradeText(grade));
        });
    } else if (steps > 0) {
        ShowLine([steps] {
            return tr("%1 手の解があります。時間内に最短とは証明できませんでした。").arg(steps);
        });
    } else {
        ShowLine([] { return tr("時間内に解けるかどうか分かりませんでした。"); });
    }
}
