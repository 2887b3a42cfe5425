// A puzzle passed on as its code, with the real main window: the puzzle
// line's tip shows the code and コードをコピー copies it; コードで遊ぶ...
// starts the puzzle of a code, proves one the game does not know while it is
// played, and refuses a bad code leaving the game as it was.
#include "app/code_dialog.h"
#include "app/code_proof_window.h"
#include "app/outcome_words.h"
#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "puzzle/puzzle_code.h"
#include "solver/solver.h"
#include "tests/app_fixture.h"
#include "tests/board_check.h"
#include "tests/held_prover.h"
#include "tests/seed_proofs.h"
#include "tests/state_snapshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(PuzzleLayout)

namespace {
// Puzzle 1 with its straight tromino turned half round: a layout of its own.
PuzzleLayout NewLayout() {
    std::array<Placement, kPieceCount> pieces = PiecesOf(kPuzzleLayouts[0]);
    pieces[2].code = 37;
    const LayoutOrProblem made = LayoutOfPieces(pieces);
    return made.layout.value_or(PuzzleLayout{});
}

// コードで遊ぶ... answered with `text` typed and OK.
void PlayCode(AppFixture& f, const QString& text) {
    f.answerModal = [text](QDialog& d) {
        auto* dialog = dynamic_cast<CodeDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        dialog->Field()->setText(text);
        return int(QDialog::Accepted);
    };
    Form1->PlayCode1->trigger();
}

// The proofs of the window's codes stand in for the solver, on a clock of
// the test's.
void HoldProofs(HeldProver::Seen& seen, qint64& now) {
    CodeProofWindow* w = Form1->CodeProofs();
    w->clock = [&now] { return now; };
    w->makeProver = [&seen] { return std::make_unique<HeldProver>(seen); };
}

StateSnapshot Snapshot() {
    return StateSnapshot::Of(Puzzle, Form1->Session.RecordEnd(), Form1->Session.StepCount());
}
} // namespace

class TestCodePlay : public QObject {
    Q_OBJECT
  private slots:
    void CodeShownAndCopied();
    void CodeStartsItsPuzzle_data();
    void CodeStartsItsPuzzle();
    void BadCodeChangesNothing_data();
    void BadCodeChangesNothing();
    void UnknownCodeProvedWhilePlayed_data();
    void UnknownCodeProvedWhilePlayed();
};

void TestCodePlay::CodeShownAndCopied() {
    AppFixture f;
    QVERIFY(Form1->Session.Choose(1, true).done());
    const QString code = QString::fromStdString(*PuzzleCodeOf(kPuzzleLayouts[0]));
    QVERIFY(Form1->PuzzleLine->toolTip().contains(code));
    QVERIFY(!Form1->PuzzleLine->text().contains(code)); // the line keeps its width
    QCOMPARE(Form1->CopyCode1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QApplication::clipboard()->clear();
    Form1->CopyCode1->trigger();
    QCOMPARE(QApplication::clipboard()->text(), code);
}

void TestCodePlay::CodeStartsItsPuzzle_data() {
    QTest::addColumn<PuzzleLayout>("layout");
    QTest::addColumn<bool>("shipped"); // one of the five or of the collection
    QTest::newRow("collection") << Collection()[7].layout << true;
    QTest::newRow("new layout") << NewLayout() << false;
}

// Started from a step into another puzzle: count 0, history gone, the
// board and the canvas those of the code's layout.
void TestCodePlay::CodeStartsItsPuzzle() {
    QFETCH(PuzzleLayout, layout);
    QFETCH(bool, shipped);
    AppFixture f;
    qint64 now = 0;
    HeldProver::Seen seen;
    HoldProofs(seen, now);
    QVERIFY(Form1->Session.Choose(2, true).done());
    const auto step = solver::ShippedGame(2);
    QVERIFY(step && f.PlayStep(step->steps.front()));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));

    const auto coded = PuzzleCodeOf(layout);
    QVERIFY(coded);
    const std::string code = *coded;
    PlayCode(f, QString::fromStdString(code).toLower()); // read as typed, in small letters
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(QLatin1Char('\n'))));
    // The puzzle started is the code's layout, whatever order its pieces
    // came in.
    const int32 puzzle = Puzzle.PuzzleNumber;
    QCOMPARE(puzzle > kLoadedBase, !shipped);
    if (shipped) QCOMPARE(puzzle, PuzzleOfLayout(layout));
    QVERIFY(LayoutOf(puzzle));
    QCOMPARE(PuzzleCodeOf(*LayoutOf(puzzle)), coded);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
    QVERIFY(!Form1->Session.InProgress());
    QVERIFY(!Form1->Undo1->isEnabled());
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            QCOMPARE(Puzzle.BoardGrid[r][c], LayoutBoardCell(puzzle, r, c));
    QCOMPARE(boardcheck::CompareWithBoard(Puzzle, f.image()->Canvas), QString());
    QVERIFY(Form1->PuzzleLine->toolTip().contains(QString::fromStdString(code)));
    QVERIFY(Form1->Hint2->isEnabled());
    // A shipped puzzle starts with its known game; another is proved.
    QCOMPARE(seen.started, shipped ? 0 : 1);
    QCOMPARE(Form1->CodeProofs()->Proving(), !shipped);
    if (!shipped) return;
    Form1->Hint2->trigger(); // its known game at once: no search
    QVERIFY(Form1->Session.mode() != session::Mode::SearchingHint);
    QCOMPARE(Form1->Session.StepCount(), 1);
    QVERIFY(Form1->HintLine->text().endsWith(QStringLiteral("（最短）")));
}

