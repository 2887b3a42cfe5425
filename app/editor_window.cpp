/*
 * Lets the user lay pieces on the left half of the board and searches for the shortest solution of
 * the result in the background. EditorBoard turns mouse and key input into calls on the
 * LayoutEditor it shares with EditorWindow, and reports the outcome through edited. Changed then
 * shows the problem text and, if the edit was accepted, starts a new proof, which PollProof
 * watches on a timer until ShowProof words the answer. puzzle_, proving_ and unsolvable_ hold the
 * state that ShowButtons turns into enabled buttons.
 */
#include "app/editor_window.h"

#include "app/outcome_words.h"
#include "platform/atomic_write.h"
#include "platform/dialogs.h"
#include "puzzle/candidates.h"
#include "puzzle/puzzle_code.h"
#include "puzzle/shape_tables.h"
#include "session/hints.h"
#include "steps/layout_game.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using session::EditRefusal;

namespace {
constexpr int kMargin = 10;
// One margin lies left of the half and two lie between it and the palette, a gap of 20 pixels.
constexpr int kPaletteLeft = kMargin * 3 + EditorBoard::kCell * 4;
constexpr int kProgressAfterMs = 500; // as the hints': a quick proof shows none
constexpr int kPollMs = 100;

// The solver's shortest search on its own thread.
class SolverProof : public LayoutProof {
  public:
    void startShortest(const rules::GamePosition& start, const solver::Options& options) override {
        solve_.startShortest(start, options, true);
    }
    void cancel() override { solve_.cancel(); }
    bool done() const override { return solve_.done(); }
    double cpuSeconds() const override { return solve_.cpuSeconds(); }
    solver::Progress progress() const override { return solve_.progress(); }
    solver::Result latest() const override { return solve_.latest(); }
    solver::Result take() override { return solve_.take(); }

  private:
    solver::AsyncSolve solve_;
};

QColor SlotColour(int slot) {
    static const QColor colours[] = {{230, 120, 90},  {240, 200, 80},  {140, 200, 100},
                                     {90, 180, 220},  {160, 130, 220}, {230, 140, 190},
                                     {120, 200, 190}, {200, 170, 120}, {150, 160, 170}};
    // The remainder keeps the index inside the nine colours; slot 9 would take the first again.
    return colours[slot % std::size(colours)];
}

// How many pieces cover each cell of the left half.
std::array<std::array<int, 4>, kBoardRows> Coverage(const session::LayoutEditor& editor) {
    // The cells are counted without a range check, so covered cells must lie in the left half.
    // Only the covered ones are touched, since the empty part of a shape's 4 by 4 box may reach
    // outside it.
    std::array<std::array<int, 4>, kBoardRows> count{};
    for (const auto& slot : editor.Pieces())
        if (slot)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    if (kShapeTable[slot->code].Covered(r, c))
                        ++count[slot->row + r][slot->col + c];
    return count;
}
} // namespace

