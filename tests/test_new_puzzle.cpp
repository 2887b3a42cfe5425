// パズル → 新しいパズル... in the real main window: a puzzle of a grade made
// from a fixed seed starts as パズル選択 starts one, the hints follow its
// proved game and 自動で解く solves it in that many steps; the progress line
// waits half a second, 中止 and closing end the proof, and a bad seed
// changes nothing.
#include "app/new_puzzle_window.h"
#include "app/outcome_words.h"
#include "app/record_keeping.h"
#include "app/record_window.h"
#include "pieces/step_engine.h"
#include "puzzle/puzzle_code.h"
#include "steps/layout_game.h"
#include "tests/app_fixture.h"
#include "tests/data_folder.h"
#include "tests/held_prover.h"
#include "tests/seed_proofs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

// Proves each candidate with the real solver, briefly, and lengthens a
// proved game until it grades as asked: the game first steps out of the
// start and back, as often as it takes, then plays the proof.  So every
// grade is made in seconds from a real candidate of the seed, and the game
// the window starts is one the rules allow to its end.
class LengtheningProver : public session::CandidateProver {
  public:
    explicit LengtheningProver(Grade grade) : grade_(grade) {}
    bool Start(const PuzzleLayout& layout) override {
        puzzle_ = PuzzleOfLayout(layout);
        return real_.Start(layout);
    }
    std::optional<session::CandidateProof> Poll() override {
        std::optional<session::CandidateProof> proof = real_.Poll();
        if (!proof || !proof->proved) return proof;
        const auto detour = OutAndBack(rules::StartPosition(puzzle_));
        if (!detour) return proof;
        std::vector<StepEntry> game = proof->game;
        for (int k = 0; k < 10 && GradeOfProof(int(game.size()), proof->nodes) < grade_; ++k)
            game.insert(game.begin(), {detour->first, detour->second});
        proof->game = game; // graded too easy still when lengthening cannot help
        return proof;
    }
    void Stop() override { real_.Stop(); }

  private:
    // A step from `start` and one that takes it back there.
    static std::optional<std::pair<StepEntry, StepEntry>>
    OutAndBack(const rules::GamePosition& start) {
        for (const rules::LegalStep& out : rules::LegalSteps(start)) {
            rules::GamePosition there = start;
            rules::ApplyStep(there, out.step);
            for (const rules::LegalStep& back : rules::LegalSteps(there)) {
                rules::GamePosition again = there;
                rules::ApplyStep(again, back.step);
                if (again == start) return std::pair{out.step, back.step};
            }
        }
        return std::nullopt;
    }

    Grade grade_;
    int32 puzzle_ = 0;
    session::SolverProver real_{2.0}; // a slow proof is given up: the next candidate
};

// Serves the proofs of seed 1 computed once by the real solver (known
// answers), so that every grade is made in a moment from the seed's real
// candidates; a candidate it has no proof of is one whose proof ran out of
// time.
class KnownProver : public session::CandidateProver {
  public:
    explicit KnownProver(std::vector<SeedProof> proofs) : proofs_(std::move(proofs)) {}
    bool Start(const PuzzleLayout& layout) override {
        running_ = true;
        served_ = std::find_if(proofs_.begin(), proofs_.end(), [&](const SeedProof& p) {
            return PiecesOf(p.layout) == PiecesOf(layout);
        });
        return true;
    }
    std::optional<session::CandidateProof> Poll() override {
        if (!running_) return std::nullopt;
        running_ = false;
        if (served_ == proofs_.end()) return session::CandidateProof{}; // out of time
        return session::CandidateProof{true, served_->game, served_->nodes};
    }
    void Stop() override { running_ = false; }

  private:
    std::vector<SeedProof> proofs_;
    std::vector<SeedProof>::const_iterator served_;
    bool running_ = false;
};

enum class Prover { Real, Lengthening, Known };

// Makes a puzzle the way the player does: 新しいパズル..., the grade, the
// seed, 作る; what the window made.
std::optional<session::GeneratedPuzzle> MakePuzzle(AppFixture& f, Grade grade,
                                                   const QString& seed) {
    std::optional<session::GeneratedPuzzle> made;
    f.answerModal = [&](QDialog& d) -> int {
        auto* w = dynamic_cast<NewPuzzleWindow*>(&d);
        if (!w) return QDialog::Rejected;
        w->GradeBox->setCurrentIndex(int(grade));
        w->SeedEdit->setText(seed);
        QTest::mouseClick(w->MakeButton, Qt::LeftButton);
        if (QTest::qWaitFor([w] { return w->result() == QDialog::Accepted; }, 120000))
            made = w->Generator->Found();
        return d.result();
    };
    Form1->NewPuzzle1->trigger();
    f.answerModal = [](QDialog&) { return int(QDialog::Rejected); };
    return made;
}

} // namespace

