// The candidates of a seed: the same seed draws the same ones as the run
// that made the collection logged, skipping shipped puzzles leaves none of
// them, and the grade rule at its edges.
#include "puzzle/candidates.h"
#include "tests/check.h"
#include "tests/typed_outcomes.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Candidate number -> pieces, from a search log's lines.
std::map<int, std::vector<Placement>> LoggedCandidates(const char* path, int upTo) {
    // Keyed by candidate number, so a later line with the same number replaces the earlier one. A
    // log that cannot be opened gives an empty map rather than an error.
    std::map<int, std::vector<Placement>> out;
    std::ifstream in(path);
    std::string line, outcome;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int index = 0;
        words >> index >> outcome;
        // A line that doesn't begin with a number leaves index at 0 and is stored under 0. The
        // draws count from 1, so such an entry is never matched and the caller's final count comes
        // out unequal.
        if (index > upTo) continue;
        std::vector<Placement> pieces(kPieceCount);
        for (Placement& p : pieces)
            words >> p.code >> p.row >> p.col;
        out[index] = pieces;
    }
    return out;
}

} // namespace

class TestCandidates {
  public:
    void sameSeedDrawsTheLoggedCandidates();
    void newCandidatesAreNoShippedPuzzle();
    void candidatesAreWholeLayouts();
    void gradeRule_data();
    void gradeRule();
};

void TestCandidates::sameSeedDrawsTheLoggedCandidates() {
    const auto logged = LoggedCandidates(PITAMO_COLLECTION_LOGS "/seed30-worker0.log", 60);
    // Without this floor an unreadable log would pass: nothing logged, nothing matched, 0 equal to
    // 0.
    CHECK(logged.size() >= 10);
    CandidateDraw draw(30);
    int matched = 0;
    // Every number is drawn, even those the log lacks, because each Next() moves the sequence on;
    // skipping one would shift all later candidates against their logged numbers.
    for (int index = 1; index <= 60; ++index) {
        const std::vector<Placement> pieces = draw.Next();
        if (const auto it = logged.find(index); it != logged.end()) {
            CHECK_EQ(pieces, it->second);
            ++matched;
        }
    }
    CHECK_EQ(matched, static_cast<int>(logged.size()));
    // Another seed, another sequence.
    CandidateDraw other(31), again(30);
    // Both draws are fresh, so first candidates are compared; the draw above is already 60
    // candidates along.
    CHECK(other.Next() != again.Next());
}

void TestCandidates::newCandidatesAreNoShippedPuzzle() {
    // Seed 30 drew the collection: its raw draw meets collection puzzles,
    // the new candidates of it none.
    const std::set<LayoutKey> shipped = ShippedKeys(true);
    // The sizes add up only if no two shipped puzzles share a canonical key.
    CHECK_EQ(shipped.size(), kPuzzleCount + Collection().size());
    CandidateDraw raw(30);
    int metRaw = 0;
    for (int i = 0; i < 400; ++i)
        metRaw += shipped.count(CanonicalKey(raw.Next())) ? 1 : 0;
    CHECK(metRaw > 0);
    CandidateDraw draw(30);
    // A copy, so that shipped stays as it was for the check on each new candidate.
    std::set<LayoutKey> seen = shipped;
    int drawn = 0, made = 0;
    std::set<LayoutKey> mine;
    while (drawn < 400) {
        const auto nine = NextNewCandidate(draw, seen, drawn);
        const LayoutKey key = CanonicalKey(std::vector<Placement>(nine.begin(), nine.end()));
        CHECK(!shipped.count(key));
        CHECK(mine.insert(key).second); // nor one before, mirrored or not
        ++made;
    }
    // Each raw draw that met a shipped puzzle can yield no new candidate, so with 30 of those
    // among 400 draws at most 370 are left. Repeats of earlier candidates are passed over too,
    // hence no equality.
    CHECK(made + metRaw <= drawn);
}

void TestCandidates::candidatesAreWholeLayouts() {
    CandidateDraw draw(7);
    for (int i = 0; i < 50; ++i) {
        const std::vector<Placement> pieces = draw.Next();
        // Must come before the copy, which would run past the array if there were more pieces.
        CHECK_EQ(pieces.size(), std::size_t(kPieceCount));
        std::array<Placement, kPieceCount> nine{};
        std::copy(pieces.begin(), pieces.end(), nine.begin());
        const LayoutOrProblem made = LayoutOfPieces(nine);
        CHECK_MSG(made.layout.has_value(), ::check::Cat(made.problem));
    }
}

void TestCandidates::gradeRule_data() {
    check::addColumn<int>("steps");
    check::addColumn<std::int64_t>("nodes");
    check::addColumn<int>("grade");
    check::newRow("short, easy proof") << 73 << std::int64_t(10) << int(Grade::Easy);
    // The same 73 steps as the row above: here the length of the proof alone lifts the grade,
    // while at 83 steps it changes nothing.
    check::newRow("short, long proof") << 73 << std::int64_t(1000001) << int(Grade::Medium);
    check::newRow("74") << 74 << std::int64_t(1000000) << int(Grade::Medium);
    check::newRow("77") << 77 << std::int64_t(-1) << int(Grade::Hard);
    check::newRow("80") << 80 << std::int64_t(0) << int(Grade::VeryHard);
    check::newRow("83 long proof stays") << 83 << std::int64_t(5000000) << int(Grade::VeryHard);
    check::newRow("84") << 84 << std::int64_t(0) << int(Grade::ExtremelyHard);
}

void TestCandidates::gradeRule() {
    FETCH(int, steps);
    FETCH(std::int64_t, nodes);
    FETCH(int, grade);
    CHECK_EQ(int(GradeOfProof(steps, nodes)), grade);
    // The collection was graded by the same rule.
    for (const CollectionPuzzle& c : Collection())
        CHECK_EQ(GradeOfProof(c.shortest, c.proofNodes), c.grade);
}

// gradeRule_data is not listed: the harness finds a case's table by its name.
CHECK_MAIN(TestCandidates, CASE(sameSeedDrawsTheLoggedCandidates),
           CASE(newCandidatesAreNoShippedPuzzle), CASE(candidatesAreWholeLayouts), CASE(gradeRule))
