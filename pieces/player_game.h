// The game on the board as the player's record sees it: when a step solves
// it and what that solve counts as, and the game kept when the program is
// left unfinished (the check that it replays by the rules, and putting it
// back on the board with its history; its text is steps/kept_game.h).
#pragma once

#include "pieces/play_rules.h"
#include "pieces/step_history.h"
#include "puzzle/catalogue.h"
#include "puzzle/puzzle_state.h"
#include "steps/game.h"
#include "steps/kept_game.h"
#include "steps/player_record.h"
#include "steps/step_record.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace record {

// The kept game is written again after this many steps, undos and redos,
// so that a crash loses at most this many.
inline constexpr int32 kKeepEvery = 5;

// The steps of the history's game, oldest first, as the record names them.
Game HistoryGame(int32 puzzle, const StepHistory& history);
// Whether the history's steps, played by the rules from the puzzle's start,
// lead to the game's position `here`: only then is the history a whole game
// from the start, whose length says how many steps it took.
bool HistoryFromStart(const rules::GamePosition& here, const StepHistory& history);

// Follows one game (from the puzzle's start, as the history holds it) and
// says when a step solves it.  A game where help made any step stays helped
// until a new game starts, also when that step is taken back.  Each length
// of solve counts once in a game, so that taking the solving step back and
// again is not a second solve.
class SolveWatch {
  public:
    void NewGame();
    // A kept game put back: `depth` steps taken, help or not.
    void Resumed(int32 depth, bool helped);
    bool Helped() const { return helped_; }
    void SetHelped(bool helped) { helped_ = helped; }
    // After the count changed: a step (taken by help when `byHelp`), an undo
    // or a redo.  The solve to count when this was a step that left the
    // board solved.
    std::optional<Solve> Changed(const rules::GamePosition& here, const StepHistory& history,
                                 bool byHelp, const std::string& date);
    // Steps, undos and redos since the game was last kept.
    int32 changesSinceKept = 0;

  private:
    bool helped_ = false;
    int32 lastDepth_ = 0;
    std::vector<int32> counted_;
};

// Why a kept game cannot be put back.  `at` is the step (from 1) or the
// puzzle number it names.
enum class KeptGameFaultKind {
    None,
    BadLayout,       // the layout it names is no puzzle (`layout`)
    RecordPuzzle,    // the record's first word is not its puzzle
    TooManyLayouts,  // this run admitted as many layouts as it can
    UnknownPuzzle,   // puzzle `at` does not exist
    OtherLayout,     // its layout is not that of puzzle `at`
    Numbers,         // view size, count or record length out of range
    StepBreaksRules, // step `at` does not follow the rules
    PieceCode,       // a piece code outside the tables
    PiecesAside,     // the pieces are not where the steps lead
    RedoBreaksRules, // redo `at` (the next one first) does not follow the rules
    RecordPosition,  // a step's place in the record out of range
};
struct KeptGameFault {
    KeptGameFaultKind kind = KeptGameFaultKind::None;
    int32 at = 0;
    LayoutFault layout{};
    explicit operator bool() const { return kind != KeptGameFaultKind::None; }
    bool operator==(const KeptGameFault&) const = default;
};

// What a kept game is written from: the game's position, every code's
// origin, the record of steps, the view size, the book and the history.
struct GameFacts {
    const rules::GamePosition& position;
    const CodeOrigins& origins;
    const int32 (&record)[kRecordWords];
    int32 view;
    const StepBook& book;
    const StepHistory& history;
};
// The game, to be kept.
KeptGame KeepGame(const GameFacts& game, bool helped);
// The game on a state record, to be kept.
KeptGame KeepGame(const PuzzleState& state, const PlayRules& rules, bool helped);
// Which puzzle a kept game read from its text is of: one of the five by its
// number, any other by the layout it names, which is checked and decides
// (its number and the record's first word are set to the puzzle of that
// layout now, so a game kept before the collection changed still opens).
// Why not, or no fault.
KeptGameFault KeptGamePuzzle(KeptGame& game);
// Why the kept game cannot be put back (its steps do not replay by the
// rules from the puzzle's start to the pieces it names, or its numbers are
// out of range), or no fault when it can.
KeptGameFault KeptGameProblem(const KeptGame& game);
// Puts a game without problems back: board, pieces, record, count and
// history.  The view size and the painting are the window's business.
void RestoreGame(const KeptGame& game, PuzzleState& state, PlayRules& rules);

} // namespace record
