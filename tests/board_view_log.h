// The test double of the board's view: it writes down what the rules ask to
// paint, and counts the other news.
#pragma once

#include "pieces/board_view.h"

#include <functional>
#include <string>
#include <vector>

struct BoardViewLog : BoardView {
    std::vector<std::string> calls;
    int countShown = 0;
    int historyShown = 0;
    std::function<void()> onHistory; // for a test that follows the history as the window does

    void PieceLeft(const Placement& p) override { calls.push_back(Call("erase", p)); }
    void PieceCovers(const Placement& p) override { calls.push_back(Call("draw", p)); }
    void StepCountChanged() override { ++countShown; }
    void HistoryChanged() override {
        ++historyShown;
        if (onHistory) onHistory();
    }

    // "draw 22 at 6,3": what is done to which piece where.
    static std::string Call(const char* what, const Placement& p) {
        return std::string(what) + " " + std::to_string(p.code) + " at " + std::to_string(p.row) +
               "," + std::to_string(p.col);
    }
};
