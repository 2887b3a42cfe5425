/*
 * Lists puzzles in a table, names today's puzzle above it and returns the one picked. Choose
 * stores the rows and today's number, fills the table through ShowRows and blocks in the modal
 * dialog. The two start buttons and a double click lead to Pick, which records the choice in
 * Chosen and accepts. Because the rows are kept, Retranslate can word the table again while the
 * window is open.
 */
#include "app/collection_window.h"

#include "app/outcome_words.h"
#include "app/record_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CollectionWindow::CollectionWindow(QWidget* parent) : QDialog(parent) {
    setFont(TApplication::GothicFont(13, QStringLiteral("ＭＳ Ｐゴシック")));
    auto* layout = new QVBoxLayout(this);
    auto* today = new QHBoxLayout;
    Today = new QLabel(this);
    TodayButton = new QPushButton(this);
    TodayButton->setAutoDefault(false);
    today->addWidget(Today, 1);
    today->addWidget(TodayButton);
    layout->addLayout(today);
    Table = new QTableWidget(0, Columns, this);
    Table->verticalHeader()->setVisible(false);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(Table);
    Legend = new QLabel(this);
    Legend->setWordWrap(true);
    layout->addWidget(Legend);
    auto* buttons = new QHBoxLayout;
    StartButton = new QPushButton(this);
    CloseButton = new QPushButton(this);
    StartButton->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(StartButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    // TodaysPuzzle is read at the click, so the button starts the puzzle given to the latest
    // Choose.
    connect(TodayButton, &QPushButton::clicked, this, [this] { Pick(TodaysPuzzle); });
    connect(StartButton, &QPushButton::clicked, this, [this] {
        const int row = Table->currentRow();
        // currentRow() is -1 when no row is current, and the click then does nothing.
        if (row >= 0 && row < static_cast<int>(Rows.size())) Pick(Rows[row].puzzle);
    });
    // Choose sizes the table from the same rows it stores, so a cell that can be clicked has its
    // entry in Rows.
    connect(Table, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { Pick(Rows.at(static_cast<std::size_t>(row)).puzzle); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    Retranslate();
    resize(420, 480);
}

void CollectionWindow::Retranslate() {
    setWindowTitle(tr("パズル集"));
    TodayButton->setText(tr("今日のパズルを始める"));
    Table->setHorizontalHeaderLabels(
        {tr("番号"), tr("等級"), tr("最短"), tr("あなたの最少"), tr("最速"), tr("完成")});
    Legend->setText(tr("完成：○ 自分の手で　△ ヒントや自動で解くを使って"));
    StartButton->setText(tr("始める"));
    CloseButton->setText(tr("閉じる"));
    ShowRows();
}

void CollectionWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

namespace {
// ○ for a solve by the player's own hand, △ for solves made only with help.
QString SolvedMark(const session::CollectionRow& row) {
    if (row.ownHand) return QStringLiteral("○");
    return row.solved ? QStringLiteral("△") : QString();
}
} // namespace

QStringList CollectionWindow::CellsOf(const session::CollectionRow& row) {
    // The order must follow the Column enum and fill its six columns, as ShowRows reads these
    // texts by column number. A best of 0 means no steps on record and shows a dash.
    return {QString::fromStdString(row.id), words::GradeText(row.grade),
            tr("%1 手").arg(row.shortest),  row.best > 0 ? tr("%1 手").arg(row.best) : tr("－"),
            PlayTimeText(row.bestSeconds),  SolvedMark(row)};
}

// Zero stands for no puzzle and leaves the window open. Chosen is set before accept(), so an
// accepted dialog has a value to return.
void CollectionWindow::Pick(int32 puzzle) {
    if (puzzle == 0) return;
    Chosen = puzzle;
    accept();
}

std::optional<int32> CollectionWindow::Choose(const std::vector<session::CollectionRow>& rows,
                                              int32 today) {
    // A copy is kept because a language change during the modal loop reads the rows again.
    Rows = rows;
    TodaysPuzzle = today;
    // Drops the choice of an earlier showing.
    Chosen.reset();
    Table->setRowCount(static_cast<int>(rows.size()));
    ShowRows();
    const auto todays = std::find_if(rows.begin(), rows.end(),
                                     [today](const auto& row) { return row.puzzle == today; });
    // Table rows stand in the order of the vector, so the iterator's distance is the row: the
    // third entry gives row 2.
    if (todays != rows.end()) Table->setCurrentCell(static_cast<int>(todays - rows.begin()), 0);
    // A number for today that is not among the rows disables the button, just as 0 does.
    TodayButton->setEnabled(todays != rows.end());
    StartButton->setEnabled(!rows.empty());
    if (dialogs::ShowModal(*this) != QDialog::Accepted) return std::nullopt;
    return Chosen;
}

// The rows and today's line in the language shown, from what they show.
void CollectionWindow::ShowRows() {
    for (int r = 0; r < static_cast<int>(Rows.size()); ++r) {
        const QStringList cells = CellsOf(Rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < Columns; ++c) {
            // Items are made once and then only given new text, so a language switch or a second
            // Choose keeps their alignment. setRowCount deletes those of rows it cuts off.
            QTableWidgetItem* item = Table->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignVCenter |
                                       (c == ShortestColumn || c == BestColumn || c == TimeColumn
                                            ? Qt::AlignRight
                                            : Qt::AlignLeft));
                Table->setItem(r, c, item);
            }
            item->setText(cells[c]);
        }
    }
    const auto todays = std::find_if(
        Rows.begin(), Rows.end(), [this](const auto& row) { return row.puzzle == TodaysPuzzle; });
    // Looked up afresh because this also runs from Retranslate, even in the constructor, when Rows
    // is still empty.
    if (todays == Rows.end()) {
        Today->setText(tr("今日のパズル：－"));
        return;
    }
    QString line = tr("今日のパズル：%1（%2）")
                       .arg(QString::fromStdString(todays->id), words::GradeText(todays->grade));
    // Three outcomes: nothing added for an unsolved puzzle, a plain note for one solved by hand,
    // and a note about hints for the rest.
    if (todays->solved) line += todays->ownHand ? tr("　完成済み") : tr("　完成済み（ヒントあり）");
    Today->setText(line);
}
