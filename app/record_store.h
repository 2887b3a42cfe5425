// Where the player's record and the kept games live, and how they are read
// and written: in the user's data folder, each file written aside and put in
// place only when complete, every change made under a lock that other
// copies of the program respect, and whatever is not a file of ours (a
// link, a FIFO, a damaged file) set aside before anything takes its name.
// No read here opens anything that could make the window wait.
//
// Each window keeps its unfinished game in a file of its own
// (kept-game-<name>.txt), so that one window's solve or keeping never
// touches another window's game.
#pragma once

#include "steps/player_record.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class RecordStore {
    Q_DECLARE_TR_FUNCTIONS(RecordStore)

  public:
    // `folder` empty: the application's data folder.
    explicit RecordStore(QString folder = {});

    QString Folder() const { return folder_; }
    QString RecordPath() const;
    QString LockPath() const;
    // This store's kept game.
    QString KeptGamePath() const;
    QString KeptGameName() const { return name_; }

    // The record as stored, with the changes not yet written.  A missing
    // file is an empty record; a file that is no record (damaged, cut off,
    // a link, a FIFO) is set aside and an empty record started.  A file that
    // cannot be opened (no permission, an I/O error) is left where it is and
    // the record held here is given.  Note() says what happened.
    record::PlayerRecord Load();
    // In the language shown now.
    QString Note() const { return note_ ? note_() : QString(); }

    // Reads the record under the lock, changes it and writes it back, so
    // that two copies of the program each add their own solves.  False when
    // the record could not be read or written (Error() says why): the file
    // on disk is then as it was, and the change is held here and written
    // with the next write that succeeds.
    bool Update(const std::function<void(record::PlayerRecord&)>& change,
                record::PlayerRecord* after = nullptr);
    // A solve: `change` and the end of this store's kept game go into the
    // record in one write, and the kept game is then removed.  A kill
    // between the two leaves a kept game that the record names as ended,
    // which is never offered again.  The next kept game takes a new name.
    bool UpdateEndingKeptGame(const std::function<void(record::PlayerRecord&)>& change,
                              record::PlayerRecord* after = nullptr);

    // A solve counted: the record changed by it and this store's kept game
    // ended, in one write.
    bool RecordSolve(const record::Solve& solve, record::PlayerRecord* after = nullptr);

    // The kept games that can be carried on, newest first.
    struct KeptGameFile {
        QString path;
        QDateTime written;
    };
    std::vector<KeptGameFile> KeptGames();
    bool HasKeptGame();
    // This store's kept game written.
    bool WriteKeptGame(const QByteArray& text);
    // A kept game's bytes; nothing when it cannot be read (Error() says
    // why).  One that is not a file of ours or too large is refused, and
    // set aside before the next kept game is written.
    std::optional<QByteArray> ReadKeptGame(const QString& path);
    // The kept game at `path` carried on here: it becomes this store's.
    bool AdoptKeptGame(const QString& path);
    bool RemoveKeptGame();
    // This store's kept game left as it is for 続きから: the next game
    // this store keeps takes a new name.
    void NewKeptGame() { name_ = NewName(); }
    // The kept game last refused by 続きから is renamed aside
    // (….bad-<time>), so that it stays for the player.
    void RefuseKeptGame(const QString& path) { refused_ = path; }
    bool SetAsideKeptGame();

    QString Error() const { return error_; }

  private:
    bool Write(const QString& path, const QByteArray& bytes);
    // The folder made and locked, then `write` run (for `path`); false, with
    // the reason, when the folder cannot be made or locked.
    bool Locked(const QString& path, const std::function<bool()>& write);
    bool UpdateLocked(const std::function<void(record::PlayerRecord&)>& change,
                      record::PlayerRecord* after, bool endKept);
    // Whatever is at `path` that is not a regular file moved out of the way.
    void ClearWay(const QString& path);
    std::optional<record::PlayerRecord> ReadRecord();
    static QString NewName();
    QString KeptPathOf(const std::string& name) const;

    QString folder_;
    QString name_;
    std::function<QString()> note_;
    QString error_;
    QString refused_;
    // The record as last read or written, and the changes made since that
    // are not on disk yet.
    record::PlayerRecord held_;
    std::vector<std::function<void(record::PlayerRecord&)>> pending_;
    std::vector<std::string> pendingEnded_;
    bool readFailed_ = false;
};
