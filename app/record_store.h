// Where the player's record and the kept game live, and how they are read
// and written: in the user's data folder, each file written aside and put in
// place only when complete, every change made under a lock that other
// copies of the program respect, and a file that is not ours set aside.
#pragma once

#include "player_record.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class RecordStore {
  public:
    // `folder` empty: the application's data folder.
    explicit RecordStore(QString folder = {});

    QString Folder() const { return folder_; }
    QString RecordPath() const;
    QString KeptGamePath() const;

    // The record as stored.  A missing file is an empty record; a file that
    // is no record is renamed aside and an empty record started, and Note()
    // says so from then on.
    record::PlayerRecord Load();
    QString Note() const { return note_; }

    // Reads the record under the lock, changes it and writes it back, so
    // that two copies of the program each add their own solves.  False when
    // the record could not be written (Error() says why); the file on disk
    // is then as it was.
    bool Update(const std::function<void(record::PlayerRecord&)>& change,
                record::PlayerRecord* after = nullptr);

    bool HasKeptGame() const;
    bool WriteKeptGame(const QByteArray& text);
    // The kept game's bytes; nothing when there is none or it cannot be read
    // (Error() says why).
    std::optional<QByteArray> ReadKeptGame();
    bool RemoveKeptGame();
    // Renames the kept game aside (kept-game.txt.bad-<time>), so that a game
    // 続きから refused stays for the player when a new one is kept.
    bool SetAsideKeptGame();

    QString Error() const { return error_; }

  private:
    bool Write(const QString& path, const QByteArray& bytes);
    // The folder made and locked, then `write` run (for `path`); false, with
    // the reason, when the folder cannot be made or locked.
    bool Locked(const QString& path, const std::function<bool()>& write);
    QString folder_;
    QString note_;
    QString error_;
};
