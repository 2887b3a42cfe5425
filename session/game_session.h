// One game, held without a window: its line of positions (which the state
// record is written from), the step book, the rules of play, hints and the
// automatic solve, the replay and the flow of the game.  The window
// forwards the player's commands here and shows what the one change event
// says changed; it never decides a game's mode from its widgets.  The
// record and the kept game follow the game's events as its observer
// (record_keeper.h).  Its commands for hints and the automatic solve are
// defined beside the hints they ask (hints.cpp).
#pragma once

#include "pieces/line_board.h"
#include "pieces/play_rules.h"
#include "pieces/player_game.h"
#include "pieces/replay.h"
#include "puzzle/catalogue.h"
#include "puzzle/puzzle_state.h"
#include "session/game_observer.h"
#include "session/hints.h"
#include "session/session_events.h"
#include "steps/step_record.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

class GameSession : private BoardView {
  public:
    // `state` is the state record the window's drawing reads: the session
    // writes it whole from the game at the end of every command and never
    // reads it back.
    explicit GameSession(PuzzleState& state);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    std::function<void(const Change&)> onChange;
    GameObserver* observer = nullptr; // told of the game's events
    // The puzzle's table for quick hints is built in the background once the
    // player starts, before a hint is asked; off, it is built when the
    // ヒント menu opens or a search needs it (for a test that asks none).
    bool tablesAhead = true;
    // For tests: each command ends by checking that the board the rules
    // left and the one written from the line of positions are the same, and
    // stops the program where they are not.
    bool checkLine = false;

    // What the window shows.
    Mode mode() const;
    int32 StepCount() const { return book_.StepCount; }
    int32 RecordEnd() const { return book_.RecordEnd; } // the record's last word in use
    int32 ReplayPos() const { return book_.ReplayPos; } // the replay's last step shown
    int32 MaxSteps() const { return book_.MaxSteps; }
    int32 MaxRecordWords() const { return book_.MaxRecordWords; }
    // What can be taken back, oldest first, and what can be taken again.
    std::vector<StepChange> StepsDone() const { return play_.History.Done(); }
    std::vector<StepChange> StepsUndone() const { return play_.History.Undone(); }
    // The searches' time: shortening the first answer (0: the first found),
    // and the background search after a hint's step (0: none).
    void SetFirstSeconds(double seconds) { solver_.firstSeconds = seconds; }
    void SetImproveSeconds(double seconds) { solver_.improveSeconds = seconds; }
    // The gauge of the program's memory (MB) the background search is kept
    // within; without one its memory is not watched.
    void MeasureMemoryWith(std::function<double(bool fresh)> mb) {
        solver_.memoryMb = std::move(mb);
    }
    // What the hints know: the finish they follow (from the position last
    // asked about), and the puzzle's table for quick hints and how many
    // builds of it started.
    const solver::KnownSolution* KnownFinish() const { return solver_.Known(); }
    std::shared_ptr<const solver::PuzzleTable> HintTable() const { return solver_.Table(); }
    int32 TablesStarted() const { return solver_.TableStarted(); }
    solver::Progress SearchProgress() const { return hints_->SearchProgress(); }
    // A test's stand-in for the solver's answers, from here on.
    void AskHintsOf(HintQuestions& hints) { hints_ = &hints; }
    const Status& StatusNow() const { return status_; }
    bool Busy() const; // a replay, a search or the automatic solve has the board
    bool SolvedOnBoard() const;
    bool CanUndo() const { return !Busy() && play_.CanUndo(); }
    bool CanRedo() const { return !Busy() && play_.CanRedo(); }
    // ヒント and 自動で解く would play from the position shown.
    bool HintsPossible() const;
    bool InProgress() const { return play_.CanUndo() || play_.CanRedo(); }
    bool RotateOn() const { return book_.RotateMode != 0; }
    Offers Controls() const;
    NextStep Next() const;
    int32 ViewSize() const { return board_.ZoomLevel; }
    int32 PuzzleNumber() const { return held_.Puzzle(); }
    // The angle 回転 shows: that of the code the rules last selected or drew.
    int32 SelectedAngle() const {
        const int32 code = board_.SelectedCode;
        return code >= 0 && code < kCodeCount ? board_.ShapeAngles[code] : 0;
    }

    // A piece in the player's hand, and where it lies when it lies where
    // it was picked (not so after a replay moved its picture).
    bool PieceInHand() const { return board_.PieceSelected == 1; }
    std::optional<Placement> Picked() const { return held_.Picked(); }

    // The game's position now, as play, undo, redo and hints left it.
    const rules::GamePosition& Position() const { return held_.Here(); }
    // A board set up by hand: the pieces put where `position` says (the
    // state record written from it), the game going on from there.  The
    // history stays as it was; the rules judge an undo by the board.
    void SetUp(const rules::GamePosition& position);

    // The program's first puzzle: puzzle 1 at its start, nothing to take back.
    void Start();
    // Whether the board is solved (also writing the record's end mark).
    bool CheckSolved();
    // Whether to offer saving the game before the board is left (画面初期,
    // 開く, leaving the program): when it is solved.
    bool OfferSave() { return CheckSolved(); }
    // 保存 in the save window, the file written or not: a game of a puzzle
    // is offered for 再生.
    void Saved();