void TestCodePlay::BadCodeChangesNothing_data() {
    const std::string good = *PuzzleCodeOf(kPuzzleLayouts[0]);
    std::string typo = good;
    typo[3] = typo[3] == 'A' ? 'B' : 'A';
    std::string badCharacter = good;
    badCharacter[2] = '#';
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("one symbol wrong")
        << QString::fromStdString(typo)
        << QStringLiteral("コードが正しくありません。打ち間違いがないか確かめてください。");
    QTest::newRow("bad character") << QString::fromStdString(badCharacter)
                                   << QStringLiteral("コードの 3 文字目は使えない文字です。");
    QTest::newRow("too short") << QString::fromStdString(good.substr(0, 8))
                               << QStringLiteral("コードの長さが違います（13 文字）。");
    QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("コードが空です。");
}

void TestCodePlay::BadCodeChangesNothing() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    AppFixture f;
    QVERIFY(Form1->Session.Choose(2, true).done());
    const auto step = solver::ShippedGame(2);
    QVERIFY(step && f.PlayStep(step->steps.front()));
    const StateSnapshot before = Snapshot();
    const QImage canvas = f.image()->Canvas.Image().copy();
    const QString caption = Form1->windowTitle(), line = Form1->PuzzleLine->text();

    PlayCode(f, text);
    QCOMPARE(f.errors, QStringList{message});
    QCOMPARE(Snapshot().Diff(before), QString());
    QCOMPARE(Puzzle.PuzzleNumber, 2);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));
    QCOMPARE(f.image()->Canvas.Image(), canvas);
    QCOMPARE(Form1->windowTitle(), caption);
    QCOMPARE(Form1->PuzzleLine->text(), line);
    QVERIFY(Form1->Undo1->isEnabled());
}

enum class ProofEnd { Proved, Unsolvable, Stopped, Closed };

void TestCodePlay::UnknownCodeProvedWhilePlayed_data() {
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("hintFirst"); // a hint searched before the proof ends
    QTest::addColumn<int>("grade");      // of seed 1's puzzle proved; else a proof unproved
    QTest::newRow("proved") << int(ProofEnd::Proved) << false << int(Grade::Easy);
    QTest::newRow("proved after a hint") << int(ProofEnd::Proved) << true << int(Grade::Medium);
    QTest::newRow("unsolvable") << int(ProofEnd::Unsolvable) << false << -1;
    QTest::newRow("stopped") << int(ProofEnd::Stopped) << false << -1;
    QTest::newRow("closed") << int(ProofEnd::Closed) << false << -1;
}

