// The generator of new puzzles, with a prover that stands in for the solver:
// the grade asked is the grade given, the same seed makes the same puzzle,
// a cancel or an exhausted draw stops it and ends the proof running.
#include "session/puzzle_generator.h"

#include "tests/check.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <thread>

namespace {

// Answers each proof, in turn, with the next of a script; a proof with no
// script left never ends.  Counts what it was asked.
struct ScriptedProver : session::CandidateProver {
    struct Shared {
        std::deque<session::CandidateProof> script;
        std::vector<PuzzleLayout> started;
        int stops = 0;
        bool running = false;
    };
    explicit ScriptedProver(std::shared_ptr<Shared> shared) : s(std::move(shared)) {}
    bool Start(const PuzzleLayout& layout) override {
        s->started.push_back(layout);
        s->running = true;
        return true;
    }
    std::optional<session::CandidateProof> Poll() override {
        if (!s->running || s->script.empty()) return std::nullopt;
        auto proof = s->script.front();
        s->script.pop_front();
        s->running = false;
        return proof;
    }
    void Stop() override {
        ++s->stops;
        s->running = false;
    }
    std::shared_ptr<Shared> s;
};

session::CandidateProof Proof(bool proved, int steps, std::int64_t nodes = 0) {
    return {proved, std::vector<StepEntry>(static_cast<std::size_t>(steps)), nodes};
}

// Polls until the generator says something, a bounded number of times.
session::PuzzleGenerator::News Settle(session::PuzzleGenerator& g) {
    for (int i = 0; i < 1000; ++i)
        if (const auto news = g.Poll(); news != session::PuzzleGenerator::News::None) return news;
    return session::PuzzleGenerator::News::None;
}

bool SameLayout(const PuzzleLayout& a, const PuzzleLayout& b) {
    return PiecesOf(a) == PiecesOf(b);
}

} // namespace

class TestPuzzleGenerator {
  public:
    void gradeAskedIsGradeGiven_data();
    void gradeAskedIsGradeGiven();
    void sameSeedSamePuzzle();
    void cancelStopsTheProof();
    void givesUpAfterItsCandidates();
    void solverProofKeepsToItsTime();
    void solverProofTellsUnsolvable();
};

// Each script offers, in order: an unproved long game, a short proved one
// (no collection puzzle), then one proved game of each grade.
void TestPuzzleGenerator::gradeAskedIsGradeGiven_data() {
    check::addColumn<int>("grade");
    check::addColumn<int>("proofNumber"); // 1-based among the proofs
    check::addColumn<int>("steps");
    check::newRow("easy") << int(Grade::Easy) << 3 << 60;
    check::newRow("medium by proof size") << int(Grade::Medium) << 4 << 70;
    check::newRow("hard") << int(Grade::Hard) << 5 << 78;
    check::newRow("very hard") << int(Grade::VeryHard) << 6 << 81;
    check::newRow("extremely hard") << int(Grade::ExtremelyHard) << 7 << 85;
}

void TestPuzzleGenerator::gradeAskedIsGradeGiven() {
    FETCH(int, grade);
    FETCH(int, proofNumber);
    FETCH(int, steps);
    auto shared = std::make_shared<ScriptedProver::Shared>();
    shared->script = {Proof(false, 90), Proof(true, 30), Proof(true, 60), Proof(true, 70, 2000000),
                      Proof(true, 78),  Proof(true, 81), Proof(true, 85)};
    session::PuzzleGenerator g(std::make_unique<ScriptedProver>(shared));
    g.Start(static_cast<Grade>(grade), 12345);
    CHECK(g.Running());
    CHECK_EQ(Settle(g), session::PuzzleGenerator::News::Found);
    CHECK(!g.Running());
    CHECK_EQ(g.Proved(), proofNumber);
    CHECK_EQ(static_cast<int>(shared->started.size()), proofNumber);
    const session::GeneratedPuzzle& found = *g.Found();
    CHECK_EQ(int(found.grade), grade);
    CHECK_EQ(static_cast<int>(found.game.size()), steps);
    CHECK_EQ(found.seed, std::uint64_t(12345));
    CHECK(SameLayout(found.layout, shared->started.back()));
    CHECK(!LayoutProblem(found.layout));
    CHECK(!ShippedKeys(true).count(CanonicalKey(found.layout)));
    CHECK(found.candidate >= proofNumber);
}