    // 画面初期: the game left is kept, the start layout loaded, the board shown
    // empty until a puzzle is chosen.
    Outcome Reset();
    // パズル選択: the puzzle picked (or, when none was, the one on the
    // board) from its start; a new game when `newGame`.  Either way the
    // game left is kept first, for 続きから.
    Outcome Choose(std::optional<int32> puzzle, bool newGame);
    // 開く: a step file's bytes.  Refused with why, or the recorded game
    // loaded for a replay (recorded() says which puzzle, 0 for none known).
    Outcome LoadBytes(std::string_view bytes);
    int32 Recorded() const { return recorded_; }
    // 名前をつけて保存: the record with its end mark, as a step file holds it.
    std::string StepFileBytes();
    // For tests: one word of the record of steps changed under the game, as
    // memory changed between loading a file and replaying it would leave it
    // (the words past a file's, a step kind no file may hold).
    void SetRecordWord(int32 word, int32 value);

    // The replay: its start, one step a tick, and 中止.
    Outcome StartReplay();
    Outcome ReplayTick();

    // The player's input; each is a step when the rules say so.
    Outcome Press(TMouseButton button, int32 x, int32 y);
    Outcome Release(TMouseButton button, int32 x, int32 y);
    Outcome DoubleClick();
    Outcome Drag(int32 x, int32 y);
    Outcome Flip();
    Outcome KeyStep(StepDirection d);
    Outcome KeyTurn();
    Outcome KeyFlip();
    // A step given as the record holds it, by the player's own path.
    Outcome Step(const StepEntry& step);
    void SelectNextPiece(bool backwards);
    void DropKeySelection();
    void SetRotate(bool on) { book_.RotateMode = on ? 1 : 0; }
    // 拡大 and 縮小: the next view size, the board drawn whole at it, and the
    // picked piece still picked.  A recorded game loaded is shown at its start.
    void ChangeView();

    Outcome Undo();
    Outcome Redo();

    // ヒント and 自動で解く: an answer at once, or a search that Poll() follows;
    // where no piece can make a step, NoLegalStep at once and no search.
    Outcome Hint();
    Outcome AutoSolve();
    // 残り手数: the steps left to a finish, said on the status line as a
    // hint's are, with no step made.
    Outcome AskStepsLeft();
    void PrepareHints();
    // While a search runs: what came of it.
    void Poll();
    bool NeedsPoll() const; // a search runs, for an answer or a shorter one
    void CancelSearch() { hints_->CancelSearch(); }
    Outcome SolveTick();
    // 中止: the replay or the automatic solve stops.
    Outcome Stop();

    // Leaving the program: the observer is told.
    void Leave();
    // 続きから: a kept game, read and checked, put on the board as this
    // game, the game left kept beside it; `which` names it for the observer.
    Outcome Resume(const record::KeptGame& game, const std::string& which);

  private:
    // What the rules tell whoever shows the board.
    void PieceLeft(const Placement& was) override;
    void PieceCovers(const Placement& now) override;
    void StepCountChanged() override;
    void HistoryChanged() override;

    Outcome Input(const std::function<void()>& act);
    Outcome Refuse(Refusal why, std::string text = {}, KeptFault kept = KeptFault::None);
    Outcome Finish(Outcome o = {});
    // The observer told, and what it heard merged into the change.
    void Tell(const std::function<void(const GameView&, Heard&)>& tell);
    void PrepareAhead(); // PrepareHints, while tablesAhead
    void ShowCount();    // the count shown anew: what was said of the board before goes
    void LeaveGame();
    Outcome StartSolve(HintQuestions::Asked asked);
    void Answered(const HintQuestions::Answer& answer);
    void EndAutoSolve();
    bool PlayHelped(const StepEntry& step);
    void SetStatus(Status status);
    void SayStepsLeft(std::size_t steps, int bound);
    void NoteMode();
    void RedrawWhole();
    void Project(); // the state record written from the game

    PuzzleState& P; // written, never read
    // The game: its line of positions, and the board the rules judge the
    // player's input on, written from the line after every command.
    LineBoard held_;
    PuzzleState& board_ = held_.Board();
    StepBook book_;
    PlayRules play_{board_, book_, *this, held_.Line()};
    HintSession solver_;              // the program's hints
    HintQuestions* hints_ = &solver_; // the hints asked
    Replay replay_;
    // What the board holds between commands: NoPuzzle, Playing or Loaded.
    Mode flow_ = Mode::Playing;
    bool replaying_ = false;
    int32 recorded_ = 0;
    Status status_;
    Change pending_;
    Mode lastMode_ = Mode::Playing;
    int lastTakes_ = 0;
    Offers lastOffers_;
    std::optional<Status> solvedStatus_; // shown after whatever the command itself says

    // What the buttons offer beyond what the mode says.
    bool choiceOffered_ = false; // 画面初期 asked for a puzzle; none chosen yet
    bool choiceTakes_ = true;    // not since a recorded game came, until 画面初期
    bool replayOffered_ = false; // a recorded game to show (again)
    bool zoomTakes_ = true;      // not after 画面初期 or during a replay, until a puzzle comes
    bool stopTakes_ = false;     // 中止, as a replay or the automatic solve begins and ends
    // The automatic solve's finish and the next of its steps to play.
    struct AutoPlay {
        HintQuestions::Answer answer;
        std::size_t next = 0;
    };
    std::optional<AutoPlay> autoPlay_;
    bool byHelp_ = false; // a hint's step or the automatic solve's is being played
};

} // namespace session