// A code of a layout the game does not know starts at once and is proved
// while it is played: the proof says nothing for half a second, then how
// far it got; its end is told, and a proved game is the one the hints and
// 自動で解く follow from then on, to its exact length.  中止 and closing end
// the proof only; a finish a hint found before gives way to the proved
// game.  The proved rows' layouts are real new puzzles with their proved
// games (seed 1's); the others', a proof ends unproved.
void TestCodePlay::UnknownCodeProvedWhilePlayed() {
    QFETCH(int, end);
    QFETCH(bool, hintFirst);
    QFETCH(int, grade);
    const std::vector<SeedProof> known = SeedProofs();
    QCOMPARE(int(known.size()), kGradeCount);
    const bool proves = ProofEnd(end) == ProofEnd::Proved;
    QCOMPARE(grade >= 0, proves);
    // Each proved row its own layout: a proof is known for the whole run.
    const SeedProof& answer = known[std::size_t(std::max(grade, 0))];
    const PuzzleLayout layout = proves ? answer.layout : NewLayout();
    AppFixture f;
    qint64 now = 0;
    HeldProver::Seen seen;
    HoldProofs(seen, now);
    CodeProofWindow* w = Form1->CodeProofs();
    PlayCode(f, QString::fromStdString(*PuzzleCodeOf(layout)));
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(QLatin1Char('\n'))));
    const int32 puzzle = Puzzle.PuzzleNumber;
    QVERIFY(LayoutOf(puzzle));
    QCOMPARE(PuzzleCodeOf(*LayoutOf(puzzle)), PuzzleCodeOf(layout));
    QVERIFY(!solver::ShippedGame(puzzle));
    QCOMPARE(seen.started, 1);
    QVERIFY(w->isVisible() && w->Proving() && w->StopButton->isEnabled());
    QVERIFY(w->PuzzleLine->text().contains(QString::fromStdString(*PuzzleCodeOf(layout))));
    now = 499;
    QTest::qWait(300); // polls go by
    QCOMPARE(w->ProgressLine->text(), QString());
    now = 500;
    QTRY_COMPARE(w->ProgressLine->text(), QStringLiteral("最短の解を調べています… 25%"));

    // The puzzle is played while it is proved.
    const StepEntry first =
        proves ? answer.game.front() : rules::LegalSteps(rules::StartPosition(puzzle)).front().step;
    QVERIFY(f.PlayStep(first));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));
    const rules::GamePosition played = rules::PositionOf(Puzzle);
    if (hintFirst) { // its finish is found by a search, and taken back
        Form1->Hint2->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(Form1->Session.mode() != session::Mode::SearchingHint, 120000);
        QCOMPARE(Form1->Session.StepCount(), 2);
        Form1->Undo1->trigger();
        QVERIFY(rules::PositionOf(Puzzle) == played);
    }

    QString told;
    switch (ProofEnd(end)) {
    case ProofEnd::Proved:
        seen.answer = session::CandidateProof{true, answer.game, answer.nodes};
        told = QStringLiteral("最短 %1 手と証明しました（難しさ %2）。")
                   .arg(answer.game.size())
                   .arg(words::GradeText(answer.grade));
        break;
    case ProofEnd::Unsolvable:
        seen.answer = session::CandidateProof{false, {}, 0, true};
        told = QStringLiteral("このパズルは解けません。");
        break;
    case ProofEnd::Stopped:
        QTest::mouseClick(w->StopButton, Qt::LeftButton);
        told = QStringLiteral("中止しました。");
        break;
    case ProofEnd::Closed:
        w->close();
        told = QStringLiteral("中止しました。");
        break;
    default:
        QFAIL("a row of an end this test does not know");
    }
    QTRY_VERIFY(!w->Proving());
    QVERIFY(!seen.alive); // dropped, its memory given back
    QCOMPARE(seen.stops > 0, !proves && ProofEnd(end) != ProofEnd::Unsolvable);
    QCOMPARE(w->ProgressLine->text(), told);
    QVERIFY(!w->StopButton->isEnabled());
    // The game goes on where it was.
    QCOMPARE(Puzzle.PuzzleNumber, puzzle);
    QCOMPARE(Form1->Session.StepCount(), 1);
    QVERIFY(rules::PositionOf(Puzzle) == played);
    QVERIFY(Form1->Undo1->isEnabled());
    QCOMPARE(solver::ShippedGame(puzzle).has_value(), proves);
    if (!proves) return;

    // The hint follows the proved game at once, and says it is shortest.
    const int rest = static_cast<int>(answer.game.size()) - 2;
    Form1->Hint2->trigger();
    QVERIFY(Form1->Session.mode() != session::Mode::SearchingHint);
    QCOMPARE(Form1->Session.StepCount(), 2);
    QCOMPARE(Form1->HintLine->text(), QStringLiteral("完成まであと %1 手（最短）").arg(rest));
    Form1->AutoSolve1->trigger();
    QVERIFY(Form1->Session.mode() == session::Mode::AutoSolving); // known: no search
    QCOMPARE(TickToEnd(), rest);
    Form1->Session.CheckSolved();
    QCOMPARE(Puzzle.Unsolved, 0);
    QVERIFY2(Form1->HintLine->text().contains(
                 QStringLiteral("証明済みの最短 %1 手").arg(answer.game.size())),
             qPrintable(Form1->HintLine->text()));
}

PITAMO_WIDGET_TEST_MAIN(TestCodePlay)
#include "test_code_play.moc"