EditorBoard::EditorBoard(session::LayoutEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    // A code that is its own kind stands for that kind, so the palette gets one box per kind. The
    // list must be full before sizeHint() below counts it.
    for (int32 code = 1; code <= kLastPieceCode; ++code)
        if (KindOfCode(code) == code) kinds_.push_back(code);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize EditorBoard::sizeHint() const {
    // Rounds up so that a last, partly filled row has room: with 3 columns, 10 kinds would need
    // (10 + 2) / 3 = 4 rows.
    const int rows = (static_cast<int>(kinds_.size()) + kPaletteColumns - 1) / kPaletteColumns;
    return {kPaletteLeft + kPaletteColumns * kPaletteBox + kMargin,
            std::max(2 * kMargin + kBoardRows * kCell, 2 * kMargin + rows * kPaletteBox)};
}

// The reverse of CellAt: the point returned for a cell on the half maps back to that same row and
// column.
QPoint EditorBoard::CellCentre(int32 row, int32 col) const {
    return {kMargin + col * kCell + kCell / 2, kMargin + row * kCell + kCell / 2};
}

QRect EditorBoard::KindBox(int index) const {
    return {kPaletteLeft + (index % kPaletteColumns) * kPaletteBox,
            kMargin + (index / kPaletteColumns) * kPaletteBox, kPaletteBox, kPaletteBox};
}

// The kind must be one of the palette's; for another one the search ends at the list's end and
// gives the box after the last.
QPoint EditorBoard::KindCentre(int32 kind) const {
    const auto at = std::find(kinds_.begin(), kinds_.end(), kind);
    return KindBox(static_cast<int>(at - kinds_.begin())).center();
}

std::optional<std::pair<int32, int32>> EditorBoard::CellAt(QPoint point) const {
    const int x = point.x() - kMargin, y = point.y() - kMargin;
    // Negative values are turned away before the division, which rounds towards zero: a point at x
    // = 9 gives -1, and that would otherwise count as column 0.
    if (x < 0 || y < 0 || x >= 4 * kCell || y >= kBoardRows * kCell) return std::nullopt;
    return std::pair{y / kCell, x / kCell};
}

// Returns 0 when no box is hit, which cannot be mistaken for a kind because the codes start at 1.
int32 EditorBoard::KindAt(QPoint point) const {
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (KindBox(static_cast<int>(i)).contains(point)) return kinds_[i];
    return 0;
}

void EditorBoard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect half(kMargin, kMargin, 4 * kCell, kBoardRows * kCell);
    p.fillRect(half, Qt::white);
    // Counted once for the whole painting. Pieces that share a cell paint it the same red, so the
    // overlap shows whichever slot is drawn last.
    const auto coverage = Coverage(editor_);
    for (int slot = 0; slot < session::LayoutEditor::kSlots; ++slot) {
        const auto& piece = editor_.Pieces()[slot];
        if (!piece) continue;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[piece->code].Covered(r, c)) {
                    const QRect cell(kMargin + (piece->col + c) * kCell,
                                     kMargin + (piece->row + r) * kCell, kCell, kCell);
                    const bool overlap = coverage[piece->row + r][piece->col + c] > 1;
                    p.fillRect(cell, overlap ? QColor(220, 30, 30) : SlotColour(slot));
                    if (slot == selected_) {
                        p.setPen(QPen(Qt::black, 2));
                        // Drawn inside the cell, so that the outline is not covered when a
                        // neighbouring cell is filled later.
                        p.drawRect(cell.adjusted(3, 3, -4, -4));
                    }
                }
    }
    // The grid comes after the pieces, whose fills would hide it. Its ends are worked out from
    // kCell because QRect's right() and bottom() fall one pixel short of the edge.
    p.setPen(QColor(120, 120, 120));
    for (int r = 0; r <= kBoardRows; ++r)
        p.drawLine(half.left(), half.top() + r * kCell, half.left() + 4 * kCell,
                   half.top() + r * kCell);
    for (int c = 0; c <= 4; ++c)
        p.drawLine(half.left() + c * kCell, half.top(), half.left() + c * kCell,
                   half.top() + kBoardRows * kCell);

    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        const QRect box = KindBox(static_cast<int>(i)).adjusted(2, 2, -2, -2);
        // A placed kind is greyed, matching mousePressEvent, which refuses to drag it again.
        const bool placed = editor_.KindPlaced(kinds_[i]);
        p.fillRect(box, placed ? QColor(200, 200, 200) : QColor(250, 250, 250));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (kShapeTable[kinds_[i]].Covered(r, c))
                    p.fillRect(box.left() + 4 + c * kPaletteCell, box.top() + 4 + r * kPaletteCell,
                               kPaletteCell - 1, kPaletteCell - 1,
                               placed ? QColor(160, 160, 160) : QColor(60, 90, 160));
    }
}

// Refused edits come through here as well, so that the window can say why. edited may be unset,
// and then only the repaint happens.
void EditorBoard::Report(EditRefusal refusal) {
    update();
    if (edited) edited(refusal);
}

void EditorBoard::mousePressEvent(QMouseEvent* event) {
    // Cleared before the button is looked at, so pressing another button during a drag cancels it.
    dragSlot_ = -1;
    dragKind_ = 0;
    if (event->button() != Qt::LeftButton) return;
    if (const auto cell = CellAt(event->position().toPoint())) {
        const int slot = editor_.SlotAt(cell->first, cell->second);
        // Pressing an empty cell leaves the earlier selection as it was.
        if (slot < 0) return;
        selected_ = dragSlot_ = slot;
        // Remembers which cell of the piece was grabbed. A piece at row 2, column 1 pressed at
        // cell (3, 1) has the offset (1, 0); released at (5, 2), it moves to row 4, column 2.
        grabRow_ = cell->first - editor_.Pieces()[slot]->row;
        grabCol_ = cell->second - editor_.Pieces()[slot]->col;
        update();
        return;
    }
    const int32 kind = KindAt(event->position().toPoint());
    if (kind && !editor_.KindPlaced(kind)) { // no kind twice
        dragKind_ = kind;
        grabRow_ = grabCol_ = 0;
    }
}

