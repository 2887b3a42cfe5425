#include "session/hints.h"

#include "pieces/step_engine.h"
#include "session/game_session.h"

#include <algorithm>

namespace session {

using solver::KnownSolution;
using solver::Options;
using solver::Result;

namespace {
// How far along `game` the position lies (its last visit), or -1.
int StepsAlong(const KnownSolution& game, const rules::GamePosition& at) {
    if (game.start.puzzle != at.puzzle) return -1;
    rules::GamePosition p = game.start;
    int found = p == at ? 0 : -1;
    for (std::size_t k = 0; k < game.steps.size(); ++k) {
        if (!rules::ApplyStep(p, game.steps[k])) return -1;
        if (p == at) found = static_cast<int>(k + 1);
    }
    return rules::IsSolved(p) ? found : -1;
}
} // namespace

void HintSession::PrepareTable(int32 puzzle) {
    if (state_ != State::Idle) return;
    if (puzzle == tableStarted_ && buildingTable_ && !solver_.done()) return; // being built
    if (const auto table = solver_.table(); table && TablePuzzle(*table) == puzzle) return;
    tableStarted_ = puzzle;
    buildingTable_ = true;
    solver_.startTable(puzzle);
}

void HintSession::UseGamesOf(int32 puzzle) {
    const bool same = !games_.empty() && games_.front()->start.puzzle == puzzle;
    if (same && shippedFirst_) return;
    if (!same) {
        games_.clear();
        following_ = nullptr;
    }
    // A puzzle proved while it is played (a code's, in the background) has
    // its game from then on, first, before the finishes found before it.
    shippedFirst_ = false;
    if (auto shipped = solver::ShippedGame(puzzle)) {
        games_.insert(games_.begin(), std::make_shared<KnownSolution>(std::move(*shipped)));
        shippedFirst_ = true;
    }
}

int HintSession::BoundAt(const rules::GamePosition& at) const {
    int bound = -1;
    for (const auto& game : games_)
        if (game->lowerBound > 0)
            if (const int k = StepsAlong(*game, at); k >= 0)
                bound = std::max(bound, game->lowerBound - k);
    return bound;
}

std::optional<HintSession::Answer> HintSession::FromKnown(const rules::GamePosition& from) {
    std::optional<Answer> best;
    std::shared_ptr<const KnownSolution> on;
    for (const auto& game : games_) {
        const int k = StepsAlong(*game, from);
        if (k < 0) continue;
        const std::size_t left = game->steps.size() - static_cast<std::size_t>(k);
        // The one followed so far wins a tie, so the hints keep to one finish.
        if (best &&
            (left > best->steps.size() || (left == best->steps.size() && game != following_)))
            continue;
        best = Answer{{game->steps.begin() + k, game->steps.end()}, -1};
        on = game;
    }
    if (!best) return std::nullopt;
    best->lowerBound = BoundAt(from);
    following_ = on;
    return best;
}

HintSession::Answer HintSession::AfterStep(const Answer& answer,
                                           const rules::GamePosition& now) const {
    Answer rest;
    if (!answer.steps.empty()) rest.steps.assign(answer.steps.begin() + 1, answer.steps.end());
    rest.lowerBound = std::max(answer.lowerBound - 1, BoundAt(now));
    return rest;
}

std::optional<HintSession::Answer> HintSession::Ask(const rules::GamePosition& from, Asked asked) {
    asked_ = asked;
    if (rules::IsSolved(from)) return Answer{{}, 0};
    if (state_ == State::Improving) {
        // What the background search has found so far is kept, then it stops.
        Answer found;
        Poll(found);
        Stop();
    }
    UseGamesOf(from.puzzle);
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
    options.games = games_;
    if (const auto table = solver_.table(); table && TablePuzzle(*table) == from_.puzzle)
        options.table = table;
    state_ = State::Searching;
    solver_.start(from_, options);
}

void HintSession::Learn(const rules::GamePosition& from, const std::vector<StepEntry>& steps,
                        int bound) {
    auto known = std::make_shared<KnownSolution>();
    known->start = from;
    known->steps = steps;
    known->lowerBound = bound;
    // One finish per position: the newer is at least as good.
    const auto same = std::find_if(games_.begin() + (games_.empty() ? 0 : 1), games_.end(),
                                   [&](const auto& game) { return game->start == from; });
    if (same != games_.end())
        *same = known;
    else
        games_.push_back(known);
    // The oldest found goes first; the shipped game stays.
    if (games_.size() > kLearnedKept + 1) games_.erase(games_.begin() + 1);
    following_ = std::move(known);
}

double HintSession::CpuSeconds() const {
    return searchCpuSeconds ? searchCpuSeconds() : solver_.cpuSeconds();
}

double HintSession::MemoryMb(bool fresh) const {
    return memoryMb ? memoryMb(fresh) : 0;
}

HintSession::News HintSession::Poll(Answer& answer) {
    switch (state_) {
    case State::WaitingForTable:
        if (!solver_.done()) return News::None;
        // The table is ready (or its build was cancelled): now the search.
        if (solver_.take().outcome == solver::Outcome::Cancelled) {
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
        case solver::Outcome::Solved:
            Learn(from_, result.steps,
                  result.proved ? static_cast<int>(result.steps.size())
                                : std::max(result.lowerBound, -1));
            answer = Answer{result.steps, std::max(following_->lowerBound, BoundAt(from_))};
            return News::Answered;
        case solver::Outcome::Unsolvable:
            return result.noLegalStep ? News::NoLegalStep : News::Unsolvable;
        case solver::Outcome::NotFound:
            return News::NotFound;
        case solver::Outcome::Cancelled:
            return News::Cancelled;
        }
        return News::None;
    }
    case State::Improving: {
        const bool ended = solver_.done();
        // Its processor time or its memory used up, the search stops; what
        // it found and proved stays known for this position.
        const bool spent = !ended && (CpuSeconds() - cpuAtStart_ >= improveCpuSeconds ||
                                      MemoryMb() - memoryAtStart_ > improveMemoryMb);
        if (solver_.answers() == seenAnswers_ && !ended && !spent) return News::None;
        seenAnswers_ = solver_.answers();
        const Result latest = ended ? solver_.take() : solver_.latest();
        if (ended || spent) Stop();
        const bool found = latest.outcome == solver::Outcome::Solved ||
                           (latest.outcome == solver::Outcome::Cancelled && !latest.steps.empty());
        const std::optional<Answer> before = FromKnown(from_);
        if (!found && !(spent && before)) return News::None;
        int bound = std::max(found && latest.proved ? static_cast<int>(latest.steps.size())
                                                    : latest.lowerBound,
                             before ? before->lowerBound : -1);
        // Stopped early, it has proved at least the coverings' bound, kept
        // with the rest so that the next search here starts above it.
        if (spent)
            if (const auto table = solver_.table(); table && TablePuzzle(*table) == from_.puzzle)
                bound = std::max(bound, LowerBound(from_, *table));
        const bool shorter = found && (!before || latest.steps.size() < before->steps.size());
        const bool raised = !before || bound > before->lowerBound;
        if (!shorter && !raised) return News::None;
        Learn(from_, shorter ? latest.steps : before->steps, bound);
        answer = Answer{following_->steps, bound};
        return News::Improved;
    }
    case State::Idle:
        break;
    }
    return News::None;
}

