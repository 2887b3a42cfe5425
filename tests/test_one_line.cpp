// The game is the session's line of positions: the state record is written
// from it and never read back.  Two sessions play the same commands; before
// each command a foreign writer scribbles over the second one's record.  The
// game must not notice: every command answers alike, the record comes back
// byte for byte, and so do the step file and the kept game.
#include "pieces/line_board.h"
#include "pieces/play_rules.h"
#include "pieces/step_engine.h"
#include "session/game_session.h"
#include "session/record_keeper.h"
#include "solver/solver.h"
#include "steps/game_ops.h"
#include "steps/kept_game.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
}

// The record and the kept game in memory.
struct MemoryStorage : session::Storage {
    record::PlayerRecord record;
    std::optional<std::string> kept;
    std::vector<std::string> left;
    record::PlayerRecord Load() override { return record; }
    bool Update(const std::function<void(record::PlayerRecord&)>& change,
                record::PlayerRecord* after) override {
        change(record);
        if (after) *after = record;
        return true;
    }
    bool RecordSolve(const record::Solve& solve, record::PlayerRecord* after) override {
        kept.reset();
        return Update([&](record::PlayerRecord& r) { record::AddSolve(r, solve); }, after);
    }
    bool HasKeptGame() override { return kept.has_value(); }
    bool WriteKeptGame(const std::string& text) override {
        kept = text;
        return true;
    }
    std::optional<std::string> ReadKeptGame(const std::string&) override { return kept; }
    bool AdoptKeptGame(const std::string&) override { return kept.has_value(); }
    void RefuseKeptGame(const std::string&) override {}
    bool RemoveKeptGame() override {
        kept.reset();
        return true;
    }
    void NewKeptGame() override {
        if (kept) left.push_back(*std::exchange(kept, std::nullopt));
    }
    std::string Error() override { return "cannot write"; }
    std::string Today() override { return "2027-01-05"; }
    std::int64_t ClockMs() override { return 0; }
};

// What the change events asked to paint and say, as text.
std::string Painted(const session::Change& c) {
    std::string s = "redraw " + std::to_string(int(c.redraw)) + " cells";
    for (const session::Paint& p : c.cells)
        s += std::string(p.erase ? " -" : " +") + std::to_string(p.at.code) + "@" +
             std::to_string(p.at.row) + "," + std::to_string(p.at.col);
    return s + " says " + std::to_string(int(c.statusNow.says)) + " notice " +
           std::to_string(int(c.notice)) + "\n";
}

struct Run {
    std::unique_ptr<PuzzleState> state = std::make_unique<PuzzleState>(0);
    MemoryStorage storage;
    session::RecordKeeper keeper{storage};
    session::GameSession game{*state};
    std::string changes;
    Run() {
        game.onChange = [this](const session::Change& c) { changes += Painted(c); };
        game.observer = &keeper;
        game.tablesAhead = false; // no background table: nothing but the commands runs
        game.SetImproveSeconds(0);
        game.Start();
    }
};

// What a foreign writer leaves: the whole record one number, or another
// puzzle's board with a piece picked and a record of its own, which reads
// like a game.
void Scribble(PuzzleState& p, int k) {
    if (k % 2 == 0) {
        std::memset(static_cast<void*>(&p), k % 4 == 0 ? 0 : 0x03, sizeof p);
        return;
    }
    LoadPuzzleLayout(p, 1 + k % 5);
    p.PuzzleNumber = 1 + (k + 1) % 5;
    for (int32 w = 0; w < kRecordWords; ++w)
        p.MoveRecord[w] = (w * 7 + k) % 9;
    p.PieceSelected = 1;
    p.SelectedCode = p.PieceCodes[k % kPieceCount];
    p.ShapeOrigins[p.SelectedCode][0] += 1;
    p.ZoomLevel = 3;
}

// Everything the game answers, as text, to compare the two runs by.
std::string Seen(Run& r, const session::Outcome& o) {
    std::string s =
        "refused " + std::to_string(int(o.refused)) + " mode " +
        std::to_string(int(r.game.mode())) + " count " + std::to_string(r.game.StepCount()) +
        " puzzle " + std::to_string(r.game.PuzzleNumber()) + " angle " +
        std::to_string(r.game.SelectedAngle()) + " view " + std::to_string(r.game.ViewSize()) +
        " done " + std::to_string(r.game.StepsDone().size()) + " undone " +
        std::to_string(r.game.StepsUndone().size()) + " next " +
        std::to_string(int(r.game.Next())) + " position";
    const rules::GamePosition& here = r.game.Position();
    s += " " + std::to_string(here.puzzle);
    for (const Placement& p : here.pieces)
        s += " " + std::to_string(p.code) + "@" + std::to_string(p.row) + "," +
             std::to_string(p.col);
    s += " kept " + r.storage.kept.value_or("-");
    return s + " painted " + std::exchange(r.changes, {});
}

