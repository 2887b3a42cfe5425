// パズル → 作る... with the real windows: a layout laid piece by piece with
// the mouse says what is wrong with it at once, and a whole one is proved
// and played in the main window.
#include "app/editor_window.h"
#include "app/outcome_words.h"
#include "puzzle/candidates.h"
#include "puzzle/layouts.h"
#include "puzzle/puzzle_code.h"
#include "puzzle/shape_tables.h"
#include "solver/solver.h"
#include "steps/layout_game.h"
#include "tests/app_fixture.h"
#include "tests/editor_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
QLabel* Line(EditorWindow* editor, const char* name) {
    return editor->findChild<QLabel*>(QString::fromLatin1(name));
}
QPushButton* Button(EditorWindow* editor, const QString& text) {
    for (QPushButton* b : editor->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

EditorWindow* OpenEditor() {
    Form1->Make1->trigger();
    EditorWindow* editor = Form1->Editor;
    if (editor && !QTest::qWaitForWindowExposed(editor)) qWarning("editor not exposed");
    return editor;
}

// A proof that runs, a quarter done, until it is cancelled; what became of
// it kept outside, since the window drops it when it ends.
class HeldProof : public LayoutProof {
  public:
    struct Seen {
        int started = 0;
        bool cancelled = false;
        bool alive = false;
    };
    explicit HeldProof(Seen& seen) : seen_(seen) { seen_.alive = true; }
    ~HeldProof() override { seen_.alive = false; }
    void startShortest(const rules::GamePosition&, const solver::Options&) override {
        ++seen_.started;
        seen_.cancelled = false;
    }
    void cancel() override { cancelled_ = seen_.cancelled = true; }
    bool done() const override { return cancelled_; }
    double cpuSeconds() const override { return 0; }
    solver::Progress progress() const override { return {solver::Stage::Idle, 0.25}; }
    solver::Result latest() const override { return {}; }
    solver::Result take() override {
        solver::Result r;
        r.outcome = cancelled_ ? solver::Outcome::Cancelled : solver::Outcome::NotFound;
        return r;
    }

  private:
    Seen& seen_;
    bool cancelled_ = false;
};

QRgb PixelAt(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixel(at) & 0xFFFFFF;
}
} // namespace

class TestEditorWindow : public QObject {
    Q_OBJECT
  private slots:
    void OverlapShownNotRefused();
    void MoveOffTheHalfRefused();
    void WholeLayoutProvedAndPlayed();
    void NewLayoutProvedAndSaved();
    void ProofShowsProgressAndStops_data();
    void ProofShowsProgressAndStops();
};

void TestEditorWindow::OverlapShownNotRefused() {
    AppFixture f;
    EditorWindow* editor = OpenEditor();
    QVERIFY(editor);
    QCOMPARE(Line(editor, "problemLine")->text(), QStringLiteral("駒があと 9 個足りません。"));
    LayOut(editor, kPuzzleLayouts[0]);
    QCOMPARE(Line(editor, "problemLine")->text(), QStringLiteral("左半分が埋まりました。"));

    // Code 5 lies at (0, 2); pressed at (0, 3) and let go at (0, 2), it moves
    // one cell left, onto code 1's (1, 1).
    EditorBoard* board = editor->Board();
    QTest::mousePress(board, Qt::LeftButton, {}, board->CellCentre(0, 3));
    QTest::mouseRelease(board, Qt::LeftButton, {}, board->CellCentre(0, 2));
    QCOMPARE(editor->Editor().Pieces()[1]->col, 1);
    QCOMPARE(Line(editor, "problemLine")->text(),
             QStringLiteral("駒が重なっています（赤い升目）。"));
    QCOMPARE(PixelAt(board, board->CellCentre(1, 1)), QColor(220, 30, 30).rgb() & 0xFFFFFF);
    QVERIFY(PixelAt(board, board->CellCentre(0, 0)) != (QColor(220, 30, 30).rgb() & 0xFFFFFF));
    QVERIFY(!Button(editor, QStringLiteral("遊ぶ"))->isEnabled());
    QVERIFY(!Button(editor, QStringLiteral("保存"))->isEnabled());
    QVERIFY(!Button(editor, QStringLiteral("コードをコピー"))->isEnabled());

    // Code 5, dragged off the half, is taken away; code 1's kind, on the
    // board already, places nothing from the palette.
    QTest::mousePress(board, Qt::LeftButton, {}, board->CellCentre(0, 2));
    QTest::mouseRelease(board, Qt::LeftButton, {}, QPoint(board->width() - 1, 1));
    QCOMPARE(editor->Editor().Count(), 8); // dragged off: taken away
    QTest::mousePress(board, Qt::LeftButton, {}, board->KindCentre(KindOfCode(1)));
    QTest::mouseRelease(board, Qt::LeftButton, {}, board->CellCentre(1, 3));
    QCOMPARE(editor->Editor().Count(), 8);
}

void TestEditorWindow::MoveOffTheHalfRefused() {
    AppFixture f;
    EditorWindow* editor = OpenEditor();
    QVERIFY(editor);
    EditorBoard* board = editor->Board();
    // Code 1 (three wide) dropped at column 2 would reach the wall.
    QTest::mousePress(board, Qt::LeftButton, {}, board->KindCentre(1));
    QTest::mouseRelease(board, Qt::LeftButton, {}, board->CellCentre(0, 2));
    QCOMPARE(editor->Editor().Count(), 0);
    QVERIFY(Line(editor, "problemLine")
                ->text()
                .startsWith(QStringLiteral("左半分からはみ出すので、そこには置けません。")));
    QTest::mousePress(board, Qt::LeftButton, {}, board->KindCentre(1));
    QTest::mouseRelease(board, Qt::LeftButton, {}, board->CellCentre(0, 1));
    QCOMPARE(editor->Editor().Count(), 1);
    QTest::mousePress(board, Qt::LeftButton, {}, board->CellCentre(0, 1));
    QTest::mouseRelease(board, Qt::LeftButton, {}, board->CellCentre(0, 2));
    QCOMPARE(editor->Editor().Pieces()[0]->col, 1); // stays where it was
    QVERIFY(Line(editor, "problemLine")
                ->text()
                .startsWith(QStringLiteral("左半分からはみ出すので、そこには置けません。")));
}

void TestEditorWindow::WholeLayoutProvedAndPlayed() {
    AppFixture f;
    // A game under way on another puzzle, one step in.
    QVERIFY(Form1->Session.Choose(2, true).done());
    const auto shipped = solver::ShippedGame(2);
    QVERIFY(shipped && f.PlayStep(shipped->steps.front()));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));

    EditorWindow* editor = OpenEditor();
    QVERIFY(editor);
    LayOut(editor, kPuzzleLayouts[0]);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->Proving(), 120000);
    const int shortest = static_cast<int>(shipped ? solver::ShippedGame(1)->steps.size() : 0);
    QCOMPARE(Line(editor, "proofLine")->text(),
             QStringLiteral("解けます。最短 %1 手、難しさ %2。")
                 .arg(shortest)
                 .arg(words::GradeText(GradeOfProof(shortest, 0))));

    QTest::mouseClick(Button(editor, QStringLiteral("コードをコピー")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text().toStdString(), *PuzzleCodeOf(kPuzzleLayouts[0]));

    // While the automatic solve has the board, 遊ぶ says so and leaves it.
    QVERIFY(Form1->Session.AutoSolve().done());
    QVERIFY(Form1->Session.Busy());
    QTest::mouseClick(Button(editor, QStringLiteral("遊ぶ")), Qt::LeftButton);
    QCOMPARE(Line(editor, "proofLine")->text(),
             QStringLiteral("再生、ヒント、自動で解くが終わるまで始められません。"));
    QCOMPARE(Puzzle.PuzzleNumber, 2);
    QVERIFY(Form1->Session.Stop().done());

    QTest::mouseClick(Button(editor, QStringLiteral("遊ぶ")), Qt::LeftButton);
    QCOMPARE(Puzzle.PuzzleNumber, 1);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("0"));
    QVERIFY(!Form1->Session.InProgress());
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            QCOMPARE(Puzzle.BoardGrid[r][c], LayoutBoardCell(1, r, c));
    QCOMPARE(boardcheck::CompareWithBoard(Puzzle, f.image()->Canvas), QString());
}

