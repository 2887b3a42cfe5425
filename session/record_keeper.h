// The player's record and the kept game, following a game's events: a solve
// is recorded, the game is kept every few changes and when it is left, and
// 続きから reads a kept game back.  Files are reached through Storage, which
// the program implements over the record store and a test in memory.
#pragma once

#include "pieces/player_game.h"
#include "puzzle/catalogue.h"
#include "session/game_observer.h"
#include "steps/player_record.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace session {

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
    // The game kept stays for 続きから: the next game this window keeps is
    // written beside it, never over it.
    virtual void NewKeptGame() = 0;
    virtual std::string Error() = 0;
    virtual std::string Today() = 0; // the date of a solve, YYYY-MM-DD
    // A steady clock in milliseconds, for a game's play time.
    virtual std::int64_t ClockMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// A puzzle of the collection as パズル集 lists it, with the player's record.
struct CollectionRow {
    int32 puzzle = 0; // its number, to Choose
    std::string id;   // C001, ...
    Grade grade = Grade::Easy;
    int32 shortest = 0;    // steps of its proved shortest game
    int32 best = 0;        // the player's fewest steps by their own hand; 0: none
    bool solved = false;   // solved, with help or not
    bool ownHand = false;  // solved at least once without help
    int32 bestSeconds = 0; // the player's shortest time by their own hand; 0: none
    bool operator==(const CollectionRow&) const = default;
};

class RecordKeeper : public GameObserver {
  public:
    explicit RecordKeeper(Storage& storage) : storage_(storage) {}

    void HistoryChanged(const GameView& game, Heard& heard) override;
    void GameLeft(const GameView& game, Heard& heard) override;
    void ProgramLeft(const GameView& game, Heard& heard) override;
    void Resumed(const record::KeptGame& game, const std::string& which, Heard& heard) override;

    bool HasKeptGame() { return storage_.HasKeptGame(); }
    // 続きから: the kept game `which` read and checked (why not, when it
    // cannot be put back; one that cannot is set aside, its file kept).
    Outcome ReadKept(const std::string& which, record::KeptGame& game);

    // パズル集: the collection by grade (within a grade from the shortest
    // proved length to the longest, then by id), each with
    // the player's record, read now; and today's puzzle, the same for every
    // player on the date Storage gives.
    std::vector<CollectionRow> CollectionRows();
    int32 TodaysPuzzle();

    // The player's record, as last read or written; read now.
    const record::PlayerRecord& LoadRecord();
    const std::optional<record::PlayerRecord>& KnownRecord() const { return known_; }
    // A failure to write is told in `heard` at once.
    bool ClearRecord(Heard& heard);

  private:
    void KeepGame(const GameView& game, Heard& heard);
    void LeaveKept(const GameView& game, Heard& heard);
    void RecordSolve(const record::Solve& solve, Heard& heard);
    bool WriteRecord(const std::function<void(record::PlayerRecord&)>& change, Heard& heard);
    void WriteDone(bool written, Heard& heard);

    Storage& storage_;
    record::SolveWatch watch_;
    // When the game's first step was taken, on Storage's clock; none before
    // it, and none for a kept game carried on, whose time so far is unknown.
    std::optional<std::int64_t> firstStepMs_;
    bool timeUnknown_ = false;
    std::optional<record::PlayerRecord> known_;
    bool keptByUs_ = false;    // the kept game on disk is this game
    bool failureTold_ = false; // a failed write was reported; quiet until one succeeds
};

} // namespace session
