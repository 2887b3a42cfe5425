// The game's session without a window: its mode, what each command refuses
// and why, the one change event, the record of solves and the kept game,
// with the files kept by an in-memory Storage.
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "session/game_session.h"
#include "session/record_keeper.h"
#include "solver/solver.h"
#include "steps/layout_game.h"
#include "steps/step_record.h"
#include "tests/best_games.h"
#include "tests/check.h"
#include "tests/dead_end.h"
#include "tests/layout_faults.h"
#include "tests/typed_outcomes.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using session::Mode;
using session::Refusal;

namespace {
// The record and the kept game in memory, failing on demand.
struct MemoryStorage : session::Storage {
    record::PlayerRecord record;
    std::optional<std::string> kept;
    int keptWrites = 0;
    bool refused = false; // 続きから refused the kept game
    bool failWrites = false;
    record::PlayerRecord Load() override { return record; }
    bool Update(const std::function<void(record::PlayerRecord&)>& change,
                record::PlayerRecord* after) override {
        record::PlayerRecord changed = record;
        change(changed);
        if (!failWrites) record = changed;
        if (after) *after = changed;
        return !failWrites;
    }
    bool RecordSolve(const record::Solve& solve, record::PlayerRecord* after) override {
        const bool written =
            Update([&](record::PlayerRecord& r) { record::AddSolve(r, solve); }, after);
        if (written) kept.reset();
        return written;
    }
    bool HasKeptGame() override { return kept.has_value(); }
    bool WriteKeptGame(const std::string& text) override {
        if (failWrites) return false;
        kept = text;
        ++keptWrites;
        return true;
    }
    // Games this window kept and left for another, each named "left N".
    std::vector<std::string> left;
    std::optional<std::string> ReadKeptGame(const std::string& which) override {
        if (const auto n = LeftIndex(which)) return left[*n];
        return kept;
    }
    bool AdoptKeptGame(const std::string& which) override {
        if (const auto n = LeftIndex(which)) {
            kept = left[*n];
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(*n));
        }
        return kept.has_value();
    }
    void NewKeptGame() override {
        if (kept) left.push_back(*std::exchange(kept, std::nullopt));
    }
    std::optional<std::size_t> LeftIndex(const std::string& which) const {
        for (std::size_t n = 0; n < left.size(); ++n)
            if (which == "left " + std::to_string(n)) return n;
        return std::nullopt;
    }
    void RefuseKeptGame(const std::string&) override { refused = true; }
    bool RemoveKeptGame() override {
        kept.reset();
        return true;
    }
    std::string Error() override { return "cannot write"; }
    std::string Today() override { return "2026-12-17"; }
    std::int64_t clockMs = 0; // the test moves it
    std::int64_t ClockMs() override { return clockMs; }
};

// The solver's answers as a test gives them: a search runs until the test
// says what the next poll brings.
struct ScriptedHints : session::HintQuestions {
    State now = State::Idle;
    Asked last = Asked::Hint;
    std::optional<News> next; // with `answer`
    Answer answer;
    int improves = 0;
    int asks = 0;
    State state() const override { return now; }
    Asked asked() const override { return last; }
    void PrepareTable(int32) override {}
    std::optional<Answer> Ask(const rules::GamePosition&, Asked asked) override {
        ++asks;
        last = asked;
        now = State::Searching;
        return std::nullopt;
    }
    News Poll(Answer& given) override {
        if (!next || now == State::Idle) return News::None;
        const News news = *std::exchange(next, std::nullopt);
        given = answer;
        now = State::Idle;
        return news;
    }
    solver::Progress SearchProgress() const override { return {}; }
    void CancelSearch() override { next = News::Cancelled; }
    Answer AfterStep(const Answer& a, const rules::GamePosition&) const override {
        return {{a.steps.begin() + 1, a.steps.end()}, a.lowerBound - 1};
    }
    void Improve(const rules::GamePosition&) override {
        ++improves;
        now = State::Improving;
    }
    void Stop() override { now = State::Idle; }
    int BoundAt(const rules::GamePosition&) const override { return 0; }
};

// Writes down what the game tells its observer.
struct LogObserver : session::GameObserver {
    std::vector<std::string> log;
    void HistoryChanged(const session::GameView& g, session::Heard&) override {
        log.push_back((g.byHelp ? "step by help" : "history"));
    }
    void GameLeft(const session::GameView&, session::Heard&) override { log.push_back("left"); }
    void ProgramLeft(const session::GameView&, session::Heard&) override {
        log.push_back("program left");
    }
    void Resumed(const record::KeptGame&, const std::string& which, session::Heard&) override {
        log.push_back("resumed " + which);
    }
};

// A session on a state record of its own, its changes written down.
struct Fixture {
    std::unique_ptr<PuzzleState> state = std::make_unique<PuzzleState>(0);
    MemoryStorage storage;
    session::RecordKeeper keeper{storage};
    session::GameSession game{*state};
    std::vector<session::Change> changes;
    Fixture() {
        game.observer = &keeper;
        game.checkLine = true;
        game.onChange = [this](const session::Change& c) { changes.push_back(c); };
        game.SetImproveSeconds(0); // no background search after a hint
        game.Start();
        changes.clear();
    }
    // The first n steps of puzzle 1's shipped best game.
    void PlayBest(int n) {
        const std::vector<StepEntry> best = BestGame(1);
        for (int k = 0; k < n; ++k)
            CHECK_MSG(game.Step(best.at(k)).done(), "step " + std::to_string(k + 1));
    }
    // One word of the command tables (offers, next steps): a failed or
    // unknown command fails the test.
    void Command(const std::string& c, session::HintQuestions* hints = nullptr) {
        if (c == "step") {
            PlayBest(1);
        } else if (c == "solve") {
            PlayBest(int(BestGame(1).size()));
        } else if (c == "saved") {
            CHECK(game.OfferSave());
            game.Saved();
        } else if (c == "reset") {
            game.OfferSave();
            CHECK(game.Reset().done());
        } else if (c == "choose" || c == "dismiss") {
            CHECK(game.Choose(2, c == "choose").done());
        } else if (c == "open") {
            CHECK(game.LoadBytes("2 0 5 15 0 127 \n\r\n").done());
        } else if (c == "replay") {
            CHECK(game.StartReplay().done());
        } else if (c == "tick") {
            CHECK(game.ReplayTick().done());
        } else if (c == "end") {
            while (game.mode() == Mode::Replaying)
                CHECK(game.ReplayTick().done());
        } else if (c == "stop") {
            CHECK(game.Stop().done());
        } else if (c == "hint" && hints) {
            game.AskHintsOf(*hints);
            CHECK(game.Hint().done());
        } else if (c == "auto") {
            CHECK(game.AutoSolve().done());
        } else {
            FAIL("a command this test does not know: " + c);
        }
    }
    std::optional<record::KeptGame> Kept() const {
        if (!storage.kept) return std::nullopt;
        return record::KeptGameFromText(*storage.kept);
    }
    // The nth game this window left for another, as kept.
    std::optional<record::KeptGame> Left(std::size_t n) const {
        if (n >= storage.left.size()) return std::nullopt;
        return record::KeptGameFromText(storage.left[n]);
    }
};
} // namespace

