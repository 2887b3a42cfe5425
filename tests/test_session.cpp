// The game's session without a window: its mode, what each command refuses
// and why, the one change event, the record of solves and the kept game,
// with the files kept by an in-memory Storage.
#include "app/outcome_words.h"
#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "session/game_session.h"
#include "session/record_keeper.h"
#include "solver/solver.h"
#include "steps/layout_game.h"
#include "steps/step_record.h"
#include "tests/bad_layouts.h"
#include "tests/dead_end.h"
#include "tests/step_files.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <tuple>

using session::Mode;
Q_DECLARE_METATYPE(session::Offers)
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
    QStringList log;
    void HistoryChanged(const session::GameView& g, session::Heard&) override {
        log << (g.byHelp ? "step by help" : "history");
    }
    void GameLeft(const session::GameView&, session::Heard&) override { log << "left"; }
    void ProgramLeft(const session::GameView&, session::Heard&) override { log << "program left"; }
    void Resumed(const record::KeptGame&, const std::string& which, session::Heard&) override {
        log << QString::fromStdString("resumed " + which);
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
            QVERIFY2(game.Step(best.at(k)).done(),
                     qPrintable(QStringLiteral("step %1").arg(k + 1)));
    }
    // One word of the command tables (offers, next steps): a failed or
    // unknown command fails the test.
    void Command(const QString& c, session::HintQuestions* hints = nullptr) {
        if (c == "step") {
            PlayBest(1);
        } else if (c == "solve") {
            PlayBest(int(BestGame(1).size()));
        } else if (c == "saved") {
            QVERIFY(game.OfferSave());
            game.Saved();
        } else if (c == "reset") {
            game.OfferSave();
            QVERIFY(game.Reset().done());
        } else if (c == "choose" || c == "dismiss") {
            QVERIFY(game.Choose(2, c == "choose").done());
        } else if (c == "open") {
            QVERIFY(game.LoadBytes("2 0 5 15 0 127 \n\r\n").done());
        } else if (c == "replay") {
            QVERIFY(game.StartReplay().done());
        } else if (c == "tick") {
            QVERIFY(game.ReplayTick().done());
        } else if (c == "end") {
            while (game.mode() == Mode::Replaying)
                QVERIFY(game.ReplayTick().done());
        } else if (c == "stop") {
            QVERIFY(game.Stop().done());
        } else if (c == "hint" && hints) {
            game.AskHintsOf(*hints);
            QVERIFY(game.Hint().done());
        } else if (c == "auto") {
            QVERIFY(game.AutoSolve().done());
        } else {
            QFAIL(qPrintable("a command this test does not know: " + c));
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

namespace QTest {
template <> char* toString(const session::Offers& o) {
    return qstrdup(
        QStringLiteral("zoom %1 reset %2 choice shown %3 takes %4 再生 %5 中止 %6 board %7")
            .arg(o.zoom)
            .arg(o.reset)
            .arg(o.choiceShown)
            .arg(o.choice)
            .arg(o.replayShown)
            .arg(o.stop)
            .arg(o.board)
            .toUtf8()
            .constData());
}
} // namespace QTest

class TestSession : public QObject {
    Q_OBJECT
  private slots:
    // A step says in one event what it painted, counted and made undoable.
    void stepIsOneChange() {
        Fixture f;
        const StepEntry first = BestGame(1).at(0);
        const int32 code = first.kind == Move ? first.code : 0;
        const Placement from{code, f.state->ShapeOrigins[code][0], f.state->ShapeOrigins[code][1]};
        QVERIFY(f.game.Step(first).done());
        QCOMPARE(f.changes.size(), std::size_t(1));
        const session::Change c = f.changes[0];
        QVERIFY(c.count);
        QVERIFY(c.history);
        QCOMPARE(c.cells.size(), std::size_t(2));
        QVERIFY(c.cells[0].erase);
        QVERIFY(!c.cells[1].erase);
        QCOMPARE(c.cells[1].at, (Placement{first.code, first.row, first.column}));
        if (code != 0) QCOMPARE(c.cells[0].at, from);
        QCOMPARE(f.game.StepCount(), 1);
        QVERIFY(f.game.CanUndo());
        // Taken back: drawn back where it was, one change again.
        f.changes.clear();
        QVERIFY(f.game.Undo().done());
        QCOMPARE(f.changes.size(), std::size_t(1));
        QCOMPARE(f.changes[0].cells.size(), std::size_t(2));
        QCOMPARE(f.changes[0].cells[0].at, c.cells[1].at);
        QCOMPARE(f.changes[0].cells[1].at, c.cells[0].at);
        QCOMPARE(f.game.StepCount(), 0);
    }

    // What each mode refuses, and why.
    void refusals_data() {
        QTest::addColumn<int>("setUp"); // 0 playing, 1 after 画面初期, 2 replaying, 3 after 開く
        QTest::addColumn<int>("command"); // 0 undo, 1 redo, 2 hint, 3 reset
        QTest::addColumn<int>("refused");
        QTest::newRow("undo, nothing done") << 0 << 0 << int(Refusal::NothingToUndo);
        QTest::newRow("redo, nothing undone") << 0 << 1 << int(Refusal::NothingToRedo);
        QTest::newRow("hint, no puzzle") << 1 << 2 << int(Refusal::NoPuzzle);
        QTest::newRow("undo, replaying") << 2 << 0 << int(Refusal::Busy);
        QTest::newRow("hint, replaying") << 2 << 2 << int(Refusal::Busy);
        QTest::newRow("reset, replaying") << 2 << 3 << int(Refusal::Busy);
        QTest::newRow("hint, recorded game loaded") << 3 << 2 << int(Refusal::NotInPlay);
        QTest::newRow("reset, playing") << 0 << 3 << int(Refusal::Done);
    }
    void refusals() {
        QFETCH(int, setUp);
        QFETCH(int, command);
        QFETCH(int, refused);
        Fixture f;
        if (setUp == 1) QVERIFY(f.game.Reset().done());
        if (setUp >= 2) QVERIFY(f.game.LoadBytes("1 3 1 11 0 3 2 11 0 127 \n\r\n").done());
        if (setUp == 2) QVERIFY(f.game.StartReplay().done());
        const Mode mode = f.game.mode();
        const PuzzleState before = *f.state;
        const session::Outcome o = command == 0   ? f.game.Undo()
                                   : command == 1 ? f.game.Redo()
                                   : command == 2 ? f.game.Hint()
                                                  : f.game.Reset();
        QCOMPARE(int(o.refused), refused);
        if (refused != int(Refusal::Done)) {
            QCOMPARE(f.game.mode(), mode);
            QVERIFY(std::equal(before.MoveRecord, before.MoveRecord + kRecordWords,
                               f.state->MoveRecord));
        }
    }

    // A hint's search with a stand-in solver: the board waits for it, and
    // what the poll brings is played, said or told; a hint's step is taken
    // back like any other.
    void hintSearch_data() {
        using News = session::HintQuestions::News;
        QTest::addColumn<int>("news");
        QTest::addColumn<int>("steps");  // the step count after the poll
        QTest::addColumn<int>("notice"); // session::Notice
        QTest::addColumn<int>("says");   // session::Status::Says
        QTest::newRow("answered") << int(News::Answered) << 1 << int(session::Notice::None)
                                  << int(session::Status::Says::StepsLeft);
        QTest::newRow("unsolvable")
            << int(News::Unsolvable) << 0 << int(session::Notice::Unsolvable)
            << int(session::Status::Says::Nothing);
        QTest::newRow("not found") << int(News::NotFound) << 0 << int(session::Notice::NotFound)
                                   << int(session::Status::Says::Nothing);
        QTest::newRow("no legal step") << int(News::NoLegalStep) << 0 << int(session::Notice::None)
                                       << int(session::Status::Says::NoLegalStep);
        QTest::newRow("cancelled") << int(News::Cancelled) << 0 << int(session::Notice::None)
                                   << int(session::Status::Says::Nothing);
    }
    void hintSearch() {
        QFETCH(int, news);
        QFETCH(int, steps);
        QFETCH(int, notice);
        QFETCH(int, says);
        Fixture f;
        ScriptedHints hints;
        f.game.AskHintsOf(hints);
        QVERIFY(f.game.Hint().done());
        QCOMPARE(f.game.mode(), Mode::SearchingHint);
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::Searching);
        QVERIFY(f.game.NeedsPoll());
        QCOMPARE(f.game.Undo().refused, Refusal::Busy);
        QCOMPARE(f.game.Reset().refused, Refusal::Busy);
        QCOMPARE(f.game.Step(BestGame(1).at(0)).refused, Refusal::Busy);
        f.game.Poll(); // nothing yet
        QCOMPARE(f.game.mode(), Mode::SearchingHint);
        const int n = int(BestGame(1).size());
        hints.answer = {BestGame(1), n};
        hints.next = session::HintQuestions::News(news);
        f.changes.clear();
        f.game.Poll();
        QCOMPARE(f.game.StepCount(), steps);
        QCOMPARE(int(f.changes.back().notice), notice);
        QCOMPARE(int(f.game.StatusNow().says), says);
        if (steps == 0) {
            QCOMPARE(f.game.mode(), Mode::Playing);
            QCOMPARE(hints.improves, 0);
            return;
        }
        QCOMPARE(f.game.StatusNow(),
                 (session::Status{session::Status::Says::StepsLeft, n - 1, n - 1}));
        QCOMPARE(hints.improves, 1); // the shortest finish sought while the player thinks
        QCOMPARE(f.game.mode(), Mode::Playing);
        QVERIFY(f.game.Undo().done());
        QCOMPARE(f.game.StepCount(), 0);
        QCOMPARE(hints.now, session::HintQuestions::State::Idle); // the step back stopped it
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::Nothing);
    }

    // Where no piece can make a step, ヒント, 自動で解く and 残り手数 say so
    // at once and ask no search; the step taken back, they ask again.
    void deadEnd_data() {
        QTest::addColumn<int>("command"); // 0 ヒント, 1 自動で解く, 2 残り手数
        QTest::newRow("ヒント") << 0;
        QTest::newRow("自動で解く") << 1;
        QTest::newRow("残り手数") << 2;
    }
    void deadEnd() {
        QFETCH(int, command);
        const auto ask = [command](session::GameSession& game) {
            return command == 0   ? game.Hint()
                   : command == 1 ? game.AutoSolve()
                                  : game.AskStepsLeft();
        };
        Fixture f;
        ScriptedHints hints;
        f.game.AskHintsOf(hints);
        QVERIFY(f.game.Choose(CollectionNumber("C023"), true).done());
        for (const StepEntry& step : testing::DeadEndWalk())
            QVERIFY(f.game.Step(step).done());
        QVERIFY(rules::PositionOf(*f.state) == testing::DeadEnd());
        const std::vector<StepChange> done = f.game.StepsDone();
        f.changes.clear();
        QCOMPARE(ask(f.game).refused, Refusal::NoLegalStep);
        QCOMPARE(hints.asks, 0);
        QCOMPARE(f.game.mode(), Mode::Playing);
        QVERIFY(!f.game.NeedsPoll());
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::NoLegalStep);
        QCOMPARE(f.changes.size(), std::size_t(1));
        QVERIFY(f.changes[0].status);
        QCOMPARE(f.changes[0].notice, session::Notice::None);
        QVERIFY(f.changes[0].cells.empty());
        QCOMPARE(f.game.StepCount(), int(testing::DeadEndWalk().size()));
        QVERIFY(f.game.StepsDone() == done);
        QVERIFY(f.game.CanUndo());
        QVERIFY(f.game.Undo().done());
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::Nothing);
        QVERIFY(ask(f.game).done());
        QCOMPARE(hints.asks, 1);
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::Searching);
    }

    // 残り手数 says the steps left as a hint does, and makes none: at once
    // where the finish is known, or once the search answers; a bound proved
    // later in the background follows on the status line.
    void stepsLeft() {
        Fixture f;
        const int n = int(BestGame(1).size());
        QVERIFY(f.game.AskStepsLeft().done()); // the shipped game, proved shortest
        QCOMPARE(f.game.StatusNow(), (session::Status{session::Status::Says::StepsLeft, n, n}));
        QCOMPARE(f.game.StepCount(), 0);
        QVERIFY(!f.game.CanUndo());

        ScriptedHints hints;
        f.game.AskHintsOf(hints);
        f.changes.clear();
        QVERIFY(f.game.AskStepsLeft().done());
        QCOMPARE(hints.last, session::HintQuestions::Asked::Count);
        QCOMPARE(f.game.mode(), Mode::SearchingHint);
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::Searching);
        hints.answer = {BestGame(1), n - 2};
        hints.next = session::HintQuestions::News::Answered;
        f.game.Poll();
        QCOMPARE(f.game.StatusNow(), (session::Status{session::Status::Says::StepsLeft, n, n - 2}));
        QCOMPARE(f.game.StepCount(), 0);
        QVERIFY(!f.game.CanUndo());
        QCOMPARE(f.game.mode(), Mode::Playing);
        for (const session::Change& c : f.changes) {
            QVERIFY(c.cells.empty());
            QVERIFY(!c.count);
            QVERIFY(!c.history);
        }
        QCOMPARE(hints.improves, 1);
        hints.answer = {BestGame(1), n};
        hints.next = session::HintQuestions::News::Improved;
        f.game.Poll();
        QCOMPARE(f.game.StatusNow(), (session::Status{session::Status::Says::StepsLeft, n, n}));
        QCOMPARE(f.game.StepCount(), 0);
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
        QVERIFY(f.game.Choose(5, true).done());
        std::mt19937 random(5);
        for (int k = 0; k < 80; ++k) {
            const std::vector<rules::LegalStep> steps =
                rules::LegalSteps(rules::PositionOf(*f.state));
            QVERIFY(f.game.Step(steps[random() % steps.size()].step).done());
        }
        QVERIFY(f.game.AskStepsLeft().done());
        for (int k = 0; k < 30000 && f.game.mode() == Mode::SearchingHint; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            f.game.Poll();
        }
        const session::Status said = f.game.StatusNow();
        QCOMPARE(said.says, session::Status::Says::StepsLeft);
        QVERIFY2(said.bound < said.steps,
                 qPrintable(QString("%1 of %2").arg(said.bound).arg(said.steps)));
        QVERIFY(f.game.NeedsPoll());
        QCOMPARE(reads, std::vector<bool>{true});
        memory += 50; // within the allowance
        f.game.Poll();
        QVERIFY(f.game.NeedsPoll());
        memory += 100;
        f.game.Poll();
        QVERIFY(!f.game.NeedsPoll());
        QCOMPARE(f.game.StatusNow().steps, said.steps);
        QVERIFY(reads.size() >= 2 && !reads.back());
    }

    // The automatic solve plays one step a tick, saying what is left; 中止
    // ends it where it is, and its steps are taken back as the player's.
    void autoSolveStoppedAndTakenBack() {
        Fixture f;
        const int n = int(BestGame(1).size());
        QVERIFY(f.game.AutoSolve().done());
        QCOMPARE(f.game.mode(), Mode::AutoSolving);
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::StepsLeft);
        QCOMPARE(f.game.StatusNow().steps, n);
        for (int k = 1; k <= 3; ++k) {
            QVERIFY(f.game.SolveTick().done());
            QCOMPARE(f.game.StepCount(), k);
            QCOMPARE(f.game.StatusNow().steps, n - k);
            QVERIFY(f.game.StatusNow().bound <= n - k);
        }
        QCOMPARE(f.game.Undo().refused, Refusal::Busy);
        QCOMPARE(f.game.Press(mbLeft, 30, 30).refused, Refusal::Busy);
        QVERIFY(f.game.Stop().done());
        QCOMPARE(f.game.mode(), Mode::Playing);
        QCOMPARE(f.game.SolveTick().refused, Refusal::NotTaken);
        QCOMPARE(f.game.StepCount(), 3);
        QVERIFY(f.game.Undo().done());
        QCOMPARE(f.game.StepCount(), 2);
        QVERIFY(f.game.Redo().done());
        QVERIFY(f.game.HintsPossible());
    }

    // The observer hears each event of the game once, in order, and a
    // hint's step as one made by help.
    void observerHearsEvents() {
        Fixture f;
        LogObserver watcher;
        f.game.observer = &watcher;
        f.PlayBest(1);
        QVERIFY(f.game.Hint().done());
        QVERIFY(f.game.Undo().done());
        QVERIFY(f.game.Reset().done());
        QVERIFY(f.game.Choose(2, true).done());
        f.game.Leave();
        QCOMPARE(watcher.log, QStringList({"history", "step by help", "history", "left", "history",
                                           "left", "history", "program left"}));
    }

    // What each command asks to be painted anew, and the mode it leaves: a
    // file loaded keeps the picture of the game before until the board is
    // drawn again.
    void redraws_data() {
        QTest::addColumn<int>(
            "command"); // after 開く: 0 画面初期, 1 パズル選択, 2 再生, 3 拡大, 4 none
        QTest::addColumn<int>("redraw");
        QTest::addColumn<int>("mode");
        QTest::newRow("reset") << 0 << int(session::Redraw::Empty) << int(Mode::NoPuzzle);
        QTest::newRow("choose") << 1 << int(session::Redraw::Whole) << int(Mode::Playing);
        QTest::newRow("replay") << 2 << int(session::Redraw::Whole) << int(Mode::Replaying);
        QTest::newRow("zoom") << 3 << int(session::Redraw::Whole) << int(Mode::Playing);
        QTest::newRow("loaded only") << 4 << int(session::Redraw::None) << int(Mode::Loaded);
    }
    void redraws() {
        QFETCH(int, command);
        QFETCH(int, redraw);
        QFETCH(int, mode);
        Fixture f;
        f.PlayBest(2);
        QVERIFY(f.game.LoadBytes("1 3 1 11 0 127 \n\r\n").done());
        f.changes.clear();
        if (command == 0) QVERIFY(f.game.Reset().done());
        if (command == 1) QVERIFY(f.game.Choose(1, true).done());
        if (command == 2) QVERIFY(f.game.StartReplay().done());
        if (command == 3) f.game.ChangeView();
        QCOMPARE(int(f.changes.empty() ? session::Redraw::None : f.changes.back().redraw), redraw);
        QCOMPARE(int(f.game.mode()), mode);
        QCOMPARE(f.game.HintsPossible(), mode == int(Mode::Playing));
        if (redraw == int(session::Redraw::Whole))
            QCOMPARE(f.state->SelectedCode, f.state->PieceCodes[kPieceCount - 1]);
    }

    // What the buttons offer after each command, from the session alone.
    void offers_data() {
        QTest::addColumn<QString>("commands");
        QTest::addColumn<session::Offers>("want");
        // zoom, reset, choice shown, choice, 再生, 中止, board
        const auto row = [](const char* commands, session::Offers o) {
            QTest::newRow(commands) << QString::fromLatin1(commands) << o;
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
        QFETCH(QString, commands);
        QFETCH(session::Offers, want);
        Fixture f;
        for (const QString& c : commands.split(' ', Qt::SkipEmptyParts)) {
            f.Command(c);
            if (QTest::currentTestFailed()) return;
        }
        const session::Offers o = f.game.Controls();
        QCOMPARE(o, want);
        // The window hears of every change to them.
        QVERIFY(commands.isEmpty() || !f.changes.empty());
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
            for (const QString& c : QString(row.commands).split(' ', Qt::SkipEmptyParts)) {
                f.Command(c, &hints);
                if (QTest::currentTestFailed()) return;
            }
            QVERIFY2(f.game.mode() == row.mode, row.commands);
            QVERIFY2(
                f.game.Next() == row.next,
                qPrintable(QStringLiteral("%1: %2").arg(row.commands).arg(int(f.game.Next()))));
            seen.insert(row.mode);
        }
        QCOMPARE(seen.size(), std::size_t(Mode::Solved) + 1); // Solved is the last mode
    }

    // The modes a game passes through.
    void modes() {
        Fixture f;
        QCOMPARE(f.game.mode(), Mode::Playing);
        QVERIFY(f.game.Reset().done());
        QCOMPARE(f.game.mode(), Mode::NoPuzzle);
        QVERIFY(!f.game.HintsPossible());
        QVERIFY(f.game.Choose(1, true).done());
        QCOMPARE(f.game.mode(), Mode::Playing);
        QVERIFY(f.game.HintsPossible());
        QVERIFY(f.game.LoadBytes("1 3 1 11 0 127 \n\r\n").done());
        QCOMPARE(f.game.Recorded(), 1);
        QCOMPARE(f.game.mode(), Mode::Loaded);
        QVERIFY(!f.game.HintsPossible());
        QVERIFY(f.game.StartReplay().done());
        QCOMPARE(f.game.mode(), Mode::Replaying);
        QVERIFY(f.game.ReplayTick().done());
        QCOMPARE(f.game.StepCount(), 1);
        QCOMPARE(f.game.mode(), Mode::Replaying);
        QVERIFY(f.game.ReplayTick().done()); // the end: 再生 may start it again
        QCOMPARE(f.game.mode(), Mode::Loaded);
        QVERIFY(f.changes.back().mode);
        // The automatic solve from puzzle 1's start: the shipped game, at once.
        QVERIFY(f.game.Choose(1, true).done());
        QVERIFY(f.game.AutoSolve().done());
        QCOMPARE(f.game.mode(), Mode::AutoSolving);
        QCOMPARE(int(f.game.Undo().refused), int(Refusal::Busy));
        int ticks = 0;
        while (f.game.mode() == Mode::AutoSolving && ticks < 1000) {
            f.game.SolveTick();
            ++ticks;
        }
        QCOMPARE(f.game.mode(), Mode::Solved);
        QCOMPARE(f.game.StepCount(), ticks);
        QCOMPARE(int(BestGame(1).size()), ticks);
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
        QVERIFY(f.game.Choose(n, true).done());
        QCOMPARE(f.state->PuzzleNumber, n);
        QCOMPARE(f.game.StepCount(), 0);
        QVERIFY(!f.game.CanUndo());
        for (int i = 0; i < kPieceCount; ++i)
            QVERIFY(f.state->LiesAtOrigin(entry.layout.pieceCodes[i]));
        const std::vector<StepEntry> best = solver::ShippedGame(n)->steps;
        for (const StepEntry& step : best)
            QVERIFY(f.game.Step(step).done());
        QVERIFY(f.game.CheckSolved());
        QCOMPARE(f.game.mode(), Mode::Solved);
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::Solved);
        QCOMPARE(f.game.StatusNow().steps, int(best.size()));
        QCOMPARE(f.storage.record.Find(n)->best, int(best.size()));
        const std::string saved = f.game.StepFileBytes();
        QCOMPARE(saved, LayoutGameBytes(entry.layout, best));

        Fixture replayed;
        QVERIFY(replayed.game.LoadBytes(saved).done());
        QCOMPARE(replayed.game.Recorded(), n);
        QCOMPARE(replayed.state->PuzzleNumber, n);
        QVERIFY(replayed.game.StartReplay().done());
        while (replayed.game.mode() == Mode::Replaying)
            QVERIFY(replayed.game.ReplayTick().done());
        QCOMPARE(replayed.game.StepCount(), int(best.size()));
        // The replay ends with the last step's piece where that step put it.
        QCOMPARE(replayed.state->ShapeOrigins[best.back().code][0], best.back().row);
        QCOMPARE(replayed.state->ShapeOrigins[best.back().code][1], best.back().column);
    }

    // A file naming a layout that is not one is refused with why, and the
    // game on the board stays as it was.
    void badLayoutFileRefused_data() {
        QTest::addColumn<QString>("pieceLine"); // what replaces the first piece's line
        QTest::addColumn<QString>("why");
        QTest::newRow("overlap") << "22 7 3"
                                 << "重なります";
        QTest::newRow("unknown code") << "60 0 0"
                                      << "知らない形";
        QTest::newRow("outside the left half") << "17 0 3"
                                               << "はみ出します";
        QTest::newRow("not three numbers") << "17 0"
                                           << "形 行 列";
    }
    void badLayoutFileRefused() {
        QFETCH(QString, pieceLine);
        QFETCH(QString, why);
        const CollectionPuzzle& entry = Collection().front();
        std::string bytes = LayoutGameBytes(entry.layout, {});
        const std::size_t line = bytes.find('\n') + 1;
        bytes.replace(line, bytes.find('\n', line) - line, pieceLine.toStdString());
        Fixture f;
        f.PlayBest(3);
        const rules::GamePosition before = rules::PositionOf(*f.state);
        const session::Outcome o = f.game.LoadBytes(bytes);
        QCOMPARE(o.refused, session::Refusal::NotAStepFile);
        QVERIFY2(words::FileRefusalText(o.file).contains(why),
                 qPrintable(words::FileRefusalText(o.file)));
        QVERIFY(rules::PositionOf(*f.state) == before);
        QCOMPARE(f.game.StepCount(), 3);
        QCOMPARE(f.state->PuzzleNumber, 1);
    }

    void checkSolved() {
        Fixture f;
        const std::vector<StepEntry> best = BestGame(1);
        f.PlayBest(int(best.size()) - 1);
        QVERIFY(!f.game.CheckSolved());
        QCOMPARE(f.state->Unsolved, 1);
        QCOMPARE(f.state->MoveRecord[f.game.RecordEnd() + 1], 0);
        QVERIFY(f.game.Step(best.back()).done());
        QVERIFY(f.game.CheckSolved());
        QCOMPARE(f.state->Unsolved, 0);
        QCOMPARE(f.state->MoveRecord[f.game.RecordEnd() + 1], kEndMark);

        Fixture replayed;
        QVERIFY(replayed.game.LoadBytes(f.game.StepFileBytes()).done());
        QVERIFY(replayed.game.StartReplay().done());
        while (replayed.game.mode() == Mode::Replaying)
            QVERIFY(replayed.game.ReplayTick().done());
        QCOMPARE(replayed.game.StepCount(), int(best.size()));
        QVERIFY(!replayed.game.CheckSolved());
        QCOMPARE(replayed.state->Unsolved, 1);
        replayed.game.ChangeView(); // the board record drawn again: still the start
        QVERIFY(!replayed.game.CheckSolved());
    }

    // A solve is recorded once, with help when help made a step, and the
    // kept copy of the game goes.
    void solveRecorded_data() {
        QTest::addColumn<bool>("helped");
        QTest::newRow("by the player") << false;
        QTest::newRow("first step by a hint") << true;
    }
    void solveRecorded() {
        QFETCH(bool, helped);
        Fixture f;
        const std::vector<StepEntry> best = BestGame(1);
        const int n = int(best.size());
        f.storage.clockMs = 10'000;                // the play time runs from the first step
        if (helped) QVERIFY(f.game.Hint().done()); // the shipped game's first step
        for (int k = helped ? 1 : 0; k < n - 1; ++k) {
            QVERIFY(f.game.Step(best[k]).done());
            f.storage.clockMs += 1000;
        }
        f.storage.clockMs = 10'000 + 95'900;
        QVERIFY(f.storage.kept); // kept along the way
        QCOMPARE(f.game.mode(), Mode::Playing);
        QVERIFY(f.game.Step(best.back()).done());
        QCOMPARE(f.game.mode(), Mode::Solved);
        const record::PuzzleRecord& p = f.storage.record.of(1);
        QCOMPARE(p.solves, 1);
        QCOMPARE(p.helpedSolves, helped ? 1 : 0);
        QCOMPARE(p.best, helped ? 0 : n);
        QCOMPARE(p.bestSeconds, helped ? 0 : 95); // whole seconds
        QVERIFY(!f.storage.kept);                 // a finished game is no game to carry on
        QCOMPARE(f.game.StatusNow().says, session::Status::Says::Solved);
        QCOMPARE(f.game.StatusNow().helped, helped);
        QVERIFY(f.changes.back().status);
        // Taken back and again: no second solve.
        QVERIFY(f.game.Undo().done());
        QVERIFY(f.game.Redo().done());
        QCOMPARE(f.storage.record.of(1).solves, 1);
    }

    // Each game's play time starts at its own first step: not at the first
    // step of a game left before it, nor while the board waits.
    void playTimeStartsWithEachGame() {
        Fixture f;
        f.storage.clockMs = 0;
        f.PlayBest(3);
        f.storage.clockMs = 1'000'000;
        QVERIFY(f.game.Choose(1, true).done()); // the same puzzle again, from its start
        QCOMPARE(f.game.StepCount(), 0);
        f.storage.clockMs = 2'000'000;
        const std::vector<StepEntry> best = BestGame(1);
        f.PlayBest(int(best.size()) - 1);
        f.storage.clockMs = 2'042'000;
        QVERIFY(f.game.Step(best.back()).done());
        QCOMPARE(f.game.mode(), Mode::Solved);
        QCOMPARE(f.storage.record.of(1).bestSeconds, 42);
    }

    // A game left by 画面初期, another puzzle, a file or leaving is kept as
    // it was: every step, and the steps taken back.
    void gameLeftIsKeptWhole_data() {
        QTest::addColumn<int>("way"); // 0 画面初期, 1 パズル選択, 2 開く, 3 leaving
        QTest::newRow("画面初期") << 0;
        QTest::newRow("パズル選択") << 1;
        QTest::newRow("開く") << 2;
        QTest::newRow("leaving") << 3;
    }
    void gameLeftIsKeptWhole() {
        QFETCH(int, way);
        Fixture f;
        f.PlayBest(8); // kept after five
        QVERIFY(f.game.Undo().done());
        const std::vector<StepChange> done = f.game.StepsDone();
        const std::vector<StepChange> undone = f.game.StepsUndone();
        const int32 count = f.game.StepCount();
        QCOMPARE(f.Kept()->done.size(), std::size_t(5));
        switch (way) {
        case 0:
            QVERIFY(f.game.Reset().done());
            break;
        case 1:
            QVERIFY(f.game.Choose(2, true).done());
            break;
        case 2:
            QVERIFY(f.game.LoadBytes("2 3 1 11 0 127 \n\r\n").done());
            break;
        default:
            f.game.Leave();
            break;
        }
        // Left for another game, it stays beside whatever that one keeps.
        const bool left = way != 3;
        const auto kept = left ? f.Left(0) : f.Kept();
        QVERIFY(kept);
        QCOMPARE(kept->puzzle, 1);
        QCOMPARE(kept->stepCount, count);
        QVERIFY(kept->done == done);
        QVERIFY(kept->undone == undone);
        // No longer the game on the board: leaving the next one, with no
        // step of its own, leaves it on disk.
        f.game.Leave();
        QVERIFY(left ? f.Left(0) : f.Kept());
        QCOMPARE((left ? f.Left(0) : f.Kept())->stepCount, count);
        // And 続きから puts it back as it was.
        const std::string which = left ? "left 0" : "kept-game.txt";
        record::KeptGame game;
        QVERIFY(f.keeper.ReadKept(which, game).done());
        QVERIFY(f.game.Resume(game, which).done());
        QCOMPARE(f.game.StepCount(), count);
        QVERIFY(f.game.StepsUndone() == undone);
        QCOMPARE(f.game.mode(), Mode::Playing);
    }

    // Every way of starting another puzzle keeps the game on the board
    // first, and the next game's keeping never writes over it: puzzle 5's
    // seven steps come back with 続きから after the next game kept its own.
    void anotherPuzzleKeepsTheGame_data() {
        QTest::addColumn<int>("way"); // 0 パズル選択, 1 closed without OK, 2 パズル集, 3 続きから
        QTest::newRow("パズル選択") << 0;
        QTest::newRow("パズル選択, closed") << 1;
        QTest::newRow("パズル集") << 2;
        QTest::newRow("続きから") << 3;
    }
    void anotherPuzzleKeepsTheGame() {
        QFETCH(int, way);
        Fixture f;
        const CollectionPuzzle& entry = Collection().front();
        const int32 next = way == 2 ? CollectionNumber(entry.id) : 2;
        const std::vector<StepEntry> nextGame =
            way == 2 ? solver::ShippedGame(next)->steps : BestGame(next);
        const auto play = [&](const std::vector<StepEntry>& steps, int from, int to) {
            for (int k = from; k < to; ++k)
                QVERIFY2(f.game.Step(steps.at(k)).done(),
                         qPrintable(QStringLiteral("step %1").arg(k + 1)));
        };
        if (way == 3) { // another game kept, to carry on
            QVERIFY(f.game.Choose(next, true).done());
            play(nextGame, 0, 6);
        }
        QVERIFY(f.game.Choose(5, true).done());
        play(BestGame(5), 0, 7);
        QCOMPARE(f.Kept()->puzzle, 5); // kept along the way, at the fifth step
        switch (way) {
        case 0:
        case 2:
            QVERIFY(f.game.Choose(next, true).done());
            play(nextGame, 0, 6);
            break;
        case 1:
            QVERIFY(f.game.Choose(next, false).done());
            break;
        default: {
            record::KeptGame other;
            QVERIFY(f.keeper.ReadKept("left 0", other).done());
            QCOMPARE(other.puzzle, next);
            QVERIFY(f.game.Resume(other, "left 0").done());
            play(nextGame, 6, 12);
            break;
        }
        }
        QCOMPARE(f.game.PuzzleNumber(), next);
        // Puzzle 5's game, whole, beside the next game's.
        std::optional<std::string> which;
        for (std::size_t n = 0; n < f.storage.left.size(); ++n)
            if (f.Left(n) && f.Left(n)->puzzle == 5) which = "left " + std::to_string(n);
        QVERIFY2(which, "puzzle 5's game is kept");
        record::KeptGame game;
        QVERIFY(f.keeper.ReadKept(*which, game).done());
        QCOMPARE(game.stepCount, 7);
        QCOMPARE(game.done.size(), std::size_t(7));
        if (way != 1) QCOMPARE(f.Kept()->puzzle, next); // the next game keeps its own
        QVERIFY(f.game.Resume(game, *which).done());
        QCOMPARE(f.game.PuzzleNumber(), 5);
        QCOMPARE(f.game.StepCount(), 7);
        QCOMPARE(f.game.mode(), Mode::Playing);
    }

    // A failed write is told once, in the change event, until one succeeds.
    void failedWriteToldOnce() {
        Fixture f;
        f.storage.failWrites = true;
        f.PlayBest(1);
        int told = 0;
        for (const session::Change& c : f.changes)
            told += c.writeFailed ? 1 : 0;
        QCOMPARE(told, 1); // marking the puzzle played
        f.changes.clear();
        const std::vector<StepEntry> best = BestGame(1);
        for (int k = 1; k < 6; ++k)
            QVERIFY(f.game.Step(best.at(k)).done());
        for (const session::Change& c : f.changes)
            QVERIFY(!c.writeFailed);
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
        QVERIFY(f.game.Choose(n, true).done());
        for (int k = 0; k < 6; ++k)
            QVERIFY(f.game.Step(best[k]).done());
        QVERIFY(f.storage.record.Find(n)->played);
        const auto kept = f.Kept();
        QVERIFY(kept);
        QCOMPARE(kept->layout, std::optional(PiecesOfPuzzle(n)));
        QCOMPARE(kept->id, std::string(entry.id));
        QCOMPARE(kept->done.size(), std::size_t(5));

        // Kept under puzzle 101 and C001: the layout says which it is.
        record::KeptGame renumbered = *kept;
        renumbered.puzzle = renumbered.record[0] = kCollectionBase + 1;
        renumbered.id = "C001";
        Fixture g;
        g.PlayBest(2);
        g.storage.kept = record::KeptGameText(renumbered);
        record::KeptGame game;
        QVERIFY(g.keeper.ReadKept("kept-game.txt", game).done());
        QCOMPARE(game.puzzle, n);
        QVERIFY(g.game.Resume(game, "kept-game.txt").done());
        QCOMPARE(g.state->PuzzleNumber, n);
        QCOMPARE(g.game.StepCount(), 5);
        QCOMPARE(g.game.StatusNow().says, session::Status::Says::Resumed);
        QCOMPARE(PuzzleName(g.game.StatusNow().puzzle), entry.id);
        for (std::size_t k = 5; k < best.size(); ++k)
            QVERIFY(g.game.Step(best[k]).done());
        QCOMPARE(g.game.mode(), Mode::Solved);
        QCOMPARE(g.storage.record.Find(n)->solves, 1);
        QCOMPARE(g.storage.record.Find(n)->best, int(best.size()));
        QVERIFY(!g.storage.kept); // the finished game is no game to carry on

        const std::vector<session::CollectionRow> rows = g.keeper.CollectionRows();
        QCOMPARE(rows.size(), Collection().size());
        // Easiest first, and within a grade the shortest first, then by id.
        QVERIFY(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::tie(a.grade, a.shortest, a.id) < std::tie(b.grade, b.shortest, b.id);
        }));
        const auto row =
            std::find_if(rows.begin(), rows.end(),
                         [&](const session::CollectionRow& r) { return r.puzzle == n; });
        QVERIFY(row != rows.end());
        QCOMPARE(*row,
                 (session::CollectionRow{n, entry.id, entry.grade, entry.shortest, int(best.size()),
                                         true, true, 0})); // a game carried on has no time
        for (const session::CollectionRow& r : rows)
            if (r.puzzle != n) QVERIFY(!r.solved && r.best == 0);
        QCOMPARE(g.keeper.TodaysPuzzle(), PuzzleOfTheDay(2026, 12, 17));
    }

    // A kept game written before the collection (puzzle 1, no layout line)
    // still reads and goes on.
    void keptGameOfBeforeReads() {
        Fixture f;
        f.PlayBest(5);
        QVERIFY(f.storage.kept);
        const std::string text = *f.storage.kept;
        QVERIFY(text.starts_with("pitamo-kept-game 1\npuzzle 1\nview 1\n"));
        QVERIFY(text.find("layout") == std::string::npos);
        Fixture g;
        g.storage.kept = text;
        record::KeptGame game;
        QVERIFY(g.keeper.ReadKept("kept-game.txt", game).done());
        QVERIFY(!game.layout);
        QVERIFY(g.game.Resume(game, "kept-game.txt").done());
        QCOMPARE(g.state->PuzzleNumber, 1);
        QCOMPARE(g.game.StepCount(), 5);
        // A number beyond the five with no layout is no puzzle.
        std::string beyond = text;
        beyond.replace(beyond.find("puzzle 1\n"), 9, "puzzle 101\n");
        g.storage.kept = beyond;
        QCOMPARE(g.keeper.ReadKept("kept-game.txt", game).refused, Refusal::NoKeptGame);
    }

    // A layout that is no puzzle is refused at every door, with why, and
    // the game on the board stays as it was: a game file, and a kept game.
    void badLayoutRefusedAtEachDoor_data() { AddBadLayoutRows(); }
    void badLayoutRefusedAtEachDoor() {
        QFETCH(LayoutPieces, pieces);
        QFETCH(QString, why);
        std::string file(kLayoutGameHeader);
        file += '\n';
        for (const Placement& p : pieces)
            file += std::to_string(p.code) + " " + std::to_string(p.row) + " " +
                    std::to_string(p.col) + "\n";
        file += "127\n";

        const CollectionPuzzle& entry = Collection().front();
        Fixture k;
        QVERIFY(k.game.Choose(CollectionNumber(entry.id), true).done());
        const std::vector<StepEntry> steps = solver::ShippedGame(CollectionNumber(entry.id))->steps;
        for (const StepEntry& step : steps) {
            QVERIFY(k.game.Step(step).done());
            if (k.storage.kept) break;
        }
        record::KeptGame spoilt = *k.Kept();
        spoilt.layout = pieces;

        Fixture f;
        f.PlayBest(3);
        f.storage.kept = record::KeptGameText(spoilt);
        const rules::GamePosition before = rules::PositionOf(*f.state);
        const session::Outcome o = f.game.LoadBytes(file);
        QCOMPARE(o.refused, Refusal::NotAStepFile);
        QVERIFY2(words::FileRefusalText(o.file).contains(why),
                 qPrintable(words::FileRefusalText(o.file)));
        record::KeptGame game;
        const session::Outcome r = f.keeper.ReadKept("kept-game.txt", game);
        QCOMPARE(r.refused, Refusal::NoKeptGame);
        QVERIFY2(words::KeptGameFaultText(r.keptFault).contains(why),
                 qPrintable(words::KeptGameFaultText(r.keptFault)));
        QVERIFY(f.storage.refused);
        QVERIFY(rules::PositionOf(*f.state) == before);
        QCOMPARE(f.game.StepCount(), 3);
        QCOMPARE(f.state->PuzzleNumber, 1);
        QCOMPARE(f.game.mode(), Mode::Playing);
    }

    // A kept game that does not read is refused with why, and set aside
    // before another is kept.
    void badKeptGameRefused() {
        Fixture f;
        f.storage.kept = "not a kept game";
        record::KeptGame game;
        const session::Outcome o = f.keeper.ReadKept("kept-game.txt", game);
        QCOMPARE(int(o.refused), int(Refusal::NoKeptGame));
        QCOMPARE(o.kept, session::KeptFault::NotAGame);
        QCOMPARE(*f.storage.kept, std::string("not a kept game"));
        QVERIFY(f.storage.refused);
    }
};

QTEST_APPLESS_MAIN(TestSession)
#include "test_session.moc"