class TestNewPuzzle : public QObject {
    Q_OBJECT
    OwnDataFolder data; // the record and kept games of one test

  private slots:
    void init() { QVERIFY(data.Make()); }
    void cleanup() { data.Drop(); }
    void madeStartedHintedSolved_data();
    void madeStartedHintedSolved();
    void stopAndBadSeedChangeNothing();
    void progressAfterHalfASecond_data();
    void progressAfterHalfASecond();
    void keptGameComesBack();
};

// Seeds whose first few candidates give the grade within a second or so
// with the real solver; every grade of seed 1 from its known proofs.
void TestNewPuzzle::madeStartedHintedSolved_data() {
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("prover");
    QTest::newRow("easy") << int(Grade::Easy) << QStringLiteral("3") << int(Prover::Real);
    QTest::newRow("medium") << int(Grade::Medium) << QStringLiteral("1") << int(Prover::Real);
    const char* const names[] = {"easy", "medium", "hard", "very hard", "extremely hard"};
    for (int g = 0; g < kGradeCount; ++g)
        QTest::addRow("known %s", names[g])
            << g << QString::number(kProvedSeed) << int(Prover::Known);
    for (int g = 0; g < kGradeCount; ++g)
        QTest::addRow("lengthened %s", names[g])
            << g << QStringLiteral("3") << int(Prover::Lengthening);
}

void TestNewPuzzle::madeStartedHintedSolved() {
    QFETCH(int, grade);
    QFETCH(QString, seed);
    QFETCH(int, prover);
    const bool lengthened = Prover(prover) == Prover::Lengthening;
    const std::vector<SeedProof> known = SeedProofs();
    QCOMPARE(int(known.size()), kGradeCount);
    AppFixture f;
    Form1->Button2->click(); // 画面初期: a puzzle on the board, moved a step
    std::optional<session::GeneratedPuzzle> made;
    bool seedOffered = false;
    f.answerModal = [&](QDialog& d) -> int {
        auto* w = dynamic_cast<NewPuzzleWindow*>(&d);
        if (!w) return QDialog::Rejected;
        seedOffered = !w->SeedEdit->text().isEmpty();
        if (lengthened)
            w->Generator = std::make_unique<session::PuzzleGenerator>(
                std::make_unique<LengtheningProver>(Grade(grade)));
        if (Prover(prover) == Prover::Known)
            w->Generator =
                std::make_unique<session::PuzzleGenerator>(std::make_unique<KnownProver>(known));
        w->GradeBox->setCurrentIndex(grade);
        w->SeedEdit->setText(seed);
        QTest::mouseClick(w->MakeButton, Qt::LeftButton);
        made.reset();
        if (QTest::qWaitFor([w] { return w->result() == QDialog::Accepted; }, 120000))
            made = w->Generator->Found();
        return d.result();
    };
    Form1->NewPuzzle1->trigger();
    QVERIFY(seedOffered);
    QVERIFY(made);
    QCOMPARE(int(made->grade), grade);
    QCOMPARE(made->seed, seed.toULongLong());
    if (Prover(prover) == Prover::Known) { // the seed's candidate, with its proved game
        const SeedProof& answer = known[std::size_t(grade)];
        QCOMPARE(made->candidate, answer.candidate);
        QVERIFY(PiecesOf(made->layout) == PiecesOf(answer.layout));
        QCOMPARE(made->game.size(), answer.game.size());
    }
    QVERIFY(!rules::FirstDisallowedStep(made->layout, made->game));
    const int32 puzzle = PuzzleOfLayout(made->layout);
    QCOMPARE(Puzzle.PuzzleNumber, puzzle);
    QVERIFY(puzzle > kLoadedBase);
    QCOMPARE(Form1->Session.StepCount(), 0);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
    QVERIFY(!Form1->Undo1->isEnabled()); // history cleared
    QCOMPARE(Form1->PuzzleLine->text(),
             QStringLiteral("新作 %1").arg(words::GradeText(made->grade)));
    QVERIFY2(Form1->PuzzleLine->toolTip().endsWith(QStringLiteral("\n種 ") + seed),
             qPrintable(Form1->PuzzleLine->toolTip())); // the seed, to make it again
    QCOMPARE(rules::PositionOf(Puzzle), rules::StartPosition(puzzle));
    // It saves as a layout file and has a puzzle code, as any layout does.
    const LayoutGame saved = ReadLayoutGame(Form1->Session.StepFileBytes());
    QVERIFY2(saved.layout, qPrintable(words::FileRefusalText(saved.problem)));
    QVERIFY(PiecesOf(*saved.layout) == PiecesOf(made->layout));
    QVERIFY(saved.steps.empty());
    QVERIFY(PuzzleCodeOf(made->layout));
    // The hint follows the proved game at once: no search.
    Form1->Hint2->trigger();
    QVERIFY(Form1->Session.mode() != session::Mode::SearchingHint);
    QCOMPARE(Form1->Session.StepCount(), 1);
    rules::GamePosition first = rules::StartPosition(puzzle);
    QVERIFY(rules::ApplyStep(first, made->game.front()));
    QVERIFY(rules::PositionOf(Puzzle) == first); // the proved game's first step
    // A lengthened game steps out and back: the session finds its way round
    // the detour, so it may finish in fewer steps than the game has.
    const int rest = static_cast<int>(made->game.size()) - 1;
    if (!lengthened)
        QCOMPARE(Form1->HintLine->text(), QStringLiteral("完成まであと %1 手（最短）").arg(rest));
    Form1->AutoSolve1->trigger();
    QVERIFY(Form1->Session.mode() == session::Mode::AutoSolving); // known: no search
    const int ticks = TickToEnd();
    if (lengthened)
        QVERIFY2(ticks > 0 && ticks <= rest, qPrintable(QString::number(ticks)));
    else
        QCOMPARE(ticks, rest);
    QCOMPARE(Form1->Session.StepCount(), ticks + 1);
    Form1->Session.CheckSolved();
    QCOMPARE(Puzzle.Unsolved, 0);
    // 記録 shows it in the group of the player's own, solved with help.
    Form1->Record1->trigger();
    RecordWindow* w = Form1->Records->window;
    QVERIFY(w && w->isVisible());
    QVERIFY(w->OwnTable->isVisible());
    QCOMPARE(w->OwnTable->rowCount(), 1);
    QCOMPARE(w->OwnTable->item(0, RecordWindow::StandingColumn)->text(), QStringLiteral("完成"));
    QCOMPARE(w->OwnTable->item(0, RecordWindow::SolvesColumn)->text(),
             QStringLiteral("1 回（うちヒントあり 1 回）"));
    QCOMPARE(w->Table->item(0, RecordWindow::StandingColumn)->text(), QStringLiteral("未挑戦"));
}

