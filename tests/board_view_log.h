// The test double of the board's view: it writes down what the rules ask to
// paint, and counts the other news.
#pragma once

#include "pieces/board_view.h"

#include <QString>
#include <QStringList>

#include <functional>

struct BoardViewLog : BoardView {
    QStringList calls;
    int countShown = 0;
    int historyShown = 0;
    std::function<void()> onHistory; // for a test that follows the history as the window does

    void PieceLeft(const Placement& p) override {
        calls << QStringLiteral("erase %1 at %2,%3").arg(p.code).arg(p.row).arg(p.col);
    }
    void PieceCovers(const Placement& p) override {
        calls << QStringLiteral("draw %1 at %2,%3").arg(p.code).arg(p.row).arg(p.col);
    }
    void StepCountChanged() override { ++countShown; }
    void HistoryChanged() override {
        ++historyShown;
        if (onHistory) onHistory();
    }
};