void EditorBoard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || (dragSlot_ < 0 && !dragKind_)) return;
    const auto cell = CellAt(event->position().toPoint());
    // The drag is copied and cleared first, so none of the returns below leaves it half open.
    const int slot = dragSlot_;
    const int32 kind = dragKind_;
    dragSlot_ = -1;
    dragKind_ = 0;
    if (slot >= 0) {
        if (!cell) { // dragged off the half: taken away
            selected_ = -1;
            return Report(editor_.Remove(slot));
        }
        const auto& piece = *editor_.Pieces()[slot];
        // A plain click only selects. Reporting it as an edit would throw away the running proof
        // and start it again.
        if (cell->first - grabRow_ == piece.row && cell->second - grabCol_ == piece.col) return;
        return Report(editor_.Move(slot, cell->first - grabRow_, cell->second - grabCol_));
    }
    // A palette piece let go outside the half is simply dropped, with no message.
    if (!cell) return;
    EditRefusal refusal = EditRefusal::None;
    // The release cell is passed on as it is, with no grab offset taken off as in a move. A
    // refusal gives a negative slot and keeps the old selection.
    const int placed = editor_.Place(kind, cell->first, cell->second, &refusal);
    if (placed >= 0) selected_ = placed;
    Report(refusal);
}

void EditorBoard::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto cell = CellAt(event->position().toPoint());
    if (!cell) return;
    const int slot = editor_.SlotAt(cell->first, cell->second);
    if (slot < 0) return;
    selected_ = slot;
    // The release that ends the double click then finds no drag and does nothing.
    dragSlot_ = -1;
    Report(editor_.Turn(slot));
}

void EditorBoard::keyPressEvent(QKeyEvent* event) {
    // Without a selected piece the key goes to the base class, which passes it on to the dialog.
    // The second test covers a slot that has been emptied since it was selected.
    if (selected_ < 0 || !editor_.Pieces()[selected_]) return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Report(editor_.Turn(selected_));
    case Qt::Key_F:
        return Report(editor_.Flip(selected_));
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        const int slot = selected_;
        // Cleared before the removal, so the selection does not point to an empty slot when the
        // board is repainted.
        selected_ = -1;
        return Report(editor_.Remove(slot));
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

EditorWindow::EditorWindow(QWidget* parent) : QDialog(parent) {
    board_ = new EditorBoard(editor_, this);
    problemLine_ = new QLabel(this);
    problemLine_->setObjectName(QStringLiteral("problemLine"));
    proofLine_ = new QLabel(this);
    proofLine_->setObjectName(QStringLiteral("proofLine"));
    stop_ = new QPushButton(this);
    play_ = new QPushButton(this);
    save_ = new QPushButton(this);
    copy_ = new QPushButton(this);
    close_ = new QPushButton(this);
    connect(stop_, &QPushButton::clicked, this, [this] {
        // Only asks the search to end. The timer goes on, and a later PollProof takes the result,
        // so a solution already found is not lost.
        if (solver_) solver_->cancel();
    });
    connect(play_, &QPushButton::clicked, this, &EditorWindow::Play);
    connect(save_, &QPushButton::clicked, this, &EditorWindow::Save);
    connect(copy_, &QPushButton::clicked, this, &EditorWindow::CopyCode);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {stop_, play_, save_, copy_, close_})
        buttons->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addWidget(board_);
    column->addWidget(problemLine_);
    column->addWidget(proofLine_);
    column->addLayout(buttons);

    // makeProof, clock and poll_ are set up before the Changed call at the end of the constructor,
    // which can lead into StartProof.
    makeProof = [] { return std::make_unique<SolverProof>(); };
    steady_.start();
    clock = [this] { return steady_.elapsed(); };
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &EditorWindow::PollProof);
    // The proof is bounded as the hints' background search is.
    cpuLimit_ = session::HintSession{}.improveCpuSeconds;
    board_->edited = [this](EditRefusal refusal) { Changed(refusal); };
    Retranslate();
    // Gives the problem line and the buttons their first state, as an accepted edit would.
    Changed(EditRefusal::None);
}

void EditorWindow::Retranslate() {
    setWindowTitle(tr("パズルを作る"));
    stop_->setText(tr("中止"));
    play_->setText(tr("遊ぶ"));
    save_->setText(tr("保存"));
    copy_->setText(tr("コードをコピー"));
    close_->setText(tr("閉じる"));
    ShowProblem();
    proofLine_->setText(proofWords_ ? proofWords_() : QString());
}

void EditorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

void EditorWindow::SayProof(std::function<QString()> words) {
    // The function is kept beside the text so that Retranslate can ask for the line in the new
    // language. An empty one clears the label.
    proofWords_ = std::move(words);
    proofLine_->setText(proofWords_ ? proofWords_() : QString());
}