using Command = std::function<session::Outcome(session::GameSession&, const PuzzleState&)>;

// Runs the commands on a clean session and on a scribbled one, and says
// where the two part.
void Compare(const std::string& name, const std::vector<Command>& commands) {
    Run clean, scribbled;
    for (std::size_t k = 0; k < commands.size(); ++k) {
        Scribble(*scribbled.state, static_cast<int>(k));
        const session::Outcome a = commands[k](clean.game, *clean.state);
        const session::Outcome b = commands[k](scribbled.game, *clean.state);
        const std::string where = name + ", command " + std::to_string(k + 1);
        Check(std::memcmp(clean.state.get(), scribbled.state.get(), sizeof(PuzzleState)) == 0,
              where + ": the state record was not written again from the game");
        // What the session answers of itself is its own, not the record's.
        Scribble(*scribbled.state, static_cast<int>(k) + 1);
        const std::string seenA = Seen(clean, a), seenB = Seen(scribbled, b);
        Check(seenA == seenB, where + ": the game noticed the scribble\n  clean:     " +
                                  seenA.substr(0, 400) + "\n  scribbled: " + seenB.substr(0, 400));
        if (seenA != seenB) return; // one report is enough
    }
}

session::Outcome Done() {
    return {.refused = session::Refusal::Done};
}

// A left click on a cell's centre at the view size shown.
Command Click(int32 row, int32 col) {
    return [=](session::GameSession& g, const PuzzleState& shown) {
        const int32 x = shown.CellPixels * (col + 1) + shown.CellPixels / 2;
        const int32 y = shown.CellPixels * (row + 1) + shown.CellPixels / 2;
        g.Press(mbLeft, x, y);
        return g.Release(mbLeft, x, y);
    };
}

// The steps of puzzle 1's shipped game, from `from` to before `to`.
std::vector<Command> Steps(std::size_t from, std::size_t to) {
    const std::vector<StepEntry> best = solver::ShippedGame(1)->steps;
    std::vector<Command> c;
    for (std::size_t k = from; k < std::min(to, best.size()); ++k)
        c.push_back(
            [step = best[k]](session::GameSession& g, const PuzzleState&) { return g.Step(step); });
    return c;
}

