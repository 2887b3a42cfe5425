/*
 * Keeps a game's history as one vector of changes and a cursor, at_: the steps before the cursor
 * have been taken, those from it on wait for redo. Moving the cursor applies or unapplies a change
 * to here_ and origins_. New steps enter through Played, which refuses what the rule book does not
 * allow, or through Took, which records them regardless. Both drop the steps waiting for redo.
 */
#include "pieces/game_line.h"

#include <algorithm>
#include <iterator>
#include <utility>

// origins_ is not reset here; a caller that wants other origins sets them itself.
void GameLine::Begin(const rules::GamePosition& start) {
    Restart(start);
    steps_.clear();
    at_ = 0;
}

void GameLine::Forget() {
    const rules::GamePosition here = here_;
    Begin(here);
}

void GameLine::Restart(const rules::GamePosition& position) {
    start_ = position;
    here_ = position;
}

void GameLine::Lay(std::vector<StepChange> done, std::vector<StepChange> undone) {
    // Counted before the move below empties done.
    at_ = done.size();
    steps_ = std::move(done);
    // undone has the next redo last, so it is appended reversed: done {A, B} and undone {D, C}
    // give A B C D with at_ 2, and Next() is C.
    steps_.insert(steps_.end(), undone.rbegin(), undone.rend());
}

// A step that Apply refuses is passed over: the position stays, the walk goes on and at_ does not
// change.
void GameLine::WalkFrom(const rules::GamePosition& start) {
    Restart(start);
    for (std::size_t k = 0; k < at_; ++k)
        Apply(steps_[k]);
}

bool GameLine::Apply(const StepChange& c) {
    // Written before the step is judged, so the origin changes even when Apply returns false;
    // Played relies on its own copy to put it back.
    origins_[c.codeAfter] = {c.rowAfter, c.colAfter};
    const auto piece = std::find(here_.pieces.begin(), here_.pieces.end(),
                                 Placement{c.codeBefore, c.rowBefore, c.colBefore});
    if (piece == here_.pieces.end()) return false;
    // The rule book's step from here, by the action that made it.
    const auto legal =
        rules::StepOf(here_, static_cast<int>(piece - here_.pieces.begin()), c.action);
    // The rule book must give the same cell, code and kind as the change; a legal action that ends
    // elsewhere counts as refused.
    if (!legal || legal->step != StepEntry{c.rowAfter, c.colAfter, c.codeAfter, c.kind})
        return false;
    *piece = {c.codeAfter, c.rowAfter, c.colAfter};
    return true;
}

void GameLine::Unapply(const StepChange& c) {
    // A turn left the old code's origin behind; the new code's is as it was.
    origins_[c.codeBefore] = {c.rowBefore, c.colBefore};
    if (c.codeAfter != c.codeBefore) origins_[c.codeAfter] = {c.staleRowAfter, c.staleColAfter};
    const auto piece = std::find(here_.pieces.begin(), here_.pieces.end(),
                                 Placement{c.codeAfter, c.rowAfter, c.colAfter});
    // A piece not found where the step left it is left alone, though the origins above are already
    // restored.
    if (piece != here_.pieces.end()) *piece = {c.codeBefore, c.rowBefore, c.colBefore};
}

bool GameLine::Played(const StepChange& c) {
    const rules::GamePosition was = here_;
    const CodeOrigins origins = origins_;
    if (!Apply(c)) {
        here_ = was;
        origins_ = origins;
        return false;
    }
    // Cuts off the steps taken back: with four steps and at_ 2, two remain, the new one makes
    // three and Ahead() is 0.
    steps_.resize(at_);
    steps_.push_back(c);
    ++at_;
    return true;
}

bool GameLine::Played(const Placement& from, const StepEntry& step) {
    const auto legal = rules::Recognise(Here(), step);
    // The step must belong to the very piece the caller named, not just to some piece that could
    // take it.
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

void GameLine::Took(const StepChange& c) {
    // The result is ignored on purpose of keeping the step: PlayRules has already moved the piece
    // on its board when it calls this.
    Apply(c);
    steps_.resize(at_);
    steps_.push_back(c);
    ++at_;
}

bool GameLine::Back() {
    if (at_ == 0) return false;
    Unapply(steps_[--at_]);
    return true;
}

bool GameLine::Forward() {
    if (at_ == steps_.size()) return false;
    // The cursor advances and the call succeeds even if Apply refuses the step.
    Apply(steps_[at_++]);
    return true;
}

bool GameLine::Retaken(const StepChange& change) {
    if (at_ == steps_.size()) return false;
    const StepChange& next = steps_[at_];
    if (Placement{change.codeAfter, change.rowAfter, change.colAfter} !=
        Placement{next.codeAfter, next.rowAfter, next.colAfter})
        return false;
    // Only the destination had to match; the fresh change replaces the old one so that a later
    // undo restores the record words overwritten this time.
    steps_[at_] = change;
    return Forward();
}

std::vector<StepChange> GameLine::Done() const {
    return {steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(at_)};
}

std::vector<StepChange> GameLine::Undone() const {
    // The reverse range stops short of the first at_ steps: A B C D with at_ 2 gives D, C, the
    // order Lay takes.
    return {steps_.rbegin(), steps_.rend() - static_cast<std::ptrdiff_t>(at_)};
}

std::vector<StepEntry> GameLine::StepsHere() const {
    std::vector<StepEntry> steps;
    for (std::size_t k = 0; k < at_; ++k)
        steps.push_back(
            {steps_[k].rowAfter, steps_[k].colAfter, steps_[k].codeAfter, steps_[k].kind});
    return steps;
}
