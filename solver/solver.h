// The solver: finds a sequence of steps (moves, turns in place, rotations
// about the pivot and flips: every step the player can make, as the rule book
// defines them) that covers the right half, from any legal position; and the
// shortest such sequence, with the proof that none is shorter, where time
// allows.  Every finish ends in one covering of the right half by the nine
// pieces (an exact cover), so the searches are planned and bounded over
// those coverings; the shortest comes from IDA* under an admissible bound.
// Standard C++ only; a GUI runs it through AsyncSolve and polls it.
#pragma once

#include "pieces/step_engine.h"
#include "steps/game.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace solver {

enum class Outcome { Solved, Unsolvable, NotFound, Cancelled };
enum class Stage : int { Idle = 0, Table, Search, Shorten, Prove, Done };

struct Progress {
    Stage stage = Stage::Idle;
    double fraction = 0; // 0..1 within the stage
};

// Shared between the caller and the searching thread: cancel is read by the
// search, stage and fraction are written by it.  Everything is atomic so the
// GUI thread may read or set it at any time.
struct Control {
    std::atomic<bool> cancel{false};
    std::atomic<int> stage{static_cast<int>(Stage::Idle)};
    std::atomic<int> permille{0};

    void Report(Stage s, double fraction);
    Progress Read() const;
    bool Cancelled() const { return cancel.load(std::memory_order_relaxed); }
};

// What a puzzle's searches share: the piece placements and every covering of
// the right half (every exact cover of its cells by the nine pieces).  Depends only on the puzzle
// number, so it is built once and shared by every later solve.
class PuzzleTable;
std::shared_ptr<const PuzzleTable> BuildTable(int32 puzzle, Control& control);
// The puzzle's table as held anywhere in the program (a search's, a
// window's), or built and then shared while someone holds it.  Every search
// the hints start takes its table here.
std::shared_ptr<const PuzzleTable> SharedTable(int32 puzzle, Control& control);
int32 TablePuzzle(const PuzzleTable& table);
std::size_t TableStates(const PuzzleTable& table); // coverings of the right half

// An admissible bound: a number of steps no solution from the position can
// beat.  Over every covering of the right half, the steps each piece would
// need alone to reach its place there, summed (a step of any kind moves one
// piece by one of those steps), plus what pieces in each other's way must
// add; the least over the coverings.  -1 when the table is of another
// puzzle, the position is not legal, or no covering can be reached even by
// lone pieces.
int LowerBound(const rules::GamePosition& position, const PuzzleTable& table);

// A solution found before: the position it starts from and its steps.
struct KnownSolution {
    rules::GamePosition start;
    std::vector<StepEntry> steps;
    // Proved: no game from start takes fewer steps (-1: nothing proved).
    // From the position k steps along, then, none takes fewer than
    // lowerBound - k; when lowerBound is the number of steps, the rest of
    // them is shortest from any position on them.
    int lowerBound = -1;
};
// Every finish known: the shipped game and those found while the program runs.
using KnownGames = std::vector<std::shared_ptr<const KnownSolution>>;

// The shipped best game of a puzzle, with the fewest steps proved from its
// start: one of the five's or of the collection's; nothing for another
// number.
std::optional<KnownSolution> ShippedGame(int32 puzzle);
// A game proved shortest while the program runs, of a layout admitted for
// it (a new puzzle generated): ShippedGame gives it from then on, as it
// gives a shipped one.  Ignored for the five and the collection.
void RememberProvedGame(int32 puzzle, const std::vector<StepEntry>& steps);
// The file of that game as shipped: the step file of one of the five, the
// game file of a layout for the collection.
std::optional<std::string> ShippedGameText(int32 puzzle);

// The rest of a known solution from a position on it, or from one step off
// it: that step first, then the rest from where it lands (the furthest along
// when several steps land on it).  Nothing when the position is neither.
std::optional<std::vector<StepEntry>> FollowKnown(const rules::GamePosition& from,
                                                  const KnownSolution& known);

struct Options {
    double seconds = 0; // time spent shortening (Solve) or proving (SolveShortest)
    // Solve without time: where no known game has given an answer, the most
    // the plans look for a first one (0: until one works).  Out of it, the
    // answer is NotFound, and nothing is said of whether a finish exists.
    // SolveShortest: the same for its first answer (0: a fifth of its time,
    // two seconds at most), before its exact search; where neither found one,
    // the plans look again without a limit.
    double planSeconds = 0;
    std::shared_ptr<const PuzzleTable> table; // built (and dropped) by the solve when empty
    // Tried before any search when there is no time to shorten (see
    // FollowKnown); SolveShortest starts from it.
    std::shared_ptr<const KnownSolution> known;
    // Solve: games known before (`known` is one of them too).  The answer is
    // never longer than stepping to the nearest position of one of them and
    // following it from there.
    KnownGames games;
    // SolveShortest: a game whose start has a proved bound (the shipped game
    // of the puzzle).  j steps from its start to the position, and no finish
    // from the position takes fewer steps than that bound less j; a short
    // search for the fewest such steps tightens the position's lower bound.
    // `known` serves the same way.
    std::shared_ptr<const KnownSolution> origin;
    // SolveShortest: positions the table of those already searched grows to
    // hold, in twice as many 16-byte slots (which it then fills to three
    // quarters); past that, the positions reached in the fewest steps are
    // kept and others are searched again.
    std::size_t tableEntries = std::size_t(1) << 22;
    // SolveShortest: the most bytes the exact search's list of the coverings
    // within its bound may hold (13 a covering); a pass with more takes its
    // bound from the coverings' graph at every position instead, slower and
    // with nothing listed.
    std::size_t listBytes = std::size_t(256) << 20;
    // SolveShortest: the most bytes its pattern tables may take (a bound that
    // sees pieces get in each other's way; `detail::PatternBound`), built
    // when it starts; 0 builds none.
    std::size_t patternBytes = 0;
    // SolveShortest: the most bytes its exact search's pair tables may take
    // (the pairs' conflicts it asks most, looked up; `detail::PairTables`),
    // built as it goes; 0 builds none.
    std::size_t pairTableBytes = 0;
};

