// The パズル集 window: the collection by grade (its id, grade, proved
// shortest length, the player's fewest steps and shortest time, and a mark
// for a solve by the player's own hand or one with help) and the puzzle of
// the day with its grade, and whether it is solved.  It only shows what the session gives
// and says which puzzle the player chose; the session starts it.
#pragma once

#include "session/record_keeper.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class CollectionWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CollectionWindow)

  public:
    explicit CollectionWindow(QWidget* parent);

    // Shows the rows and today's puzzle (0: none) modally; the puzzle
    // chosen, or nothing when the window was closed.
    std::optional<int32> Choose(const std::vector<session::CollectionRow>& rows, int32 today);

    QLabel* Today = nullptr;            // 今日のパズル, its grade and whether it is solved
    QPushButton* TodayButton = nullptr; // starts today's puzzle
    QTableWidget* Table = nullptr;      // a row per puzzle, easiest first
    QLabel* Legend = nullptr;           // what the marks of 完成 say
    QPushButton* StartButton = nullptr; // starts the puzzle of the row picked
    QPushButton* CloseButton = nullptr;

    enum Column {
        IdColumn,
        GradeColumn,
        ShortestColumn,
        BestColumn,
        TimeColumn,
        SolvedColumn,
        Columns
    };
    // A puzzle's row as the window shows it, a text per column.
    static QStringList CellsOf(const session::CollectionRow& row);

  protected:
    void changeEvent(QEvent* event) override; // worded again in the new language

  private:
    void Retranslate();
    void ShowRows();
    void Pick(int32 puzzle);
    std::vector<session::CollectionRow> Rows;
    int32 TodaysPuzzle = 0;
    std::optional<int32> Chosen;
};
