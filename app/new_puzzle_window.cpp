/*
 * Runs the dialog that turns a grade and a seed into a new puzzle. Make opens it modally; 作る hands
 * both values to the generator, and a 50 ms timer then asks for news until a puzzle is found, the
 * seed is given up or the player stops the work. A found puzzle goes into Made before the dialog
 * accepts, and Make returns it from there. The line of text is held as a state, not a string, so
 * it can be worded again at any time.
 */
#include "app/new_puzzle_window.h"

#include "app/outcome_words.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QEvent>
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
// Twelve digits reach at most 999999999999, well inside the 64-bit number the seed is read into.
constexpr int kSeedDigits = 12;
} // namespace

NewPuzzleWindow::NewPuzzleWindow(QWidget* parent)
    : QDialog(parent), Generator(std::make_unique<session::PuzzleGenerator>()) {
    setFont(TApplication::GothicFont(13, QStringLiteral("ＭＳ Ｐゴシック")));
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    GradeLabel = new QLabel(this);
    choice->addWidget(GradeLabel);
    GradeBox = new QComboBox(this);
    for (int g = 0; g < kGradeCount; ++g)
        GradeBox->addItem(QString());
    choice->addWidget(GradeBox);
    SeedLabel = new QLabel(this);
    choice->addWidget(SeedLabel);
    SeedEdit = new QLineEdit(this);
    SeedEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,%1}").arg(kSeedDigits)), SeedEdit));
    choice->addWidget(SeedEdit, 1);
    layout->addLayout(choice);
    ProgressLine = new QLabel(this);
    layout->addWidget(ProgressLine);
    auto* buttons = new QHBoxLayout;
    MakeButton = new QPushButton(this);
    StopButton = new QPushButton(this);
    CloseButton = new QPushButton(this);
    // With auto-default off on the other two, Enter goes to 作る even when one of them has the
    // focus.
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
    // The work is cancelled first: ShowIdle only resets the controls and the timer and leaves the
    // generator alone.
    connect(StopButton, &QPushButton::clicked, this,
            [this] { StopMaking(), ShowIdle(Line::Stopped); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // This runs after accept as well as reject, so closing the window halfway also cancels the
    // work. A found puzzle is already in Made by then.
    connect(this, &QDialog::finished, this, [this] { StopMaking(); });
    Retranslate();
}

void NewPuzzleWindow::Retranslate() {
    setWindowTitle(tr("新しいパズル"));
    GradeLabel->setText(tr("等級"));
    // Only the texts of the items made in the constructor change, so the chosen grade survives a
    // change of language.
    for (int g = 0; g < kGradeCount; ++g)
        GradeBox->setItemText(g, words::GradeText(static_cast<Grade>(g)));
    SeedLabel->setText(tr("種"));
    MakeButton->setText(tr("作る"));
    StopButton->setText(tr("中止"));
    CloseButton->setText(tr("閉じる"));
    ProgressLine->setText(LineText());
}

void NewPuzzleWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

QString NewPuzzleWindow::LineText() const {
    switch (line) {
    case Line::None:
        break;
    case Line::Stopped:
        return tr("中止しました。");
    case Line::BadSeed:
        return tr("種は %1 桁までの数字です。").arg(kSeedDigits);
    case Line::GaveUp:
        return tr("この種からは見つかりませんでした。別の種で試してください。");
    case Line::Making:
        return tr("作っています… 候補 %1 個目（証明 %2 個）")
            .arg(Generator->Drawn())
            .arg(Generator->Proved());
    }
    return {};
}

void NewPuzzleWindow::ShowLine(Line shown) {
    line = shown;
    ProgressLine->setText(LineText());
}

NewPuzzleWindow::~NewPuzzleWindow() = default;

std::optional<session::GeneratedPuzzle> NewPuzzleWindow::Make() {
    Made.reset();
    SeedEdit->setText(QString::number(session::NewSeed()));
    ShowIdle(Line::None);
    if (dialogs::ShowModal(*this) != QDialog::Accepted) return std::nullopt;
    return Made;
}

void NewPuzzleWindow::ShowIdle(Line shown) {
    PollTimer->stop();
    ShowLine(shown);
    GradeBox->setEnabled(true);
    SeedEdit->setEnabled(true);
    MakeButton->setEnabled(true);
    StopButton->setEnabled(false);
}

void NewPuzzleWindow::StartMaking() {
    bool ok = false;
    const qulonglong seed = SeedEdit->text().toULongLong(&ok);
    // The validator still lets the field be empty, and it doesn't check text set by code. An empty
    // field fails the conversion and ends here as BadSeed.
    if (!ok || SeedEdit->text().size() > kSeedDigits) {
        ShowIdle(Line::BadSeed);
        return;
    }
    GradeBox->setEnabled(false);
    SeedEdit->setEnabled(false);
    MakeButton->setEnabled(false);
    StopButton->setEnabled(true);
    ShowLine(Line::None);
    StartedAt = clock();
    // The index serves as the grade itself, so the items must stay in the numeric order of Grade.
    Generator->Start(static_cast<Grade>(GradeBox->currentIndex()), seed);
    PollTimer->start();
    // Asks once at once instead of waiting out the first 50 ms.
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
        ShowIdle(Line::GaveUp);
        return;
    case News::Cancelled:
    case News::None:
        break;
    }
    // Each poll past the limit sets the line again, which refreshes its counts. Started at 2000 on
    // the clock, the line first shows at the first poll at 2500 or later.
    if (Generator->Running() && clock() - StartedAt >= kProgressAfterMs) ShowLine(Line::Making);
}

void NewPuzzleWindow::StopMaking() {
    PollTimer->stop();
    Generator->Cancel();
}
