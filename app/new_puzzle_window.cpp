#include "app/new_puzzle_window.h"

#include "app/outcome_words.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The progress line shows only once the work has taken this long.
constexpr int kProgressAfterMs = 500;
constexpr int kSeedDigits = 12;
} // namespace

NewPuzzleWindow::NewPuzzleWindow(QWidget* parent)
    : QDialog(parent), Generator(std::make_unique<session::PuzzleGenerator>()) {
    setWindowTitle(QStringLiteral("新しいパズル"));
    setFont(TApplication::GothicFont(13, QStringLiteral("ＭＳ Ｐゴシック")));
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("等級"), this));
    GradeBox = new QComboBox(this);
    for (int g = 0; g < kGradeCount; ++g)
        GradeBox->addItem(words::GradeText(static_cast<Grade>(g)));
    choice->addWidget(GradeBox);
    choice->addWidget(new QLabel(QStringLiteral("種"), this));
    SeedEdit = new QLineEdit(this);
    SeedEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,%1}").arg(kSeedDigits)), SeedEdit));
    choice->addWidget(SeedEdit, 1);
    layout->addLayout(choice);
    ProgressLine = new QLabel(this);
    layout->addWidget(ProgressLine);
    auto* buttons = new QHBoxLayout;
    MakeButton = new QPushButton(QStringLiteral("作る"), this);
    StopButton = new QPushButton(QStringLiteral("中止"), this);
    CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
    MakeButton->setDefault(true);
    StopButton->setAutoDefault(false);
    CloseButton->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(MakeButton);
    buttons->addWidget(StopButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    Steady.start();
    clock = [this] { return Steady.elapsed(); };
    PollTimer = new QTimer(this);
    PollTimer->setInterval(50);
    connect(PollTimer, &QTimer::timeout, this, [this] { Poll(); });
    connect(MakeButton, &QPushButton::clicked, this, [this] { StartMaking(); });
    connect(StopButton, &QPushButton::clicked, this,
            [this] { StopMaking(), ShowIdle(QStringLiteral("中止しました。")); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] { StopMaking(); });
}

NewPuzzleWindow::~NewPuzzleWindow() = default;

std::optional<session::GeneratedPuzzle> NewPuzzleWindow::Make() {
    Made.reset();
    SeedEdit->setText(QString::number(session::NewSeed()));
    ShowIdle(QString());
    if (dialogs::ShowModal(*this) != QDialog::Accepted) return std::nullopt;
    return Made;
}

void NewPuzzleWindow::ShowIdle(const QString& line) {
    PollTimer->stop();
    ProgressLine->setText(line);
    GradeBox->setEnabled(true);
    SeedEdit->setEnabled(true);
    MakeButton->setEnabled(true);
    StopButton->setEnabled(false);
}

void NewPuzzleWindow::StartMaking() {
    bool ok = false;
    const qulonglong seed = SeedEdit->text().toULongLong(&ok);
    if (!ok || SeedEdit->text().size() > kSeedDigits) {
        ShowIdle(QStringLiteral("種は %1 桁までの数字です。").arg(kSeedDigits));
        return;
    }
    GradeBox->setEnabled(false);
    SeedEdit->setEnabled(false);
    MakeButton->setEnabled(false);
    StopButton->setEnabled(true);
    ProgressLine->clear();
    StartedAt = clock();
    Generator->Start(static_cast<Grade>(GradeBox->currentIndex()), seed);
    PollTimer->start();
    Poll();
}

void NewPuzzleWindow::Poll() {
    using News = session::PuzzleGenerator::News;
    switch (Generator->Poll()) {
    case News::Found:
        PollTimer->stop();
        Made = Generator->Found();
        accept();
        return;
    case News::GaveUp:
        ShowIdle(QStringLiteral("この種からは見つかりませんでした。別の種で試してください。"));
        return;
    case News::Cancelled:
    case News::None:
        break;
    }
    if (Generator->Running() && clock() - StartedAt >= kProgressAfterMs)
        ProgressLine->setText(QStringLiteral("作っています… 候補 %1 個目（証明 %2 個）")
                                  .arg(Generator->Drawn())
                                  .arg(Generator->Proved()));
}

void NewPuzzleWindow::StopMaking() {
    PollTimer->stop();
    Generator->Cancel();
}
