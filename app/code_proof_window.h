// The proof of a code's puzzle that the game does not know yet: while the
// player plays it, the solver seeks its shortest game in the background
// (at the lowest priority, within the new puzzles' processor time and
// memory).  A small window beside the game says how far it got after half a
// second and offers 中止, which ends the proof and leaves the game alone.
// A proved game is known from then on as a new puzzle's is: the hints and
// 自動で解く follow it and the solve tells its length.
#pragma once

#include "session/puzzle_generator.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

class CodeProofWindow : public QDialog {
  public:
    static QString tr(const char* text) {
        return QCoreApplication::translate("CodeProofWindow", text);
    }

    explicit CodeProofWindow(QWidget* parent = nullptr);
    ~CodeProofWindow() override;

    // Starts proving a puzzle (ending a proof still running) and shows the
    // window without taking the keys from the board.
    void Prove(int32 puzzle, const QString& code);
    bool Proving() const { return prover_ != nullptr; }
    int32 Puzzle() const { return puzzle_; }

    // Makes each proof; the solver's by default.
    std::function<std::unique_ptr<session::CandidateProver>()> makeProver;
    // Milliseconds on a steady clock, for when the progress line shows.
    std::function<qint64()> clock;
    // Told a game proved shortest, for the game to know it from then on.
    std::function<void(int32 puzzle, const std::vector<StepEntry>& game)> proved;

    QLabel* PuzzleLine = nullptr;   // the code proved
    QLabel* ProgressLine = nullptr; // how far it got, then what it came to
    QPushButton* StopButton = nullptr;
    QPushButton* CloseButton = nullptr;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    using Words = std::function<QString()>; // a line worded in the language spoken
    void Retranslate();
    void ShowLine(Words words);
    void Poll();
    void Stop(Words line);
    void Tell(const session::CandidateProof& proof);

    std::unique_ptr<session::CandidateProver> prover_; // while a proof runs
    int32 puzzle_ = 0;
    QTimer* poll_ = nullptr;
    QElapsedTimer steady_; // the clock's default
    qint64 startedAt_ = 0; // on the clock
    Words puzzleWords_, progressWords_;
};
