// The candidates of a seed: the same seed draws the same ones as the run
// that made the collection logged, skipping shipped puzzles leaves none of
// them, and the grade rule at its edges.
#include "app/outcome_words.h"
#include "puzzle/candidates.h"

#include <QtTest>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// Candidate number -> pieces, from a search log's lines.
std::map<int, std::vector<Placement>> LoggedCandidates(const char* path, int upTo) {
    std::map<int, std::vector<Placement>> out;
    std::ifstream in(path);
    std::string line, outcome;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int index = 0;
        words >> index >> outcome;
        if (index > upTo) continue;
        std::vector<Placement> pieces(kPieceCount);
        for (Placement& p : pieces)
            words >> p.code >> p.row >> p.col;
        out[index] = pieces;
    }
    return out;
}

} // namespace

class TestCandidates : public QObject {
    Q_OBJECT
  private slots:
    void sameSeedDrawsTheLoggedCandidates();
    void newCandidatesAreNoShippedPuzzle();
    void candidatesAreWholeLayouts();
    void gradeRule_data();
    void gradeRule();
};

void TestCandidates::sameSeedDrawsTheLoggedCandidates() {
    const auto logged = LoggedCandidates(PITAMO_COLLECTION_LOGS "/seed30-worker0.log", 60);
    QVERIFY(logged.size() >= 10);
    CandidateDraw draw(30);
    int matched = 0;
    for (int index = 1; index <= 60; ++index) {
        const std::vector<Placement> pieces = draw.Next();
        if (const auto it = logged.find(index); it != logged.end()) {
            QCOMPARE(pieces, it->second);
            ++matched;
        }
    }
    QCOMPARE(matched, static_cast<int>(logged.size()));
    // Another seed, another sequence.
    CandidateDraw other(31), again(30);
    QVERIFY(other.Next() != again.Next());
}

void TestCandidates::newCandidatesAreNoShippedPuzzle() {
    // Seed 30 drew the collection: its raw draw meets collection puzzles,
    // the new candidates of it none.
    const std::set<LayoutKey> shipped = ShippedKeys(true);
    QCOMPARE(shipped.size(), kPuzzleCount + Collection().size());
    CandidateDraw raw(30);
    int metRaw = 0;
    for (int i = 0; i < 400; ++i)
        metRaw += shipped.count(CanonicalKey(raw.Next())) ? 1 : 0;
    QVERIFY(metRaw > 0);
    CandidateDraw draw(30);
    std::set<LayoutKey> seen = shipped;
    int drawn = 0, made = 0;
    std::set<LayoutKey> mine;
    while (drawn < 400) {
        const auto nine = NextNewCandidate(draw, seen, drawn);
        const LayoutKey key = CanonicalKey(std::vector<Placement>(nine.begin(), nine.end()));
        QVERIFY(!shipped.count(key));
        QVERIFY(mine.insert(key).second); // nor one before, mirrored or not
        ++made;
    }
    QVERIFY(made + metRaw <= drawn);
}

void TestCandidates::candidatesAreWholeLayouts() {
    CandidateDraw draw(7);
    for (int i = 0; i < 50; ++i) {
        const std::vector<Placement> pieces = draw.Next();
        QCOMPARE(pieces.size(), std::size_t(kPieceCount));
        std::array<Placement, kPieceCount> nine{};
        std::copy(pieces.begin(), pieces.end(), nine.begin());
        const LayoutOrProblem made = LayoutOfPieces(nine);
        QVERIFY2(made.layout.has_value(), qPrintable(words::LayoutFaultText(made.problem)));
    }
}

void TestCandidates::gradeRule_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<qint64>("nodes");
    QTest::addColumn<int>("grade");
    QTest::newRow("short, easy proof") << 73 << qint64(10) << int(Grade::Easy);
    QTest::newRow("short, long proof") << 73 << qint64(1000001) << int(Grade::Medium);
    QTest::newRow("74") << 74 << qint64(1000000) << int(Grade::Medium);
    QTest::newRow("77") << 77 << qint64(-1) << int(Grade::Hard);
    QTest::newRow("80") << 80 << qint64(0) << int(Grade::VeryHard);
    QTest::newRow("83 long proof stays") << 83 << qint64(5000000) << int(Grade::VeryHard);
    QTest::newRow("84") << 84 << qint64(0) << int(Grade::ExtremelyHard);
}

void TestCandidates::gradeRule() {
    QFETCH(int, steps);
    QFETCH(qint64, nodes);
    QFETCH(int, grade);
    QCOMPARE(int(GradeOfProof(steps, nodes)), grade);
    // The collection was graded by the same rule.
    for (const CollectionPuzzle& c : Collection())
        QCOMPARE(GradeOfProof(c.shortest, c.proofNodes), c.grade);
}

QTEST_APPLESS_MAIN(TestCandidates)
#include "test_candidates.moc"
