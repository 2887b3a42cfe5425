#include "session/game_session.h"

#include "pieces/step_engine.h"
#include "puzzle/catalogue.h"
#include "puzzle/view_size.h"
#include "steps/game.h"
#include "steps/game_ops.h"
#include "steps/layout_game.h"
#include "steps/step_file.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace session {

GameSession::GameSession(PuzzleState& state) : P(state) {}

Mode GameSession::mode() const {
    if (replaying_) return Mode::Replaying;
    if (autoPlay_) return Mode::AutoSolving;
    if (hints_->HasBoard()) return Mode::SearchingHint;
    if (flow_ != Mode::Playing) return flow_;
    if (SolvedOnBoard()) return Mode::Solved;
    return Mode::Playing;
}

// Solved as the player sees it: the board record shown (not a recorded game
// waiting for 再生), every piece on it where its origin says (a replay moves
// only the origins), and the rules' solved on those pieces.
bool GameSession::SolvedOnBoard() const {
    return flow_ != Mode::Loaded && play_.PiecesWhereRecorded() &&
           rules::IsSolved(rules::PositionOf(P));
}

Offers GameSession::Controls() const {
    const bool replaying = mode() == Mode::Replaying;
    return {zoomTakes_,
            !replaying,
            choiceOffered_,
            choiceTakes_,
            replayOffered_ && !replaying,
            stopTakes_,
            flow_ != Mode::NoPuzzle};
}

// What the buttons and the board offer now, said as one next step.  A
// recorded game to show comes before the rest, as 再生 is the one way to it.
NextStep GameSession::Next() const {
    const Mode now = mode();
    switch (now) {
    case Mode::Replaying:
        return NextStep::StopReplay;
    case Mode::SearchingHint:
        return NextStep::WaitForSearch;
    case Mode::AutoSolving:
        return NextStep::StopAutoSolve;
    default:
        break;
    }
    if (replayOffered_) return NextStep::Replay;
    switch (now) {
    case Mode::NoPuzzle:
        return choiceOffered_ && choiceTakes_ ? NextStep::ChoosePuzzle : NextStep::ResetForChoice;
    case Mode::Solved:
        return NextStep::Solved;
    default:
        break;
    }
    // Loaded with no 再生 left (stopped), or the pictures where a replay left them.
    if (now == Mode::Loaded || !play_.PiecesWhereRecorded()) return NextStep::AfterReplay;
    return NextStep::Play;
}

bool GameSession::Busy() const {
    return replaying_ || autoPlay_ || hints_->HasBoard();
}

bool GameSession::HintsPossible() const {
    return !Busy() && flow_ == Mode::Playing && play_.PiecesWhereRecorded();
}

// ---- What the rules tell: painted, counted and kept at the command's end.

void GameSession::PieceLeft(const Placement& was) {
    pending_.cells.push_back({true, was});
}

void GameSession::PieceCovers(const Placement& now) {
    pending_.cells.push_back({false, now});
}

void GameSession::StepCountChanged() {
    pending_.count = true;
    // What the status line said spoke of the board before this step, and a
    // search for the shortest finish from there stops.
    SetStatus({});
    hints_->Stop();
    if (book_.StepCount > 0 && !replaying_ && !autoPlay_) PrepareAhead();
}

void GameSession::HistoryChanged() {
    pending_.history = true;
    Tell([this](const GameView& g, Heard& h) { observer->HistoryChanged(g, h); });
}

void GameSession::SetStatus(Status status) {
    status_ = status;
    pending_.status = true;
    pending_.statusNow = status_;
}

void GameSession::SayStepsLeft(std::size_t steps, int bound) {
    SetStatus({Status::Says::StepsLeft, static_cast<int32>(steps), bound});
}

// The mode, and what the board takes in it: the window's controls follow.
void GameSession::NoteMode() {
    const int takes = (CanUndo() ? 1 : 0) | (CanRedo() ? 2 : 0) | (HintsPossible() ? 4 : 0);
    const Mode now = mode();
    if (now != lastMode_ || takes != lastTakes_) pending_.mode = true;
    // 中止 as the replay or the automatic solve begins and ends; between
    // them it is as the last command left it.
    const auto stoppable = [](Mode m) { return m == Mode::Replaying || m == Mode::AutoSolving; };
    if (now != lastMode_ && (stoppable(now) || stoppable(lastMode_))) stopTakes_ = stoppable(now);
    if (Controls() != lastOffers_) pending_.mode = true;
    lastOffers_ = Controls();
    lastMode_ = now;
    lastTakes_ = takes;
}

