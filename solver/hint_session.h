// Hints and the automatic solve, without a window.  One object holds what
// the ヒント menu is doing (its state), the solutions it knows, and the
// solver's thread; the window asks it, polls it on a timer, and shows what
// it says.  Which timer does what stays the window's: its poll timer drives
// Poll(), and the replay's timer plays the automatic solve's steps.
#pragma once

#include "solver.h"

#include <memory>
#include <optional>
#include <vector>

namespace solver {

class HintSession {
  public:
    enum class State {
        Idle,            // nothing asked (a puzzle's table may be being built)
        WaitingForTable, // a search waits for the puzzle's table; the board waits too
        Searching,       // a search for a first answer runs; the board waits
        Improving,       // the answer given is being shortened in the background
        Playing,         // 自動で解く plays its steps
    };
    enum class Asked { Hint, Auto };
    // Steps from the position asked about to the solved board, and whether no
    // finish from there is shorter.
    struct Answer {
        std::vector<StepEntry> steps;
        bool proved = false;
    };
    enum class News { None, Answered, Unsolvable, NotFound, Cancelled, Improved };

    State state() const { return state_; }
    // A search or the automatic solve has the board: nothing else may change it.
    bool HasBoard() const { return state_ != State::Idle && state_ != State::Improving; }
    Asked asked() const { return asked_; }

    // The puzzle's table is built in the background, once, for quick hints.
    void PrepareTable(int32 puzzle);
    int32 TableStarted() const { return tableStarted_; }
    std::shared_ptr<const PuzzleTable> Table() const { return solver_.table(); }

    // An answer at once where one is known (the shipped game from any
    // position on it or one step off it, the last solution found or improved,
    // a solved board); otherwise
    // a search starts and Poll() brings the answer.
    std::optional<Answer> Ask(const rules::GamePosition& from, Asked asked);
    // While waiting, searching or improving: what came of it since the last
    // poll.  Answered and Improved fill `answer`.
    News Poll(Answer& answer);
    Progress SearchProgress() const { return solver_.progress(); }
    // Cancels the search the window waits for (its 中止).
    void CancelSearch() { solver_.cancel(); }

    // After a hint's step: the shortest finish from here is sought in the
    // background, improving the answer known, until a step is made.
    void Improve(const rules::GamePosition& from);
    // Any step, undo, reset or new puzzle: a search for the old position stops.
    void Stop();

    // The automatic solve: its steps one at a time, then Idle again.
    void Play(std::vector<StepEntry> steps);
    std::optional<StepEntry> NextStep();
    std::size_t StepsLeft() const { return steps_.size() - next_; }
    void EndPlay();

    // Time the first search spends shortening (0: the first solution found),
    // and the longest the background search runs.
    double firstSeconds = 0;
    double improveSeconds = 60;

    const KnownSolution* Known() const { return known_.get(); }

  private:
    std::optional<Answer> FromKnown(const rules::GamePosition& from) const;
    // known_ becomes the shipped game where that answers `from` better.
    void PreferShipped(const rules::GamePosition& from);
    void Learn(const rules::GamePosition& from, const Result& result);
    void StartSearch();

    State state_ = State::Idle;
    Asked asked_ = Asked::Hint;
    rules::GamePosition from_;
    AsyncSolve solver_;
    int32 tableStarted_ = 0;
    bool buildingTable_ = false;
    int seenAnswers_ = 0;
    std::shared_ptr<const KnownSolution> known_;
    std::shared_ptr<const KnownSolution> shipped_; // of the last puzzle asked about
    std::vector<StepEntry> steps_;
    std::size_t next_ = 0;
};

} // namespace solver
