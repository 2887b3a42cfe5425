// Fuzzing the step file: arbitrary bytes go through the code that opens a
// step file, checks and loads the record, and then replays the loaded record
// tick by tick to its end, painting on the offscreen board image.
#include "application.h"
#include "board_check.h"
#include "dialogs.h"
#include "forms.h"
#include "unit1pitamo.h"

#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
PuzzleState* g_start = nullptr;
dialogs::Responder g_quiet;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static TApplication app(*argc, *argv);
    SetUpApplication(app);
    // Error boxes and modal windows are answered without a person.
    g_quiet.errorBox = [](const QString&) {};
    g_quiet.showModal = [](QDialog&) { return 0; };
    dialogs::SetResponder(&g_quiet);
    CreateForms();
    g_start = new PuzzleState(Puzzle);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every input starts from the program's state right after start.
    Puzzle = *g_start;
    Form1->RecordEnd = Form1->StepCount = Form1->ReplayPos = Form1->BadRecord = 0;
    Form1->Timer1->stop();
    Form1->Button5->setVisible(false);

    Form1->LoadStepBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)),
                         QStringLiteral("fuzz.txt"));
    Check(Form1->RecordEnd >= 0 && Form1->RecordEnd < kRecordWords, "record end inside the record");
    if (Form1->Button5->isVisibleTo(Form1)) {
        // An accepted record: the board holds the recorded puzzle's start.
        Check(boardcheck::CheckInvariants(Puzzle).isEmpty(), "loaded board");
        Form1->Button5Click(Form1->Button5);
        int start[kGridRows][kGridCols];
        std::copy(&Puzzle.BoardGrid[0][0], &Puzzle.BoardGrid[0][0] + kGridRows * kGridCols,
                  &start[0][0]);
        int ticks = 0;
        while (Form1->Timer1->isActive()) {
            Form1->Timer1Timer(Form1->Timer1);
            Check(++ticks <= 303, "the replay ends at its word limit");
        }
        Check(Form1->StepCount == ticks - 1, "one step shown per tick but the last");
        Check(
            std::equal(&start[0][0], &start[0][0] + kGridRows * kGridCols, &Puzzle.BoardGrid[0][0]),
            "a replay leaves the board record alone");
    }
    return 0;
}
