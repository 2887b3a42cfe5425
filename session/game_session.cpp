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
#include <cstdlib>
#include <utility>

namespace session {

GameSession::GameSession(PuzzleState& state) : P(state), held_(state) {}

// The state record, for the drawing and whoever reads it, written whole
// from the game.
void GameSession::Project() {
    held_.WriteTo(P);
}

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
    return flow_ != Mode::Loaded && held_.ShownWhereTheyLie() && rules::IsSolved(held_.Here());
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
    if (now == Mode::Loaded || !held_.ShownWhereTheyLie()) return NextStep::AfterReplay;
    return NextStep::Play;
}

bool GameSession::Busy() const {
    return replaying_ || autoPlay_ || hints_->HasBoard();
}

bool GameSession::HintsPossible() const {
    return !Busy() && flow_ == Mode::Playing && held_.ShownWhereTheyLie();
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
    board_.SelectedCode = held_.Here().pieces[kPieceCount - 1].code;
}

Outcome GameSession::Finish(Outcome o) {
    if (checkLine && !held_.BoardAgrees(replaying_)) {
        std::fprintf(stderr, "the rules' board and the line of positions disagree\n");
        std::abort();
    }
    Project();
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
    board_.ClearMoveRecord();
    board_.MoveDown = board_.MoveUp = board_.MoveRight = board_.MoveLeft = 0;
    board_.MoveRecord[0] = 1;
    held_.Begin(1);
    board_.LoadShapeMasks();
    board_.LoadTurnClockwise();
    board_.LoadTurnAnticlockwise();
    board_.LoadShapeAngles();
    board_.LoadMirrorShapes();
    board_.SetCellCoordinates(20, 20); // view size 1
    flow_ = Mode::Playing;
    choiceOffered_ = replayOffered_ = stopTakes_ = false;
    choiceTakes_ = zoomTakes_ = true;
    RedrawWhole();
    pending_.count = true;
    play_.ClearHistory();
    Finish();
}

void GameSession::SetUp(const rules::GamePosition& position) {
    held_.SetUp(position);
    Project();
}

bool GameSession::CheckSolved() {
    board_.BuildOccupancy();
    const bool solved = SolvedOnBoard();
    board_.Unsolved = solved ? 0 : 1;
    if (solved) WriteEndMark(board_.MoveRecord, book_.RecordEnd);
    Project();
    return solved;
}

void GameSession::Saved() {
    replayOffered_ = board_.MoveRecord[0] != 0;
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
    held_.Begin(held_.Puzzle());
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
    int32 next = held_.Puzzle();
    if (newGame) {
        choiceOffered_ = replayOffered_ = false;
        if (puzzle) next = *puzzle;
        StartBook(board_, book_);
        play_.ClearHistory(); // a new game: nothing of the last one to take back
    } else if (puzzle) {
        next = *puzzle; // its start, with the count and the history as they were
    }
    StartRecord(board_, next);
    held_.Begin(next);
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
    recorded_ = StoreRecord(board_, book_, loaded.words);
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
        held_.Begin(recorded_);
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
    WriteEndMark(board_.MoveRecord, book_.RecordEnd);
    Project();
    const int32* record = board_.MoveRecord;
    if (ValidPuzzle(record[0]) || !KnownPuzzle(record[0]))
        return ::StepFileBytes(record, book_.MaxRecordWords + 6);
    // A puzzle beyond the five: the file names its layout.
    std::vector<int32> words(record, record + kRecordWords);
    const std::optional<Game> game = GameFromWords(words);
    return LayoutGameBytes(*LayoutOf(record[0]), game ? game->steps : std::vector<StepEntry>{});
}

void GameSession::SetRecordWord(int32 word, int32 value) {
    if (word < 0 || word >= kRecordWords) return;
    board_.MoveRecord[word] = value;
    Project();
}

// ---- The replay: only the pictures and the origins change; the board
// record keeps the start layout.

Outcome GameSession::StartReplay() {
    if (Busy()) return Refuse(Refusal::Busy);
    play_.ClearHistory();
    held_.Begin(board_.MoveRecord[0]);
    replay_.Start(held_.Start(), book_);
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
    const ReplayStep step = replay_.Next(board_, book_);
    if (step.end) {
        replaying_ = false;
        SetStatus({Status::Says::ReplayEnded});
        return Finish();
    }
    // The pictures move; the line stays at the start.
    held_.ReplayShows(step.now);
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
    Project();
}
void GameSession::DropKeySelection() {
    play_.DropKeySelection();
    Project();
}

void GameSession::ChangeView() {
    ChangeViewSize(board_);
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

// ---- The observer: the record and the kept game follow the game.

void GameSession::Tell(const std::function<void(const GameView&, Heard&)>& tell) {
    if (!observer) return;
    Heard heard;
    const record::GameFacts facts = held_.Facts(book_, play_.History);
    tell(GameView{facts, byHelp_}, heard);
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
    record::RestoreGame(game, board_, play_);
    held_.Resume(game);
    Tell([&](const GameView&, Heard& h) { observer->Resumed(game, which, h); });
    flow_ = Mode::Playing;
    choiceOffered_ = replayOffered_ = false;
    zoomTakes_ = true;
    replaying_ = false;
    board_.PieceSelected = 0;
    SetViewSize(board_, game.view); // the kept game's view size
    RedrawWhole();
    ShowCount();
    SetStatus({Status::Says::Resumed, book_.StepCount, 0, 0, 0, held_.Puzzle()});
    PrepareAhead();
    return Finish();
}

} // namespace session
