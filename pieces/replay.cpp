#include "pieces/replay.h"

#include "steps/game_ops.h"

void Replay::Start(PuzzleState& p, StepBook& book) {
    LoadPuzzleLayout(p, p.PuzzleNumber);
    Start(rules::PositionOf(p), book);
}

void Replay::Start(const rules::GamePosition& start, StepBook& book) {
    book.ReplayPos = 0;
    at_ = start;
}

ReplayStep Replay::Next(PuzzleState& p, StepBook& book) {
    ReplayStep r;
    ++book.ReplayPos;
    const std::optional<StepEntry> step = RecordedStep(p, book.ReplayPos, book.MaxRecordWords);
    if (!step) return r;
    r.end = false;
    r.now = {step->code, step->row, step->column};
    // The piece whose codes include the step's, where the replay left it;
    // the engine takes it through the step.  A step the rules do not allow
    // from there (a record changed since it was loaded) is shown as
    // recorded all the same.
    const int piece = rules::PieceOfCode(at_.puzzle, step->code);
    if (piece >= 0) {
        r.erase = step->kind == Move || step->kind == Turn || step->kind == Flip;
        r.was = at_.pieces[piece];
        if (!rules::ApplyStep(at_, *step)) at_.pieces[piece] = r.now;
    }
    p.ShapeOrigins[step->code][0] = step->row;
    p.ShapeOrigins[step->code][1] = step->column;
    book.ReplayPos += 3;
    ++book.StepCount;
    return r;
}
