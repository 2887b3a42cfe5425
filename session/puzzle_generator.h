// New puzzles on demand: candidates drawn from a seed (puzzle/candidates.h),
// none of the five, of the collection or mirror-equal to one drawn before,
// each proved in turn, the first whose proved grade is the one asked kept.
// Nothing here blocks: the caller polls, and the proofs run on the solver's
// thread at the lowest priority, each within its processor time and memory.
// Standard C++ only.
#pragma once

#include "puzzle/candidates.h"
#include "steps/game.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace session {

// What a proof of one candidate came to.
struct CandidateProof {
    bool proved = false; // its shortest game, with the proof that none is shorter
    std::vector<StepEntry> game;
    std::int64_t nodes = 0;  // positions the proof expanded
    bool unsolvable = false; // proved that no game solves it
};

// Proves one candidate at a time.  SolverProver asks the solver; a test may
// stand in.
class CandidateProver {
  public:
    virtual ~CandidateProver() = default;
    // Starts proving a sound layout (ending any proof still running).  False
    // when it cannot start (no number left for another layout).
    virtual bool Start(const PuzzleLayout& layout) = 0;
    // The proof once it has ended, given once; nothing while it runs.
    virtual std::optional<CandidateProof> Poll() = 0;
    // Ends the proof running, if any, and gives back what it held.
    virtual void Stop() = 0;
    // How far the proof running has come, from 0 to 1, as the solver guesses.
    virtual double Fraction() const { return 0; }
};

// The solver's shortest search in the background, stopped when its thread
// has used `cpuSeconds` of processor time; its tables sized to `memoryBytes`.
class SolverProver : public CandidateProver {
  public:
    explicit SolverProver(double cpuSeconds = 30, std::size_t memoryBytes = std::size_t(384) << 20);
    ~SolverProver() override;
    bool Start(const PuzzleLayout& layout) override;
    std::optional<CandidateProof> Poll() override;
    void Stop() override;
    double Fraction() const override;

  private:
    struct Running;
    double cpuSeconds_;
    std::size_t memoryBytes_;
    std::unique_ptr<Running> running_;
};

// A new puzzle, proved.
struct GeneratedPuzzle {
    Grade grade = Grade::Easy;
    std::uint64_t seed = 0;
    int candidate = 0; // its number in the seed's draw, from 1
    PuzzleLayout layout{};
    std::vector<StepEntry> game; // a shortest game, proved
};

class PuzzleGenerator {
  public:
    explicit PuzzleGenerator(std::unique_ptr<CandidateProver> prover = {});

    enum class News {
        None,      // still proving
        Found,     // Found() holds the puzzle
        GaveUp,    // `maxCandidates` drawn, or no proof could start
        Cancelled, // Cancel() was called
    };
    // Starts drawing from the seed (ending a generation still running).
    void Start(Grade grade, std::uint64_t seed, int maxCandidates = 5000);
    // Moves the generation on: the next candidate once a proof has ended.
    // Returns what happened; News::None while it runs or when idle.
    News Poll();
    void Cancel();
    bool Running() const { return running_; }

    // Progress: the candidates drawn so far, and the one being proved.
    int Drawn() const { return drawn_; }
    int Proved() const { return proved_; }
    const std::array<Placement, kPieceCount>& Current() const { return current_; }
    const std::optional<GeneratedPuzzle>& Found() const { return found_; }

  private:
    News Finish(News news);
    bool StartNext();

    std::unique_ptr<CandidateProver> prover_;
    std::optional<CandidateDraw> draw_;
    std::set<LayoutKey> seen_;
    Grade grade_ = Grade::Easy;
    std::uint64_t seed_ = 0;
    int maxCandidates_ = 0;
    int drawn_ = 0, proved_ = 0;
    bool running_ = false;
    std::array<Placement, kPieceCount> current_{};
    PuzzleLayout layout_{};
    std::optional<GeneratedPuzzle> found_;
};

// The new puzzles started while the program runs, by number: how the
// player sees them named.  Safe from any thread.
struct GeneratedName {
    Grade grade;
    std::uint64_t seed;
};
void RememberGenerated(int32 puzzle, const GeneratedPuzzle& made);
std::optional<GeneratedName> GeneratedNameOf(int32 puzzle);

// A seed the player has not seen: from the clock and the system's entropy.
std::uint64_t NewSeed();

} // namespace session
