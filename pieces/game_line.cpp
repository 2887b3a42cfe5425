#include "pieces/game_line.h"

#include <algorithm>

void GameLine::Begin(const rules::GamePosition& start) {
    positions_.assign(1, start);
    steps_.clear();
    at_ = 0;
}

bool GameLine::Played(const StepChange& c) {
    rules::GamePosition next = Here();
    const auto piece = std::find(next.pieces.begin(), next.pieces.end(),
                                 Placement{c.codeBefore, c.rowBefore, c.colBefore});
    if (piece == next.pieces.end()) return false;
    // The rule book's step from here, by the action that made it.
    const auto legal = rules::StepOf(next, static_cast<int>(piece - next.pieces.begin()), c.action);
    if (!legal || legal->step != StepEntry{c.rowAfter, c.colAfter, c.codeAfter, c.kind})
        return false;
    *piece = {c.codeAfter, c.rowAfter, c.colAfter};
    positions_.resize(at_ + 1);
    steps_.resize(at_);
    positions_.push_back(next);
    steps_.push_back(c);
    ++at_;
    return true;
}

bool GameLine::Played(const Placement& from, const StepEntry& step) {
    const auto legal = rules::Recognise(Here(), step);
    if (!legal || Here().pieces[legal->piece] != from) return false;
    StepChange c;
    c.codeBefore = from.code;
    c.rowBefore = from.row;
    c.colBefore = from.col;
    c.codeAfter = step.code;
    c.rowAfter = step.row;
    c.colAfter = step.column;
    c.kind = step.kind;
    c.action = legal->action;
    return Played(c);
}

bool GameLine::Back() {
    if (at_ == 0) return false;
    --at_;
    return true;
}

bool GameLine::Forward() {
    if (at_ == steps_.size()) return false;
    ++at_;
    return true;
}

bool GameLine::Retaken(const StepChange& change) {
    if (at_ == steps_.size()) return false;
    const StepChange& next = steps_[at_];
    if (Placement{change.codeAfter, change.rowAfter, change.colAfter} !=
        Placement{next.codeAfter, next.rowAfter, next.colAfter})
        return false;
    steps_[at_] = change;
    ++at_;
    return true;
}

std::vector<StepEntry> GameLine::StepsHere() const {
    std::vector<StepEntry> steps;
    for (std::size_t k = 0; k < at_; ++k)
        steps.push_back(
            {steps_[k].rowAfter, steps_[k].colAfter, steps_[k].codeAfter, steps_[k].kind});
    return steps;
}
