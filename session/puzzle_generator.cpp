/*
 * Draws candidate puzzles from a seed and has them proved one after another until one earns the
 * grade asked for. Start launches the first proof; from then on the work advances only when the
 * caller polls, which collects a finished proof and either keeps that candidate or draws the next.
 * The prover holds one solve at a time, and destroying its Running object ends it. Separately, a
 * mutex-guarded map remembers grade and seed by puzzle number.
 */
#include "session/puzzle_generator.h"

#include "solver/solver.h"

#include <chrono>
#include <map>
#include <mutex>
#include <random>

namespace session {

namespace {
// The solver's pattern tables, as pitamo-solve and the collection's proofs
// build them.
constexpr std::size_t kPatternBytes = std::size_t(64) << 20;
} // namespace

struct SolverProver::Running {
    solver::AsyncSolve solve;
};

SolverProver::SolverProver(double cpuSeconds, std::size_t memoryBytes)
    : cpuSeconds_(cpuSeconds), memoryBytes_(memoryBytes) {}

// Defined here because unique_ptr needs the complete Running type to delete it.
SolverProver::~SolverProver() = default;

bool SolverProver::Start(const PuzzleLayout& layout) {
    Stop();
    const int32 puzzle = PuzzleOfLayout(layout);
    if (puzzle == 0) return false;
    solver::Options options;
    options.patternBytes = kPatternBytes;
    if (!solver::FitToMemory(options, memoryBytes_)) return false;
    // The solve's own clock is wall time; at twice the processor time, its
    // shares of it (the shortening, the first passes) stay within that.
    options.seconds = cpuSeconds_ * 2;
    running_ = std::make_unique<Running>();
    running_->solve.startShortest(rules::StartPosition(puzzle), options, true);
    return true;
}

std::optional<CandidateProof> SolverProver::Poll() {
    if (!running_) return std::nullopt;
    solver::AsyncSolve& solve = running_->solve;
    // Completion is tested before the time limit, so a solve that ended late still counts. A
    // cancelled one is collected by a later poll, once its thread is done.
    if (!solve.done()) {
        // Out of time: the search stops at its next check, unproved.
        if (solve.cpuSeconds() > cpuSeconds_) solve.cancel();
        return std::nullopt;
    }
    const solver::Result r = solve.take();
    CandidateProof proof;
    proof.proved = r.outcome == solver::Outcome::Solved && r.proved;
    proof.unsolvable = r.outcome == solver::Outcome::Unsolvable;
    proof.game = r.steps;
    for (const solver::BoundPass& pass : r.passes)
        proof.nodes += static_cast<std::int64_t>(pass.nodes);
    // The result has to be taken and copied out before this, as it destroys the solve.
    Stop();
    return proof;
}

double SolverProver::Fraction() const {
    return running_ ? running_->solve.progress().fraction : 0;
}

void SolverProver::Stop() {
    running_.reset(); // cancels, joins and frees the tables
}

PuzzleGenerator::PuzzleGenerator(std::unique_ptr<CandidateProver> prover)
    : prover_(prover ? std::move(prover) : std::make_unique<SolverProver>()) {}

void PuzzleGenerator::Start(Grade grade, std::uint64_t seed, int maxCandidates) {
    prover_->Stop();
    draw_.emplace(seed);
    // Seeding the set with the shipped keys makes those puzzles count as already drawn.
    seen_ = ShippedKeys(true);
    grade_ = grade;
    seed_ = seed;
    maxCandidates_ = maxCandidates;
    drawn_ = proved_ = 0;
    found_.reset();
    running_ = true;
    if (!StartNext()) running_ = false;
}

bool PuzzleGenerator::StartNext() {
    if (drawn_ >= maxCandidates_) return false;
    current_ = NextNewCandidate(*draw_, seen_, drawn_);
    const LayoutOrProblem made = LayoutOfPieces(current_);
    // The layout is stored before its proof starts, because Poll copies it into the found puzzle.
    // An unsound layout or a refused start ends the generation, not just this candidate.
    return made.layout && (layout_ = *made.layout, prover_->Start(layout_));
}

PuzzleGenerator::News PuzzleGenerator::Finish(News news) {
    prover_->Stop();
    running_ = false;
    // The counters, the current candidate and any found puzzle stay readable afterwards.
    draw_.reset();
    seen_.clear();
    return news;
}

PuzzleGenerator::News PuzzleGenerator::Poll() {
    if (!running_) return News::None;
    const std::optional<CandidateProof> proof = prover_->Poll();
    if (!proof) return News::None;
    // Counts every proof that ended, including those that proved nothing.
    ++proved_;
    const int steps = static_cast<int>(proof->game.size());
    if (proof->proved && steps >= kMinCollectionSteps &&
        GradeOfProof(steps, proof->nodes) == grade_) {
        // No further candidate has been drawn yet, so drawn_ and layout_ still belong to the one
        // just proved.
        found_ = GeneratedPuzzle{grade_, seed_, drawn_, layout_, proof->game};
        return Finish(News::Found);
    }
    if (!StartNext()) return Finish(News::GaveUp);
    return News::None;
}

void PuzzleGenerator::Cancel() {
    if (running_) Finish(News::Cancelled);
}

namespace {
struct Names {
    std::mutex mutex;
    std::map<int32, GeneratedName> names;
};
// The local static is built on first use, which the language makes thread-safe.
Names& GeneratedNames() {
    static Names names;
    return names;
}
} // namespace

void RememberGenerated(int32 puzzle, const GeneratedPuzzle& made) {
    std::lock_guard lock(GeneratedNames().mutex);
    GeneratedNames().names[puzzle] = {made.grade, made.seed};
}

std::optional<GeneratedName> GeneratedNameOf(int32 puzzle) {
    std::lock_guard lock(GeneratedNames().mutex);
    const auto it = GeneratedNames().names.find(puzzle);
    if (it == GeneratedNames().names.end()) return std::nullopt;
    // Returned by value, so the caller holds no reference into the map once the lock is released.
    return it->second;
}

std::uint64_t NewSeed() {
    std::random_device device;
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // The shift binds tighter than the xor: entropy fills the upper 32 bits, then the clock is
    // mixed in. The remainder lies between 0 and 999999999999.
    return (static_cast<std::uint64_t>(device()) << 32 ^ static_cast<std::uint64_t>(now)) %
           1000000000000ULL; // twelve digits at most, to type again
}

} // namespace session