void HintSession::Improve(const rules::GamePosition& from) {
    if (state_ != State::Idle || improveSeconds <= 0) return;
    UseGamesOf(from.puzzle);
    const std::optional<Answer> now = FromKnown(from);
    if (!now || now->proved() || now->steps.empty()) return;
    from_ = from;
    Options options;
    options.seconds = improveSeconds;
    options.tableEntries = improveSeenEntries;
    options.listBytes = improveListBytes;
    if (const auto table = solver_.table(); table && TablePuzzle(*table) == from.puzzle)
        options.table = table;
    // The search starts from the finish known here and the bound proved
    // here before: a search stopped at this position goes on from them.
    options.known =
        std::make_shared<KnownSolution>(KnownSolution{from, now->steps, now->lowerBound});
    options.origin = games_.front();
    options.games = games_; // the shortening competes with them too
    startBound_ = now->lowerBound;
    buildingTable_ = false;
    seenAnswers_ = 0;
    state_ = State::Improving;
    memoryAtStart_ = MemoryMb(true);
    solver_.startShortest(from, options, lowestPriority);
    cpuAtStart_ = CpuSeconds();
}

void HintSession::Stop() {
    if (state_ == State::Improving || state_ == State::Searching ||
        state_ == State::WaitingForTable) {
        solver_.cancel();
        buildingTable_ = false;
        state_ = State::Idle;
    }
}

// ---- GameSession: hints and the automatic solve, asked, played and said.

void GameSession::PrepareHints() {
    hints_->PrepareTable(held_.Puzzle());
}

void GameSession::PrepareAhead() {
    if (tablesAhead) PrepareHints();
}

Outcome GameSession::Hint() {
    return StartSolve(HintQuestions::Asked::Hint);
}

Outcome GameSession::AutoSolve() {
    return StartSolve(HintQuestions::Asked::Auto);
}

Outcome GameSession::AskStepsLeft() {
    return StartSolve(HintQuestions::Asked::Count);
}