// Every piece painted anew from the record.  The record's SelectedCode is
// left at the last piece of PieceCodes, as after the game's own redraw of
// all pieces; whoever keeps a selection puts it back after this.
void GameSession::RedrawWhole() {
    pending_.redraw = Redraw::Whole;
    P.SelectedCode = P.PieceCodes[kPieceCount - 1];
}

Outcome GameSession::Finish(Outcome o) {
    // A solve is announced after whatever the command itself said.
    if (solvedStatus_) SetStatus(*std::exchange(solvedStatus_, std::nullopt));
    NoteMode();
    Change c = std::exchange(pending_, {});
    if (c.Any() && onChange) onChange(c);
    return o;
}

Outcome GameSession::Refuse(Refusal why, std::string text, KeptFault kept) {
    return Finish({.refused = why, .why = std::move(text), .kept = kept});
}

// ---- Starting, leaving and loading.

void GameSession::Start() {
    book_ = StepBook{};
    P.ClearMoveRecord();
    P.MoveDown = P.MoveUp = P.MoveRight = P.MoveLeft = 0;
    P.PuzzleNumber = 1;
    P.MoveRecord[0] = P.PuzzleNumber;
    LoadPuzzleLayout(P, 1);
    P.LoadShapeMasks();
    P.LoadTurnClockwise();
    P.LoadTurnAnticlockwise();
    P.LoadShapeAngles();
    P.LoadMirrorShapes();
    P.SetCellCoordinates(20, 20); // view size 1
    flow_ = Mode::Playing;
    choiceOffered_ = replayOffered_ = stopTakes_ = false;
    choiceTakes_ = zoomTakes_ = true;
    RedrawWhole();
    pending_.count = true;
    play_.ClearHistory();
    Finish();
}

bool GameSession::CheckSolved() {
    P.BuildOccupancy();
    const bool solved = SolvedOnBoard();
    P.Unsolved = solved ? 0 : 1;
    if (solved) WriteEndMark(P.MoveRecord, book_.RecordEnd);
    return solved;
}

void GameSession::Saved() {
    replayOffered_ = P.MoveRecord[0] != 0;
    if (replayOffered_) {
        choiceTakes_ = false;
        stopTakes_ = true;
    }
    Finish();
}

// A game left for another (画面初期, another puzzle, a file) is kept as it
// is, every step, undo and redo of it; the copy on disk is then no longer
// the game on the board.
void GameSession::LeaveGame() {
    Tell([this](const GameView& g, Heard& h) { observer->GameLeft(g, h); });
}

Outcome GameSession::Reset() {
    if (Busy()) return Refuse(Refusal::Busy);
    // A solved game was offered to save, and 保存 there offers its 再生.
    if (!SolvedOnBoard()) {
        choiceOffered_ = true;
        replayOffered_ = false;
    }
    choiceTakes_ = true;
    zoomTakes_ = false;
    LeaveGame();
    LoadPuzzleLayout(P, P.PuzzleNumber);
    play_.DropStaleSelection(); // kept only for a piece that still lies where it was picked
    flow_ = Mode::NoPuzzle;     // the start layout held, the board shown empty
    pending_.redraw = Redraw::Empty;
    play_.ClearHistory();
    SetStatus({}); // it spoke of the board just left
    hints_->Stop();
    return Finish();
}

Outcome GameSession::Choose(std::optional<int32> puzzle, bool newGame) {
    if (Busy()) return Refuse(Refusal::Busy);
    zoomTakes_ = true;
    // Whichever way the next puzzle comes, the game on the board is kept
    // first: nothing the player made goes without their word.
    LeaveGame();
    if (newGame) {
        choiceOffered_ = replayOffered_ = false;
        if (puzzle) P.PuzzleNumber = *puzzle;
        StartBook(P, book_);
        play_.ClearHistory(); // a new game: nothing of the last one to take back
    } else if (puzzle) {
        P.PuzzleNumber = *puzzle; // its start, with the count and the history as they were
    }
    StartRecord(P, P.PuzzleNumber);
    LoadPuzzleLayout(P, P.PuzzleNumber);
    flow_ = Mode::Playing;
    RedrawWhole();
    play_.DropStaleSelection(); // kept only for a piece that still lies where it was picked
    ShowCount();
    PrepareAhead();
    return Finish();
}

void GameSession::ShowCount() {
    pending_.count = true;
    SetStatus({});
    hints_->Stop();
    if (book_.StepCount > 0 && !replaying_ && !autoPlay_) PrepareAhead();
}