void TestNewPuzzle::stopAndBadSeedChangeNothing() {
    AppFixture f;
    Form1->Button2->click();
    const rules::GamePosition before = rules::PositionOf(Puzzle);
    QString badSeedLine, progressLine;
    bool stoppedIdle = false, refused = false, started = false, lineLate = false, shown = false;
    f.answerModal = [&](QDialog& d) -> int {
        auto* w = dynamic_cast<NewPuzzleWindow*>(&d);
        if (!w) return QDialog::Rejected;
        w->SeedEdit->setValidator(nullptr); // as if pasted past the check
        w->SeedEdit->setText(QStringLiteral("12x"));
        QTest::mouseClick(w->MakeButton, Qt::LeftButton);
        badSeedLine = w->ProgressLine->text();
        refused = !w->Generator->Running();
        // 極難 from a seed: slow, so the progress line shows, and 中止 stops it.
        w->GradeBox->setCurrentIndex(int(Grade::ExtremelyHard));
        w->SeedEdit->setText(QStringLiteral("5"));
        QTest::mouseClick(w->MakeButton, Qt::LeftButton);
        started = w->Generator->Running();
        lineLate = w->ProgressLine->text().isEmpty();
        shown = QTest::qWaitFor([w] { return !w->ProgressLine->text().isEmpty(); }, 10000);
        progressLine = w->ProgressLine->text();
        QTest::mouseClick(w->StopButton, Qt::LeftButton);
        stoppedIdle =
            !w->Generator->Running() && w->MakeButton->isEnabled() && !w->StopButton->isEnabled();
        QTest::mouseClick(w->CloseButton, Qt::LeftButton);
        return d.result();
    };
    Form1->NewPuzzle1->trigger();
    QVERIFY(refused);
    QVERIFY(started);
    QVERIFY(lineLate);
    QVERIFY(shown);
    QVERIFY2(badSeedLine.contains(QStringLiteral("桁までの数字")), qPrintable(badSeedLine));
    QVERIFY2(progressLine.contains(QStringLiteral("候補")), qPrintable(progressLine));
    QVERIFY(stoppedIdle);
    QVERIFY(rules::PositionOf(Puzzle) == before);
    QVERIFY(f.errors.isEmpty());
}