// A hint plays its step as the player would, from the position shown: not
// while the board waits for a puzzle or shows a recorded game, nor during a
// replay, nor after one (the replay moves only the pictures, so the pieces
// are not where the board says).
Outcome GameSession::StartSolve(HintQuestions::Asked asked) {
    if (Busy()) return Refuse(Refusal::Busy);
    if (flow_ == Mode::NoPuzzle) return Refuse(Refusal::NoPuzzle);
    if (flow_ == Mode::Loaded) return Refuse(Refusal::NotInPlay);
    if (!held_.ShownWhereTheyLie()) {
        pending_.notice = Notice::ReplayedBoard;
        return Refuse(Refusal::NotInPlay);
    }
    const rules::GamePosition here = held_.Here();
    // Nothing to search for: said at once, and the board stays the player's.
    if (!rules::IsSolved(here) && !rules::HasLegalStep(here)) {
        SetStatus({Status::Says::NoLegalStep});
        return Refuse(Refusal::NoLegalStep);
    }
    if (const auto answer = hints_->Ask(here, asked)) {
        Answered(*answer);
        return Finish();
    }
    SetStatus({Status::Says::Searching});
    return Finish();
}

void GameSession::Poll() {
    using News = HintQuestions::News;
    using State = HintQuestions::State;
    HintQuestions::Answer answer;
    const bool waited = mode() == Mode::SearchingHint;
    const News news = hints_->Poll(answer);
    if (news == News::None && hints_->state() != State::Idle) return;
    switch (news) {
    case News::Answered:
        Answered(answer);
        break;
    case News::Improved:
        // The background search found a shorter finish, or proved this one.
        SayStepsLeft(answer.steps.size(), answer.lowerBound);
        break;
    case News::Unsolvable:
        SetStatus({});
        pending_.notice = Notice::Unsolvable;
        break;
    case News::NoLegalStep:
        SetStatus({Status::Says::NoLegalStep});
        break;
    case News::NotFound:
        // Not proved impossible: the search ran out of time or room.
        SetStatus({});
        pending_.notice = Notice::NotFound;
        break;
    case News::Cancelled:
        if (waited) SetStatus({});
        break;
    case News::None:
        break;
    }
    Finish();
}

bool GameSession::NeedsPoll() const {
    using State = HintQuestions::State;
    const State s = hints_->state();
    return s == State::WaitingForTable || s == State::Searching || s == State::Improving;
}

void GameSession::Answered(const HintQuestions::Answer& answer) {
    if (answer.steps.empty()) {
        SayStepsLeft(0, answer.lowerBound);
        return;
    }
    if (hints_->asked() == HintQuestions::Asked::Count) {
        SayStepsLeft(answer.steps.size(), answer.lowerBound);
        // As after a hint's step: the shortest finish is sought while the
        // player thinks, and the line says so when it is proved.
        hints_->Improve(held_.Here());
        return;
    }
    if (hints_->asked() == HintQuestions::Asked::Hint) {
        // A step the board refuses would mean the solver and the rules
        // disagree: say nothing wrong happened, show nothing moved.
        if (!PlayHelped(answer.steps.front())) {
            SetStatus({});
            return;
        }
        const HintQuestions::Answer rest = hints_->AfterStep(answer, held_.Here());
        SayStepsLeft(rest.steps.size(), rest.lowerBound);
        // From here the shortest finish is sought while the player thinks;
        // the next step stops it.
        hints_->Improve(held_.Here());
        return;
    }
    hints_->Stop();
    autoPlay_ = AutoPlay{answer, 0};
    SayStepsLeft(answer.steps.size(), answer.lowerBound);
}

Outcome GameSession::SolveTick() {
    if (mode() != Mode::AutoSolving) return Refuse(Refusal::NotTaken);
    AutoPlay& play = *autoPlay_;
    if (play.next >= play.answer.steps.size() || !PlayHelped(play.answer.steps[play.next++])) {
        EndAutoSolve();
        return Finish();
    }
    const std::size_t left = play.answer.steps.size() - play.next;
    // What the finish proved at its start, less the steps made along it, or
    // what a finish known proves here, whichever is more.
    const int bound = std::max(play.answer.lowerBound - static_cast<int>(play.next),
                               hints_->BoundAt(held_.Here()));
    SayStepsLeft(left, bound);
    if (left == 0) EndAutoSolve();
    return Finish();
}

void GameSession::EndAutoSolve() {
    autoPlay_.reset();
}

// A step of a hint or of 自動で解く: the game is one made with help from
// the step on, also when the step is taken back.
bool GameSession::PlayHelped(const StepEntry& step) {
    byHelp_ = true;
    const bool played = play_.PlayStep(step);
    byHelp_ = false;
    return played;
}

} // namespace session
