// What the main window keeps for the player's record and the kept game: the
// store (made when first needed, so that start-up reads nothing), the watch
// on the game being played and the record window.
#pragma once

#include "player_game.h"
#include "record_store.h"
#include "record_window.h"

#include <QPointer>

#include <optional>

struct RecordKeeping {
    RecordStore& Store() {
        if (!store) store.emplace(folder);
        return *store;
    }
    QString folder; // empty: the application's data folder
    std::optional<RecordStore> store;
    record::SolveWatch watch;
    std::optional<record::PlayerRecord> known; // the record as last read or written
    bool helping = false;                      // a hint or 自動で解く is making the step
    bool keptByUs = false;                     // the kept game on disk is this window's game
    bool failureTold = false; // a failed write was reported; quiet until one succeeds
    QPointer<RecordWindow> window;
};
