// What the main window keeps for the player's record and the kept game: the
// store (made when first needed, so that start-up reads nothing), the
// keeper that follows the session's game over it, and the record window.
#pragma once

#include "app/record_store.h"
#include "app/record_window.h"
#include "session/record_keeper.h"

#include <QDate>
#include <QDir>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

struct RecordKeeping : session::Storage {
    RecordStore& Store() {
        if (!store) store.emplace(folder);
        return *store;
    }
    QString folder; // empty: the application's data folder
    std::optional<RecordStore> store;
    QPointer<RecordWindow> window;
    session::RecordKeeper keeper{*this}; // the session's observer

    // The session's storage, over the store.
    record::PlayerRecord Load() override { return Store().Load(); }
    bool Update(const std::function<void(record::PlayerRecord&)>& change,
                record::PlayerRecord* after) override {
        return Store().Update(change, after);
    }
    bool RecordSolve(const record::Solve& solve, record::PlayerRecord* after) override {
        return Store().RecordSolve(solve, after);
    }
    bool HasKeptGame() override { return Store().HasKeptGame(); }
    bool WriteKeptGame(const std::string& text) override {
        return Store().WriteKeptGame(QByteArray::fromStdString(text));
    }
    std::optional<std::string> ReadKeptGame(const std::string& which) override {
        const auto bytes = Store().ReadKeptGame(QString::fromStdString(which));
        if (!bytes) return std::nullopt;
        return bytes->toStdString();
    }
    bool AdoptKeptGame(const std::string& which) override {
        return Store().AdoptKeptGame(QString::fromStdString(which));
    }
    void RefuseKeptGame(const std::string& which) override {
        Store().RefuseKeptGame(QString::fromStdString(which));
    }
    bool RemoveKeptGame() override { return Store().RemoveKeptGame(); }
    void NewKeptGame() override { Store().NewKeptGame(); }
    std::string Error() override { return Store().Error().toStdString(); }
    std::string Today() override {
        return QDate::currentDate().toString(Qt::ISODate).toStdString();
    }
    // A test's clock in place of the steady one, when set.
    std::function<std::int64_t()> clock;
    std::int64_t ClockMs() override { return clock ? clock() : Storage::ClockMs(); }
};