// Sizes what SolveShortest holds to `bytes` in all: the table of positions
// searched (tableEntries), the list of coverings (listBytes) and, when
// patternBytes asks for some, the pattern tables (a quarter at most), the
// pair tables when pairTableBytes asks for some (an eighth at most), an
// eighth kept for the rest of what a search holds.  False, changing nothing, when
// `bytes` leaves no room for a table of useful size.
bool FitToMemory(Options& options, std::size_t bytes);

// The figures of one complete pass of the exact search under a step bound.
struct BoundPass {
    int bound = 0;
    std::uint64_t nodes = 0; // positions expanded
    double seconds = 0;      // since the exact search started
    bool found = false;      // a solution of at most `bound` steps was found
    // A pass under one step less than the best game, looking for a shorter
    // one (it ends at the first it finds), before the passes that raise the
    // bound from below.
    bool improving = false;
};

struct Result {
    Outcome outcome = Outcome::NotFound;
    std::vector<StepEntry> steps;
    std::string message;
    // SolveShortest: no solution has fewer than lowerBound steps; proved when
    // lowerBound equals the length of steps (or the outcome is Unsolvable,
    // proved by searching every position reachable).
    int lowerBound = -1;
    bool proved = false;
    // Unsolvable because the position allows no step at all (rules::
    // HasLegalStep): answered before any search, and only an undo leads on.
    bool noLegalStep = false;
    std::vector<BoundPass> passes;
};

// A solution found quickly: the rest of a known game where that is proved
// shortest, else the best of stepping to a known game and following it and
// of plans over the coverings of the right half (a covering, an order to
// fill it in, one search a piece), shortened while options.seconds last.
// Unsolvable only when proved: some pieces locked out of every covering, or
// every reachable position searched.  NotFound says nothing of whether a
// finish exists.
Result Solve(const rules::GamePosition& position, const Options& options, Control& control);

// Called on the searching thread with each better answer (and each raised
// lower bound); the first comes from Solve at once, the last is proved when
// the search ends in time.
using Improved = std::function<void(const Result&)>;

// The shortest solution within options.seconds, each better answer told to
// `improved` as it comes.  A known game's rest where the position is on it;
// otherwise Solve's answer first (its plans given options.planSeconds), the
// lower bound (LowerBound, raised by options.origin's proved bound), and
// IDA*: depth-first passes under a step bound raised one by one from the
// lower bound, with a transposition table, for most of the time (where no
// game was found yet, the plans look again without a limit after its first
// passes); a long game is shortened as Solve does, and passes under one step
// less than the best game look for a shorter one.  The first game a pass
// finds is shortest, and each pass that finds none proves the bound one
// higher.  Ends with the best solution found, its lower bound and whether it
// is proved shortest.
Result SolveShortest(const rules::GamePosition& position, const Options& options, Control& control,
                     const Improved& improved = {});

// A solve on its own thread for a caller that must not wait: start, then poll
// done(), progress() and latest(), then take().  The destructor cancels and
// joins.
class AsyncSolve {
  public:
    AsyncSolve() = default;
    ~AsyncSolve();
    AsyncSolve(const AsyncSolve&) = delete;
    AsyncSolve& operator=(const AsyncSolve&) = delete;

    // Cancels and joins a solve still running, then starts this one.  When
    // options.table is empty the table is built first, and is kept (table())
    // for the next start.
    void start(const rules::GamePosition& position, const Options& options);
    // The same with SolveShortest: latest() holds each better answer.  In
    // the background its thread runs at the lowest priority, so that it costs
    // the player's machine nothing another program wants.
    void startShortest(const rules::GamePosition& position, const Options& options,
                       bool background = false);
    // Builds only the puzzle's table, so that later hints are quick.
    void startTable(int32 puzzle);
    void cancel();
    bool running() const { return thread_.joinable() && !done(); }
    bool done() const { return done_.load(std::memory_order_acquire); }
    Progress progress() const { return control_.Read(); }
    // The best answer so far of a shortest search (outcome NotFound until the
    // first), and how many answers it has given (to see a change cheaply).
    Result latest() const;
    int answers() const { return answers_.load(std::memory_order_acquire); }
    // The result once done() (joins the finished thread); NotFound otherwise.
    Result take();
    std::shared_ptr<const PuzzleTable> table() const;
    std::thread::id workerId() const { return worker_.load(); }
    // The processor time the current search's thread has used, in seconds
    // (0 when none runs).
    double cpuSeconds() const;

  private:
    void Join();
    // Ends what runs, then clears the flags and counts for a new worker.
    void Restart();
    void Launch(const rules::GamePosition& position, const Options& options, bool shortest,
                bool background);

    Control control_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<int> answers_{0};
    std::atomic<std::thread::id> worker_{};
    mutable std::mutex mutex_; // result_, latest_ and table_
    Result result_, latest_;
    std::shared_ptr<const PuzzleTable> table_;
};

} // namespace solver