EditorWindow::~EditorWindow() = default;

namespace {
QString ProblemText(const session::LayoutEditor& editor) {
    const auto problem = editor.Problem();
    if (!problem) return EditorWindow::tr("左半分が埋まりました。");
    switch (problem->kind) {
    // A gap with free slots left is told as missing pieces: with two slots empty the text asks for
    // two more. Only a full set is said to leave a gap.
    case LayoutFaultKind::Gap:
        if (editor.Count() < session::LayoutEditor::kSlots)
            return EditorWindow::tr("駒があと %1 個足りません。")
                .arg(session::LayoutEditor::kSlots - editor.Count());
        return EditorWindow::tr("左半分に隙間があります。");
    case LayoutFaultKind::Overlap:
        return EditorWindow::tr("駒が重なっています（赤い升目）。");
    case LayoutFaultKind::KindTwice:
        return EditorWindow::tr("同じ種類の駒が二つあります。");
    case LayoutFaultKind::OffBoard:
    case LayoutFaultKind::OutsideLeftHalf:
        return EditorWindow::tr("駒が左半分からはみ出しています。");
    case LayoutFaultKind::UnknownShape:
        return EditorWindow::tr("知らない形の駒があります。");
    case LayoutFaultKind::BoardDisagrees: // the editor draws its board from its pieces
        break;
    }
    return {};
}

QString RefusalText(EditRefusal refusal) {
    switch (refusal) {
    case EditRefusal::OffLeftHalf:
        return EditorWindow::tr("左半分からはみ出すので、そこには置けません。");
    case EditRefusal::NoFreeSlot:
        return EditorWindow::tr("駒は九つまでです。");
    case EditRefusal::CannotTurn:
        return EditorWindow::tr("この駒は回しても同じ形です。");
    case EditRefusal::CannotFlip:
        return EditorWindow::tr("この駒は反転できません。");
    // These three yield no text, and ShowProblem then shows the state of the board alone.
    case EditRefusal::None:
    case EditRefusal::EmptySlot:
    case EditRefusal::UnknownShape:
        break;
    }
    return {};
}
} // namespace

void EditorWindow::ShowProblem() {
    const QString refused = RefusalText(refusal_);
    // A refusal is put in front of the problem text, as the board still has the problem it had
    // before the refused edit.
    problemLine_->setText(refused.isEmpty() ? ProblemText(editor_)
                                            : refused + QLatin1Char(' ') + ProblemText(editor_));
}

void EditorWindow::Changed(EditRefusal refusal) {
    refusal_ = refusal;
    ShowProblem();
    // Leaves a running proof alone, since it is still about the pieces on the board.
    if (refusal != EditRefusal::None) return; // nothing changed
    StartProof();
    // Needed here too, because StartProof returns early for an unfinished layout without updating
    // the buttons.
    ShowButtons();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (solver_) solver_->cancel(); // the next poll says so
    QDialog::closeEvent(event);
}

// Unlike cancel(), this drops the search together with whatever it found, because the pieces it
// was about have changed. With puzzle_ at 0 the play, save and copy buttons stay disabled until a
// new layout is whole.
void EditorWindow::StopProof() {
    solver_.reset();
    poll_->stop();
    proving_ = false;
    unsolvable_ = false;
    puzzle_ = 0;
    SayProof({});
}

void EditorWindow::StartProof() {
    StopProof();
    const auto layout = editor_.Layout();
    // An unfinished or faulty layout ends here with no proof and puzzle_ still 0.
    if (!layout) return;
    puzzle_ = PuzzleOfLayout(*layout);
    if (!puzzle_) {
        SayProof([] { return tr("これ以上新しいパズルを作れません。"); });
        return;
    }
    const rules::GamePosition start = rules::StartPosition(puzzle_);
    const session::HintSession bounds; // the hints' bounds on memory
    solver::Options options;
    options.seconds = bounds.improveSeconds;
    options.tableEntries = bounds.improveSeenEntries;
    options.listBytes = bounds.improveListBytes;
    // When a game is shipped for this puzzle, the solver gets it as known, origin and the one
    // entry of games; the three share a single object.
    if (auto shipped = solver::ShippedGame(puzzle_)) {
        auto known = std::make_shared<const solver::KnownSolution>(std::move(*shipped));
        options.known = options.origin = known;
        options.games = {known};
    }
    solver_ = makeProof();
    solver_->startShortest(start, options);
    proving_ = true;
    proofStart_ = clock();
    poll_->start();
    ShowButtons();
}