void TestNewPuzzle::progressAfterHalfASecond_data() {
    QTest::addColumn<bool>("byClosing"); // else by 中止
    QTest::newRow("stop") << false;
    QTest::newRow("close") << true;
}

// The window says nothing for the first half second of its work, then how
// far it got; 中止 or closing the window ends the proof running, and the
// game is as it was.
void TestNewPuzzle::progressAfterHalfASecond() {
    QFETCH(bool, byClosing);
    qint64 now = 0; // both outlive the window that reads them
    HeldProver::Seen seen;
    AppFixture f;
    Form1->Button2->click();
    const rules::GamePosition before = rules::PositionOf(Puzzle);
    QString at499, at500, after;
    bool running = false, shown = false, stoppedIdle = false;
    f.answerModal = [&](QDialog& d) -> int {
        auto* w = dynamic_cast<NewPuzzleWindow*>(&d);
        if (!w) return QDialog::Rejected;
        w->clock = [&] { return now; };
        w->Generator =
            std::make_unique<session::PuzzleGenerator>(std::make_unique<HeldProver>(seen));
        w->SeedEdit->setText(QStringLiteral("7"));
        QTest::mouseClick(w->MakeButton, Qt::LeftButton);
        running = w->Generator->Running() && seen.started == 1 && w->StopButton->isEnabled();
        now = 499;
        QTest::qWait(300); // polls go by
        at499 = w->ProgressLine->text();
        now = 500;
        shown = QTest::qWaitFor([w] { return !w->ProgressLine->text().isEmpty(); }, 5000);
        at500 = w->ProgressLine->text();
        QTest::mouseClick(byClosing ? w->CloseButton : w->StopButton, Qt::LeftButton);
        after = w->ProgressLine->text();
        stoppedIdle = !w->Generator->Running() &&
                      (byClosing || (w->MakeButton->isEnabled() && !w->StopButton->isEnabled()));
        if (!byClosing) QTest::mouseClick(w->CloseButton, Qt::LeftButton);
        return d.result();
    };
    Form1->NewPuzzle1->trigger();
    QVERIFY(running);
    QCOMPARE(at499, QString());
    QVERIFY(shown);
    QCOMPARE(at500, QStringLiteral("作っています… 候補 1 個目（証明 0 個）"));
    QVERIFY(seen.stops > 0); // the proof ended
    QVERIFY(stoppedIdle);
    if (!byClosing) QCOMPARE(after, QStringLiteral("中止しました。"));
    QVERIFY(!seen.alive); // the window gone, its prover with it
    QVERIFY(rules::PositionOf(Puzzle) == before);
    QVERIFY(f.errors.isEmpty());
}

// A generated puzzle's game left half way is kept by its layout, and
// 続きから brings it back where it was, its proved game still known.
void TestNewPuzzle::keptGameComesBack() {
    int32 puzzle = 0;
    rules::GamePosition left;
    {
        AppFixture f;
        const auto made = MakePuzzle(f, Grade::Easy, QStringLiteral("3"));
        QVERIFY(made);
        puzzle = PuzzleOfLayout(made->layout);
        for (int k = 0; k < 12; ++k)
            QVERIFY(f.PlayStep(made->game[static_cast<std::size_t>(k)]));
        QCOMPARE(Form1->Session.StepCount(), 12);
        left = rules::PositionOf(Puzzle);
        Form1->Exit1->trigger();
        QVERIFY(f.errors.isEmpty());
    }
    AppFixture f;
    QCOMPARE(Puzzle.PuzzleNumber, 1);
    QTRY_VERIFY(Form1->Continue1->isEnabled());
    Form1->Continue1->trigger();
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    QCOMPARE(Puzzle.PuzzleNumber, puzzle);
    QCOMPARE(Form1->Session.StepCount(), 12);
    QVERIFY(rules::PositionOf(Puzzle) == left);
    Form1->Hint2->trigger();
    QVERIFY(Form1->Session.mode() != session::Mode::SearchingHint);
    QCOMPARE(Form1->Session.StepCount(), 13);
}

QTEST_MAIN(TestNewPuzzle)
#include "test_new_puzzle.moc"
