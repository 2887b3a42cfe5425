#include "session/record_keeper.h"

#include "pieces/step_engine.h"
#include "solver/solver.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace session {

namespace {
// A game from the puzzle's start, with steps and not solved: one that can
// be carried on.
bool GameToKeep(const GameView& game) {
    return (game.facts.history.CanUndo() || game.facts.history.CanRedo()) &&
           record::HistoryFromStart(game.facts.position, game.facts.history) &&
           !rules::IsSolved(game.facts.position);
}

// A play time in whole seconds, at least one: a solve's time is never
// mistaken for none.
int32 PlaySeconds(std::int64_t ms) {
    constexpr std::int64_t kLongest = 1'000'000'000;
    return static_cast<int32>(std::clamp<std::int64_t>(ms / 1000, 1, kLongest));
}
} // namespace

// A solve noticed, the record marked, the game kept every few changes.
void RecordKeeper::HistoryChanged(const GameView& game, Heard& heard) {
    if (game.byHelp) watch_.SetHelped(true); // the game is one made with help from here on
    const StepHistory& history = game.facts.history;
    if (!history.CanUndo() && !history.CanRedo()) {
        watch_.NewGame();
        firstStepMs_.reset();
        timeUnknown_ = false;
        return;
    }
    const std::int64_t now = storage_.ClockMs();
    if (!firstStepMs_) firstStepMs_ = now;
    auto solve = watch_.Changed(game.facts.position, history, false, storage_.Today());
    if (solve && !timeUnknown_) solve->seconds = PlaySeconds(now - *firstStepMs_);
    if (solve && !record::Recordable(solve->puzzle)) {
        // The record keeps the five and the collection; a layout of a file
        // is solved and told.
        heard.solved = Status{Status::Says::SolvedLayout, solve->steps};
        return;
    }
    if (solve) {
        RecordSolve(*solve, heard);
        return;
    }
    if (history.UndoCount() > 0 && record::Recordable(game.facts.position.puzzle)) {
        if (!known_) known_ = storage_.Load();
        const record::PuzzleRecord* kept = known_->Find(game.facts.position.puzzle);
        if (!kept || !kept->played)
            // By value: a change the store could not write yet is written later.
            WriteRecord([n = game.facts.position.puzzle](
                            record::PlayerRecord& r) { record::MarkPlayed(r, n); },
                        heard);
    }
    if (watch_.changesSinceKept >= record::kKeepEvery) KeepGame(game, heard);
}

// A game left for another is kept as it is, every step, undo and redo of
// it, and stays for 続きから: the next game is kept in a file of its own.
void RecordKeeper::GameLeft(const GameView& game, Heard& heard) {
    LeaveKept(game, heard);
    storage_.NewKeptGame();
    keptByUs_ = false;
    firstStepMs_.reset(); // the next game's clock starts at its first step
    timeUnknown_ = false;
}

// Leaving the program: kept, or this window's finished game removed.
void RecordKeeper::ProgramLeft(const GameView& game, Heard& heard) {
    LeaveKept(game, heard);
}

void RecordKeeper::Resumed(const record::KeptGame& game, const std::string& which, Heard&) {
    watch_.Resumed(static_cast<int32>(game.done.size()), game.helped);
    timeUnknown_ = true;
    keptByUs_ = storage_.AdoptKeptGame(which);
}

bool RecordKeeper::WriteRecord(const std::function<void(record::PlayerRecord&)>& change,
                               Heard& heard) {
    record::PlayerRecord after;
    const bool written = storage_.Update(change, &after);
    known_ = after;
    WriteDone(written, heard);
    return written;
}

void RecordKeeper::WriteDone(bool written, Heard& heard) {
    if (written) {
        failureTold_ = false;
        return;
    }
    // Once, not at every step that tries again.
    if (failureTold_) return;
    failureTold_ = true;
    heard.writeFailed = storage_.Error();
}

