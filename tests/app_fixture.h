// The real program's windows for widget tests: a fresh game state and fresh
// windows per test, dialogs answered without a person, and helpers to press
// on the board image like a player.
#pragma once

#include "application.h"
#include "board_check.h"
#include "dialogs.h"
#include "forms.h"
#include "unit1pitamo.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <functional>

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

    // One action of a kept solution: 'D', 'U', 'R' or 'L' selects the piece
    // and presses beside its box; 'T' double-clicks on a cell that the turned
    // piece leaves empty, so that the second press selects nothing.  Returns
    // the step entry the action should record (row, column, code, kind).
    QList<int> PlayAction(char what, int code) {
        const int row = Puzzle.ShapeOrigins[code][0], col = Puzzle.ShapeOrigins[code][1];
        if (what == 'T') {
            const int turned = Puzzle.TurnClockwise[code];
            int i = 0, j = 0;
            while (!Puzzle.ShapeMasks[code][i][j] || Puzzle.ShapeMasks[turned][i][j])
                if (++j == 4) j = 0, ++i;
            DoubleClick(Cell(row + i, col + j));
            return {row, col, turned, 1};
        }
        const int h = Puzzle.BoxRows(code), w = Puzzle.BoxCols(code);
        LeftPress(CoveredCell(code));
        switch (what) {
        case 'D':
            LeftPress(Cell(row + h, col));
            return {row + 1, col, code, 0};
        case 'U':
            LeftPress(Cell(row - 1, col));
            return {row - 1, col, code, 0};
        case 'R':
            LeftPress(Cell(row, col + w));
            return {row, col + 1, code, 0};
        default:
            LeftPress(Cell(row, col - 1));
            return {row, col - 1, code, 0};
        }
    }

    // Empty when the record's invariants hold and the image agrees with it.
    QString Consistent() const {
        QString why = boardcheck::CheckInvariants(Puzzle);
        if (why.isEmpty()) why = boardcheck::CompareWithBoard(Puzzle, image()->Canvas);
        if (why.isEmpty() && Form1->Edit1->text() != QString::number(Form1->StepCount))
            why = QStringLiteral("Edit1 shows %1, StepCount is %2")
                      .arg(Form1->Edit1->text())
                      .arg(Form1->StepCount);
        return why;
    }
};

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
// exception escaping a handler is handled as in the program.
#define PITAMO_WIDGET_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char** argv) {                                                              \
        TApplication app(argc, argv);                                                              \
        SetUpApplication(app);                                                                     \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