// The words of a command table's row.
std::vector<std::string> Commands(const std::string& commands) {
    std::vector<std::string> words;
    std::istringstream in(commands);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

namespace session {
std::ostream& operator<<(std::ostream& o, const Offers& offers) {
    return o << "zoom " << offers.zoom << " reset " << offers.reset << " choice shown "
             << offers.choiceShown << " takes " << offers.choice << " 再生 " << offers.replayShown
             << " 中止 " << offers.stop << " board " << offers.board;
}
} // namespace session

class TestSession {
  public:
    // A step says in one event what it painted, counted and made undoable.
    void stepIsOneChange() {
        Fixture f;
        const StepEntry first = BestGame(1).at(0);
        const int32 code = first.kind == Move ? first.code : 0;
        const Placement from{code, f.state->ShapeOrigins[code][0], f.state->ShapeOrigins[code][1]};
        CHECK(f.game.Step(first).done());
        CHECK_EQ(f.changes.size(), std::size_t(1));
        const session::Change c = f.changes[0];
        CHECK(c.count);
        CHECK(c.history);
        CHECK_EQ(c.cells.size(), std::size_t(2));
        CHECK(c.cells[0].erase);
        CHECK(!c.cells[1].erase);
        CHECK_EQ(c.cells[1].at, (Placement{first.code, first.row, first.column}));
        if (code != 0) CHECK_EQ(c.cells[0].at, from);
        CHECK_EQ(f.game.StepCount(), 1);
        CHECK(f.game.CanUndo());
        // Taken back: drawn back where it was, one change again.
        f.changes.clear();
        CHECK(f.game.Undo().done());
        CHECK_EQ(f.changes.size(), std::size_t(1));
        CHECK_EQ(f.changes[0].cells.size(), std::size_t(2));
        CHECK_EQ(f.changes[0].cells[0].at, c.cells[1].at);
        CHECK_EQ(f.changes[0].cells[1].at, c.cells[0].at);
        CHECK_EQ(f.game.StepCount(), 0);
    }

    // What each mode refuses, and why.
    void refusals_data() {
        check::addColumn<int>("setUp"); // 0 playing, 1 after 画面初期, 2 replaying, 3 after 開く
        check::addColumn<int>("command"); // 0 undo, 1 redo, 2 hint, 3 reset
        check::addColumn<int>("refused");
        check::newRow("undo, nothing done") << 0 << 0 << int(Refusal::NothingToUndo);
        check::newRow("redo, nothing undone") << 0 << 1 << int(Refusal::NothingToRedo);
        check::newRow("hint, no puzzle") << 1 << 2 << int(Refusal::NoPuzzle);
        check::newRow("undo, replaying") << 2 << 0 << int(Refusal::Busy);
        check::newRow("hint, replaying") << 2 << 2 << int(Refusal::Busy);
        check::newRow("reset, replaying") << 2 << 3 << int(Refusal::Busy);
        check::newRow("hint, recorded game loaded") << 3 << 2 << int(Refusal::NotInPlay);
        check::newRow("reset, playing") << 0 << 3 << int(Refusal::Done);
    }
    void refusals() {
        FETCH(int, setUp);
        FETCH(int, command);
        FETCH(int, refused);
        Fixture f;
        if (setUp == 1) CHECK(f.game.Reset().done());
        if (setUp >= 2) CHECK(f.game.LoadBytes("1 3 1 11 0 3 2 11 0 127 \n\r\n").done());
        if (setUp == 2) CHECK(f.game.StartReplay().done());
        const Mode mode = f.game.mode();
        const PuzzleState before = *f.state;
        const session::Outcome o = command == 0   ? f.game.Undo()
                                   : command == 1 ? f.game.Redo()
                                   : command == 2 ? f.game.Hint()
                                                  : f.game.Reset();
        CHECK_EQ(int(o.refused), refused);
        if (refused != int(Refusal::Done)) {
            CHECK_EQ(f.game.mode(), mode);
            CHECK(std::equal(before.MoveRecord, before.MoveRecord + kRecordWords,
                             f.state->MoveRecord));
        }
    }

    // A hint's search with a stand-in solver: the board waits for it, and
    // what the poll brings is played, said or told; a hint's step is taken
    // back like any other.
    void hintSearch_data() {
        using News = session::HintQuestions::News;
        check::addColumn<int>("news");
        check::addColumn<int>("steps");  // the step count after the poll
        check::addColumn<int>("notice"); // session::Notice
        check::addColumn<int>("says");   // session::Status::Says
        check::newRow("answered") << int(News::Answered) << 1 << int(session::Notice::None)
                                  << int(session::Status::Says::StepsLeft);
        check::newRow("unsolvable")
            << int(News::Unsolvable) << 0 << int(session::Notice::Unsolvable)
            << int(session::Status::Says::Nothing);
        check::newRow("not found") << int(News::NotFound) << 0 << int(session::Notice::NotFound)
                                   << int(session::Status::Says::Nothing);
        check::newRow("no legal step") << int(News::NoLegalStep) << 0 << int(session::Notice::None)
                                       << int(session::Status::Says::NoLegalStep);
        check::newRow("cancelled") << int(News::Cancelled) << 0 << int(session::Notice::None)
                                   << int(session::Status::Says::Nothing);
    }
    void hintSearch() {
        FETCH(int, news);
        FETCH(int, steps);
        FETCH(int, notice);
        FETCH(int, says);
        Fixture f;
        ScriptedHints hints;
        f.game.AskHintsOf(hints);
        CHECK(f.game.Hint().done());
        CHECK_EQ(f.game.mode(), Mode::SearchingHint);
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::Searching);
        CHECK(f.game.NeedsPoll());
        CHECK_EQ(f.game.Undo().refused, Refusal::Busy);
        CHECK_EQ(f.game.Reset().refused, Refusal::Busy);
        CHECK_EQ(f.game.Step(BestGame(1).at(0)).refused, Refusal::Busy);
        f.game.Poll(); // nothing yet
        CHECK_EQ(f.game.mode(), Mode::SearchingHint);
        const int n = int(BestGame(1).size());
        hints.answer = {BestGame(1), n};
        hints.next = session::HintQuestions::News(news);
        f.changes.clear();
        f.game.Poll();
        CHECK_EQ(f.game.StepCount(), steps);
        CHECK_EQ(int(f.changes.back().notice), notice);
        CHECK_EQ(int(f.game.StatusNow().says), says);
        if (steps == 0) {
            CHECK_EQ(f.game.mode(), Mode::Playing);
            CHECK_EQ(hints.improves, 0);
            return;
        }
        CHECK_EQ(f.game.StatusNow(),
                 (session::Status{session::Status::Says::StepsLeft, n - 1, n - 1}));
        CHECK_EQ(hints.improves, 1); // the shortest finish sought while the player thinks
        CHECK_EQ(f.game.mode(), Mode::Playing);
        CHECK(f.game.Undo().done());
        CHECK_EQ(f.game.StepCount(), 0);
        CHECK_EQ(hints.now, session::HintQuestions::State::Idle); // the step back stopped it
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::Nothing);
    }

    // Where no piece can make a step, ヒント, 自動で解く and 残り手数 say so
    // at once and ask no search; the step taken back, they ask again.
    void deadEnd_data() {
        check::addColumn<int>("command"); // 0 ヒント, 1 自動で解く, 2 残り手数
        check::newRow("ヒント") << 0;
        check::newRow("自動で解く") << 1;
        check::newRow("残り手数") << 2;
    }
    void deadEnd() {
        FETCH(int, command);
        const auto ask = [command](session::GameSession& game) {
            return command == 0   ? game.Hint()
                   : command == 1 ? game.AutoSolve()
                                  : game.AskStepsLeft();
        };
        Fixture f;
        ScriptedHints hints;
        f.game.AskHintsOf(hints);
        CHECK(f.game.Choose(CollectionNumber("C023"), true).done());
        for (const StepEntry& step : testing::DeadEndWalk())
            CHECK(f.game.Step(step).done());
        CHECK(rules::PositionOf(*f.state) == testing::DeadEnd());
        const std::vector<StepChange> done = f.game.StepsDone();
        f.changes.clear();
        CHECK_EQ(ask(f.game).refused, Refusal::NoLegalStep);
        CHECK_EQ(hints.asks, 0);
        CHECK_EQ(f.game.mode(), Mode::Playing);
        CHECK(!f.game.NeedsPoll());
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::NoLegalStep);
        CHECK_EQ(f.changes.size(), std::size_t(1));
        CHECK(f.changes[0].status);
        CHECK_EQ(f.changes[0].notice, session::Notice::None);
        CHECK(f.changes[0].cells.empty());
        CHECK_EQ(f.game.StepCount(), int(testing::DeadEndWalk().size()));
        CHECK(f.game.StepsDone() == done);
        CHECK(f.game.CanUndo());
        CHECK(f.game.Undo().done());
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::Nothing);
        CHECK(ask(f.game).done());
        CHECK_EQ(hints.asks, 1);
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::Searching);
    }

    // 残り手数 says the steps left as a hint does, and makes none: at once
    // where the finish is known, or once the search answers; a bound proved
    // later in the background follows on the status line.
    void stepsLeft() {
        Fixture f;
        const int n = int(BestGame(1).size());
        CHECK(f.game.AskStepsLeft().done()); // the shipped game, proved shortest
        CHECK_EQ(f.game.StatusNow(), (session::Status{session::Status::Says::StepsLeft, n, n}));
        CHECK_EQ(f.game.StepCount(), 0);
        CHECK(!f.game.CanUndo());

        ScriptedHints hints;
        f.game.AskHintsOf(hints);
        f.changes.clear();
        CHECK(f.game.AskStepsLeft().done());
        CHECK_EQ(hints.last, session::HintQuestions::Asked::Count);
        CHECK_EQ(f.game.mode(), Mode::SearchingHint);
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::Searching);
        hints.answer = {BestGame(1), n - 2};
        hints.next = session::HintQuestions::News::Answered;
        f.game.Poll();
        CHECK_EQ(f.game.StatusNow(), (session::Status{session::Status::Says::StepsLeft, n, n - 2}));
        CHECK_EQ(f.game.StepCount(), 0);
        CHECK(!f.game.CanUndo());
        CHECK_EQ(f.game.mode(), Mode::Playing);
        for (const session::Change& c : f.changes) {
            CHECK(c.cells.empty());
            CHECK(!c.count);
            CHECK(!c.history);
        }
        CHECK_EQ(hints.improves, 1);
        hints.answer = {BestGame(1), n};
        hints.next = session::HintQuestions::News::Improved;
        f.game.Poll();
        CHECK_EQ(f.game.StatusNow(), (session::Status{session::Status::Says::StepsLeft, n, n}));
        CHECK_EQ(f.game.StepCount(), 0);
    }

    // The background search after 残り手数 is kept within the memory the
    // session's gauge reports: it starts from a fresh reading, and a poll
    // that reads more than its allowance above that stops it, the count
    // shown staying.
    void backgroundSearchWithinTheGauge() {
        Fixture f;
        f.game.SetImproveSeconds(600);
        double memory = 500;
        std::vector<bool> reads; // each reading, fresh or not
        f.game.MeasureMemoryWith([&](bool fresh) {
            reads.push_back(fresh);
            return memory;
        });
        // Far from the shipped line, where the first answer proves little.
        CHECK(f.game.Choose(5, true).done());
        std::mt19937 random(5);
        for (int k = 0; k < 80; ++k) {
            const std::vector<rules::LegalStep> steps =
                rules::LegalSteps(rules::PositionOf(*f.state));
            CHECK(f.game.Step(steps[random() % steps.size()].step).done());
        }
        CHECK(f.game.AskStepsLeft().done());
        for (int k = 0; k < 30000 && f.game.mode() == Mode::SearchingHint; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            f.game.Poll();
        }
        const session::Status said = f.game.StatusNow();
        CHECK_EQ(said.says, session::Status::Says::StepsLeft);
        CHECK_MSG(said.bound < said.steps, check::Cat(said.bound, " of ", said.steps));
        CHECK(f.game.NeedsPoll());
        CHECK_EQ(reads, std::vector<bool>{true});
        memory += 50; // within the allowance
        f.game.Poll();
        CHECK(f.game.NeedsPoll());
        memory += 100;
        f.game.Poll();
        CHECK(!f.game.NeedsPoll());
        CHECK_EQ(f.game.StatusNow().steps, said.steps);
        CHECK(reads.size() >= 2 && !reads.back());
    }

    // The automatic solve plays one step a tick, saying what is left; 中止
    // ends it where it is, and its steps are taken back as the player's.
    void autoSolveStoppedAndTakenBack() {
        Fixture f;
        const int n = int(BestGame(1).size());
        CHECK(f.game.AutoSolve().done());
        CHECK_EQ(f.game.mode(), Mode::AutoSolving);
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::StepsLeft);
        CHECK_EQ(f.game.StatusNow().steps, n);
        for (int k = 1; k <= 3; ++k) {
            CHECK(f.game.SolveTick().done());
            CHECK_EQ(f.game.StepCount(), k);
            CHECK_EQ(f.game.StatusNow().steps, n - k);
            CHECK(f.game.StatusNow().bound <= n - k);
        }
        CHECK_EQ(f.game.Undo().refused, Refusal::Busy);
        CHECK_EQ(f.game.Press(mbLeft, 30, 30).refused, Refusal::Busy);
        CHECK(f.game.Stop().done());
        CHECK_EQ(f.game.mode(), Mode::Playing);
        CHECK_EQ(f.game.SolveTick().refused, Refusal::NotTaken);
        CHECK_EQ(f.game.StepCount(), 3);
        CHECK(f.game.Undo().done());
        CHECK_EQ(f.game.StepCount(), 2);
        CHECK(f.game.Redo().done());
        CHECK(f.game.HintsPossible());
    }

    // The observer hears each event of the game once, in order, and a
    // hint's step as one made by help.
    void observerHearsEvents() {
        Fixture f;
        LogObserver watcher;
        f.game.observer = &watcher;
        f.PlayBest(1);
        CHECK(f.game.Hint().done());
        CHECK(f.game.Undo().done());
        CHECK(f.game.Reset().done());
        CHECK(f.game.Choose(2, true).done());
        f.game.Leave();
        CHECK_EQ(watcher.log,
                 (std::vector<std::string>{"history", "step by help", "history", "left", "history",
                                           "left", "history", "program left"}));
    }

    // What each command asks to be painted anew, and the mode it leaves: a
    // file loaded keeps the picture of the game before until the board is
    // drawn again.
    void redraws_data() {
        check::addColumn<int>(
            "command"); // after 開く: 0 画面初期, 1 パズル選択, 2 再生, 3 拡大, 4 none
        check::addColumn<int>("redraw");
        check::addColumn<int>("mode");
        check::newRow("reset") << 0 << int(session::Redraw::Empty) << int(Mode::NoPuzzle);
        check::newRow("choose") << 1 << int(session::Redraw::Whole) << int(Mode::Playing);
        check::newRow("replay") << 2 << int(session::Redraw::Whole) << int(Mode::Replaying);
        check::newRow("zoom") << 3 << int(session::Redraw::Whole) << int(Mode::Playing);
        check::newRow("loaded only") << 4 << int(session::Redraw::None) << int(Mode::Loaded);
    }
    void redraws() {
        FETCH(int, command);
        FETCH(int, redraw);
        FETCH(int, mode);
        Fixture f;
        f.PlayBest(2);
        CHECK(f.game.LoadBytes("1 3 1 11 0 127 \n\r\n").done());
        f.changes.clear();
        if (command == 0) CHECK(f.game.Reset().done());
        if (command == 1) CHECK(f.game.Choose(1, true).done());
        if (command == 2) CHECK(f.game.StartReplay().done());
        if (command == 3) f.game.ChangeView();
        CHECK_EQ(int(f.changes.empty() ? session::Redraw::None : f.changes.back().redraw), redraw);
        CHECK_EQ(int(f.game.mode()), mode);
        CHECK_EQ(f.game.HintsPossible(), mode == int(Mode::Playing));
        if (redraw == int(session::Redraw::Whole))
            CHECK_EQ(f.state->SelectedCode, f.state->PieceCodes[kPieceCount - 1]);
    }

    // What the buttons offer after each command, from the session alone.
    void offers_data() {
        check::addColumn<std::string>("commands");
        check::addColumn<session::Offers>("want");
        // zoom, reset, choice shown, choice, 再生, 中止, board
        const auto row = [](const char* commands, session::Offers o) {
            check::newRow(commands) << std::string(commands) << o;
        };
        row("", {true, true, false, true, false, false, true});
        row("step reset", {false, true, true, true, false, false, false});
        row("solve reset", {false, true, false, true, false, false, false});
        row("solve saved reset", {false, true, false, true, true, true, false});
        row("step reset choose", {true, true, false, true, false, false, true});
        row("step reset dismiss", {true, true, true, true, false, false, true});
        row("open", {true, true, false, false, true, false, true});
        row("open replay", {false, false, false, false, false, true, true});
        row("open replay end", {false, true, false, false, true, false, true});
        row("open replay stop", {false, true, false, false, false, false, true});
        row("open reset", {false, true, true, true, false, false, false});
        row("open reset choose", {true, true, false, true, false, false, true});
    }
    void offers() {
        FETCH(std::string, commands);
        FETCH(session::Offers, want);
        Fixture f;
        for (const std::string& c : Commands(commands)) {
            f.Command(c);
            if (check::currentTestFailed()) return;
        }
        const session::Offers o = f.game.Controls();
        CHECK_EQ(o, want);
        // The window hears of every change to them.
        CHECK(commands.empty() || !f.changes.empty());
    }

    // In every mode, after every command that leaves the board waiting, the
    // session names what the player can do next.
    void nextStepInEveryMode() {
        using session::NextStep;
        struct Row {
            const char* commands;
            Mode mode;
            NextStep next;
        };
        const Row rows[] = {
            {"", Mode::Playing, NextStep::Play},
            {"step reset", Mode::NoPuzzle, NextStep::ChoosePuzzle},
            {"solve", Mode::Solved, NextStep::Solved},
            {"solve reset", Mode::NoPuzzle, NextStep::ResetForChoice}, // not saved: no パズル選択
            {"solve reset reset", Mode::NoPuzzle, NextStep::ChoosePuzzle},
            {"solve saved", Mode::Solved, NextStep::Replay},
            {"solve saved reset", Mode::NoPuzzle, NextStep::Replay},
            {"solve saved replay tick stop", Mode::Playing, NextStep::AfterReplay},
            {"open", Mode::Loaded, NextStep::Replay},
            {"open replay", Mode::Replaying, NextStep::StopReplay},
            {"open replay end", Mode::Loaded, NextStep::Replay},
            {"open replay tick stop", Mode::Loaded, NextStep::AfterReplay},
            {"step reset open replay tick stop", Mode::NoPuzzle, NextStep::ResetForChoice},
            {"open reset", Mode::NoPuzzle, NextStep::ChoosePuzzle},
            {"hint", Mode::SearchingHint, NextStep::WaitForSearch},
            {"auto", Mode::AutoSolving, NextStep::StopAutoSolve},
        };
        std::set<Mode> seen;
        for (const Row& row : rows) {
            Fixture f;
            ScriptedHints hints;
            for (const std::string& c : Commands(row.commands)) {
                f.Command(c, &hints);
                if (check::currentTestFailed()) return;
            }
            CHECK_MSG(f.game.mode() == row.mode, row.commands);
            CHECK_MSG(f.game.Next() == row.next,
                      check::Cat(row.commands, ": ", int(f.game.Next())));
            seen.insert(row.mode);
        }
        CHECK_EQ(seen.size(), std::size_t(Mode::Solved) + 1); // Solved is the last mode
    }

    // The modes a game passes through.
    void modes() {
        Fixture f;
        CHECK_EQ(f.game.mode(), Mode::Playing);
        CHECK(f.game.Reset().done());
        CHECK_EQ(f.game.mode(), Mode::NoPuzzle);
        CHECK(!f.game.HintsPossible());
        CHECK(f.game.Choose(1, true).done());
        CHECK_EQ(f.game.mode(), Mode::Playing);
        CHECK(f.game.HintsPossible());
        CHECK(f.game.LoadBytes("1 3 1 11 0 127 \n\r\n").done());
        CHECK_EQ(f.game.Recorded(), 1);
        CHECK_EQ(f.game.mode(), Mode::Loaded);
        CHECK(!f.game.HintsPossible());
        CHECK(f.game.StartReplay().done());
        CHECK_EQ(f.game.mode(), Mode::Replaying);
        CHECK(f.game.ReplayTick().done());
        CHECK_EQ(f.game.StepCount(), 1);
        CHECK_EQ(f.game.mode(), Mode::Replaying);
        CHECK(f.game.ReplayTick().done()); // the end: 再生 may start it again
        CHECK_EQ(f.game.mode(), Mode::Loaded);
        CHECK(f.changes.back().mode);
        // The automatic solve from puzzle 1's start: the shipped game, at once.
        CHECK(f.game.Choose(1, true).done());
        CHECK(f.game.AutoSolve().done());
        CHECK_EQ(f.game.mode(), Mode::AutoSolving);
        CHECK_EQ(int(f.game.Undo().refused), int(Refusal::Busy));
        int ticks = 0;
        while (f.game.mode() == Mode::AutoSolving && ticks < 1000) {
            f.game.SolveTick();
            ++ticks;
        }
        CHECK_EQ(f.game.mode(), Mode::Solved);
        CHECK_EQ(f.game.StepCount(), ticks);
        CHECK_EQ(int(BestGame(1).size()), ticks);
    }

    // 画面初期, 開く and leaving ask whether the board is solved; only then is
    // the end mark written behind the last step.  A replay moves only the
    // pictures, so a replayed solve leaves the board unsolved.
    // A collection puzzle is chosen and played as the five are; it is saved
    // in the file that names its layout, which opens and replays; the
    // record keeps its solve.
    void collectionPuzzlePlayed() {
        Fixture f;
        const CollectionPuzzle& entry = Collection().front();
        const int32 n = CollectionNumber(entry.id);
        CHECK(f.game.Choose(n, true).done());
        CHECK_EQ(f.state->PuzzleNumber, n);
        CHECK_EQ(f.game.StepCount(), 0);
        CHECK(!f.game.CanUndo());
        for (int i = 0; i < kPieceCount; ++i)
            CHECK(f.state->LiesAtOrigin(entry.layout.pieceCodes[i]));
        const std::vector<StepEntry> best = solver::ShippedGame(n)->steps;
        for (const StepEntry& step : best)
            CHECK(f.game.Step(step).done());
        CHECK(f.game.CheckSolved());
        CHECK_EQ(f.game.mode(), Mode::Solved);
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::Solved);
        CHECK_EQ(f.game.StatusNow().steps, int(best.size()));
        CHECK_EQ(f.storage.record.Find(n)->best, int(best.size()));
        const std::string saved = f.game.StepFileBytes();
        CHECK_EQ(saved, LayoutGameBytes(entry.layout, best));

        Fixture replayed;
        CHECK(replayed.game.LoadBytes(saved).done());
        CHECK_EQ(replayed.game.Recorded(), n);
        CHECK_EQ(replayed.state->PuzzleNumber, n);
        CHECK(replayed.game.StartReplay().done());
        while (replayed.game.mode() == Mode::Replaying)
            CHECK(replayed.game.ReplayTick().done());
        CHECK_EQ(replayed.game.StepCount(), int(best.size()));
        // The replay ends with the last step's piece where that step put it.
        CHECK_EQ(replayed.state->ShapeOrigins[best.back().code][0], best.back().row);
        CHECK_EQ(replayed.state->ShapeOrigins[best.back().code][1], best.back().column);
    }

    // A file naming a layout that is not one is refused with why, and the
    // game on the board stays as it was.
    void badLayoutFileRefused_data() {
        check::addColumn<std::string>("pieceLine"); // what replaces the first piece's line
        check::addColumn<FileRefusal>("why");
        // The fault names the piece (from 0) and its code.
        const auto bad = [](LayoutFaultKind kind, int piece, int32 code) {
            return FileRefusal{.fault = FileFault::BadLayout, .layout = {kind, piece, code}};
        };
        // The first piece moved onto the eighth.
        check::newRow("overlap") << "22 7 3" << bad(LayoutFaultKind::Overlap, 7, 19);
        check::newRow("unknown code") << "60 0 0" << bad(LayoutFaultKind::UnknownShape, 0, 60);
        check::newRow("outside the left half")
            << "17 0 3" << bad(LayoutFaultKind::OutsideLeftHalf, 0, 17);
        check::newRow("not three numbers")
            << "17 0" << FileRefusal{.fault = FileFault::BadPieceLine, .at = 2};
    }
    void badLayoutFileRefused() {
        FETCH(std::string, pieceLine);
        FETCH(FileRefusal, why);
        const CollectionPuzzle& entry = Collection().front();
        std::string bytes = LayoutGameBytes(entry.layout, {});
        const std::size_t line = bytes.find('\n') + 1;
        bytes.replace(line, bytes.find('\n', line) - line, pieceLine);
        Fixture f;
        f.PlayBest(3);
        const rules::GamePosition before = rules::PositionOf(*f.state);
        const session::Outcome o = f.game.LoadBytes(bytes);
        CHECK_EQ(o.refused, session::Refusal::NotAStepFile);
        CHECK_EQ(o.file, why);
        CHECK(rules::PositionOf(*f.state) == before);
        CHECK_EQ(f.game.StepCount(), 3);
        CHECK_EQ(f.state->PuzzleNumber, 1);
    }

    void checkSolved() {
        Fixture f;
        const std::vector<StepEntry> best = BestGame(1);
        f.PlayBest(int(best.size()) - 1);
        CHECK(!f.game.CheckSolved());
        CHECK_EQ(f.state->Unsolved, 1);
        CHECK_EQ(f.state->MoveRecord[f.game.RecordEnd() + 1], 0);
        CHECK(f.game.Step(best.back()).done());
        CHECK(f.game.CheckSolved());
        CHECK_EQ(f.state->Unsolved, 0);
        CHECK_EQ(f.state->MoveRecord[f.game.RecordEnd() + 1], kEndMark);

        Fixture replayed;
        CHECK(replayed.game.LoadBytes(f.game.StepFileBytes()).done());
        CHECK(replayed.game.StartReplay().done());
        while (replayed.game.mode() == Mode::Replaying)
            CHECK(replayed.game.ReplayTick().done());
        CHECK_EQ(replayed.game.StepCount(), int(best.size()));
        CHECK(!replayed.game.CheckSolved());
        CHECK_EQ(replayed.state->Unsolved, 1);
        replayed.game.ChangeView(); // the board record drawn again: still the start
        CHECK(!replayed.game.CheckSolved());
    }

    // A solve is recorded once, with help when help made a step, and the
    // kept copy of the game goes.
    void solveRecorded_data() {
        check::addColumn<bool>("helped");
        check::newRow("by the player") << false;
        check::newRow("first step by a hint") << true;
    }
    void solveRecorded() {
        FETCH(bool, helped);
        Fixture f;
        const std::vector<StepEntry> best = BestGame(1);
        const int n = int(best.size());
        f.storage.clockMs = 10'000;              // the play time runs from the first step
        if (helped) CHECK(f.game.Hint().done()); // the shipped game's first step
        for (int k = helped ? 1 : 0; k < n - 1; ++k) {
            CHECK(f.game.Step(best[k]).done());
            f.storage.clockMs += 1000;
        }
        f.storage.clockMs = 10'000 + 95'900;
        CHECK(f.storage.kept); // kept along the way
        CHECK_EQ(f.game.mode(), Mode::Playing);
        CHECK(f.game.Step(best.back()).done());
        CHECK_EQ(f.game.mode(), Mode::Solved);
        const record::PuzzleRecord& p = f.storage.record.of(1);
        CHECK_EQ(p.solves, 1);
        CHECK_EQ(p.helpedSolves, helped ? 1 : 0);
        CHECK_EQ(p.best, helped ? 0 : n);
        CHECK_EQ(p.bestSeconds, helped ? 0 : 95); // whole seconds
        CHECK(!f.storage.kept);                   // a finished game is no game to carry on
        CHECK_EQ(f.game.StatusNow().says, session::Status::Says::Solved);
        CHECK_EQ(f.game.StatusNow().helped, helped);
        CHECK(f.changes.back().status);
        // Taken back and again: no second solve.
        CHECK(f.game.Undo().done());
        CHECK(f.game.Redo().done());
        CHECK_EQ(f.storage.record.of(1).solves, 1);
    }

    // Each game's play time starts at its own first step: not at the first
    // step of a game left before it, nor while the board waits.
    void playTimeStartsWithEachGame() {
        Fixture f;
        f.storage.clockMs = 0;
        f.PlayBest(3);
        f.storage.clockMs = 1'000'000;
        CHECK(f.game.Choose(1, true).done()); // the same puzzle again, from its start
        CHECK_EQ(f.game.StepCount(), 0);
        f.storage.clockMs = 2'000'000;
        const std::vector<StepEntry> best = BestGame(1);
        f.PlayBest(int(best.size()) - 1);
        f.storage.clockMs = 2'042'000;
        CHECK(f.game.Step(best.back()).done());
        CHECK_EQ(f.game.mode(), Mode::Solved);
        CHECK_EQ(f.storage.record.of(1).bestSeconds, 42);
    }

    // A game left by 画面初期, another puzzle, a file or leaving is kept as
    // it was: every step, and the steps taken back.
    void gameLeftIsKeptWhole_data() {
        check::addColumn<int>("way"); // 0 画面初期, 1 パズル選択, 2 開く, 3 leaving
        check::newRow("画面初期") << 0;
        check::newRow("パズル選択") << 1;
        check::newRow("開く") << 2;
        check::newRow("leaving") << 3;
    }
    void gameLeftIsKeptWhole() {
        FETCH(int, way);
        Fixture f;
        f.PlayBest(8); // kept after five
        CHECK(f.game.Undo().done());
        const std::vector<StepChange> done = f.game.StepsDone();
        const std::vector<StepChange> undone = f.game.StepsUndone();
        const int32 count = f.game.StepCount();
        CHECK_EQ(f.Kept()->done.size(), std::size_t(5));
        switch (way) {
        case 0:
            CHECK(f.game.Reset().done());
            break;
        case 1:
            CHECK(f.game.Choose(2, true).done());
            break;
        case 2:
            CHECK(f.game.LoadBytes("2 3 1 11 0 127 \n\r\n").done());
            break;
        default:
            f.game.Leave();
            break;
        }
        // Left for another game, it stays beside whatever that one keeps.
        const bool left = way != 3;
        const auto kept = left ? f.Left(0) : f.Kept();
        CHECK(kept);
        CHECK_EQ(kept->puzzle, 1);
        CHECK_EQ(kept->stepCount, count);
        CHECK(kept->done == done);
        CHECK(kept->undone == undone);
        // No longer the game on the board: leaving the next one, with no
        // step of its own, leaves it on disk.
        f.game.Leave();
        CHECK(left ? f.Left(0) : f.Kept());
        CHECK_EQ((left ? f.Left(0) : f.Kept())->stepCount, count);
        // And 続きから puts it back as it was.
        const std::string which = left ? "left 0" : "kept-game.txt";
        record::KeptGame game;
        CHECK(f.keeper.ReadKept(which, game).done());
        CHECK(f.game.Resume(game, which).done());
        CHECK_EQ(f.game.StepCount(), count);
        CHECK(f.game.StepsUndone() == undone);
        CHECK_EQ(f.game.mode(), Mode::Playing);
    }

    // Every way of starting another puzzle keeps the game on the board
    // first, and the next game's keeping never writes over it: puzzle 5's
    // seven steps come back with 続きから after the next game kept its own.
    void anotherPuzzleKeepsTheGame_data() {
        check::addColumn<int>("way"); // 0 パズル選択, 1 closed without OK, 2 パズル集, 3 続きから
        check::newRow("パズル選択") << 0;
        check::newRow("パズル選択, closed") << 1;
        check::newRow("パズル集") << 2;
        check::newRow("続きから") << 3;
    }
    void anotherPuzzleKeepsTheGame() {
        FETCH(int, way);
        Fixture f;
        const CollectionPuzzle& entry = Collection().front();
        const int32 next = way == 2 ? CollectionNumber(entry.id) : 2;
        const std::vector<StepEntry> nextGame =
            way == 2 ? solver::ShippedGame(next)->steps : BestGame(next);
        const auto play = [&](const std::vector<StepEntry>& steps, int from, int to) {
            for (int k = from; k < to; ++k)
                CHECK_MSG(f.game.Step(steps.at(k)).done(), ::check::Cat("step ", k + 1));
        };
        if (way == 3) { // another game kept, to carry on
            CHECK(f.game.Choose(next, true).done());
            play(nextGame, 0, 6);
        }
        CHECK(f.game.Choose(5, true).done());
        play(BestGame(5), 0, 7);
        CHECK_EQ(f.Kept()->puzzle, 5); // kept along the way, at the fifth step
        switch (way) {
        case 0:
        case 2:
            CHECK(f.game.Choose(next, true).done());
            play(nextGame, 0, 6);
            break;
        case 1:
            CHECK(f.game.Choose(next, false).done());
            break;
        default: {
            record::KeptGame other;
            CHECK(f.keeper.ReadKept("left 0", other).done());
            CHECK_EQ(other.puzzle, next);
            CHECK(f.game.Resume(other, "left 0").done());
            play(nextGame, 6, 12);
            break;
        }
        }
        CHECK_EQ(f.game.PuzzleNumber(), next);
        // Puzzle 5's game, whole, beside the next game's.
        std::optional<std::string> which;
        for (std::size_t n = 0; n < f.storage.left.size(); ++n)
            if (f.Left(n) && f.Left(n)->puzzle == 5) which = "left " + std::to_string(n);
        CHECK_MSG(which, "puzzle 5's game is kept");
        record::KeptGame game;
        CHECK(f.keeper.ReadKept(*which, game).done());
        CHECK_EQ(game.stepCount, 7);
        CHECK_EQ(game.done.size(), std::size_t(7));
        if (way != 1) CHECK_EQ(f.Kept()->puzzle, next); // the next game keeps its own
        CHECK(f.game.Resume(game, *which).done());
        CHECK_EQ(f.game.PuzzleNumber(), 5);
        CHECK_EQ(f.game.StepCount(), 7);
        CHECK_EQ(f.game.mode(), Mode::Playing);
    }

    // A failed write is told once, in the change event, until one succeeds.
    void failedWriteToldOnce() {
        Fixture f;
        f.storage.failWrites = true;
        f.PlayBest(1);
        int told = 0;
        for (const session::Change& c : f.changes)
            told += c.writeFailed ? 1 : 0;
        CHECK_EQ(told, 1); // marking the puzzle played
        f.changes.clear();
        const std::vector<StepEntry> best = BestGame(1);
        for (int k = 1; k < 6; ++k)
            CHECK(f.game.Step(best.at(k)).done());
        for (const session::Change& c : f.changes)
            CHECK(!c.writeFailed);
    }

    // A collection puzzle's game is kept with its layout, marked played and
    // solved in the record, and 続きから puts it back, also when the number
    // it was kept under names another puzzle now: the layout decides.
    // パズル集 lists it with the player's best, by grade.
    void collectionGameKeptAndRecorded() {
        const CollectionPuzzle& entry = Collection().back();
        const int32 n = CollectionNumber(entry.id);
        const std::vector<StepEntry> best = solver::ShippedGame(n)->steps;
        Fixture f;
        CHECK(f.game.Choose(n, true).done());
        for (int k = 0; k < 6; ++k)
            CHECK(f.game.Step(best[k]).done());
        CHECK(f.storage.record.Find(n)->played);
        const auto kept = f.Kept();
        CHECK(kept);
        CHECK_EQ(kept->layout, std::optional(PiecesOfPuzzle(n)));
        CHECK_EQ(kept->id, std::string(entry.id));
        CHECK_EQ(kept->done.size(), std::size_t(5));

        // Kept under puzzle 101 and C001: the layout says which it is.
        record::KeptGame renumbered = *kept;
        renumbered.puzzle = renumbered.record[0] = kCollectionBase + 1;
        renumbered.id = "C001";
        Fixture g;
        g.PlayBest(2);
        g.storage.kept = record::KeptGameText(renumbered);
        record::KeptGame game;
        CHECK(g.keeper.ReadKept("kept-game.txt", game).done());
        CHECK_EQ(game.puzzle, n);
        CHECK(g.game.Resume(game, "kept-game.txt").done());
        CHECK_EQ(g.state->PuzzleNumber, n);
        CHECK_EQ(g.game.StepCount(), 5);
        CHECK_EQ(g.game.StatusNow().says, session::Status::Says::Resumed);
        CHECK_EQ(PuzzleName(g.game.StatusNow().puzzle), entry.id);
        for (std::size_t k = 5; k < best.size(); ++k)
            CHECK(g.game.Step(best[k]).done());
        CHECK_EQ(g.game.mode(), Mode::Solved);
        CHECK_EQ(g.storage.record.Find(n)->solves, 1);
        CHECK_EQ(g.storage.record.Find(n)->best, int(best.size()));
        CHECK(!g.storage.kept); // the finished game is no game to carry on

        const std::vector<session::CollectionRow> rows = g.keeper.CollectionRows();
        CHECK_EQ(rows.size(), Collection().size());
        // Easiest first, and within a grade the shortest first, then by id.
        CHECK(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::tie(a.grade, a.shortest, a.id) < std::tie(b.grade, b.shortest, b.id);
        }));
        const auto row =
            std::find_if(rows.begin(), rows.end(),
                         [&](const session::CollectionRow& r) { return r.puzzle == n; });
        CHECK(row != rows.end());
        CHECK_EQ(*row,
                 (session::CollectionRow{n, entry.id, entry.grade, entry.shortest, int(best.size()),
                                         true, true, 0})); // a game carried on has no time
        for (const session::CollectionRow& r : rows)
            if (r.puzzle != n) CHECK(!r.solved && r.best == 0);
        CHECK_EQ(g.keeper.TodaysPuzzle(), PuzzleOfTheDay(2026, 12, 17));
    }

    // A kept game written before the collection (puzzle 1, no layout line)
    // still reads and goes on.
    void keptGameOfBeforeReads() {
        Fixture f;
        f.PlayBest(5);
        CHECK(f.storage.kept);
        const std::string text = *f.storage.kept;
        CHECK(text.starts_with("pitamo-kept-game 1\npuzzle 1\nview 1\n"));
        CHECK(text.find("layout") == std::string::npos);
        Fixture g;
        g.storage.kept = text;
        record::KeptGame game;
        CHECK(g.keeper.ReadKept("kept-game.txt", game).done());
        CHECK(!game.layout);
        CHECK(g.game.Resume(game, "kept-game.txt").done());
        CHECK_EQ(g.state->PuzzleNumber, 1);
        CHECK_EQ(g.game.StepCount(), 5);
        // A number beyond the five with no layout is no puzzle.
        std::string beyond = text;
        beyond.replace(beyond.find("puzzle 1\n"), 9, "puzzle 101\n");
        g.storage.kept = beyond;
        CHECK_EQ(g.keeper.ReadKept("kept-game.txt", game).refused, Refusal::NoKeptGame);
    }

    // A layout that is no puzzle is refused at every door, with why, and
    // the game on the board stays as it was: a game file, and a kept game.
    void badLayoutRefusedAtEachDoor_data() { AddBadLayoutRows(); }
    void badLayoutRefusedAtEachDoor() {
        FETCH(LayoutPieces, pieces);
        FETCH(LayoutFaultKind, why);
        std::string file(kLayoutGameHeader);
        file += '\n';
        for (const Placement& p : pieces)
            file += std::to_string(p.code) + " " + std::to_string(p.row) + " " +
                    std::to_string(p.col) + "\n";
        file += "127\n";

        const CollectionPuzzle& entry = Collection().front();
        Fixture k;
        CHECK(k.game.Choose(CollectionNumber(entry.id), true).done());
        const std::vector<StepEntry> steps = solver::ShippedGame(CollectionNumber(entry.id))->steps;
        for (const StepEntry& step : steps) {
            CHECK(k.game.Step(step).done());
            if (k.storage.kept) break;
        }
        record::KeptGame spoilt = *k.Kept();
        spoilt.layout = pieces;

        Fixture f;
        f.PlayBest(3);
        f.storage.kept = record::KeptGameText(spoilt);
        const rules::GamePosition before = rules::PositionOf(*f.state);
        const session::Outcome o = f.game.LoadBytes(file);
        CHECK_EQ(o.refused, Refusal::NotAStepFile);
        CHECK_EQ(o.file.fault, FileFault::BadLayout);
        CHECK_EQ(o.file.layout.kind, why);
        record::KeptGame game;
        const session::Outcome r = f.keeper.ReadKept("kept-game.txt", game);
        CHECK_EQ(r.refused, Refusal::NoKeptGame);
        CHECK_EQ(r.keptFault.kind, record::KeptGameFaultKind::BadLayout);
        CHECK_EQ(r.keptFault.layout.kind, why);
        CHECK(f.storage.refused);
        CHECK(rules::PositionOf(*f.state) == before);
        CHECK_EQ(f.game.StepCount(), 3);
        CHECK_EQ(f.state->PuzzleNumber, 1);
        CHECK_EQ(f.game.mode(), Mode::Playing);
    }

    // A kept game that does not read is refused with why, and set aside
    // before another is kept.
    void badKeptGameRefused() {
        Fixture f;
        f.storage.kept = "not a kept game";
        record::KeptGame game;
        const session::Outcome o = f.keeper.ReadKept("kept-game.txt", game);
        CHECK_EQ(int(o.refused), int(Refusal::NoKeptGame));
        CHECK_EQ(o.kept, session::KeptFault::NotAGame);
        CHECK_EQ(*f.storage.kept, std::string("not a kept game"));
        CHECK(f.storage.refused);
    }
};

CHECK_MAIN(TestSession, CASE(stepIsOneChange), CASE(refusals), CASE(hintSearch), CASE(deadEnd),
           CASE(stepsLeft), CASE(backgroundSearchWithinTheGauge),
           CASE(autoSolveStoppedAndTakenBack), CASE(observerHearsEvents), CASE(redraws),
           CASE(offers), CASE(nextStepInEveryMode), CASE(modes), CASE(collectionPuzzlePlayed),
           CASE(badLayoutFileRefused), CASE(checkSolved), CASE(solveRecorded),
           CASE(playTimeStartsWithEachGame), CASE(gameLeftIsKeptWhole),
           CASE(anotherPuzzleKeepsTheGame), CASE(failedWriteToldOnce),
           CASE(collectionGameKeptAndRecorded), CASE(keptGameOfBeforeReads),
           CASE(badLayoutRefusedAtEachDoor), CASE(badKeptGameRefused))
