// One game, held without a window: the state record, the step book, the
// rules of play, hints and the automatic solve, the replay, the watch on
// solves and the kept game.  The window forwards the player's commands here
// and shows what the one change event says changed; it never decides a
// game's mode from its widgets.  Files reach the session through Storage,
// which the program implements over the record store and a test implements
// in memory.
#pragma once

#include "pieces/play_rules.h"
#include "pieces/player_game.h"
#include "pieces/replay.h"
#include "puzzle/catalogue.h"
#include "puzzle/puzzle_state.h"
#include "solver/hint_session.h"
#include "steps/player_record.h"
#include "steps/step_record.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace session {

// What the game is doing, and so what it will take.
enum class Mode {
    NoPuzzle,      // 画面初期 cleared the board: a puzzle is to be chosen
    Playing,       // the board takes the player's steps
    Loaded,        // a recorded game is loaded for 再生; the board still shows the game before
    Replaying,     // a recorded game is shown one step a tick
    SearchingHint, // a search for a hint or the automatic solve has the board
    AutoSolving,   // the automatic solve plays its steps, one a tick
    Solved,        // every piece is in the right half; steps may still be taken back
};

// Why a command did nothing, or Done.
enum class Refusal {
    Done,
    Busy,      // a replay, a search or the automatic solve has the board
    NoPuzzle,  // no puzzle on the board
    NotInPlay, // the board shows a recorded game, or where a replay left its pieces
    NothingToUndo,
    NothingToRedo,
    NotAStepFile, // `why` says what is wrong with it
    NoKeptGame,   // `why` says what is wrong with it
    NotTaken,     // the rules did not take the step
};
// Why a kept game cannot be carried on.
enum class KeptFault {
    None,
    NotRead,   // the store could not read it (why: the store's error)
    NotAGame,  // it does not read as a kept game
    BadLayout, // its layout is no puzzle (why: what is wrong)
    BadSteps,  // its steps do not follow the rules (why: what is wrong)
};
struct Outcome {
    Refusal refused = Refusal::Done;
    std::string why; // what a layer below said is wrong, when it said
    KeptFault kept = KeptFault::None;
    bool done() const { return refused == Refusal::Done; }
};

// What the status line says, for app/ to word.
struct Status {
    enum class Says {
        Nothing,
        StepsLeft,     // `steps` to a finish, none shorter than `bound` (0: none known)
        Searching,     // a finish is sought
        ReplayEnded,   // the board as the replay left it
        ReplayStopped, // the same, the replay stopped by 中止
        Solved,        // in `steps`, `helped` or not; the player's `best`, the `shortest` (0: none)
        SolvedLayout,  // a layout of a file, which the record does not keep, in `steps`
        Resumed,       // `puzzle` carried on from step `steps`
    };
    Says says = Says::Nothing;
    int32 steps = 0, bound = 0, best = 0, shortest = 0, puzzle = 0;
    bool helped = false;
    bool operator==(const Status&) const = default;
};

// What a message box tells.
enum class Notice {
    None,
    ReplayedBoard, // no hint from where a replay left the pieces
    Unsolvable,    // no finish from this board
    NotFound,      // no finish found in the time and room given
};

// A piece's picture taken away from where it lay, or drawn where it lies.
struct Paint {
    bool erase = false;
    Placement at;
    bool operator==(const Paint&) const = default;
};

// What of the board is painted anew, before the cells.
enum class Redraw {
    None,
    Empty, // the board picture alone: no piece on it
    Whole, // the board and every piece where the record has it, at the record's size
};

// What one command changed, sent once at its end.
struct Change {
    Redraw redraw = Redraw::None;
    std::vector<Paint> cells; // in the order they are to be painted
    bool count = false;       // the step count
    bool history = false;     // what can be taken back or again
    bool mode = false;        // the mode, or what the board takes in it
    bool status = false;      // the status line, as statusNow
    bool record = false;      // the kept game on disk came or went
    Status statusNow;
    // The record or the kept game could not be written: the store's error.
    std::optional<std::string> writeFailed;
    Notice notice = Notice::None;
    bool Any() const {
        return redraw != Redraw::None || !cells.empty() || count || history || mode || status ||
               record || writeFailed || notice != Notice::None;
    }
};

// What the buttons beside the board offer as the game goes: whether each is
// shown and takes a press.  The window sets its buttons from this alone.
struct Offers {
    bool zoom = true;         // 拡大 / 縮小
    bool reset = true;        // 画面初期
    bool choiceShown = false; // パズル選択, after 画面初期 until a puzzle is chosen
    bool choice = true;       // パズル選択 takes a press (not with a recorded game loaded)
    bool replayShown = false; // 再生: a recorded game, loaded or saved, to show again
    bool stop = false;        // 中止
    bool board = true;        // the board takes presses (not while a puzzle is to be chosen)
    bool operator==(const Offers&) const = default;
};

// The player's record and the kept game, wherever they are kept.
class Storage {
  public:
    virtual ~Storage() = default;
    virtual record::PlayerRecord Load() = 0;
    // `change` applied to the record and written; false (Error() says why)
    // when it could not be written.  `after` holds the record as changed.
    virtual bool Update(const std::function<void(record::PlayerRecord&)>& change,
                        record::PlayerRecord* after) = 0;
    // A solve: added to the record, and this game's kept copy ended, in one
    // write, so that a kill between the two never counts it twice.
    virtual bool RecordSolve(const record::Solve& solve, record::PlayerRecord* after) = 0;
    // Kept games: each window keeps its own; `which` names one of them (as
    // the player is shown it) for 続きから.
    virtual bool HasKeptGame() = 0;
    virtual bool WriteKeptGame(const std::string& text) = 0; // this game's
    virtual std::optional<std::string> ReadKeptGame(const std::string& which) = 0;
    virtual bool AdoptKeptGame(const std::string& which) = 0;  // carried on: now this game's
    virtual void RefuseKeptGame(const std::string& which) = 0; // set aside before the next keep
    virtual bool RemoveKeptGame() = 0;                         // this game's
    virtual std::string Error() = 0;
    virtual std::string Today() = 0; // the date of a solve, YYYY-MM-DD
};