std::vector<Command> operator+(std::vector<Command> a, const std::vector<Command>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every cell of the left half clicked in reading order: pieces picked,
// stepped and let go as the rules judge them.
std::vector<Command> Sweep() {
    std::vector<Command> c;
    for (int32 r = 0; r < kBoardRows; ++r)
        for (int32 col = 0; col < 5; ++col)
            c.push_back(Click(r, col));
    return c;
}

Command Of(std::function<session::Outcome(session::GameSession&)> f) {
    return [f](session::GameSession& g, const PuzzleState&) { return f(g); };
}

Command SaveAndLoad() {
    return Of([](session::GameSession& g) { return g.LoadBytes(g.StepFileBytes()); });
}

// Replays to the end, one tick a command.
std::vector<Command> ReplayToEnd() {
    std::vector<Command> c{Of([](session::GameSession& g) { return g.StartReplay(); })};
    for (int k = 0; k < 40; ++k)
        c.push_back(Of([](session::GameSession& g) { return g.ReplayTick(); }));
    return c;
}

Command Keys() {
    return Of([](session::GameSession& g) {
        g.SelectNextPiece(false);
        g.SelectNextPiece(false);
        g.KeyStep(StepDown);
        g.KeyTurn();
        return g.KeyFlip();
    });
}

// After one step taken back, another step: the line goes where the new
// step took its piece (a redo would have gone where the old one did), and
// undo and redo walk that step.
void NewStepAfterOneUndo() {
    Run r;
    for (const Command& c : Steps(0, 3))
        c(r.game, *r.state);
    const rules::GamePosition before = r.game.Position();
    const StepChange old = r.game.StepsDone().back();
    r.game.Undo();
    const rules::GamePosition from = r.game.Position();
    std::optional<rules::LegalStep> other;
    for (const rules::LegalStep& s : rules::LegalSteps(from))
        if (s.step != StepEntry{old.rowAfter, old.colAfter, old.codeAfter, old.kind}) other = s;
    Check(other.has_value(), "another step from there");
    if (!other) return;
    rules::GamePosition after = from;
    rules::ApplyStep(after, other->step);
    Check(r.game.Step(other->step).done(), "the other step taken");
    Check(r.game.Position() == after, "the line where the other step led");
    Check(r.game.Position() != before, "not where the step taken back led");
    Check(rules::PositionOf(*r.state) == after, "the record written from there");
    r.game.Undo();
    Check(r.game.Position() == from, "undone, back where the step was taken");
    r.game.Redo();
    Check(r.game.Position() == after, "redone, where the other step led");
}

// What the rules tell, heard by no one.
struct Unseen : BoardView {
    void PieceLeft(const Placement&) override {}
    void PieceCovers(const Placement&) override {}
    void StepCountChanged() override {}
    void HistoryChanged() override {}
};

// A game held as the session holds it, the rules' board written from its
// line after every command.
struct Held {
    std::unique_ptr<PuzzleState> first = std::make_unique<PuzzleState>(0);
    LineBoard held{*first};
    StepBook book;
    Unseen view;
    Held() {
        PuzzleState& b = held.Board();
        b.LoadShapeMasks();
        b.LoadTurnClockwise();
        b.LoadTurnAnticlockwise();
        b.LoadShapeAngles();
        b.LoadMirrorShapes();
        b.SetCellCoordinates(20, 20);
        held.Begin(1);
    }
};

// The line is the one history: rules made anew for every command, over the
// same line, take back and take again what rules kept throughout do, and
// what either holds between commands is nothing the game needs.
void RulesHoldNoHistory() {
    const std::vector<StepEntry> best = solver::ShippedGame(1)->steps;
    enum Do { Play, Undo, Redo };
    const std::vector<Do> script{Play, Play, Play, Play, Undo, Undo, Redo, Undo,
                                 Play, Undo, Redo, Undo, Undo, Undo, Redo, Redo};
    Held kept, fresh;
    PlayRules rules{kept.held.Board(), kept.book, kept.view, kept.held.Line()};
    for (std::size_t k = 0; k < script.size(); ++k) {
        const std::size_t depth = kept.held.Line().Depth();
        const auto act = [&](PlayRules& r) {
            switch (script[k]) {
            case Play:
                return r.PlayStep(best[depth]);
            case Undo:
                return r.UndoStep();
            default:
                return r.RedoStep();
            }
        };
        const bool a = act(rules);
        PlayRules anew{fresh.held.Board(), fresh.book, fresh.view, fresh.held.Line()};
        const bool b = act(anew);
        kept.held.Write();
        fresh.held.Write();
        const std::string where = "rules made anew, command " + std::to_string(k + 1);
        Check(a && b, where + ": taken by both");
        Check(kept.held.Here() == fresh.held.Here(), where + ": the same position");
        Check(rules::PositionOf(fresh.held.Board()) == fresh.held.Here(),
              where + ": the board where the line is");
        Check(kept.held.Line().Done() == fresh.held.Line().Done() &&
                  kept.held.Line().Undone() == fresh.held.Line().Undone(),
              where + ": the same steps behind and ahead");
    }
    Check(!kept.held.Line().Done().empty() && !kept.held.Line().Undone().empty(),
          "steps behind and ahead at the end");
}

// パズル選択 closed without OK puts the puzzle's start on the board and
// keeps the steps: taken back all, they are taken again from the start.
void ChoiceClosedKeepsTheSteps() {
    Run r;
    r.game.checkLine = true; // the rules' board where the line is, after every command
    std::vector<rules::GamePosition> along{r.game.Position()};
    for (const Command& c : Steps(0, 3)) {
        c(r.game, *r.state);
        along.push_back(r.game.Position());
    }
    for (int k = 0; k < 3; ++k)
        r.game.Undo();
    r.game.Choose(std::nullopt, false);
    Check(r.game.Position() == along[0] && r.game.StepsUndone().size() == 3,
          "closed without OK: the start, the steps kept");
    for (std::size_t k = 1; k < along.size(); ++k) {
        Check(r.game.Redo().done(), "a step taken again from the start");
        Check(r.game.Position() == along[k], "taken again where it led");
    }
    Check(r.game.Undo().done() && r.game.Position() == along[2], "and taken back again");
}

// The last step led back to the start: with パズル選択 closed without OK
// the piece lies where that step left it, so it is taken back, and the
// line walks back with the board.
void ChoiceClosedUndoesAStepBackToTheStart() {
    Run r;
    r.game.checkLine = true;
    const rules::GamePosition start = r.game.Position();
    for (const rules::LegalStep& out : rules::LegalSteps(start)) {
        rules::GamePosition away = start;
        rules::ApplyStep(away, out.step);
        for (const rules::LegalStep& back : rules::LegalSteps(away)) {
            rules::GamePosition again = away;
            rules::ApplyStep(again, back.step);
            if (again != start) continue;
            Check(r.game.Step(out.step).done() && r.game.Step(back.step).done(),
                  "a step out and back");
            r.game.Choose(std::nullopt, false);
            Check(r.game.Undo().done(), "the step back taken back on the start board");
            Check(r.game.Position() == away, "the line where the step out led");
            Check(rules::PositionOf(*r.state) == away, "the record written from there");
            return;
        }
    }
    Check(false, "a step out and back from the start");
}

} // namespace

