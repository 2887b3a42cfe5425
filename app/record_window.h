// The 記録 window: a line per puzzle with where the player stands, their
// fewest steps and the shortest game known, and a button that clears the
// record after asking.
#pragma once

#include "player_record.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The shortest game known of a puzzle: the shipped best game's length, and
// whether it is proved shortest.  `proved` stays false until the solver
// can prove a puzzle's lower bound equal to that length and say so.
struct KnownShortest {
    int steps = 0; // 0: no game known
    bool proved = false;
};
KnownShortest ShortestKnown(int32 puzzle);

class RecordWindow : public QDialog {
  public:
    explicit RecordWindow(QWidget* parent);

    // Shows the record and the note about a file set aside (if any).
    void Show(const record::PlayerRecord& record, const QString& note);
    // What 記録を消す does once the player has said yes: clears the record
    // and gives the record to show, or nothing when it could not.
    std::function<std::optional<record::PlayerRecord>()> OnClear;

    QLabel* Note = nullptr;
    QLabel* Lines[record::kPuzzles] = {};
    QPushButton* ClearButton = nullptr; // 記録を消す
    QPushButton* CloseButton = nullptr; // 閉じる

    // A puzzle's line as the window shows it.
    static QString LineOf(int32 puzzle, const record::PuzzleRecord& p, KnownShortest shortest);

  private:
    void ClearClick();
};
