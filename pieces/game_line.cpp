#include "pieces/game_line.h"

#include <algorithm>

void GameLine::Begin(const rules::GamePosition& start) {
    positions_.assign(1, start);
    steps_.clear();
    at_ = 0;
}

bool GameLine::Played(const Placement& from, const StepEntry& step) {
    rules::GamePosition next = Here();
    const auto piece = std::find(next.pieces.begin(), next.pieces.end(), from);
    if (piece == next.pieces.end()) return false;
    *piece = {step.code, step.row, step.column};
    positions_.resize(at_ + 1);
    steps_.resize(at_);
    positions_.push_back(next);
    steps_.push_back(step);
    ++at_;
    return true;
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

std::vector<StepEntry> GameLine::StepsHere() const {
    return {steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(at_)};
}
