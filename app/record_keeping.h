// What the main window keeps for the player's record and the kept game: the
// store (made when first needed, so that start-up reads nothing), the
// keeper that follows the session's game over it, and the record window.
// The store is used by one thread at a time: the window's, or the one that
// does its work while the window's thread waits painting.
#pragma once

#include "app/record_store.h"
#include "app/record_window.h"
#include "platform/off_thread.h"
#include "session/record_keeper.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct RecordKeeping : session::Storage {
    RecordStore& Store() {
        if (!store) store.emplace(folder);
        return *store;
    }
    QString folder; // empty: the application's data folder
    std::optional<RecordStore> store;
    QPointer<RecordWindow> window;
    session::RecordKeeper keeper{*this}; // the session's observer

    // The session's storage, over the store.  Whatever reaches the disk
    // (reads, the folder's lock, fsync, renames) runs off the window's
    // thread, which paints meanwhile.
    record::PlayerRecord Load() override {
        return Aside([&] { return Store().Load(); });
    }
    bool Update(const std::function<void(record::PlayerRecord&)>& change,
                record::PlayerRecord* after) override {
        return Aside([&] { return Store().Update(change, after); });
    }
    bool RecordSolve(const record::Solve& solve, record::PlayerRecord* after) override {
        return Aside([&] { return Store().RecordSolve(solve, after); });
    }
    bool HasKeptGame() override {
        return Aside([&] { return Store().HasKeptGame(); });
    }
    bool WriteKeptGame(const std::string& text) override {
        return Aside([&] { return Store().WriteKeptGame(QByteArray::fromStdString(text)); });
    }
    std::optional<std::string> ReadKeptGame(const std::string& which) override {
        const auto bytes =
            Aside([&] { return Store().ReadKeptGame(QString::fromStdString(which)); });
        if (!bytes) return std::nullopt;
        return bytes->toStdString();
    }
    bool AdoptKeptGame(const std::string& which) override {
        return Aside([&] { return Store().AdoptKeptGame(QString::fromStdString(which)); });
    }
    void RefuseKeptGame(const std::string& which) override {
        Store().RefuseKeptGame(QString::fromStdString(which));
    }
    bool RemoveKeptGame() override {
        return Aside([&] { return Store().RemoveKeptGame(); });
    }
    void NewKeptGame() override { Store().NewKeptGame(); }
    std::string Error() override { return Store().Error().toStdString(); }
    std::string Today() override {
        return QDate::currentDate().toString(Qt::ISODate).toStdString();
    }
    // A test's clock in place of the steady one, when set.
    std::function<std::int64_t()> clock;
    std::int64_t ClockMs() override { return clock ? clock() : Storage::ClockMs(); }

    // The game's timers (the replay, the automatic solve, the search's
    // poll), held while a call runs: the event loop runs meanwhile, and a
    // step they made would come into the session in the middle of the one
    // that waits here for the store.
    std::vector<QPointer<QTimer>> held;

    // Where a call on the store runs: off the window's thread, which paints
    // meanwhile (platform::RunOffThread); a call made off it already, as
    // 記録を消す's, runs where it is.
    virtual void OffThread(const std::function<void()>& call) {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) return call();
        std::vector<QTimer*> stopped;
        for (const QPointer<QTimer>& timer : held)
            if (timer && timer->isActive()) {
                timer->stop();
                stopped.push_back(timer);
            }
        const auto restart = qScopeGuard([&] {
            for (QTimer* timer : stopped)
                timer->start();
        });
        platform::RunOffThread(
            call, QApplication::activeWindow(),
            QCoreApplication::translate("RecordKeeping", "記録のファイルを読み書きしています…"));
    }
    template <typename Call> auto Aside(Call&& call) -> decltype(call()) {
        std::optional<decltype(call())> result;
        OffThread([&] { result.emplace(call()); });
        return std::move(*result);
    }
};
