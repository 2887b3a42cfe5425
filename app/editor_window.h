// パズル → 作る...: the left half drawn large and a palette of the pieces'
// kinds.  The player drags kinds onto the half, drags pieces about, turns
// them (double click, Space) and flips them (F), drags them off to take them
// away; the line under the board says at once what is wrong with the
// layout.  A whole layout is proved in the background; then 遊ぶ plays it,
// 保存 saves it as a game file and コードをコピー copies its puzzle code.
#pragma once

#include "session/layout_editor.h"
#include "solver/solver.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

// The half and the palette in one widget, so that a drag from the palette
// ends on the board without Qt's drag and drop.
class EditorBoard : public QWidget {
  public:
    static constexpr int kCell = 40;        // a cell of the half
    static constexpr int kPaletteCell = 10; // a cell of a palette kind
    static constexpr int kPaletteBox = 50;  // a palette kind's box
    static constexpr int kPaletteColumns = 4;

    explicit EditorBoard(session::LayoutEditor& editor, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Where a test presses: the middle of a cell of the half, of a kind's
    // box in the palette.
    QPoint CellCentre(int32 row, int32 col) const;
    QPoint KindCentre(int32 kind) const;
    const std::vector<int32>& Kinds() const { return kinds_; }
    int Selected() const { return selected_; }

    // Called after each edit with what the editor refused (None: it changed).
    std::function<void(session::EditRefusal)> edited;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::optional<std::pair<int32, int32>> CellAt(QPoint point) const;
    int32 KindAt(QPoint point) const; // 0 outside the palette's kinds
    QRect KindBox(int index) const;
    void Report(session::EditRefusal refusal);

    session::LayoutEditor& editor_;
    std::vector<int32> kinds_; // every kind, by its smallest code
    int selected_ = -1;        // the slot the keys act on
    // A drag: a placed piece (its slot, and the cell of it pressed, from its
    // origin) or a new piece from the palette.
    int dragSlot_ = -1;
    int32 dragKind_ = 0;
    int32 grabRow_ = 0, grabCol_ = 0;
};

// The background proof of a whole layout: the solver's shortest search at
// the lowest priority (EditorWindow's own); a test may stand in.
class LayoutProof {
  public:
    virtual ~LayoutProof() = default;
    virtual void startShortest(const rules::GamePosition& start,
                               const solver::Options& options) = 0;
    virtual void cancel() = 0;
    virtual bool done() const = 0;
    virtual double cpuSeconds() const = 0;
    virtual solver::Progress progress() const = 0;
    virtual solver::Result latest() const = 0;
    virtual solver::Result take() = 0;
};

class EditorWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(EditorWindow)

  public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // 遊ぶ: the puzzle number of the whole layout; true when it was started,
    // false while the game is busy with a hint or the automatic solve.
    std::function<bool(int32)> play;

    // Makes each proof; the solver's by default.
    std::function<std::unique_ptr<LayoutProof>()> makeProof;
    // Milliseconds on a steady clock, for when the progress line shows.
    std::function<qint64()> clock;

    session::LayoutEditor& Editor() { return editor_; }
    EditorBoard* Board() const { return board_; }
    bool Proving() const { return proving_; }

  protected:
    void closeEvent(QCloseEvent* event) override; // a proof under way is cancelled
    void changeEvent(QEvent* event) override;     // worded again in the new language

  private:
    void Retranslate();
    void Changed(session::EditRefusal refusal);
    void ShowProblem();
    // The proof line, worded now and again on a change of language.
    void SayProof(std::function<QString()> words);
    void StartProof();
    void StopProof();
    void PollProof();
    void ShowProof(const solver::Result& result);
    void ShowButtons();
    void Play();
    void Save();
    void CopyCode();

    session::LayoutEditor editor_;
    EditorBoard* board_ = nullptr;
    QLabel* problemLine_ = nullptr; // what is wrong, or that it is whole
    QLabel* proofLine_ = nullptr;   // the proof's progress and answer
    QPushButton* stop_ = nullptr;   // 中止
    QPushButton* play_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* close_ = nullptr;
    session::EditRefusal refusal_ = session::EditRefusal::None; // the last edit's
    std::function<QString()> proofWords_;
    QTimer* poll_ = nullptr;
    QElapsedTimer steady_;  // the clock's default
    qint64 proofStart_ = 0; // on the clock
    // Made for each proof and dropped when it ends, so that its tables'
    // memory goes back at once.
    std::unique_ptr<LayoutProof> solver_;
    bool proving_ = false;
    bool unsolvable_ = false;
    int32 puzzle_ = 0;    // the number of the whole layout proved
    double cpuLimit_ = 0; // the proof's processor time, as the hints'
};