// Puzzle 1 with the straight tromino upright is a puzzle of its own, which
// no shipped game proves: the search does, and 保存 writes it as a game file.
void TestEditorWindow::NewLayoutProvedAndSaved() {
    AppFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.txt"));
    f.responder.saveFileName = [&](const dialogs::FileDialogOptions&) { return path; };
    EditorWindow* editor = OpenEditor();
    QVERIFY(editor);
    PuzzleLayout layout = kPuzzleLayouts[0];
    layout.pieceCodes[2] = 37; // code 9's cells, turned half round
    LayOut(editor, layout);
    QVERIFY(PuzzleOfLayout(*editor->Editor().Layout()) > kLoadedBase);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->Proving(), 120000);
    // Proved shortest, and graded.
    const QString proof = Line(editor, "proofLine")->text();
    QVERIFY2(
        QRegularExpression(QStringLiteral("^解けます。最短 \\d+ 手、難しさ (易|中|難|超難)。$"))
            .match(proof)
            .hasMatch(),
        qPrintable(proof));

    QTest::mouseClick(Button(editor, QStringLiteral("保存")), Qt::LeftButton);
    QVERIFY(f.errors.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const LayoutGame read = ReadLayoutGame(file.readAll().toStdString());
    QVERIFY(read.layout);
    QCOMPARE(PuzzleOfLayout(*read.layout), PuzzleOfLayout(*editor->Editor().Layout()));
}