Outcome GameSession::LoadBytes(std::string_view bytes) {
    if (hints_->HasBoard() || autoPlay_) return Refuse(Refusal::Busy);
    // A game file that names its layout, or a step file of puzzles 1..5.
    int32 ofLayout = 0;
    LoadedRecord loaded;
    if (LooksLikeLayoutGame(bytes)) {
        GameOrProblem read = GameFromLayoutFile(bytes);
        if (!read.game) return Finish({.refused = Refusal::NotAStepFile, .file = read.problem});
        ofLayout = read.game->puzzle;
        loaded.outcome = LoadedRecord::Accepted;
        loaded.words = GameWords(*read.game);
    } else {
        loaded = ReadRecord(bytes);
    }
    if (loaded.outcome == LoadedRecord::Ignored) return Refuse(Refusal::NotAStepFile);
    if (loaded.outcome == LoadedRecord::Refused)
        return Finish({.refused = Refusal::NotAStepFile, .file = loaded.reason});
    // A file of a puzzle leaves the game on the board; a file of none
    // leaves it where it is.
    if (!loaded.words.empty() && (ValidPuzzle(loaded.words[0]) || ofLayout)) LeaveGame();
    recorded_ = StoreRecord(P, book_, loaded.words);
    if (ofLayout) recorded_ = ofLayout;
    replayOffered_ = recorded_ != 0;
    if (recorded_ != 0) choiceTakes_ = false;
    zoomTakes_ = true;
    pending_.mode = true; // the controls as the file leaves them
    if (recorded_ != 0) {
        // The record is the file's now: no step of the game before it can
        // be taken back into it.
        play_.ClearHistory();
        book_.ReplayPos = 0;
        P.PuzzleNumber = recorded_;
        LoadPuzzleLayout(P, P.PuzzleNumber);
        play_.DropStaleSelection();
        // The picture still shows the game before the file, while the board
        // record holds the start of the file's puzzle: no hint may play on
        // it until the board is shown again.  With no puzzle chosen there
        // is none to play either way.
        if (flow_ != Mode::NoPuzzle) flow_ = Mode::Loaded;
        SetStatus({});
        hints_->Stop();
        PrepareAhead();
    }
    return Finish();
}

std::string GameSession::StepFileBytes() {
    WriteEndMark(P.MoveRecord, book_.RecordEnd);
    if (ValidPuzzle(P.MoveRecord[0]) || !KnownPuzzle(P.MoveRecord[0]))
        return ::StepFileBytes(P.MoveRecord, book_.MaxRecordWords + 6);
    // A puzzle beyond the five: the file names its layout.
    std::vector<int32> words(P.MoveRecord, P.MoveRecord + kRecordWords);
    const std::optional<Game> game = GameFromWords(words);
    return LayoutGameBytes(*LayoutOf(P.MoveRecord[0]),
                           game ? game->steps : std::vector<StepEntry>{});
}

// ---- The replay: only the pictures and the origins change; the board
// record keeps the start layout.

Outcome GameSession::StartReplay() {
    if (Busy()) return Refuse(Refusal::Busy);
    play_.ClearHistory();
    P.PuzzleNumber = P.MoveRecord[0];
    replay_.Start(P, book_);
    zoomTakes_ = false;
    RedrawWhole();
    play_.DropStaleSelection(); // kept only for a piece that still lies where it was picked
    SetStatus({});              // the replay shows another game
    hints_->Stop();
    replaying_ = true;
    book_.StepCount = 0;
    pending_.count = true;
    return Finish();
}

Outcome GameSession::ReplayTick() {
    if (!replaying_) return Refuse(Refusal::NotTaken);
    const ReplayStep step = replay_.Next(P, book_);
    if (step.end) {
        replaying_ = false;
        SetStatus({Status::Says::ReplayEnded});
        return Finish();
    }
    if (step.erase) PieceLeft(step.was);
    PieceCovers(step.now);
    ShowCount();
    return Finish();
}

Outcome GameSession::Stop() {
    if (mode() == Mode::AutoSolving) {
        EndAutoSolve();
        return Finish();
    }
    if (!replaying_) return Refuse(Refusal::NotTaken);
    replaying_ = false;
    replayOffered_ = false;
    SetStatus({Status::Says::ReplayStopped});
    return Finish();
}

// ---- The player's input.

// Presses and keys reach the rules also during a replay, which they judge
// by the pieces as recorded; only a search or the automatic solve locks them.
Outcome GameSession::Input(const std::function<void()>& act) {
    if (hints_->HasBoard() || autoPlay_) return Refuse(Refusal::Busy);
    const int32 before = book_.StepCount;
    act();
    return Finish({.refused = book_.StepCount != before ? Refusal::Done : Refusal::NotTaken});
}

