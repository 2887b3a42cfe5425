// The cost of a step's repaint (erase and draw: four stretch draws) at each
// view size, and of one complete step through the board handlers with its
// repaint.  Prints figures; asserts nothing.
#include "app/forms.h"
#include "app/unit1pitamo.h"
#include "platform/application.h"

#include <QElapsedTimer>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    SetUpApplication(app);
    CreateForms();
    Form1->resize(1100, 850);
    Form1->show();
    app.processEvents();

    constexpr int kRounds = 2000;
    for (int size = 1; size <= 3; ++size) {
        // The T piece of puzzle 1 erased and drawn again in place.
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kRounds; ++i) {
            DrawState& gates = Form1->DrawingState();
            gates.SelectedCode = 5;
            gates.PieceSelected = 1;
            Form1->ErasePiece();
            gates.TargetCell[0] = Puzzle.ShapeOrigins[5][0];
            gates.TargetCell[1] = Puzzle.ShapeOrigins[5][1];
            gates.TargetSet = 1;
            Form1->DrawPiece();
        }
        std::printf("view size %d: erase + draw %.2f us\n", size, t.nsecsElapsed() / 1e3 / kRounds);

        // A complete step, to and fro, each with its repaint on the screen.
        t.restart();
        const int s = Puzzle.CellPixels;
        auto at = [s](int row, int col) {
            return std::pair{s * (col + 1) + s / 2, s * (row + 1) + s / 2};
        };
        for (int i = 0; i < kRounds; ++i) {
            const bool out = i % 2 == 0;
            auto [sx, sy] = at(3, out ? 0 : 1);
            auto [px, py] = at(3, out ? 4 : 0);
            Form1->Image1MouseDown(Form1->Image1, mbLeft, sx, sy);
            Form1->Image1MouseDown(Form1->Image1, mbLeft, px, py);
            Form1->Image1->repaint();
        }
        std::printf("view size %d: complete step with repaint %.2f us\n", size,
                    t.nsecsElapsed() / 1e3 / kRounds);
        Form1->Button1->click();
    }
    FreeForms();
    return 0;
}