void TestPuzzleGenerator::sameSeedSamePuzzle() {
    std::vector<PuzzleLayout> made;
    for (std::uint64_t seed : {99u, 99u, 100u}) {
        auto shared = std::make_shared<ScriptedProver::Shared>();
        shared->script = {Proof(false, 0), Proof(true, 75)};
        session::PuzzleGenerator g(std::make_unique<ScriptedProver>(shared));
        g.Start(Grade::Medium, seed);
        CHECK_EQ(Settle(g), session::PuzzleGenerator::News::Found);
        made.push_back(g.Found()->layout);
    }
    CHECK(SameLayout(made[0], made[1]));
    CHECK(!SameLayout(made[0], made[2]));
}

void TestPuzzleGenerator::cancelStopsTheProof() {
    auto shared = std::make_shared<ScriptedProver::Shared>();
    shared->script = {Proof(true, 50)}; // easy, but medium is asked; then never ends
    session::PuzzleGenerator g(std::make_unique<ScriptedProver>(shared));
    g.Start(Grade::Medium, 7);
    CHECK_EQ(g.Poll(), session::PuzzleGenerator::News::None);
    CHECK_EQ(g.Poll(), session::PuzzleGenerator::News::None);
    CHECK(g.Running());
    CHECK(shared->running);
    CHECK_EQ(g.Proved(), 1);
    const int stops = shared->stops;
    g.Cancel();
    CHECK(!g.Running());
    CHECK(!shared->running);
    CHECK(shared->stops > stops);
    CHECK_EQ(g.Poll(), session::PuzzleGenerator::News::None);
    CHECK(!g.Found());
    CHECK_EQ(static_cast<int>(shared->started.size()), 2);
}

void TestPuzzleGenerator::givesUpAfterItsCandidates() {
    auto shared = std::make_shared<ScriptedProver::Shared>();
    for (int i = 0; i < 10; ++i)
        shared->script.push_back(Proof(false, 0));
    session::PuzzleGenerator g(std::make_unique<ScriptedProver>(shared));
    g.Start(Grade::Easy, 3, 4);
    CHECK_EQ(Settle(g), session::PuzzleGenerator::News::GaveUp);
    CHECK(!g.Running());
    CHECK(g.Drawn() >= 4);
    CHECK(static_cast<int>(shared->started.size()) <= 4);
    CHECK(!shared->running);
}

// The solver's proof of a candidate that a minute did not prove (candidate
// 164 of seed 30), with half a second of processor time: it comes back
// unproved, its processor time kept to (the solve's own wall clock, at
// twice that, ends it later on an idle machine).
void TestPuzzleGenerator::solverProofKeepsToItsTime() {
    CandidateDraw draw(30);
    for (int i = 1; i < 164; ++i)
        draw.Next();
    const std::vector<Placement> hard = draw.Next();
    std::array<Placement, kPieceCount> nine{};
    std::copy(hard.begin(), hard.end(), nine.begin());
    const PuzzleLayout layout = *LayoutOfPieces(nine).layout;
    const std::clock_t before = std::clock();
    session::SolverProver prover(0.5, std::size_t(128) << 20);
    CHECK(prover.Start(layout));
    std::optional<session::CandidateProof> proof;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(proof = prover.Poll()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CHECK(proof);
    CHECK(!proof->proved);
    CHECK(!proof->unsolvable); // out of time: nothing known
    CHECK_MSG(std::clock() - before < CLOCKS_PER_SEC * 0.8, "the proof outran its processor time");
    CHECK_EQ(prover.Poll().has_value(), false);
}

// A layout of puzzle 1's set that no game solves (the sample's layout
// 1865), which the solver proves at once: the proof says so.
void TestPuzzleGenerator::solverProofTellsUnsolvable() {
    const int32 pieces[][3] = {{39, 0, 0}, {4, 1, 0},  {27, 1, 1}, {22, 1, 3}, {41, 3, 2},
                               {37, 4, 0}, {18, 4, 2}, {17, 5, 0}, {15, 6, 2}};
    std::array<Placement, kPieceCount> nine{};
    for (int i = 0; i < kPieceCount; ++i)
        nine[i] = {pieces[i][0], pieces[i][1], pieces[i][2]};
    const LayoutOrProblem made = LayoutOfPieces(nine);
    CHECK(made.layout);
    session::SolverProver prover(10, std::size_t(128) << 20);
    CHECK(prover.Start(*made.layout));
    std::optional<session::CandidateProof> proof;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(proof = prover.Poll()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CHECK(proof);
    CHECK(proof->unsolvable);
    CHECK(!proof->proved);
    CHECK(proof->game.empty());
}

CHECK_MAIN(TestPuzzleGenerator, CASE(gradeAskedIsGradeGiven), CASE(sameSeedSamePuzzle),
           CASE(cancelStopsTheProof), CASE(givesUpAfterItsCandidates),
           CASE(solverProofKeepsToItsTime), CASE(solverProofTellsUnsolvable))
