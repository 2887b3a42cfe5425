#include "hint_session.h"

namespace solver {

void HintSession::PrepareTable(int32 puzzle) {
    if (state_ != State::Idle) return;
    if (puzzle == tableStarted_ && buildingTable_ && !solver_.done()) return; // being built
    if (const auto table = solver_.table(); table && TablePuzzle(*table) == puzzle) return;
    tableStarted_ = puzzle;
    buildingTable_ = true;
    solver_.startTable(puzzle);
}

std::optional<HintSession::Answer> HintSession::FromKnown(const rules::GamePosition& from) const {
    if (!known_) return std::nullopt;
    std::optional<std::vector<StepEntry>> rest = FollowKnown(from, *known_);
    if (!rest) return std::nullopt;
    // The rest is shortest when the whole is proved and `from` lies on it
    // (not one step off it).
    bool proved = false;
    const std::size_t n = known_->steps.size();
    if (known_->lowerBound == static_cast<int>(n) && rest->size() <= n) {
        rules::GamePosition on = known_->start;
        for (std::size_t k = 0; k < n - rest->size(); ++k)
            rules::ApplyStep(on, known_->steps[k]);
        proved = on == from;
    }
    return Answer{std::move(*rest), proved};
}

void HintSession::PreferShipped(const rules::GamePosition& from) {
    if (!shipped_ || shipped_->start.puzzle != from.puzzle) {
        auto shipped = ShippedGame(from.puzzle);
        shipped_ = shipped ? std::make_shared<KnownSolution>(std::move(*shipped)) : nullptr;
    }
    if (!shipped_ || known_ == shipped_) return;
    // A position on the shipped game (or one step off it) is answered from it,
    // with what its proof established, unless what was learned since is
    // proved or shorter there.
    const std::optional<Answer> learned = FromKnown(from);
    const std::shared_ptr<const KnownSolution> kept = known_;
    known_ = shipped_;
    const std::optional<Answer> shipped = FromKnown(from);
    const bool better =
        shipped &&
        (!learned || (shipped->proved && !learned->proved) ||
         (shipped->proved == learned->proved && shipped->steps.size() < learned->steps.size()));
    if (!better) known_ = kept;
}

std::optional<HintSession::Answer> HintSession::Ask(const rules::GamePosition& from, Asked asked) {
    asked_ = asked;
    if (rules::IsSolved(from)) return Answer{{}, true};
    if (state_ == State::Improving) {
        // What the background search has found so far is kept, then it stops.
        Answer found;
        Poll(found);
        Stop();
    }
    PreferShipped(from);
    if (auto answer = FromKnown(from)) return answer;

    from_ = from;
    const auto table = solver_.table();
    const bool tableReady = table && TablePuzzle(*table) == from.puzzle;
    // A table being built for this puzzle is waited for, not thrown away.
    if (!tableReady && buildingTable_ && tableStarted_ == from.puzzle && !solver_.done()) {
        state_ = State::WaitingForTable;
        return std::nullopt;
    }
    StartSearch();
    return std::nullopt;
}

void HintSession::StartSearch() {
    buildingTable_ = false;
    Options options;
    options.seconds = firstSeconds;
    if (const auto table = solver_.table(); table && TablePuzzle(*table) == from_.puzzle)
        options.table = table;
    state_ = State::Searching;
    solver_.start(from_, options);
}

void HintSession::Learn(const rules::GamePosition& from, const Result& result) {
    auto known = std::make_shared<KnownSolution>();
    known->start = from;
    known->steps = result.steps;
    known->lowerBound = result.proved ? static_cast<int>(result.steps.size()) : result.lowerBound;
    known_ = std::move(known);
}

HintSession::News HintSession::Poll(Answer& answer) {
    switch (state_) {
    case State::WaitingForTable:
        if (!solver_.done()) return News::None;
        // The table is ready (or its build was cancelled): now the search.
        if (solver_.take().outcome == Outcome::Cancelled) {
            buildingTable_ = false;
            state_ = State::Idle;
            return News::Cancelled;
        }
        StartSearch();
        return News::None;
    case State::Searching: {
        if (!solver_.done()) return News::None;
        Result result = solver_.take();
        state_ = State::Idle;
        switch (result.outcome) {
        case Outcome::Solved:
            Learn(from_, result);
            answer = *FromKnown(from_);
            return News::Answered;
        case Outcome::Unsolvable:
            return News::Unsolvable;
        case Outcome::NotFound:
            return News::NotFound;
        case Outcome::Cancelled:
            return News::Cancelled;
        }
        return News::None;
    }
    case State::Improving: {
        const bool ended = solver_.done();
        if (solver_.answers() == seenAnswers_ && !ended) return News::None;
        seenAnswers_ = solver_.answers();
        const Result latest = ended ? solver_.take() : solver_.latest();
        if (ended) state_ = State::Idle;
        if (latest.outcome != Outcome::Solved) return News::None;
        const std::optional<Answer> before = FromKnown(from_);
        const bool shorter = !before || latest.steps.size() < before->steps.size();
        const bool newlyProved = latest.proved && !(before && before->proved);
        if (!shorter && !newlyProved) return News::None;
        if (!shorter) {
            // The same length, now proved: the known answer stays, proved.
            Result same = latest;
            same.steps = before->steps;
            Learn(from_, same);
        } else {
            Learn(from_, latest);
        }
        answer = *FromKnown(from_);
        return News::Improved;
    }
    case State::Idle:
    case State::Playing:
        break;
    }
    return News::None;
}

void HintSession::Improve(const rules::GamePosition& from) {
    if (state_ != State::Idle || improveSeconds <= 0) return;
    const std::optional<Answer> now = FromKnown(from);
    if (!now || now->proved || now->steps.empty()) return;
    from_ = from;
    Options options;
    options.seconds = improveSeconds;
    if (const auto table = solver_.table(); table && TablePuzzle(*table) == from.puzzle)
        options.table = table;
    auto known = std::make_shared<KnownSolution>();
    known->start = from;
    known->steps = now->steps;
    options.known = known;
    if (shipped_ && shipped_->start.puzzle == from.puzzle) options.origin = shipped_;
    buildingTable_ = false;
    seenAnswers_ = 0;
    state_ = State::Improving;
    solver_.startShortest(from, options);
}

void HintSession::Stop() {
    if (state_ == State::Improving || state_ == State::Searching ||
        state_ == State::WaitingForTable) {
        solver_.cancel();
        buildingTable_ = false;
        state_ = State::Idle;
    }
}

void HintSession::Play(std::vector<StepEntry> steps) {
    Stop();
    steps_ = std::move(steps);
    next_ = 0;
    state_ = State::Playing;
}

std::optional<StepEntry> HintSession::NextStep() {
    if (state_ != State::Playing || next_ >= steps_.size()) return std::nullopt;
    return steps_[next_++];
}

void HintSession::EndPlay() {
    if (state_ != State::Playing) return;
    steps_.clear();
    next_ = 0;
    state_ = State::Idle;
}

} // namespace solver
