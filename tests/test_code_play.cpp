// A puzzle passed on as its code, with the real main window: the puzzle
// line's tip shows the code and コードをコピー copies it; コードで遊ぶ...
// starts the puzzle of a code, and refuses a bad one leaving the game as it
// was.
#include "app/code_dialog.h"
#include "puzzle/catalogue.h"
#include "puzzle/layouts.h"
#include "puzzle/puzzle_code.h"
#include "solver/solver.h"
#include "tests/app_fixture.h"
#include "tests/board_check.h"
#include "tests/state_snapshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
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

PITAMO_WIDGET_TEST_MAIN(TestCodePlay)
#include "test_code_play.moc"
