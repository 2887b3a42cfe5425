// What keeping the player's record and the unfinished game costs: a kept
// game of 37 steps with two taken back is written (every few steps, on the
// window's thread) and a solve added to the record (read, changed and
// written under the lock), in a folder given or a temporary one.
//
//   bench_record [FOLDER] [--runs N]
#include "app/record_store.h"
#include "pieces/player_game.h"
#include "pieces/step_engine.h"
#include "steps/game_ops.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A kept game's text as the window writes it: puzzle 1 after 39 legal
// steps, two taken back.
QByteArray KeptGameText() {
    auto state = std::make_unique<PuzzleState>(0);
    PuzzleState& p = *state;
    p.LoadShapeTables();
    p.SetCellCoordinates(20, 20);
    p.PuzzleNumber = 1;
    LoadPuzzleLayout(p, 1);
    p.MoveRecord[0] = 1;
    // Nothing is shown here.
    struct NoView : BoardView {
        void PieceLeft(const Placement&) override {}
        void PieceCovers(const Placement&) override {}
        void StepCountChanged() override {}
        void HistoryChanged() override {}
    } view;
    StepBook book;
    PlayRules rules(p, book, view);
    for (int k = 0; k < 39; ++k) {
        const std::vector<rules::LegalStep> steps = rules::LegalSteps(rules::PositionOf(p));
        if (steps.empty() || !rules.PlayStep(steps[(7 * k) % steps.size()].step)) break;
    }
    rules.UndoStep();
    rules.UndoStep();
    return QByteArray::fromStdString(record::KeptGameText(record::KeepGame(p, rules, false)));
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString folder;
    int runs = 50;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--runs") && i + 1 < argc)
            runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else
            folder = a;
    }
    QTemporaryDir temp(folder.isEmpty() ? QString() : folder + QStringLiteral("/bench-XXXXXX"));
    if (!temp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    RecordStore store(temp.path());
    const QByteArray kept = KeptGameText();
    std::vector<double> keep, solve;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        store.WriteKeptGame(kept);
        keep.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        store.Update([i](record::PlayerRecord& r) {
            record::AddSolve(r, {1 + i % 5, 100 - i % 7, i % 3 == 0, "2026-12-17"});
        });
        solve.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("folder %s, %d runs\n", qPrintable(temp.path()), runs);
    std::printf("kept game (%lld bytes) written: median %.2f ms, slowest %.2f ms\n",
                static_cast<long long>(kept.size()), Median(keep),
                *std::max_element(keep.begin(), keep.end()));
    std::printf("solve added to the record: median %.2f ms, slowest %.2f ms\n", Median(solve),
                *std::max_element(solve.begin(), solve.end()));
    return 0;
}
