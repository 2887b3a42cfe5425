// What a game session says: its modes, its refusals, the one change event of
// a command and what the buttons beside the board offer.  Typed, with no
// sentence a player reads: app/ words them.
#pragma once

#include "pieces/player_game.h"
#include "puzzle/board_geometry.h"
#include "puzzle/puzzle_state.h"
#include "steps/file_refusal.h"

#include <optional>
#include <string>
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

// What the player can do next, as the mode and the buttons leave it: one
// for every state the board can be in, so that none is a dead end.
enum class NextStep {
    Play,           // the board takes steps: move the pieces into the right half
    ChoosePuzzle,   // パズル選択 is shown and takes a press
    ResetForChoice, // no puzzle, and パズル選択 not to be had: 画面初期 brings it
    Replay,         // 再生 shows a recorded game; other puzzles come after 画面初期
    StopReplay,     // a replay runs: 中止 stops it
    AfterReplay,    // the board shows where a replay left its pieces: 画面初期 to play
    WaitForSearch,  // a search has the board: wait, or cancel it in its progress box
    StopAutoSolve,  // the automatic solve plays: 中止 stops it
    Solved,         // 画面初期 offers to save the game, then another puzzle
};

// Why a command did nothing, or Done.
enum class Refusal {
    Done,
    Busy,      // a replay, a search or the automatic solve has the board
    NoPuzzle,  // no puzzle on the board
    NotInPlay, // the board shows a recorded game, or where a replay left its pieces
    NothingToUndo,
    NothingToRedo,
    NotAStepFile, // `file` says what is wrong with it
    NoKeptGame,   // `why` says what is wrong with it
    NotTaken,     // the rules did not take the step
    NoLegalStep,  // no piece can make any step: only taking one back leads on
};
// Why a kept game cannot be carried on.
enum class KeptFault {
    None,
    NotRead,   // the store could not read it (why: the store's error)
    NotAGame,  // it does not read as a kept game
    BadLayout, // its layout is no puzzle (keptFault: what is wrong)
    BadSteps,  // its steps do not follow the rules (keptFault: what is wrong)
};
struct Outcome {
    Refusal refused = Refusal::Done;
    std::string why{}; // NotRead: the store's own error
    KeptFault kept = KeptFault::None;
    FileRefusal file{};                // NotAStepFile: what is wrong with it, when anything is said
    record::KeptGameFault keptFault{}; // BadLayout, BadSteps: what is wrong
    bool done() const { return refused == Refusal::Done; }
};

// What the status line says, for app/ to word.
struct Status {
    enum class Says {
        Nothing,
        StepsLeft,     // `steps` to a finish, none shorter than `bound` (0: none known)
        Searching,     // a finish is sought
        NoLegalStep,   // no piece can make any step here: only an undo leads on
        ReplayEnded,   // the board as the replay left it
        ReplayStopped, // the same, the replay stopped by 中止
        Solved,        // in `steps`, `helped` or not; the player's `best`, the `shortest` known
                       // (0: none), and whether no game is shorter
        SolvedLayout,  // a layout of a file, which the record does not keep, in `steps`
        Resumed,       // `puzzle` carried on from step `steps`
    };
    Says says = Says::Nothing;
    int32 steps = 0, bound = 0, best = 0, shortest = 0, puzzle = 0;
    bool helped = false;
    bool shortestProved = false;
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

} // namespace session
