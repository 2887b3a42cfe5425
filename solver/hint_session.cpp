#include "solver/hint_session.h"

#include <algorithm>
#include <fstream>

namespace solver {

namespace {
// How far along `game` the position lies (its last visit), or -1.
int StepsAlong(const KnownSolution& game, const rules::GamePosition& at) {
    if (game.start.puzzle != at.puzzle) return -1;
    rules::GamePosition p = game.start;
    int found = p == at ? 0 : -1;
    // Replays the game from its start. A later match overwrites an earlier one, so a position met
    // after steps 2 and 6 gives 6, which leaves the shorter rest.
    for (std::size_t k = 0; k < game.steps.size(); ++k) {
        if (!rules::ApplyStep(p, game.steps[k])) return -1;
        if (p == at) found = static_cast<int>(k + 1);
    }
    // A match counts only if the whole game replays and ends solved; otherwise its remaining steps
    // would be no finish.
    return rules::IsSolved(p) ? found : -1;
}
} // namespace

void HintSession::PrepareTable(int32 puzzle) {
    // Table builds and searches run on the same solver_, so a build starts only from Idle.
    if (state_ != State::Idle) return;
    if (puzzle == tableStarted_ && buildingTable_ && !solver_.done()) return; // being built
    if (const auto table = solver_.table(); table && TablePuzzle(*table) == puzzle) return;
    tableStarted_ = puzzle;
    buildingTable_ = true;
    solver_.startTable(puzzle);
}

void HintSession::UseGamesOf(int32 puzzle) {
    // The list holds one puzzle's games, so the first one's puzzle speaks for all.
    if (!games_.empty() && games_.front()->start.puzzle == puzzle) return;
    games_.clear();
    following_ = nullptr;
    if (auto shipped = ShippedGame(puzzle))
        games_.push_back(std::make_shared<KnownSolution>(std::move(*shipped)));
}

int HintSession::BoundAt(const rules::GamePosition& at) const {
    int bound = -1;
    // A start that needs at least 20 steps, left 5 steps behind, still needs at least 15: a
    // shorter finish would make the whole game shorter than 20. Every game through this position
    // gives such a bound, and the largest is kept.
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
    // Taken over all known games, since one with a longer finish may have proved more than the one
    // chosen.
    best->lowerBound = BoundAt(from);
    following_ = on;
    return best;
}

HintSession::Answer HintSession::AfterStep(const Answer& answer,
                                           const rules::GamePosition& now) const {
    Answer rest;
    if (!answer.steps.empty()) rest.steps.assign(answer.steps.begin() + 1, answer.steps.end());
    // One step lowers the fewest steps needed by at most one, so 8 becomes at least 7. An unproved
    // -1 would become -2, but BoundAt is never below -1.
    rest.lowerBound = std::max(answer.lowerBound - 1, BoundAt(now));
    return rest;
}

std::optional<HintSession::Answer> HintSession::Ask(const rules::GamePosition& from, Asked asked) {
    asked_ = asked;
    if (rules::IsSolved(from)) return Answer{{}, 0};
    if (state_ == State::Improving) {
        // What the background search has found so far is kept, then it stops.
        Answer found;
        // The answer filled in here is dropped; Poll has already put any gain in games_, where
        // FromKnown below finds it.
        Poll(found);
        Stop();
    }
    UseGamesOf(from.puzzle);
    if (auto answer = FromKnown(from)) return answer;

    // Kept because the search may start later, from Poll, once the table is done.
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
    // The solver now runs a search, which PrepareTable and Ask must not take for a table build.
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

double HintSession::MemoryMb(bool fresh) {
    if (memoryMb) return memoryMb();
    const auto now = std::chrono::steady_clock::now();
    if (!fresh && now - memoryReadAt_ < std::chrono::seconds(1)) return memoryRead_;
    memoryReadAt_ = now;
    memoryRead_ = 0;
    // The proportional set size of the whole game: what it costs the machine.
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    long kb = 0;
    // Reads word by word up to the label, then its figure in kB: 204800 gives 200 MB. If the file
    // cannot be read, the result is 0.
    while (rollup >> key)
        if (key == "Pss:" && rollup >> kb) return memoryRead_ = static_cast<double>(kb) / 1024;
    return memoryRead_;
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
            Learn(from_, result.steps,
                  result.proved ? static_cast<int>(result.steps.size())
                                : std::max(result.lowerBound, -1));
            answer = Answer{result.steps, std::max(following_->lowerBound, BoundAt(from_))};
            return News::Answered;
        case Outcome::Unsolvable:
            return result.noLegalStep ? News::NoLegalStep : News::Unsolvable;
        case Outcome::NotFound:
            return News::NotFound;
        case Outcome::Cancelled:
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
        const bool found = latest.outcome == Outcome::Solved ||
                           (latest.outcome == Outcome::Cancelled && !latest.steps.empty());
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
    // Nothing is left to improve once the bound reaches the length.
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
    // The list cannot be empty here, since FromKnown has just answered from it.
    options.origin = games_.front();
    options.games = games_; // the shortening competes with them too
    startBound_ = now->lowerBound;
    buildingTable_ = false;
    seenAnswers_ = 0;
    state_ = State::Improving;
    // Read afresh and before the start, so that what the search allocates counts against its
    // limit.
    memoryAtStart_ = MemoryMb(true);
    solver_.startShortest(from, options, lowestPriority);
    cpuAtStart_ = CpuSeconds();
}

void HintSession::Stop() {
    // Playing is not ended here; EndPlay does that.
    if (state_ == State::Improving || state_ == State::Searching ||
        state_ == State::WaitingForTable) {
        solver_.cancel();
        buildingTable_ = false;
        state_ = State::Idle;
    }
}

} // namespace solver
