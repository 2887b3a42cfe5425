// The 記録 window: a table with a row per puzzle (where the player stands,
// their fewest steps and shortest time, their solves and the shortest game known) and a
// button that clears the record after asking.  Also the choice of the kept
// game that 続きから carries on.
#pragma once

#include "steps/player_record.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class RecordStore;

// The shortest game known of a puzzle: the shipped best game's length, and
// whether it is proved shortest.  `proved` stays false until the solver
// can prove a puzzle's lower bound equal to that length and say so.
struct KnownShortest {
    int steps = 0; // 0: no game known
    bool proved = false;
};
KnownShortest ShortestKnown(int32 puzzle);

// A play time as the record's windows show it: M:SS, or H:MM:SS from an
// hour on; "－" for none (0).
QString PlayTimeText(int32 seconds);

class RecordWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(RecordWindow)

  public:
    explicit RecordWindow(QWidget* parent);

    // Shows the record and the note about a file set aside (if any), worded
    // again on a change of language.
    void Show(const record::PlayerRecord& record, std::function<QString()> note);
    // What 記録を消す does once the player has said yes: clears the record
    // and gives the record to show, or nothing when it could not.
    std::function<std::optional<record::PlayerRecord>()> OnClear;

    QLabel* Note = nullptr;
    QTableWidget* Table = nullptr; // a row per puzzle
    // The layouts of the player's own (new puzzles, edited and opened ones),
    // in the order first played; shown only when the record holds some.
    QLabel* OwnTitle = nullptr;
    QTableWidget* OwnTable = nullptr;
    QPushButton* ClearButton = nullptr; // 記録を消す
    QPushButton* CloseButton = nullptr; // 閉じる

    enum Column {
        PuzzleColumn,
        StandingColumn,
        BestColumn,
        TimeColumn,
        SolvesColumn,
        ShortestColumn,
        Columns
    };
    // A puzzle's row as the window shows it, a text per column.
    static QStringList CellsOf(int32 puzzle, const record::PuzzleRecord& p, KnownShortest shortest);

  protected:
    void changeEvent(QEvent* event) override; // worded again in the new language

  private:
    void Retranslate();
    void ClearClick();
    void FixColumnWidths();
    void ShowCells(const record::PlayerRecord& record);
    void ShowOwnLayouts(const record::PlayerRecord& record);
    // What is shown, worded again on a change of language.
    std::optional<record::PlayerRecord> shown_;
    std::function<QString()> note_;
};

// The kept game 続きから carries on: the only one without a question, else
// the one the player picks from all of them, newest first.  Nothing when
// there is none or the player cancels.
std::optional<QString> ChooseKeptGame(QWidget* parent, RecordStore& store);
