// Hints, the automatic solve and 残り手数, without a window.  The solver
// answers questions (a finish from a position, the bound proved there);
// here the game asks them: HintSession keeps the finishes known, starts the
// background search on the solver's thread, polls it, stops it within its
// processor time and memory and lets its memory go.  GameSession's hint
// commands, which play the answers and say them on the status line, are
// defined in hints.cpp too, so that the path from ヒント to the status line
// reads in one place.
#pragma once

#include "solver/solver.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace session {

// What a game asks for its hints and the automatic solve: a finish from a
// position, at once or from a search that Poll follows, and the bound proved
// there.  HintSession answers; a test of the game may stand in for it.
class HintQuestions {
  public:
    enum class State {
        Idle,            // nothing asked (a puzzle's table may be being built)
        WaitingForTable, // a search waits for the puzzle's table; the board waits too
        Searching,       // a search for a first answer runs; the board waits
        Improving,       // the answer given is being shortened in the background
    };
    // A hint plays the first step of the answer, the automatic solve all of
    // them; 残り手数 only counts them.
    enum class Asked { Hint, Auto, Count };
    // Steps from the position asked about to the solved board, and the
    // fewest steps any finish from there can take (-1: nothing proved).
    struct Answer {
        std::vector<StepEntry> steps;
        int lowerBound = -1;
        bool proved() const { return lowerBound >= static_cast<int>(steps.size()); }
    };
    // NoLegalStep: unsolvable because no piece can make any step there, so
    // that only taking a step back leads on.
    enum class News { None, Answered, Unsolvable, NoLegalStep, NotFound, Cancelled, Improved };

    virtual ~HintQuestions() = default;
    virtual State state() const = 0;
    // A search has the board: nothing else may change it.
    bool HasBoard() const { return state() != State::Idle && state() != State::Improving; }
    virtual Asked asked() const = 0;
    virtual void PrepareTable(int32 puzzle) = 0;
    virtual std::optional<Answer> Ask(const rules::GamePosition& from, Asked asked) = 0;
    virtual News Poll(Answer& answer) = 0;
    virtual solver::Progress SearchProgress() const = 0;
    virtual void CancelSearch() = 0;
    virtual Answer AfterStep(const Answer& answer, const rules::GamePosition& now) const = 0;
    virtual void Improve(const rules::GamePosition& from) = 0;
    virtual void Stop() = 0;
    virtual int BoundAt(const rules::GamePosition& at) const = 0;
};

class HintSession : public HintQuestions {
  public:
    State state() const override { return state_; }
    Asked asked() const override { return asked_; }

    // The puzzle's table is built in the background, once, for quick hints.
    void PrepareTable(int32 puzzle) override;
    int32 TableStarted() const { return tableStarted_; }
    std::shared_ptr<const solver::PuzzleTable> Table() const { return solver_.table(); }

    // An answer at once where the position lies on a known finish (the
    // shipped game, one found before; the shortest of them) or is solved;
    // otherwise a search starts and Poll() brings the answer, which is never
    // longer than stepping to the nearest position of a known finish and
    // following it.
    std::optional<Answer> Ask(const rules::GamePosition& from, Asked asked) override;
    // While waiting, searching or improving: what came of it since the last
    // poll.  Answered and Improved fill `answer`.  A background search that
    // has used its processor time stops here, keeping what it found.
    News Poll(Answer& answer) override;
    solver::Progress SearchProgress() const override { return solver_.progress(); }
    // Cancels the search the window waits for (its 中止).
    void CancelSearch() override { solver_.cancel(); }

    // The rest of an answer once its first step is made and the board is at
    // `now`, with all that is known proved from there.
    Answer AfterStep(const Answer& answer, const rules::GamePosition& now) const override;

    // After a hint's step: the shortest finish from here is sought in the
    // background, improving the answer known, until a step is made or its
    // processor time or its memory is used up.  Asked again at a position where it
    // stopped, it goes on from the bound it proved and the finish it found.
    void Improve(const rules::GamePosition& from) override;
    // The bound proved before that the background search started from
    // (-1: none).
    int StartBound() const { return startBound_; }
    // Any step, undo, reset or new puzzle: a search for the old position stops.
    void Stop() override;

    // The most any known finish proves of `at`: its bound less the steps
    // that lead along it to `at`.
    int BoundAt(const rules::GamePosition& at) const override;

    // Time the first search spends shortening (0: the first solution found),
    // and the longest the background search runs (wall clock, and the
    // processor time of its thread).
    double firstSeconds = 0;
    double improveSeconds = 600;
    double improveCpuSeconds = 20;
    // The background search's thread's processor time; a test may stand in.
    std::function<double()> searchCpuSeconds;
    // What the search may hold beyond the game's memory before it (MB), and
    // the gauge of the game's memory (the program gives the system's, a test
    // its own; none: the memory is not watched).  The poll may take a
    // reading a second old; the search's start asks a `fresh` one.
    double improveMemoryMb = 100;
    std::function<double(bool fresh)> memoryMb;
    // The background search yields to every other program (a test that
    // waits for it on a busy machine may keep it at the normal priority).
    bool lowestPriority = true;
    // Positions the background search's table holds (twice as many 16-byte
    // slots: 32 MB), and the most its list of coverings may hold (3.8 million
    // coverings; beyond it, a pass takes its bound from the coverings'
    // graph): with the rest of the search, within improveMemoryMb at any bound.
    std::size_t improveSeenEntries = std::size_t(1) << 20;
    std::size_t improveListBytes = std::size_t(48) << 20;
    // Finishes found while the program runs, kept besides the shipped game.
    static constexpr std::size_t kLearnedKept = 32;

    // The finish the hints follow: from the position last asked about.
    const solver::KnownSolution* Known() const { return following_.get(); }
    const solver::KnownGames& Games() const { return games_; }

  private:
    // The shortest rest of a known finish from `from`, when it lies on one.
    std::optional<Answer> FromKnown(const rules::GamePosition& from);
    void UseGamesOf(int32 puzzle);
    void Learn(const rules::GamePosition& from, const std::vector<StepEntry>& steps, int bound);
    void StartSearch();
    double CpuSeconds() const;
    double MemoryMb(bool fresh = false) const;

    State state_ = State::Idle;
    Asked asked_ = Asked::Hint;
    rules::GamePosition from_;
    solver::AsyncSolve solver_;
    int32 tableStarted_ = 0;
    bool buildingTable_ = false;
    int seenAnswers_ = 0;
    double cpuAtStart_ = 0, memoryAtStart_ = 0;
    int startBound_ = -1;
    solver::KnownGames games_;  // of one puzzle: the shipped game first
    bool shippedFirst_ = false; // games_ begins with the shipped game
    std::shared_ptr<const solver::KnownSolution> following_;
};

} // namespace session
