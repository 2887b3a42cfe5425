#include "app/code_proof_window.h"

#include "app/outcome_words.h"
#include "solver/solver.h"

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
    setWindowTitle(tr("コードのパズルの証明"));
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating); // the keys stay with the board
    PuzzleLine = new QLabel(this);
    ProgressLine = new QLabel(this);
    StopButton = new QPushButton(tr("中止"), this);
    CloseButton = new QPushButton(tr("閉じる"), this);
    StopButton->setAutoDefault(false);
    CloseButton->setAutoDefault(false);
    connect(StopButton, &QPushButton::clicked, this, [this] { Stop(tr("中止しました。")); });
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
        if (Proving()) Stop(tr("中止しました。"));
    });
}

CodeProofWindow::~CodeProofWindow() = default;

void CodeProofWindow::Prove(int32 puzzle, const QString& code) {
    Stop(QString());
    const PuzzleLayout* layout = LayoutOf(puzzle);
    if (!layout) return;
    puzzle_ = puzzle;
    PuzzleLine->setText(tr("コード %1 のパズルの最短の解を調べます。").arg(code));
    prover_ = makeProver();
    if (!prover_->Start(*layout)) {
        Stop(tr("証明を始められません。"));
    } else {
        startedAt_ = clock();
        poll_->start();
    }
    StopButton->setEnabled(Proving());
    show();
}

void CodeProofWindow::Poll() {
    if (!prover_) return;
    if (const std::optional<session::CandidateProof> proof = prover_->Poll()) {
        prover_.reset(); // its tables' memory goes back at once
        poll_->stop();
        StopButton->setEnabled(false);
        Tell(*proof);
        return;
    }
    if (clock() - startedAt_ >= kProgressAfterMs)
        ProgressLine->setText(
            tr("最短の解を調べています… %1%").arg(static_cast<int>(prover_->Fraction() * 100)));
}

void CodeProofWindow::Stop(const QString& line) {
    poll_->stop();
    if (prover_) prover_->Stop();
    prover_.reset();
    StopButton->setEnabled(false);
    ProgressLine->setText(line);
}

void CodeProofWindow::Tell(const session::CandidateProof& proof) {
    const int steps = static_cast<int>(proof.game.size());
    if (proof.unsolvable) {
        ProgressLine->setText(tr("このパズルは解けません。"));
    } else if (proof.proved) {
        solver::RememberProvedGame(puzzle_, proof.game);
        ProgressLine->setText(tr("最短 %1 手と証明しました（難しさ %2）。")
                                  .arg(steps)
                                  .arg(words::GradeText(GradeOfProof(steps, proof.nodes))));
    } else if (steps > 0) {
        ProgressLine->setText(
            tr("%1 手の解があります。時間内に最短とは証明できませんでした。").arg(steps));
    } else {
        ProgressLine->setText(tr("時間内に解けるかどうか分かりませんでした。"));
    }
}
