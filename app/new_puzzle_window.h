// The 新しいパズル window: the player picks a grade and a seed (a new one
// each time, or one typed to make the same puzzle again); the puzzle is
// drawn and proved in the background while the window says how far it got
// and offers 中止.  It returns the puzzle made; the main window starts it.
#pragma once

#include "session/puzzle_generator.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class NewPuzzleWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(NewPuzzleWindow)

  public:
    explicit NewPuzzleWindow(QWidget* parent);
    ~NewPuzzleWindow() override;

    // Shows the window modally; the puzzle made, or nothing when the
    // player closed it first.
    std::optional<session::GeneratedPuzzle> Make();

    QLabel* GradeLabel = nullptr;       // 等級
    QComboBox* GradeBox = nullptr;      // 易 中 難 超難 極難
    QLabel* SeedLabel = nullptr;        // 種
    QLineEdit* SeedEdit = nullptr;      // the seed, digits
    QPushButton* MakeButton = nullptr;  // 作る
    QPushButton* StopButton = nullptr;  // 中止, while making
    QPushButton* CloseButton = nullptr; // 閉じる
    QLabel* ProgressLine = nullptr;     // how far it got, after half a second
    QTimer* PollTimer = nullptr;
    // What proves the candidates; a test may stand in before Make.
    std::unique_ptr<session::PuzzleGenerator> Generator;
    // Milliseconds on a steady clock, for when the progress line shows.
    std::function<qint64()> clock;

  protected:
    void changeEvent(QEvent* event) override; // worded again in the new language

  private:
    // What the line under the choice says.
    enum class Line { None, Stopped, BadSeed, GaveUp, Making };
    void Retranslate();
    QString LineText() const;
    void ShowLine(Line shown);
    void StartMaking();
    void Poll();
    void StopMaking();
    void ShowIdle(Line shown);
    Line line = Line::None;

    QElapsedTimer Steady; // the clock's default
    qint64 StartedAt = 0; // on the clock
    std::optional<session::GeneratedPuzzle> Made;
};