// A puzzle of the collection as パズル集 lists it, with the player's record.
struct CollectionRow {
    int32 puzzle = 0; // its number, to Choose
    std::string id;   // C001, ...
    Grade grade = Grade::Easy;
    int32 shortest = 0; // steps of its proved shortest game
    int32 best = 0;     // the player's fewest steps by their own hand; 0: none
    bool solved = false;
    bool operator==(const CollectionRow&) const = default;
};

class GameSession : private BoardView {
  public:
    // `state` is the state record the window's drawing reads; `storage` may
    // be set later (the window makes its store when first needed).
    explicit GameSession(PuzzleState& state);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    std::function<void(const Change&)> onChange;
    Storage* storage = nullptr;
    // The puzzle's table for quick hints is built in the background once the
    // player starts, before a hint is asked; off, it is built when the
    // ヒント menu opens or a search needs it (for a test that asks none).
    bool tablesAhead = true;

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
    solver::HintSession& Hints() { return hints_; }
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

    // 画面初期: the game left is kept, the start layout loaded but not drawn.
    Outcome Reset();
    // パズル選択: the puzzle picked (or, when none was, the one on the
    // board) from its start; a new game when `newGame`.
    Outcome Choose(std::optional<int32> puzzle, bool newGame);
    // 開く: a step file's bytes.  Refused with why, or the recorded game
    // loaded for a replay (recorded() says which puzzle, 0 for none known).
    Outcome LoadBytes(std::string_view bytes);
    int32 Recorded() const { return recorded_; }
    // 名前をつけて保存: the record with its end mark, as a step file holds it.
    std::string StepFileBytes();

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

    // ヒント and 自動で解く: an answer at once, or a search that Poll() follows.
    Outcome Hint();
    Outcome AutoSolve();
    void PrepareHints();
    // While a search runs: what came of it.
    void Poll();
    bool NeedsPoll() const; // a search runs, for an answer or a shorter one
    void CancelSearch() { hints_.CancelSearch(); }
    Outcome SolveTick();
    // 中止: the replay or the automatic solve stops.
    Outcome Stop();

    // The game as it is, kept for 続きから (when it is one to keep).
    void Keep();
    // Leaving the program: kept, or this window's finished game removed.
    void Leave();
    // 続きから: the kept game `which` read and checked (why not, when it
    // cannot be put back), then put on the board as this game.
    Outcome ReadKept(const std::string& which, record::KeptGame& game);
    Outcome Resume(const record::KeptGame& game, const std::string& which);
    bool HasKeptGame();

    // パズル集: the collection by grade (by id within a grade), each with
    // the player's record, read now; and today's puzzle, the same for every
    // player on the date Storage gives (0 without storage).
    std::vector<CollectionRow> CollectionRows();
    int32 TodaysPuzzle();

    // The player's record, as last read or written; read now.
    const record::PlayerRecord& LoadRecord();
    const std::optional<record::PlayerRecord>& KnownRecord() const { return known_; }
    bool ClearRecord();

  private:
    // What the rules tell whoever shows the board.
    void PieceLeft(const Placement& was) override;
    void PieceCovers(const Placement& now) override;
    void StepCountChanged() override;
    void HistoryChanged() override;

    Outcome Input(const std::function<void()>& act);
    Outcome Refuse(Refusal why, std::string text = {}, KeptFault kept = KeptFault::None);
    Outcome Finish(Outcome o = {});
    // After the history changed: a solve noticed, the record marked, the
    // game kept every few changes.
    void Settle();
    void PrepareAhead(); // PrepareHints, while tablesAhead
    void ShowCount();    // the count shown anew: what was said of the board before goes
    void LeaveGame();
    void KeepGame();
    void LeaveKept();
    Outcome StartSolve(solver::HintSession::Asked asked);
    void Answered(const solver::HintSession::Answer& answer);
    void EndAutoSolve();
    bool PlayHelped(const StepEntry& step);
    void SetStatus(Status status);
    void SayStepsLeft(std::size_t steps, int bound);
    void RecordSolve(const record::Solve& solve);
    bool WriteRecord(const std::function<void(record::PlayerRecord&)>& change);
    void WriteDone(bool written);
    bool GameToKeep() const;
    void NoteMode();
    void RedrawWhole();

    PuzzleState& P;
    StepBook book_;
    PlayRules play_{P, book_, *this};
    solver::HintSession hints_;
    Replay replay_;
    // What the board holds between commands: NoPuzzle, Playing or Loaded.
    Mode flow_ = Mode::Playing;
    bool replaying_ = false;
    int32 recorded_ = 0;
    Status status_;
    Change pending_;
    bool historyPending_ = false;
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

    // The record and the kept game.
    record::SolveWatch watch_;
    std::optional<record::PlayerRecord> known_;
    bool keptByUs_ = false;    // the kept game on disk is this session's game
    bool failureTold_ = false; // a failed write was reported; quiet until one succeeds
};

} // namespace session
