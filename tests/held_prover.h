// A proof that runs until the test gives its answer: it counts what it was
// asked, and says how far it got.  Seen outlives the windows that own the
// prover.
#pragma once

#include "session/puzzle_generator.h"

#include <optional>

class HeldProver : public session::CandidateProver {
  public:
    struct Seen {
        int started = 0, stops = 0;
        bool alive = false;
        std::optional<session::CandidateProof> answer; // given at the next poll
        double fraction = 0.25;
    };
    explicit HeldProver(Seen& seen) : seen_(seen) { seen_.alive = true; }
    ~HeldProver() override { seen_.alive = false; }
    bool Start(const PuzzleLayout&) override {
        ++seen_.started;
        return true;
    }
    std::optional<session::CandidateProof> Poll() override {
        std::optional<session::CandidateProof> answer;
        answer.swap(seen_.answer);
        return answer;
    }
    void Stop() override { ++seen_.stops; }
    double Fraction() const override { return seen_.fraction; }

  private:
    Seen& seen_;
};
