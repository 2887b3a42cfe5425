// The new puzzle of one grade and seed, made as パズル → 新しいパズル...
// makes it (the same draw, the same prover and bounds), written as a layout
// game file with its proved shortest game, and its line for the index of
// the window tests' known answers:
//   grade candidate nodes steps
// The tests serve these proofs in place of the solver, so that every grade
// starts, hints and solves to its exact shortest length in seconds.  Run by
// hand, one process a grade under GNU parallel (see README).
//   make_seed_proofs --seed S --grade G --out FILE [--seconds CPU]
#include "session/puzzle_generator.h"
#include "steps/layout_game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The solver's prover, remembering the positions its last proof expanded:
// the part of the grade the game does not show.
class CountingProver : public session::CandidateProver {
  public:
    explicit CountingProver(double cpuSeconds) : real_(cpuSeconds) {}
    bool Start(const PuzzleLayout& layout) override { return real_.Start(layout); }
    std::optional<session::CandidateProof> Poll() override {
        auto proof = real_.Poll();
        if (proof) *nodes_ = proof->nodes;
        return proof;
    }
    void Stop() override { real_.Stop(); }
    std::shared_ptr<std::int64_t> Nodes() const { return nodes_; }

  private:
    session::SolverProver real_;
    std::shared_ptr<std::int64_t> nodes_ = std::make_shared<std::int64_t>(0);
};

int Usage() {
    std::fprintf(stderr, "usage: make_seed_proofs --seed S --grade G --out FILE [--seconds CPU]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    int grade = -1;
    double seconds = 30;
    const char* out = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed"))
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--grade"))
            grade = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else
            return Usage();
    }
    if (argc % 2 == 0 || grade < 0 || grade >= kGradeCount || !out || seconds <= 0) return Usage();

    auto prover = std::make_unique<CountingProver>(seconds);
    const auto nodes = prover->Nodes();
    session::PuzzleGenerator generator(std::move(prover));
    generator.Start(static_cast<Grade>(grade), seed);
    session::PuzzleGenerator::News news;
    while ((news = generator.Poll()) == session::PuzzleGenerator::News::None)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (news != session::PuzzleGenerator::News::Found) {
        std::fprintf(stderr, "seed %llu: no puzzle of grade %d in %d candidates\n",
                     static_cast<unsigned long long>(seed), grade, generator.Drawn());
        return 1;
    }
    const session::GeneratedPuzzle& made = *generator.Found();
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << LayoutGameBytes(made.layout, made.game);
    if (!file.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", out);
        return 4;
    }
    std::printf("%d %d %lld %zu\n", grade, made.candidate, static_cast<long long>(*nodes),
                made.game.size());
    return 0;
}
