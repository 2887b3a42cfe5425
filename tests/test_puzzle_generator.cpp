// The generator of new puzzles, with a prover that stands in for the solver:
// the grade asked is the grade given, the same seed makes the same puzzle,
// a cancel or an exhausted draw stops it and ends the proof running.
#include "session/puzzle_generator.h"

#include <QtTest>

#include <ctime>
#include <deque>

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

class TestPuzzleGenerator : public QObject {
    Q_OBJECT
  private slots:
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
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("proofNumber"); // 1-based among the proofs
    QTest::addColumn<int>("steps");
    QTest::newRow("easy") << int(Grade::Easy) << 3 << 60;
    QTest::newRow("medium by proof size") << int(Grade::Medium) << 4 << 70;
    QTest::newRow("hard") << int(Grade::Hard) << 5 << 78;
    QTest::newRow("very hard") << int(Grade::VeryHard) << 6 << 81;
    QTest::newRow("extremely hard") << int(Grade::ExtremelyHard) << 7 << 85;
}

void TestPuzzleGenerator::gradeAskedIsGradeGiven() {
    QFETCH(int, grade);
    QFETCH(int, proofNumber);
    QFETCH(int, steps);
    auto shared = std::make_shared<ScriptedProver::Shared>();
    shared->script = {Proof(false, 90), Proof(true, 30), Proof(true, 60), Proof(true, 70, 2000000),
                      Proof(true, 78),  Proof(true, 81), Proof(true, 85)};
    session::PuzzleGenerator g(std::make_unique<ScriptedProver>(shared));
    g.Start(static_cast<Grade>(grade), 12345);
    QVERIFY(g.Running());
    QCOMPARE(Settle(g), session::PuzzleGenerator::News::Found);
    QVERIFY(!g.Running());
    QCOMPARE(g.Proved(), proofNumber);
    QCOMPARE(static_cast<int>(shared->started.size()), proofNumber);
    const session::GeneratedPuzzle& found = *g.Found();
    QCOMPARE(int(found.grade), grade);
    QCOMPARE(static_cast<int>(found.game.size()), steps);
    QCOMPARE(found.seed, std::uint64_t(12345));
    QVERIFY(SameLayout(found.layout, shared->started.back()));
    QVERIFY(!LayoutProblem(found.layout));
    QVERIFY(!ShippedKeys(true).count(CanonicalKey(found.layout)));
    QVERIFY(found.candidate >= proofNumber);
}

void TestPuzzleGenerator::sameSeedSamePuzzle() {
    std::vector<PuzzleLayout> made;
    for (std::uint64_t seed : {99u, 99u, 100u}) {
        auto shared = std::make_shared<ScriptedProver::Shared>();
        shared->script = {Proof(false, 0), Proof(true, 75)};
        session::PuzzleGenerator g(std::make_unique<ScriptedProver>(shared));
        g.Start(Grade::Medium, seed);
        QCOMPARE(Settle(g), session::PuzzleGenerator::News::Found);
        made.push_back(g.Found()->layout);
    }
    QVERIFY(SameLayout(made[0], made[1]));
    QVERIFY(!SameLayout(made[0], made[2]));
}

void TestPuzzleGenerator::cancelStopsTheProof() {
    auto shared = std::make_shared<ScriptedProver::Shared>();
    shared->script = {Proof(true, 50)}; // easy, but medium is asked; then never ends
    session::PuzzleGenerator g(std::make_unique<ScriptedProver>(shared));
    g.Start(Grade::Medium, 7);
    QCOMPARE(g.Poll(), session::PuzzleGenerator::News::None);
    QCOMPARE(g.Poll(), session::PuzzleGenerator::News::None);
    QVERIFY(g.Running());
    QVERIFY(shared->running);
    QCOMPARE(g.Proved(), 1);
    const int stops = shared->stops;
    g.Cancel();
    QVERIFY(!g.Running());
    QVERIFY(!shared->running);
    QVERIFY(shared->stops > stops);
    QCOMPARE(g.Poll(), session::PuzzleGenerator::News::None);
    QVERIFY(!g.Found());
    QCOMPARE(static_cast<int>(shared->started.size()), 2);
}

void TestPuzzleGenerator::givesUpAfterItsCandidates() {
    auto shared = std::make_shared<ScriptedProver::Shared>();
    for (int i = 0; i < 10; ++i)
        shared->script.push_back(Proof(false, 0));
    session::PuzzleGenerator g(std::make_unique<ScriptedProver>(shared));
    g.Start(Grade::Easy, 3, 4);
    QCOMPARE(Settle(g), session::PuzzleGenerator::News::GaveUp);
    QVERIFY(!g.Running());
    QVERIFY(g.Drawn() >= 4);
    QVERIFY(static_cast<int>(shared->started.size()) <= 4);
    QVERIFY(!shared->running);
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
    QVERIFY(prover.Start(layout));
    std::optional<session::CandidateProof> proof;
    QElapsedTimer clock;
    clock.start();
    while (!(proof = prover.Poll()) && clock.elapsed() < 60000)
        QTest::qSleep(20);
    QVERIFY(proof);
    QVERIFY(!proof->proved);
    QVERIFY(!proof->unsolvable); // out of time: nothing known
    QVERIFY2(std::clock() - before < CLOCKS_PER_SEC * 0.8, "the proof outran its processor time");
    QCOMPARE(prover.Poll().has_value(), false);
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
    QVERIFY(made.layout);
    session::SolverProver prover(10, std::size_t(128) << 20);
    QVERIFY(prover.Start(*made.layout));
    std::optional<session::CandidateProof> proof;
    QElapsedTimer clock;
    clock.start();
    while (!(proof = prover.Poll()) && clock.elapsed() < 60000)
        QTest::qSleep(20);
    QVERIFY(proof);
    QVERIFY(proof->unsolvable);
    QVERIFY(!proof->proved);
    QVERIFY(proof->game.empty());
}

QTEST_APPLESS_MAIN(TestPuzzleGenerator)
#include "test_puzzle_generator.moc"