Outcome GameSession::Press(TMouseButton button, int32 x, int32 y) {
    return Input([&] { play_.BoardMouseDown(button, x, y); });
}
Outcome GameSession::Release(TMouseButton button, int32 x, int32 y) {
    return Input([&] { play_.BoardMouseUp(button, x, y); });
}
Outcome GameSession::DoubleClick() {
    return Input([&] { play_.BoardDblClick(); });
}
Outcome GameSession::Drag(int32 x, int32 y) {
    return Input([&] { play_.BoardMouseDrag(x, y); });
}
Outcome GameSession::Flip() {
    return Input([&] { play_.FlipPiece(); });
}
Outcome GameSession::KeyStep(StepDirection d) {
    return Input([&] { play_.KeyStep(d); });
}
Outcome GameSession::KeyTurn() {
    return Input([&] { play_.KeyTurn(); });
}
Outcome GameSession::KeyFlip() {
    return Input([&] { play_.KeyFlip(); });
}
Outcome GameSession::Step(const StepEntry& step) {
    return Input([&] { play_.PlayStep(step); });
}
void GameSession::SelectNextPiece(bool backwards) {
    play_.SelectNextPiece(backwards);
}
void GameSession::DropKeySelection() {
    play_.DropKeySelection();
}

void GameSession::ChangeView() {
    ChangeViewSize(P);
    RedrawWhole();
    play_.KeepSelection();                            // a piece picked before stays the one picked
    if (flow_ == Mode::Loaded) flow_ = Mode::Playing; // its start is what the board shows now
    Finish();
}

Outcome GameSession::Undo() {
    if (Busy()) return Refuse(Refusal::Busy);
    if (!play_.CanUndo()) return Refuse(Refusal::NothingToUndo);
    play_.UndoStep();
    return Finish();
}

Outcome GameSession::Redo() {
    if (Busy()) return Refuse(Refusal::Busy);
    if (!play_.CanRedo()) return Refuse(Refusal::NothingToRedo);
    play_.RedoStep();
    return Finish();
}

// ---- Hints and the automatic solve.

void GameSession::PrepareHints() {
    hints_->PrepareTable(P.PuzzleNumber);
}

void GameSession::PrepareAhead() {
    if (tablesAhead) PrepareHints();
}

Outcome GameSession::Hint() {
    return StartSolve(solver::HintQuestions::Asked::Hint);
}

Outcome GameSession::AutoSolve() {
    return StartSolve(solver::HintQuestions::Asked::Auto);
}

Outcome GameSession::AskStepsLeft() {
    return StartSolve(solver::HintQuestions::Asked::Count);
}

// A hint plays its step as the player would, from the position shown: not
// while the board waits for a puzzle or shows a recorded game, nor during a
// replay, nor after one (the replay moves only the pictures, so the pieces
// are not where the board says).
Outcome GameSession::StartSolve(solver::HintQuestions::Asked asked) {
    if (Busy()) return Refuse(Refusal::Busy);
    if (flow_ == Mode::NoPuzzle) return Refuse(Refusal::NoPuzzle);
    if (flow_ == Mode::Loaded) return Refuse(Refusal::NotInPlay);
    if (!play_.PiecesWhereRecorded()) {
        pending_.notice = Notice::ReplayedBoard;
        return Refuse(Refusal::NotInPlay);
    }
    const rules::GamePosition here = rules::PositionOf(P);
    // Nothing to search for: said at once, and the board stays the player's.
    if (!rules::IsSolved(here) && !rules::HasLegalStep(here)) {
        SetStatus({Status::Says::NoLegalStep});
        return Refuse(Refusal::NoLegalStep);
    }
    if (const auto answer = hints_->Ask(here, asked)) {
        Answered(*answer);
        return Finish();
    }
    SetStatus({Status::Says::Searching});
    return Finish();
}