void TestEditorWindow::ProofShowsProgressAndStops_data() {
    QTest::addColumn<bool>("byClosing"); // else by 中止
    QTest::newRow("stop") << false;
    QTest::newRow("close") << true;
}

// The proof says nothing for its first half second, then how far it got;
// 中止 or closing the window ends it, and the layout stays as it was.
void TestEditorWindow::ProofShowsProgressAndStops() {
    QFETCH(bool, byClosing);
    qint64 now = 0; // both outlive the windows that read them
    HeldProof::Seen seen;
    AppFixture f;
    EditorWindow* editor = OpenEditor();
    QVERIFY(editor);
    editor->clock = [&] { return now; };
    editor->makeProof = [&] { return std::make_unique<HeldProof>(seen); };
    LayOut(editor, kPuzzleLayouts[0]);
    QVERIFY(seen.started > 0 && seen.alive);
    QVERIFY(editor->Proving());
    QPushButton* stop = Button(editor, QStringLiteral("中止"));
    QVERIFY(stop->isEnabled());
    now = 499;
    QTest::qWait(300); // polls go by
    QCOMPARE(Line(editor, "proofLine")->text(), QString());
    now = 500;
    QTRY_COMPARE(Line(editor, "proofLine")->text(),
                 QStringLiteral("解けるかどうか調べています… 25%"));

    if (byClosing)
        editor->close();
    else
        QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(seen.cancelled);
    QTRY_VERIFY(!editor->Proving());
    QVERIFY(!seen.alive); // dropped, its memory given back
    QCOMPARE(Line(editor, "proofLine")->text(), QStringLiteral("中止しました。"));
    QVERIFY(!stop->isEnabled());
    const auto layout = editor->Editor().Layout();
    QVERIFY(layout);
    QVERIFY(PiecesOf(*layout) == PiecesOf(kPuzzleLayouts[0]));
    QCOMPARE(Line(editor, "problemLine")->text(), QStringLiteral("左半分が埋まりました。"));
    QVERIFY(Button(editor, QStringLiteral("遊ぶ"))->isEnabled());
}

PITAMO_WIDGET_TEST_MAIN(TestEditorWindow)
#include "test_editor_window.moc"
