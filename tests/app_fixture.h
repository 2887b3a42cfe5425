// The real program's windows for widget tests: a fresh game state and fresh
// windows per test, dialogs answered without a person, and helpers to press
// on the board image like a player.
#pragma once

#include "app/forms.h"
#include "app/unit1pitamo.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "steps/step_record.h"
#include "tests/board_check.h"
#include "tests/board_view_log.h"
#include "tests/step_files.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

struct AppFixture {
    QStringList errors;      // texts of error boxes shown
    QStringList infos;       // texts of message boxes shown
    QStringList modalsShown; // class names of windows shown modally
    std::function<int(QDialog&)> answerModal = [](QDialog&) { return int(QDialog::Rejected); };
    dialogs::Responder responder;

    explicit AppFixture(bool bigWindow = true) {
        Puzzle = PuzzleState(0); // as at process start
        // The window is shown, so that it can be clicked on, and answered.
        responder.showModal = [this](QDialog& d) {
            modalsShown << QString::fromLatin1(typeid(d).name());
            d.show();
            if (!QTest::qWaitForWindowExposed(&d)) qWarning("modal window not exposed");
            const int result = answerModal(d);
            d.hide();
            return result;
        };
        responder.errorBox = [this](const QString& text) { errors << text; };
        responder.infoBox = [this](const QString& text) { infos << text; };
        dialogs::SetResponder(&responder);
        CreateForms();
        Form1->Session.checkLine = true; // the game's positions and the drawn record agree
        Form1->show();
        if (bigWindow) Form1->resize(1100, 850); // the whole board image in view
        if (!QTest::qWaitForWindowExposed(Form1)) qWarning("main window not exposed");
    }
    ~AppFixture() {
        FreeForms();
        dialogs::SetResponder(nullptr);
    }
    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    TImage* image() const { return Form1->Image1; }