int main() {
    NewStepAfterOneUndo();
    RulesHoldNoHistory();
    ChoiceClosedKeepsTheSteps();
    ChoiceClosedUndoesAStepBackToTheStart();
    const auto undo = Of([](session::GameSession& g) { return g.Undo(); });
    const auto redo = Of([](session::GameSession& g) { return g.Redo(); });
    const auto view = Of([](session::GameSession& g) {
        g.ChangeView();
        return Done();
    });
    // Leaving the program keeps the game.
    const auto leave = Of([](session::GameSession& g) {
        g.Leave();
        return Done();
    });
    Compare("steps, undo and redo", Steps(0, 6) + std::vector{undo, undo, redo, undo} +
                                        Steps(5, 8) + std::vector{redo, undo});
    Compare("clicks and keys", Sweep() + std::vector{Keys(), view, undo} + Sweep() +
                                   std::vector{view, view, Keys(), undo, undo});
    Compare("a saved file replayed, then played on",
            Steps(0, 10) + std::vector{SaveAndLoad(), view} + ReplayToEnd() + Sweep() +
                std::vector{undo, undo});
    Compare("the replay stopped and the board shown again",
            Steps(0, 4) + std::vector{SaveAndLoad()} + ReplayToEnd() +
                std::vector{Of([](session::GameSession& g) { return g.Stop(); }), view} + Sweep());
    // Along the shipped game the hints know its finish and answer at once.
    const auto hint = Of([](session::GameSession& g) { return g.Hint(); });
    const auto left = Of([](session::GameSession& g) { return g.AskStepsLeft(); });
    Compare("hints", Steps(0, 3) + std::vector{hint, hint, left, undo, hint, redo, left});
    std::vector<Command> solving{Of([](session::GameSession& g) { return g.AutoSolve(); })};
    for (int k = 0; k < 20; ++k)
        solving.push_back(Of([](session::GameSession& g) { return g.SolveTick(); }));
    Compare("the automatic solve", Steps(0, 60) + solving + std::vector{undo, undo, hint});
    Compare("a solved game saved and replayed", Steps(0, 200) +
                                                    std::vector{Of([](session::GameSession& g) {
                                                        g.OfferSave();
                                                        g.Saved();
                                                        return Done();
                                                    })} +
                                                    ReplayToEnd());
    Compare("the kept game",
            Steps(0, 7) +
                std::vector{undo, undo, leave,
                            Of([](session::GameSession& g) { return g.Reset(); }),
                            Of([](session::GameSession& g) { return g.Choose(2, true); })} +
                Sweep() + std::vector{leave});
    // 続きから of the first game kept, in each run its own kept text.
    {
        Run clean, scribbled;
        for (Run* r : {&clean, &scribbled}) {
            for (const Command& c : Steps(0, 9))
                c(r->game, *clean.state);
            r->game.Undo();
            r->game.Choose(3, true); // the game left is kept
        }
        for (Run* r : {&clean, &scribbled}) {
            Check(!r->storage.left.empty(), "a game left is kept");
            if (r->storage.left.empty()) return 1;
        }
        Scribble(*scribbled.state, 1);
        const auto kept = record::KeptGameFromText(clean.storage.left[0]);
        Check(kept.has_value(), "the kept game reads");
        clean.game.Resume(*kept, "left 0");
        scribbled.game.Resume(*kept, "left 0");
        Check(std::memcmp(clean.state.get(), scribbled.state.get(), sizeof(PuzzleState)) == 0,
              "resumed: the state record written from the game");
        for (int k = 0; k < 3; ++k) {
            Scribble(*scribbled.state, k);
            clean.game.Redo();
            scribbled.game.Redo();
            clean.game.Undo();
            scribbled.game.Undo();
        }
        clean.game.Leave();
        scribbled.game.Leave();
        Check(clean.storage.kept == scribbled.storage.kept, "resumed, kept again alike");
        Check(clean.game.StepFileBytes() == scribbled.game.StepFileBytes(),
              "resumed, the step file alike");
    }
    if (failures == 0) std::printf("all passed\n");
    return failures == 0 ? 0 : 1;
}