void RecordKeeper::RecordSolve(const record::Solve& solve, Heard& heard) {
    // The game is finished: the kept copy of it is no game to carry on.
    record::PlayerRecord after;
    WriteDone(storage_.RecordSolve(solve, &after), heard);
    known_ = after;
    if (keptByUs_) heard.record = true;
    keptByUs_ = false;
    const record::PuzzleRecord* kept = known_ ? known_->Find(solve.puzzle) : nullptr;
    Status solved{Status::Says::Solved, solve.steps};
    solved.best = kept ? kept->best : 0;
    solved.helped = solve.helped;
    if (const auto shipped = solver::ShippedGame(solve.puzzle); shipped) {
        solved.shortest = static_cast<int32>(shipped->steps.size());
        solved.shortestProved = shipped->lowerBound == solved.shortest;
    }
    heard.solved = solved;
}

void RecordKeeper::KeepGame(const GameView& game, Heard& heard) {
    watch_.changesSinceKept = 0;
    if (!GameToKeep(game)) return;
    const record::KeptGame kept = record::KeepGame(game.facts, watch_.Helped());
    // Never keep what 続きから would refuse.
    if (record::KeptGameProblem(kept)) return;
    const bool written = storage_.WriteKeptGame(record::KeptGameText(kept));
    WriteDone(written, heard);
    if (written) keptByUs_ = true;
    heard.record = true;
}

void RecordKeeper::LeaveKept(const GameView& game, Heard& heard) {
    if (GameToKeep(game)) {
        KeepGame(game, heard);
    } else if (keptByUs_) { // this game was finished or left for another
        storage_.RemoveKeptGame();
        keptByUs_ = false;
        heard.record = true;
    }
}

Outcome RecordKeeper::ReadKept(const std::string& which, record::KeptGame& game) {
    const auto bytes = storage_.ReadKeptGame(which);
    if (!bytes)
        return {
            .refused = Refusal::NoKeptGame, .why = storage_.Error(), .kept = KeptFault::NotRead};
    auto read = record::KeptGameFromText(*bytes);
    const auto refuse = [&](KeptFault fault, const record::KeptGameFault& why) {
        storage_.RefuseKeptGame(which);
        return Outcome{.refused = Refusal::NoKeptGame, .kept = fault, .keptFault = why};
    };
    if (!read) return refuse(KeptFault::NotAGame, {});
    if (const auto problem = record::KeptGamePuzzle(*read))
        return refuse(KeptFault::BadLayout, problem);
    if (const auto problem = record::KeptGameProblem(*read))
        return refuse(KeptFault::BadSteps, problem);
    game = *read;
    return {};
}

std::vector<CollectionRow> RecordKeeper::CollectionRows() {
    const record::PlayerRecord& known = LoadRecord();
    std::vector<CollectionRow> rows;
    for (const CollectionPuzzle& entry : Collection()) {
        CollectionRow row{CollectionNumber(entry.id), entry.id, entry.grade, entry.shortest};
        if (const record::PuzzleRecord* p = known.Find(row.puzzle)) {
            row.best = p->best;
            row.bestSeconds = p->bestSeconds;
            row.solved = record::StandingOf(*p) == record::Standing::Solved;
            row.ownHand = p->solves > p->helpedSolves;
        }
        rows.push_back(std::move(row));
    }
    // The ids are in the order the puzzles were made; the player sees them
    // easiest first, and within a grade the shorter first.
    std::sort(rows.begin(), rows.end(), [](const CollectionRow& a, const CollectionRow& b) {
        return std::tie(a.grade, a.shortest, a.id) < std::tie(b.grade, b.shortest, b.id);
    });
    return rows;
}

int32 RecordKeeper::TodaysPuzzle() {
    const std::string today = storage_.Today();
    int year = 0;
    unsigned month = 0, day = 0;
    if (std::sscanf(today.c_str(), "%d-%u-%u", &year, &month, &day) != 3) return 0;
    return PuzzleOfTheDay(year, month, day);
}

const record::PlayerRecord& RecordKeeper::LoadRecord() {
    known_ = storage_.Load();
    return *known_;
}

bool RecordKeeper::ClearRecord(Heard& heard) {
    return WriteRecord([](record::PlayerRecord& r) { r = {}; }, heard);
}

} // namespace session
