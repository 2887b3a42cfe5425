#include "app/collection_window.h"

#include "app/outcome_words.h"
#include "app/record_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CollectionWindow::CollectionWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("パズル集"));
    setFont(TApplication::GothicFont(13, QStringLiteral("ＭＳ Ｐゴシック")));
    auto* layout = new QVBoxLayout(this);
    auto* today = new QHBoxLayout;
    Today = new QLabel(this);
    TodayButton = new QPushButton(QStringLiteral("今日のパズルを始める"), this);
    TodayButton->setAutoDefault(false);
    today->addWidget(Today, 1);
    today->addWidget(TodayButton);
    layout->addLayout(today);
    Table = new QTableWidget(0, Columns, this);
    Table->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("等級"),
                                      QStringLiteral("最短"), QStringLiteral("あなたの最少"),
                                      QStringLiteral("最速"), QStringLiteral("完成")});
    Table->verticalHeader()->setVisible(false);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(Table);
    Legend = new QLabel(QStringLiteral("完成：○ 自分の手で　△ ヒントや自動で解くを使って"), this);
    Legend->setWordWrap(true);
    layout->addWidget(Legend);
    auto* buttons = new QHBoxLayout;
    StartButton = new QPushButton(QStringLiteral("始める"), this);
    CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
    StartButton->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(StartButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(TodayButton, &QPushButton::clicked, this, [this] { Pick(TodaysPuzzle); });
    connect(StartButton, &QPushButton::clicked, this, [this] {
        const int row = Table->currentRow();
        if (row >= 0 && row < static_cast<int>(Rows.size())) Pick(Rows[row].puzzle);
    });
    connect(Table, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { Pick(Rows.at(static_cast<std::size_t>(row)).puzzle); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 480);
}

namespace {
// ○ for a solve by the player's own hand, △ for solves made only with help.
QString SolvedMark(const session::CollectionRow& row) {
    if (row.ownHand) return QStringLiteral("○");
    return row.solved ? QStringLiteral("△") : QString();
}
} // namespace

QStringList CollectionWindow::CellsOf(const session::CollectionRow& row) {
    return {QString::fromStdString(row.id),
            words::GradeText(row.grade),
            QStringLiteral("%1 手").arg(row.shortest),
            row.best > 0 ? QStringLiteral("%1 手").arg(row.best) : QStringLiteral("－"),
            PlayTimeText(row.bestSeconds),
            SolvedMark(row)};
}

void CollectionWindow::Pick(int32 puzzle) {
    if (puzzle == 0) return;
    Chosen = puzzle;
    accept();
}

std::optional<int32> CollectionWindow::Choose(const std::vector<session::CollectionRow>& rows,
                                              int32 today) {
    Rows = rows;
    TodaysPuzzle = today;
    Chosen.reset();
    Table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList cells = CellsOf(rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < Columns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignVCenter |
                                   (c == ShortestColumn || c == BestColumn || c == TimeColumn
                                        ? Qt::AlignRight
                                        : Qt::AlignLeft));
            Table->setItem(r, c, item);
        }
    }
    const auto todays = std::find_if(rows.begin(), rows.end(),
                                     [today](const auto& row) { return row.puzzle == today; });
    if (todays != rows.end()) {
        QString today =
            QStringLiteral("今日のパズル：%1（%2）")
                .arg(QString::fromStdString(todays->id), words::GradeText(todays->grade));
        if (todays->solved)
            today += todays->ownHand ? QStringLiteral("　完成済み")
                                     : QStringLiteral("　完成済み（ヒントあり）");
        Today->setText(today);
        Table->setCurrentCell(static_cast<int>(todays - rows.begin()), 0);
    } else {
        Today->setText(QStringLiteral("今日のパズル：－"));
    }
    TodayButton->setEnabled(todays != rows.end());
    StartButton->setEnabled(!rows.empty());
    if (dialogs::ShowModal(*this) != QDialog::Accepted) return std::nullopt;
    return Chosen;
}
