// The パズル集 window: the collection by grade (its id, grade, proved
// shortest length, the player's fewest steps and a solved mark) and the
// puzzle of the day with its grade.  It only shows what the session gives
// and says which puzzle the player chose; the session starts it.
#pragma once

#include "session/record_keeper.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class CollectionWindow : public QDialog {
  public:
    explicit CollectionWindow(QWidget* parent);

    // Shows the rows and today's puzzle (0: none) modally; the puzzle
    // chosen, or nothing when the window was closed.
    std::optional<int32> Choose(const std::vector<session::CollectionRow>& rows, int32 today);

    QLabel* Today = nullptr;            // 今日のパズル and its grade
    QPushButton* TodayButton = nullptr; // starts today's puzzle
    QTableWidget* Table = nullptr;      // a row per puzzle, easiest first
    QPushButton* StartButton = nullptr; // starts the puzzle of the row picked
    QPushButton* CloseButton = nullptr;

    enum Column { IdColumn, GradeColumn, ShortestColumn, BestColumn, SolvedColumn, Columns };
    // A puzzle's row as the window shows it, a text per column.
    static QStringList CellsOf(const session::CollectionRow& row);

  private:
    void Pick(int32 puzzle);
    std::vector<session::CollectionRow> Rows;
    int32 TodaysPuzzle = 0;
    std::optional<int32> Chosen;
};