void GameSession::Poll() {
    using News = solver::HintQuestions::News;
    using State = solver::HintQuestions::State;
    solver::HintQuestions::Answer answer;
    const bool waited = mode() == Mode::SearchingHint;
    const News news = hints_->Poll(answer);
    if (news == News::None && hints_->state() != State::Idle) return;
    switch (news) {
    case News::Answered:
        Answered(answer);
        break;
    case News::Improved:
        // The background search found a shorter finish, or proved this one.
        SayStepsLeft(answer.steps.size(), answer.lowerBound);
        break;
    case News::Unsolvable:
        SetStatus({});
        pending_.notice = Notice::Unsolvable;
        break;
    case News::NoLegalStep:
        SetStatus({Status::Says::NoLegalStep});
        break;
    case News::NotFound:
        // Not proved impossible: the search ran out of time or room.
        SetStatus({});
        pending_.notice = Notice::NotFound;
        break;
    case News::Cancelled:
        if (waited) SetStatus({});
        break;
    case News::None:
        break;
    }
    Finish();
}

bool GameSession::NeedsPoll() const {
    using State = solver::HintQuestions::State;
    const State s = hints_->state();
    return s == State::WaitingForTable || s == State::Searching || s == State::Improving;
}

void GameSession::Answered(const solver::HintQuestions::Answer& answer) {
    if (answer.steps.empty()) {
        SayStepsLeft(0, answer.lowerBound);
        return;
    }
    if (hints_->asked() == solver::HintQuestions::Asked::Count) {
        SayStepsLeft(answer.steps.size(), answer.lowerBound);
        // As after a hint's step: the shortest finish is sought while the
        // player thinks, and the line says so when it is proved.
        hints_->Improve(rules::PositionOf(P));
        return;
    }
    if (hints_->asked() == solver::HintQuestions::Asked::Hint) {
        // A step the board refuses would mean the solver and the rules
        // disagree: say nothing wrong happened, show nothing moved.
        if (!PlayHelped(answer.steps.front())) {
            SetStatus({});
            return;
        }
        const solver::HintQuestions::Answer rest = hints_->AfterStep(answer, rules::PositionOf(P));
        SayStepsLeft(rest.steps.size(), rest.lowerBound);
        // From here the shortest finish is sought while the player thinks;
        // the next step stops it.
        hints_->Improve(rules::PositionOf(P));
        return;
    }
    hints_->Stop();
    autoPlay_ = AutoPlay{answer, 0};
    SayStepsLeft(answer.steps.size(), answer.lowerBound);
}

Outcome GameSession::SolveTick() {
    if (mode() != Mode::AutoSolving) return Refuse(Refusal::NotTaken);
    AutoPlay& play = *autoPlay_;
    if (play.next >= play.answer.steps.size() || !PlayHelped(play.answer.steps[play.next++])) {
        EndAutoSolve();
        return Finish();
    }
    const std::size_t left = play.answer.steps.size() - play.next;
    // What the finish proved at its start, less the steps made along it, or
    // what a finish known proves here, whichever is more.
    const int bound = std::max(play.answer.lowerBound - static_cast<int>(play.next),
                               hints_->BoundAt(rules::PositionOf(P)));
    SayStepsLeft(left, bound);
    if (left == 0) EndAutoSolve();
    return Finish();
}

void GameSession::EndAutoSolve() {
    autoPlay_.reset();
}

// A step of a hint or of 自動で解く: the game is one made with help from
// the step on, also when the step is taken back.
bool GameSession::PlayHelped(const StepEntry& step) {
    byHelp_ = true;
    const bool played = play_.PlayStep(step);
    byHelp_ = false;
    return played;
}

// ---- The observer: the record and the kept game follow the game.

void GameSession::Tell(const std::function<void(const GameView&, Heard&)>& tell) {
    if (!observer) return;
    Heard heard;
    tell(GameView{P, play_, byHelp_}, heard);
    if (heard.solved) solvedStatus_ = heard.solved;
    if (heard.writeFailed) pending_.writeFailed = heard.writeFailed;
    if (heard.record) pending_.record = true;
}

void GameSession::Leave() {
    Tell([this](const GameView& g, Heard& h) { observer->ProgramLeft(g, h); });
    Finish();
}

Outcome GameSession::Resume(const record::KeptGame& game, const std::string& which) {
    if (Busy()) return Refuse(Refusal::Busy);
    LeaveGame(); // the game on the board stays for 続きから too
    record::RestoreGame(game, P, play_);
    Tell([&](const GameView&, Heard& h) { observer->Resumed(game, which, h); });
    flow_ = Mode::Playing;
    choiceOffered_ = replayOffered_ = false;
    zoomTakes_ = true;
    replaying_ = false;
    P.PieceSelected = 0;
    SetViewSize(P, game.view); // the kept game's view size
    RedrawWhole();
    ShowCount();
    SetStatus({Status::Says::Resumed, book_.StepCount, 0, 0, 0, P.PuzzleNumber});
    PrepareAhead();
    return Finish();
}

} // namespace session