    QPoint Cell(int row, int col) const {
        const int s = Puzzle.CellPixels;
        return {s * (col + 1) + s / 2, s * (row + 1) + s / 2};
    }
    void LeftPress(QPoint at) {
        QTest::mousePress(image(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(image(), Qt::LeftButton, {}, at);
    }
    void RightClick(QPoint at) {
        QTest::mousePress(image(), Qt::RightButton, {}, at);
        QTest::mouseRelease(image(), Qt::RightButton, {}, at);
    }
    // What a real double click delivers: press, release, double click, release.
    void DoubleClick(QPoint at) {
        QTest::mousePress(image(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(image(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(image(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(image(), Qt::LeftButton, {}, at);
    }
    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The centre of a cell that the piece `code` covers where it stands.
    QPoint CoveredCell(int code) const {
        int i = 0, j = 0;
        while (!Puzzle.ShapeMasks[code][i][j])
            if (++j == 4) j = 0, ++i;
        return Cell(Puzzle.ShapeOrigins[code][0] + i, Puzzle.ShapeOrigins[code][1] + j);
    }

    // One recorded step (row, column, code after, kind) made with the mouse
    // as a player makes it: a move selects the piece and presses beside its
    // box; a turn double-clicks on a cell that the turned piece leaves empty,
    // so that the second press selects nothing (with 回転 on for a rotation
    // about the pivot, recorded as a turn at the shifted origin); a flip selects and presses
    // 反転.  Returns false when no piece on the board can make the step.
    bool PlayStep(const StepEntry& s) {
        const int before = s.kind == Turn   ? Puzzle.TurnAnticlockwise[s.code]
                           : s.kind == Flip ? Puzzle.MirrorShapes[s.code]
                                            : s.code;
        if (before < 1 || before > 58 ||
            std::find(std::begin(Puzzle.PieceCodes), std::end(Puzzle.PieceCodes), before) ==
                std::end(Puzzle.PieceCodes))
            return false;
        const int row = Puzzle.ShapeOrigins[before][0], col = Puzzle.ShapeOrigins[before][1];
        if (s.kind == Turn) {
            // Recorded at another origin, the turn is a rotation about the
            // pivot: made the same way with 回転 on.
            const int dr = s.row - row, dc = s.column - col;
            auto after = [&](int i, int j) {
                const int a = i - dr, b = j - dc;
                return a >= 0 && a < 4 && b >= 0 && b < 4 && Puzzle.ShapeMasks[s.code][a][b];
            };
            int i = 0, j = 0;
            while (!Puzzle.ShapeMasks[before][i][j] || after(i, j))
                if (++j == 4) j = 0, ++i;
            const bool rotate = dr != 0 || dc != 0;
            if (rotate) Click(Form1->Button9);
            DoubleClick(Cell(row + i, col + j));
            if (rotate) Click(Form1->Button9);
            return true;
        }
        LeftPress(CoveredCell(before));
        if (s.kind == Flip) {
            Click(Form1->Button11);
            return true;
        }
        const int h = Puzzle.BoxRows(before), w = Puzzle.BoxCols(before);
        if (s.row == row + 1 && s.column == col)
            LeftPress(Cell(row + h, col));
        else if (s.row == row - 1 && s.column == col)
            LeftPress(Cell(row - 1, col));
        else if (s.row == row && s.column == col + 1)
            LeftPress(Cell(row, col + w));
        else if (s.row == row && s.column == col - 1)
            LeftPress(Cell(row, col - 1));
        else
            return false;
        return true;
    }

    // Plays the kept solution of puzzle 1 until the P pentomino has room to
    // flip, found by trying on a copy of the game; false if it never has.
    bool PlayUntilTheFlipFits() {
        const std::vector<StepEntry> game = BestGame(1);
        for (auto next = game.begin();; ++next) {
            auto copy = std::make_unique<PuzzleState>(Puzzle);
            StepBook book;
            BoardViewLog view;
            PlayRules probe(*copy, book, view);
            probe.SelectPiece(copy->PieceCodes[0]);
            copy->ClickX = copy->ClickY = Puzzle.CellPixels * 3 / 2; // on the board
            probe.FlipPiece();
            if (book.StepCount == 1) return true;
            if (next == game.end() || !PlayStep(*next)) return false;
        }
    }

    // One action on the piece `code`: 'D', 'U', 'R' or 'L' steps it that way,
    // 'T' turns it in place.  Returns the step entry it should record.
    QList<int> PlayAction(char what, int code) {
        const int row = Puzzle.ShapeOrigins[code][0], col = Puzzle.ShapeOrigins[code][1];
        StepEntry s{row, col, code, Move};
        switch (what) {
        case 'T':
            s = {row, col, Puzzle.TurnClockwise[code], Turn};
            break;
        case 'D':
            s.row = row + 1;
            break;
        case 'U':
            s.row = row - 1;
            break;
        case 'R':
            s.column = col + 1;
            break;
        default:
            s.column = col - 1;
            break;
        }
        PlayStep(s);
        return {s.row, s.column, s.code, s.kind};
    }

    // Empty when the record's invariants hold and the image agrees with it.
    QString Consistent() const {
        QString why = boardcheck::CheckInvariants(Puzzle);
        if (why.isEmpty()) why = boardcheck::CompareWithBoard(Puzzle, image()->Canvas);
        if (why.isEmpty() && Form1->Edit1->text() != QString::number(Form1->Session.StepCount()))
            why = QStringLiteral("Edit1 shows %1, StepCount is %2")
                      .arg(Form1->Edit1->text())
                      .arg(Form1->Session.StepCount());
        return why;
    }
};

// The language of one test's windows: installed for its lifetime, Japanese
// again after it, as every test starts.
struct Speaking {
    explicit Speaking(language::Language language) { language::Apply(language); }
    ~Speaking() { language::Apply(language::Language::Japanese); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
};

// Ticks the automatic solve until it ends; the number of ticks.
inline int TickToEnd() {
    int ticks = 0;
    while (Form1->SolveTimer->isActive() && ticks < 1000) {
        Form1->SolveTimerTimer(Form1->SolveTimer);
        ++ticks;
    }
    return ticks;
}

// Puts the pieces of puzzle 1 into the right half, as they stood on the left.
inline void SolveByHand() {
    rules::GamePosition solved = Form1->Session.Position();
    for (Placement& piece : solved.pieces)
        piece.col += 5;
    Form1->Session.SetUp(solved);
    Form1->DrawBoard();
    Form1->DrawAllPieces();
}

// The melody file beside the test program, where 演奏 looks for it: the short
// melody from the same generator, or none; removed again at the end.
struct TestMelody {
    static QString Path() { return TApplication::ProgramFolder() + TForm1::MusicFileName(); }
    explicit TestMelody(bool present = true) {
        QFile::remove(Path());
        if (present) Place();
    }
    ~TestMelody() { QFile::remove(Path()); }
    TestMelody(const TestMelody&) = delete;
    TestMelody& operator=(const TestMelody&) = delete;
    static bool Place() { return QFile::copy(QFINDTESTDATA("fixtures/short.mp3"), Path()); }
};

#define QVERIFY_CONSISTENT(f)                                                                      \
    do {                                                                                           \
        const QString why_ = (f).Consistent();                                                     \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                \
    } while (false)

// main() for widget tests: the program's own application object, so that an
// exception escaping a handler is handled as in the program, in Japanese
// whatever the machine's locale.
#define PITAMO_WIDGET_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char** argv) {                                                              \
        TApplication app(argc, argv);                                                              \
        SetUpApplication(app);                                                                     \
        language::Apply(language::Language::Japanese);                                             \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
