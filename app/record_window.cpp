/*
 * Draws the player's record as two tables and lets the player pick which kept game to carry on.
 * The text of both tables' rows comes from CellsOf, which is also fed extreme values to measure
 * the columns, so widths and contents follow the same wording. Show stores the record and its
 * note; a change of language goes through Retranslate, which sets the headers, fits the columns
 * and fills the cells again from those stored copies. Clearing is left to the OnClear callback,
 * whose returned record is then shown. ChooseKeptGame stands apart from the window and works on a
 * RecordStore.
 */
#include "app/record_window.h"

#include "app/record_store.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/off_thread.h"
#include "platform/own_file.h"
#include "solver/solver.h"
#include "steps/kept_game.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// The shipped best game, and whether no game of the puzzle is shorter.
KnownShortest ShortestKnown(int32 puzzle) {
    const std::optional<solver::KnownSolution> game = solver::ShippedGame(puzzle);
    // The default value has 0 steps, which CellsOf turns into a dash.
    if (!game) return {};
    const int steps = static_cast<int>(game->steps.size());
    // Proved when the lower bound meets the length: a 12-step game with bound 12 is proved, with
    // bound 11 it is not.
    return {steps, game->lowerBound == steps};
}

QString PlayTimeText(int32 seconds) {
    if (seconds <= 0) return RecordWindow::tr("－");
    // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5, shown as 1:02:05; 65 seconds give 1:05,
    // the minutes unpadded when there is no hour.
    const int32 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    const QString ss = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    if (h == 0) return QStringLiteral("%1:%2").arg(m).arg(ss);
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(ss);
}

namespace {
// The widest text each column can ever hold in the language shown: the
// window is sized for these, so that it keeps its width whatever the record
// holds.
QStringList WidestCells() {
    // Goes through CellsOf itself, so a changed or translated wording is measured without a second
    // list to keep in step. The shortest game is given as proved because that wording is the
    // longer one.
    return RecordWindow::CellsOf(record::kPuzzles,
                                 {true, 999999999, 999999999, 999999999, "2099-12-31", 999999999},
                                 {9999, true});
}
} // namespace