void EditorWindow::PollProof() {
    if (!proving_ || !solver_) return;
    // The limit is on processor time and is looked at once per tick, so a search can run slightly
    // past it. The cancelled search is then collected below, on this tick or a later one.
    if (solver_->cpuSeconds() > cpuLimit_) solver_->cancel();
    if (!solver_->done()) {
        // Waits by the clock, not by processor time, so a proof done within half a second goes
        // straight to its answer.
        if (clock() - proofStart_ >= kProgressAfterMs) {
            const int percent = static_cast<int>(solver_->progress().fraction * 100);
            SayProof([percent] { return tr("解けるかどうか調べています… %1%").arg(percent); });
        }
        return;
    }
    poll_->stop();
    // Cleared before ShowButtons runs, which then disables the stop button.
    proving_ = false;
    solver::Result result = solver_->take();
    // Cancelled with an answer in hand: what was found still holds.
    if (result.outcome == solver::Outcome::Cancelled && !solver_->latest().steps.empty())
        result = solver_->latest();
    // Must come after take() and latest(), which both need the search. The result is a separate
    // value and survives it.
    solver_.reset();
    ShowProof(result);
    ShowButtons();
}

void EditorWindow::ShowProof(const solver::Result& result) {
    switch (result.outcome) {
    case solver::Outcome::Solved: {
        const int steps = static_cast<int>(result.steps.size());
        // A solution without proof is told as solvable but gets no grade, since the grade rests on
        // a shortest length.
        if (!result.proved) {
            SayProof([steps] {
                return tr("解けます（%1 手の解）。最短かどうかは証明できませんでした。").arg(steps);
            });
            return;
        }
        // Adds up the work of the passes, so that 100, 250 and 1000 nodes count as 1350. The sum
        // is 64 bits wide because node counts can outgrow an int.
        std::int64_t nodes = 0;
        for (const solver::BoundPass& pass : result.passes)
            nodes += static_cast<std::int64_t>(pass.nodes);
        // A collection puzzle keeps the grade its own proof gave it.
        const CollectionPuzzle* entry = CollectionEntry(puzzle_);
        // The sum is used only for a puzzle outside the collection, where entry is null.
        const Grade grade = entry ? entry->grade : GradeOfProof(steps, nodes);
        SayProof([steps, grade] {
            return tr("解けます。最短 %1 手、難しさ %2。").arg(steps).arg(words::GradeText(grade));
        });
        return;
    }
    case solver::Outcome::Unsolvable:
        // Only this outcome blocks playing. A search that found nothing or was cancelled leaves
        // the question open, and the puzzle can still be played.
        unsolvable_ = true;
        SayProof([] { return tr("このパズルは解けません。"); });
        return;
    case solver::Outcome::NotFound:
        SayProof([] { return tr("時間内に解が見つかりませんでした。"); });
        return;
    case solver::Outcome::Cancelled:
        SayProof([] { return tr("中止しました。"); });
        return;
    }
}

// Playing needs a puzzle not known to be unsolvable, and is allowed while its proof still runs.
// Saving and copying need only a whole layout, even an unsolvable one.
void EditorWindow::ShowButtons() {
    const bool whole = puzzle_ != 0;
    stop_->setEnabled(proving_);
    play_->setEnabled(whole && !unsolvable_);
    save_->setEnabled(whole);
    copy_->setEnabled(whole);
}

void EditorWindow::Play() {
    // play is a callback that returns false when it cannot start the puzzle, and only then is the
    // reason shown. With no puzzle or no callback nothing happens.
    if (puzzle_ && play && !play(puzzle_))
        SayProof([] { return tr("再生、ヒント、自動で解くが終わるまで始められません。"); });
}

void EditorWindow::Save() {
    // Asks the editor again instead of using puzzle_, because the file is written from the pieces
    // themselves.
    const auto layout = editor_.Layout();
    if (!layout) return;
    const dialogs::FileDialogOptions options{
        tr("パズルを保存"), tr("テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*"),
        QStringLiteral("txt"), true};
    const QString path = dialogs::SaveFileName(this, options);
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty()) return;
    QString error;
    if (!platform::WriteFileAtomically(
            path, QByteArray::fromStdString(LayoutGameBytes(*layout, {})), &error))
        dialogs::ErrorBox(
            tr("\"%1\" に保存できません。\n%2").arg(QDir::toNativeSeparators(path), error));
}

void EditorWindow::CopyCode() {
    const auto layout = editor_.Layout();
    if (!layout) return;
    // A layout for which no code can be made leaves the clipboard as it was.
    if (const auto code = PuzzleCodeOf(*layout))
        QApplication::clipboard()->setText(QString::fromStdString(*code));
}
