#include "record_window.h"

#include "application.h"
#include "dialogs.h"
#include "solver.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// The shipped best game, and whether no game of the puzzle is shorter.
KnownShortest ShortestKnown(int32 puzzle) {
    const std::optional<solver::KnownSolution> game = solver::ShippedGame(puzzle);
    if (!game) return {};
    const int steps = static_cast<int>(game->steps.size());
    return {steps, game->lowerBound == steps};
}

RecordWindow::RecordWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("記録"));
    setFont(TApplication::GothicFont(13, QStringLiteral("ＭＳ Ｐゴシック")));
    auto* layout = new QVBoxLayout(this);
    Note = new QLabel(this);
    Note->setWordWrap(true);
    Note->setVisible(false);
    layout->addWidget(Note);
    for (QLabel*& line : Lines) {
        line = new QLabel(this);
        layout->addWidget(line);
    }
    auto* buttons = new QHBoxLayout;
    ClearButton = new QPushButton(QStringLiteral("記録を消す"), this);
    CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
    ClearButton->setAutoDefault(false);
    buttons->addWidget(ClearButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(ClearButton, &QPushButton::clicked, this,
            [this] { TApplication::Run([this] { ClearClick(); }); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

QString RecordWindow::LineOf(int32 puzzle, const record::PuzzleRecord& p, KnownShortest shortest) {
    QString line = QStringLiteral("ぴたも %1　").arg(puzzle);
    switch (record::StandingOf(p)) {
    case record::Standing::Untried:
        line += QStringLiteral("未挑戦");
        break;
    case record::Standing::Trying:
        line += QStringLiteral("挑戦中");
        break;
    case record::Standing::Solved:
        line += QStringLiteral("完成");
        break;
    }
    line += p.best > 0 ? QStringLiteral("　あなたの最少 %1 手（%2）")
                             .arg(p.best)
                             .arg(QString::fromStdString(p.bestDate))
                       : QStringLiteral("　あなたの最少 －");
    if (p.solves > 0) {
        line += QStringLiteral("　完成 %1 回").arg(p.solves);
        if (p.helpedSolves > 0)
            line += QStringLiteral("（うちヒントあり %1 回）").arg(p.helpedSolves);
    }
    if (shortest.steps > 0)
        line += shortest.proved ? QStringLiteral("　最短 %1 手（証明済み）").arg(shortest.steps)
                                : QStringLiteral("　最短 %1 手").arg(shortest.steps);
    return line;
}

void RecordWindow::Show(const record::PlayerRecord& record, const QString& note) {
    Note->setText(note);
    Note->setVisible(!note.isEmpty());
    for (int32 n = 1; n <= record::kPuzzles; ++n)
        Lines[n - 1]->setText(LineOf(n, record.of(n), ShortestKnown(n)));
    adjustSize();
    show();
    raise();
    activateWindow();
}

void RecordWindow::ClearClick() {
    QMessageBox ask(QMessageBox::Question, QStringLiteral("記録"),
                    QStringLiteral("すべてのパズルの記録を消します。よろしいですか？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setDefaultButton(QMessageBox::No);
    if (dialogs::ShowModal(ask) != QMessageBox::Yes || !OnClear) return;
    if (const auto cleared = OnClear()) Show(*cleared, {});
}