RecordWindow::RecordWindow(QWidget* parent) : QDialog(parent) {
    setFont(TApplication::GothicFont(13, QStringLiteral("ＭＳ Ｐゴシック")));
    auto* layout = new QVBoxLayout(this);
    Note = new QLabel(this);
    Note->setWordWrap(true);
    Note->setVisible(false);
    layout->addWidget(Note);
    Table = new QTableWidget(record::kPuzzles, Columns, this);
    Table->verticalHeader()->setVisible(false);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->setFocusPolicy(Qt::NoFocus);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < record::kPuzzles; ++row)
        for (int column = 0; column < Columns; ++column) {
            // Every cell gets its item here, because ShowCells calls setText on what item()
            // returns, and that is null for a cell without one.
            auto* item = new QTableWidgetItem;
            // Numbers line up on the right, words on the left.
            item->setTextAlignment(Qt::AlignVCenter |
                                   (column >= BestColumn ? Qt::AlignRight : Qt::AlignLeft));
            Table->setItem(row, column, item);
        }
    layout->addWidget(Table);
    OwnTitle = new QLabel(this);
    OwnTable = new QTableWidget(0, Columns, this);
    OwnTable->verticalHeader()->setVisible(false);
    OwnTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OwnTable->setSelectionMode(QAbstractItemView::NoSelection);
    OwnTable->setFocusPolicy(Qt::NoFocus);
    // The vertical bar keeps its default here, unlike in the table above: ShowOwnLayouts limits
    // the height to six rows and the rest are scrolled to.
    OwnTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OwnTitle->setWordWrap(true);
    OwnTitle->setVisible(false);
    OwnTable->setVisible(false);
    layout->addWidget(OwnTitle);
    layout->addWidget(OwnTable);
    auto* buttons = new QHBoxLayout;
    ClearButton = new QPushButton(this);
    CloseButton = new QPushButton(this);
    // Push buttons in a dialog are auto-default, so Enter could otherwise press the button that
    // clears the record.
    ClearButton->setAutoDefault(false);
    buttons->addWidget(ClearButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(ClearButton, &QPushButton::clicked, this,
            [this] { TApplication::Run([this] { ClearClick(); }); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    // Comes last because it sets texts and sizes on all the widgets made above.
    Retranslate();
}

void RecordWindow::Retranslate() {
    setWindowTitle(tr("記録"));
    // The own layouts' rows have the same columns as the five's.
    const QStringList headers = {tr("パズル"), tr("状況"), tr("あなたの最少"),
                                 tr("最速"),   tr("完成"), tr("最短")};
    Table->setHorizontalHeaderLabels(headers);
    OwnTable->setHorizontalHeaderLabels(headers);
    OwnTitle->setText(tr("自分のパズル（新しいパズル・作ったパズル・開いたパズル）"));
    ClearButton->setText(tr("記録を消す"));
    CloseButton->setText(tr("閉じる"));
    // Needs the headers set just before: it measures each header item's text and would meet null
    // items without them.
    FixColumnWidths();
    // Empty until the first Show, so the call from the constructor fills no cells.
    if (shown_) ShowCells(*shown_);
}

void RecordWindow::changeEvent(QEvent* event) {
    // Other changes come through here too, such as the font set in the constructor before the
    // labels and tables exist, so Retranslate must run for a language change alone.
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

// Each column as wide as its widest possible text, the table as wide as its
// columns, and the window's width fixed: what the record holds changes the
// texts, never the layout.
void RecordWindow::FixColumnWidths() {
    const QFontMetrics metrics(Table->font());
    const int padding = 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    const QStringList widest = WidestCells();
    int width = 2 * Table->frameWidth();
    for (int column = 0; column < Columns; ++column) {
        const int header = Table->horizontalHeader()->fontMetrics().horizontalAdvance(
            Table->horizontalHeaderItem(column)->text());
        // The header counts as well, since in some languages it can be wider than any cell below
        // it.
        const int w = std::max(metrics.horizontalAdvance(widest[column]), header) + padding;
        Table->setColumnWidth(column, w);
        width += w;
    }
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->setFixedWidth(width);
    // With both scroll bars off, whatever does not fit is out of reach, so the height covers the
    // frame, the header and one default-height row per puzzle.
    Table->setFixedHeight(2 * Table->frameWidth() + Table->horizontalHeader()->sizeHint().height() +
                          record::kPuzzles * Table->verticalHeader()->defaultSectionSize());
    for (int column = 0; column < Columns; ++column)
        OwnTable->setColumnWidth(column, Table->columnWidth(column));
    OwnTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    OwnTable->setFixedWidth(width);
    // The size hint depends on the tables' fixed widths, so it is taken after both are set.
    setFixedWidth(sizeHint().width());
}

QStringList RecordWindow::CellsOf(int32 puzzle, const record::PuzzleRecord& p,
                                  KnownShortest shortest) {
    // Sized up front so that each text can be stored by its Column value, in any order.
    QStringList cells(Columns);
    cells[PuzzleColumn] = tr("ぴたも %1").arg(puzzle);
    switch (record::StandingOf(p)) {
    case record::Standing::Untried:
        cells[StandingColumn] = tr("未挑戦");
        break;
    case record::Standing::Trying:
        cells[StandingColumn] = tr("挑戦中");
        break;
    case record::Standing::Solved:
        cells[StandingColumn] = tr("完成");
        break;
    }
    cells[BestColumn] = p.best > 0
                            ? tr("%1 手（%2）").arg(p.best).arg(QString::fromStdString(p.bestDate))
                            : tr("－");
    cells[TimeColumn] = PlayTimeText(p.bestSeconds);
    if (p.solves > 0) {
        cells[SolvesColumn] = tr("%n 回", nullptr, p.solves);
        // The helped solves are part of the total, not added to it: 5 solves with 2 helped read as
        // 5, of which 2 with hints.
        if (p.helpedSolves > 0)
            cells[SolvesColumn] += tr("（うちヒントあり %n 回）", nullptr, p.helpedSolves);
    } else {
        cells[SolvesColumn] = tr("－");
    }
    if (shortest.steps > 0)
        cells[ShortestColumn] = shortest.proved ? tr("%1 手（証明済み）").arg(shortest.steps)
                                                : tr("%1 手").arg(shortest.steps);
    else
        cells[ShortestColumn] = tr("－");
    return cells;
}

void RecordWindow::Show(const record::PlayerRecord& record, std::function<QString()> note) {
    // Both are stored before ShowCells runs, since it calls note_. An empty function, as
    // ClearClick passes, hides the note.
    note_ = std::move(note);
    shown_ = record;
    ShowCells(record);
    show();
    raise();
    activateWindow();
}

void RecordWindow::ShowCells(const record::PlayerRecord& record) {
    // Asked for afresh each time, so the note comes out in the current language; calling an empty
    // std::function would throw, hence the test.
    const QString note = note_ ? note_() : QString();
    Note->setText(note);
    Note->setVisible(!note.isEmpty());
    for (int32 n = 1; n <= record::kPuzzles; ++n) {
        // Puzzles count from 1 and rows from 0, so puzzle 1 fills row 0.
        const QStringList cells = CellsOf(n, record.of(n), ShortestKnown(n));
        for (int column = 0; column < Columns; ++column)
            Table->item(n - 1, column)->setText(cells[column]);
    }
    ShowOwnLayouts(record);
    // Follows ShowOwnLayouts, which changes the height the window needs; the width stays fixed.
    adjustSize();
}

// The record's layouts that are not the collection's, each named by its
// place among them.
void RecordWindow::ShowOwnLayouts(const record::PlayerRecord& record) {
    // Points into the caller's record, which must stay unchanged until the rows are filled.
    std::vector<const record::LayoutRecord*> own;
    for (const record::LayoutRecord& kept : record.collection) {
        const bool collection =
            std::any_of(Collection().begin(), Collection().end(), [&](const CollectionPuzzle& c) {
                // A layout belongs to the collection when its pieces match those of a collection
                // puzzle; no number or name is compared.
                return PiecesOf(c.layout) == kept.pieces;
            });
        if (!collection) own.push_back(&kept);
    }
    OwnTable->setRowCount(static_cast<int>(own.size()));
    for (int row = 0; row < static_cast<int>(own.size()); ++row) {
        // The 0 is a placeholder, as the puzzle's name is replaced on the next line; the default
        // KnownShortest leaves a dash in the last column.
        QStringList cells = CellsOf(0, own[static_cast<std::size_t>(row)]->puzzle, {});
        cells[PuzzleColumn] = tr("自分の %1").arg(row + 1);
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignVCenter |
                                   (column >= BestColumn ? Qt::AlignRight : Qt::AlignLeft));
            // The table owns the item and deletes the one it replaces, so filling the rows again
            // leaks nothing.
            OwnTable->setItem(row, column, item);
        }
    }
    // Two layouts give a table two rows high; nine give six rows and a scroll bar.
    const int shown = std::min(static_cast<int>(own.size()), 6);
    OwnTable->setFixedHeight(2 * OwnTable->frameWidth() +
                             OwnTable->horizontalHeader()->sizeHint().height() +
                             shown * OwnTable->verticalHeader()->defaultSectionSize());
    OwnTitle->setVisible(!own.empty());
    OwnTable->setVisible(!own.empty());
}

void RecordWindow::ClearClick() {
    QMessageBox ask(QMessageBox::Question, tr("記録"),
                    tr("すべてのパズルの記録を消します。よろしいですか？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    // Enter pressed without reading must not erase the record.
    ask.setDefaultButton(QMessageBox::No);
    if (dialogs::ShowModal(ask) != QMessageBox::Yes || !OnClear) return;
    // When nothing comes back, the record was not cleared and the window keeps showing the old
    // one.
    if (const auto cleared = OnClear()) Show(*cleared, {});
}

namespace {
// How a kept game is named in the choice: its puzzle, its count and when it
// was kept; a file that is no kept game by its name alone.
QString KeptGameLabel(const RecordStore::KeptGameFile& file) {
    const QString when = file.written.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The same limit as RecordStore puts on its reads, so a file too large to be carried on is not
    // parsed here either.
    const platform::OwnFileRead read = platform::ReadOwnFile(file.path, 1024 * 1024);
    if (read.status == platform::OwnFileRead::Read)
        if (const auto game = record::KeptGameFromText(
                std::string_view(read.bytes.data(), static_cast<std::size_t>(read.bytes.size()))))
            return QCoreApplication::translate("ChooseKeptGame", "ぴたも %1、%2 手目（%3）")
                .arg(game->puzzle)
                .arg(game->stepCount)
                .arg(when);
    // Both texts go in with one arg call, so a percent sign and digit in the first could not be
    // taken for a marker by the second.
    return QCoreApplication::translate("ChooseKeptGame", "%1（%2）")
        .arg(QFileInfo(file.path).fileName(), when);
}
} // namespace

std::optional<QString> ChooseKeptGame(QWidget* parent, RecordStore& store) {
    // The folder listed and each game read off the window's thread, which
    // paints meanwhile.
    std::vector<RecordStore::KeptGameFile> games;
    QStringList labels;
    platform::RunOffThread(
        [&] {
            // More than a listing: KeptGames may set a damaged record aside, remove games already
            // ended and change the store's note and error, so nothing else may use the store
            // meanwhile.
            games = store.KeptGames();
            // Labels cost a read of each file and are shown only when there is a choice to make.
            if (games.size() > 1)
                for (const RecordStore::KeptGameFile& game : games)
                    labels << KeptGameLabel(game);
        },
        parent, QCoreApplication::translate("RecordWindow", "続きのゲームを探しています…"));
    if (games.empty()) return std::nullopt;
    // Returned without looking inside, so the caller still has to deal with a file that is no kept
    // game.
    if (games.size() == 1) return games.front().path;
    QDialog choice(parent);
    choice.setWindowTitle(QCoreApplication::translate("ChooseKeptGame", "続きから"));
    auto* layout = new QVBoxLayout(&choice);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("ChooseKeptGame", "続けるゲームを選んでください（新しい順）。"),
        &choice));
    auto* list = new QListWidget(&choice);
    list->addItems(labels);
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &choice);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &choice, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &choice, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &choice, &QDialog::accept);
    layout->addWidget(buttons);
    // currentRow is -1 when no row is selected, which must not reach the index below.
    if (dialogs::ShowModal(choice) != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    // Labels were added in the order of games, so the row is also the index; sorting the list
    // would break this.
    return games[static_cast<std::size_t>(list->currentRow())].path;
}
