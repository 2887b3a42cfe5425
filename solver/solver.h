// The solver: finds a sequence of steps (moves, turns and flips, the same steps
// the player makes) that covers the right half, from any legal position.
// Standard C++ only; a GUI runs it through AsyncSolve and polls it.
#pragma once

#include "puzzle_state.h"
#include "step_record.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace solver {

// Where the nine pieces lie: piece i of the puzzle's PieceCodes list has code
// codes[i] and the top-left of its 4 x 4 mask box at origins[i] (row, column).
struct Position {
    int32 puzzle = 0;
    std::array<int32, kPieceCount> codes{};
    std::array<std::array<int32, 2>, kPieceCount> origins{};
    bool operator==(const Position&) const = default;
};

// One step exactly as the record holds it: the origin after the step, the
// code after the step, and its kind (0 move, 1 turn, 2 flip).
inline constexpr int32 kStepMove = Move, kStepTurn = Turn, kStepFlip = Flip;
struct Step {
    int32 row = 0, col = 0, code = 0, kind = 0;
    bool operator==(const Step&) const = default;
};

// The steps a step record's words hold: four words a step from word 1, up to
// the end mark or the last word; nullopt when the words end inside a step.
std::optional<std::vector<Step>> RecordedSteps(const std::vector<int32>& words);
// A whole game as the step file's words: the puzzle, its steps, the end mark,
// then zeros up to the file's length.
std::vector<int32> GameRecord(int32 puzzle, const std::vector<Step>& steps);

// The game's state as a position: PieceCodes, ShapeOrigins, PuzzleNumber.
Position FromState(const PuzzleState& state);
// Puzzle n's starting position (n in 1..5; anything else gives puzzle 0).
Position StartPosition(int32 puzzle);

// True when every piece has a code of its own piece's family, lies on the
// board clear of the wall and of the other pieces.
bool IsLegal(const Position& position);
// True when the right half (rows 0..7, columns 5..8) is covered.
bool IsSolved(const Position& position);
// Applies the step if the rules accept it from this position; otherwise
// leaves the position as it was and returns false.
bool ApplyStep(Position& position, const Step& step);
// Every step the rules allow from a position (moves, turns and flips).
std::vector<Step> LegalSteps(const Position& position);

enum class Outcome { Solved, Unsolvable, NotFound, Cancelled };
enum class Stage : int { Idle = 0, Table, Search, Shorten, Done };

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

// What a puzzle's searches share: the piece placements and the right half's
// table of distances back from its tilings.  Depends only on the puzzle
// number, so it is built once and shared by every later solve.
class PuzzleTable;
std::shared_ptr<const PuzzleTable> BuildTable(int32 puzzle, Control& control);
int32 TablePuzzle(const PuzzleTable& table);
std::size_t TableStates(const PuzzleTable& table); // entries in the right half's table

// A number of steps no solution from the position can beat: over every
// covering of the right half, the least sum of the steps each piece would
// need alone to reach its place there (a step moves one piece one step).
// -1 when the table is of another puzzle or the position is not legal.
int LowerBound(const Position& position, const PuzzleTable& table);

// A solution found before: the position it starts from and its steps.
struct KnownSolution {
    Position start;
    std::vector<Step> steps;
};

// The rest of a known solution from a position on it, or from one step off
// it: that step first, then the rest from where it lands (the furthest along
// when several steps land on it).  Nothing when the position is neither.
std::optional<std::vector<Step>> FollowKnown(const Position& from, const KnownSolution& known);

struct Options {
    double seconds = 0; // time spent shortening the first solution; 0: return it as found
    std::shared_ptr<const PuzzleTable> table; // built (and dropped) by Solve when empty
    // Tried before any search when there is no time to shorten (see FollowKnown).
    std::shared_ptr<const KnownSolution> known;
};

struct Result {
    Outcome outcome = Outcome::NotFound;
    std::vector<Step> steps;
    std::string message;
};

Result Solve(const Position& position, const Options& options, Control& control);

// A solve on its own thread for a caller that must not wait: start, then poll
// done() and progress(), then take().  The destructor cancels and joins.
class AsyncSolve {
  public:
    AsyncSolve() = default;
    ~AsyncSolve();
    AsyncSolve(const AsyncSolve&) = delete;
    AsyncSolve& operator=(const AsyncSolve&) = delete;

    // Cancels and joins a solve still running, then starts this one.  When
    // options.table is empty the table is built first, and is kept (table())
    // for the next start.
    void start(const Position& position, const Options& options);
    // Builds only the puzzle's table, so that later hints are quick.
    void startTable(int32 puzzle);
    void cancel();
    bool running() const { return thread_.joinable() && !done(); }
    bool done() const { return done_.load(std::memory_order_acquire); }
    Progress progress() const { return control_.Read(); }
    // The result once done() (joins the finished thread); NotFound otherwise.
    Result take();
    std::shared_ptr<const PuzzleTable> table() const;
    std::thread::id workerId() const { return worker_.load(); }

  private:
    void Join();

    Control control_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<std::thread::id> worker_{};
    mutable std::mutex mutex_; // result_ and table_
    Result result_;
    std::shared_ptr<const PuzzleTable> table_;
};

} // namespace solver
