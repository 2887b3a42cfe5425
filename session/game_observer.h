// What follows a game from outside it: told of the game's events, it sees
// the game read-only for the length of the call and answers what the
// command's one change is to carry.
#pragma once

#include "pieces/play_rules.h"
#include "pieces/player_game.h"
#include "puzzle/puzzle_state.h"
#include "session/session_events.h"

#include <optional>
#include <string>

namespace session {

// The game as an observer sees it during a call.
struct GameView {
    const record::GameFacts& facts; // its position, origins, record and history
    bool byHelp;                    // the change is a step of a hint or of the automatic solve
};

// What an observer has to say, merged into the command's change.
struct Heard {
    std::optional<Status> solved;           // said after what the command itself says
    std::optional<std::string> writeFailed; // the store's error, told once
    bool record = false;                    // the kept game on disk came or went
};

class GameObserver {
  public:
    virtual ~GameObserver() = default;
    // A step, undo or redo, or the history cleared.
    virtual void HistoryChanged(const GameView& game, Heard& heard) = 0;
    // The game is left for another (画面初期, another puzzle, a file).
    virtual void GameLeft(const GameView& game, Heard& heard) = 0;
    // The program is left.
    virtual void ProgramLeft(const GameView& game, Heard& heard) = 0;
    // A kept game was put back as this game; `which` names it as 続きから did.
    virtual void Resumed(const record::KeptGame& game, const std::string& which, Heard& heard) = 0;
};

} // namespace session
