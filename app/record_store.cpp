#include "app/record_store.h"

#include "platform/atomic_write.h"
#include "platform/own_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>

namespace {
// A record or a kept game is a few kilobytes; anything much larger is
// neither.
constexpr qint64 kLargestFile = 1024 * 1024;
// Another copy of the program holds the lock only while it writes, a few
// milliseconds.  The wait is on the window's thread, which paints nothing
// meanwhile: a lock held longer (a copy that hangs, a lock file another
// program keeps) must not freeze the window or leave a box unpainted, so
// the write fails soon, the change is held here and goes with the next
// write.
constexpr int kLockWaitMs = 250;
const QString kKeptPrefix = QStringLiteral("kept-game");
const QString kKeptSuffix = QStringLiteral(".txt");

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Holds the folder's lock while it lives.
class FolderLock {
  public:
    explicit FolderLock(const QString& path) : lock_(path) {
        // A copy of the program that died holding it leaves a stale lock,
        // which QLockFile takes over after this long.
        lock_.setStaleLockTime(30000);
        locked_ = lock_.tryLock(kLockWaitMs);
    }
    bool Locked() const { return locked_; }
    // Why it could not be taken, for the player.
    QString Why(const QString& path) const {
        return lock_.error() == QLockFile::LockFailedError
                   ? QCoreApplication::translate("RecordStore",
                                                 "\"%1\" を、ほかのピタモパズルが使っています。")
                         .arg(Native(path))
                   : QCoreApplication::translate(
                         "RecordStore", "\"%1\" に書き込めません。\nロックファイルを作れません。")
                         .arg(Native(path));
    }

  private:
    QLockFile lock_;
    bool locked_ = false;
};

// The kept game's name in its file name: kept-game-<name>.txt; the single
// kept game of earlier versions, kept-game.txt, has none.
std::optional<QString> KeptName(const QString& fileName) {
    if (fileName == kKeptPrefix + kKeptSuffix) return QString();
    const QString head = kKeptPrefix + QLatin1Char('-');
    if (!fileName.startsWith(head) || !fileName.endsWith(kKeptSuffix)) return std::nullopt;
    const QString name =
        fileName.mid(head.size(), fileName.size() - head.size() - kKeptSuffix.size());
    if (!record::ValidGameName(name.toStdString())) return std::nullopt;
    return name;
}

void ApplyKeepingEnded(record::PlayerRecord& r,
                       const std::function<void(record::PlayerRecord&)>& change) {
    // The ended games are the store's bookkeeping, not the player's record:
    // clearing the record leaves them.
    std::vector<std::string> ended = r.endedGames;
    change(r);
    r.endedGames = std::move(ended);
}
} // namespace

RecordStore::RecordStore(QString folder) : folder_(std::move(folder)), name_(NewName()) {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString RecordStore::NewName() {
    return QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + QLatin1Char('-') +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

QString RecordStore::RecordPath() const {
    return folder_ + QStringLiteral("/record.txt");
}

QString RecordStore::LockPath() const {
    return folder_ + QStringLiteral("/record.lock");
}

QString RecordStore::KeptPathOf(const std::string& name) const {
    return folder_ + QLatin1Char('/') + kKeptPrefix + QLatin1Char('-') +
           QString::fromStdString(name) + kKeptSuffix;
}

QString RecordStore::KeptGamePath() const {
    return KeptPathOf(name_.toStdString());
}

void RecordStore::ClearWay(const QString& path) {
    if (platform::NotAnOwnFile(path).isEmpty()) return;
    platform::SetAside(path);
}

std::optional<record::PlayerRecord> RecordStore::ReadRecord() {
    const platform::OwnFileRead file = platform::ReadOwnFile(RecordPath(), kLargestFile);
    switch (file.status) {
    case platform::OwnFileRead::Missing:
        readFailed_ = false;
        return record::PlayerRecord{};
    case platform::OwnFileRead::CannotRead: {
        // Not damage: the file stays, and the record is held here until it
        // can be read and written again.
        const auto words = [path = Native(RecordPath()), why = file.why] {
            return tr("記録のファイル \"%1\" を開けません。\n%2\n"
                      "ファイルはそのままにして、記録はこのウィンドウで覚えておきます。")
                .arg(path, why);
        };
        error_ = words();
        if (!readFailed_) note_ = words;
        readFailed_ = true;
        return std::nullopt;
    }
    case platform::OwnFileRead::Read:
        if (auto r =
                record::RecordFromText(std::string_view(file.bytes.data(), file.bytes.size()))) {
            readFailed_ = false;
            return *r;
        }
        break;
    case platform::OwnFileRead::NotOurs:
    case platform::OwnFileRead::TooLarge:
        break;
    }
    readFailed_ = false;
    // Not ours, damaged or cut off: kept for the player to look at, and a
    // fresh record in its place.
    const QString aside = platform::SetAside(RecordPath());
    if (!aside.isEmpty())
        note_ = [path = Native(aside)] {
            return tr("記録のファイルが読めなかったので \"%1\" として残し、"
                      "新しい記録を始めました。")
                .arg(path);
        };
    else
        note_ = [path = Native(RecordPath())] {
            return tr("記録のファイル \"%1\" が読めません。新しい記録を始めます。").arg(path);
        };
    return record::PlayerRecord{};
}

record::PlayerRecord RecordStore::Load() {
    if (auto r = ReadRecord()) held_ = *r;
    record::PlayerRecord shown = held_;
    for (const auto& change : pending_)
        ApplyKeepingEnded(shown, change);
    return shown;
}

bool RecordStore::Write(const QString& path, const QByteArray& bytes) {
    QString why;
    if (platform::WriteFileAtomically(path, bytes, &why, platform::Target::Own)) return true;
    error_ = tr("\"%1\" に書き込めません。\n%2").arg(Native(path), why);
    return false;
}

bool RecordStore::Locked(const QString& path, const std::function<bool()>& write) {
    error_.clear();
    if (!QDir().mkpath(folder_)) {
        error_ = tr("フォルダ \"%1\" を作れません。").arg(Native(folder_));
        return false;
    }
    // A lock file that is a link or a FIFO would be followed or waited on.
    ClearWay(LockPath());
    const FolderLock lock(LockPath());
    if (!lock.Locked()) {
        error_ = lock.Why(path);
        return false;
    }
    return write();
}

bool RecordStore::UpdateLocked(const std::function<void(record::PlayerRecord&)>& change,
                               record::PlayerRecord* after, bool endKept) {
    pending_.push_back(change);
    // Counted once: the record names the kept game as ended in the same
    // write as the solve.
    if (endKept) pendingEnded_.push_back(name_.toStdString());
    const bool written = Locked(RecordPath(), [&] {
        const std::optional<record::PlayerRecord> read = ReadRecord();
        if (!read) return false;
        held_ = *read;
        record::PlayerRecord r = *read;
        for (const auto& c : pending_)
            ApplyKeepingEnded(r, c);
        // Only the names of kept games still on disk are worth keeping.
        std::vector<std::string> ended;
        for (const std::string& name : r.endedGames)
            if (QFileInfo::exists(KeptPathOf(name)) &&
                std::find(ended.begin(), ended.end(), name) == ended.end())
                ended.push_back(name);
        for (const std::string& name : pendingEnded_)
            if (std::find(ended.begin(), ended.end(), name) == ended.end()) ended.push_back(name);
        r.endedGames = std::move(ended);
        if (!Write(RecordPath(), QByteArray::fromStdString(record::RecordText(r)))) return false;
        held_ = r;
        pending_.clear();
        pendingEnded_.clear();
        return true;
    });
    if (after) *after = Load();
    return written;
}

bool RecordStore::Update(const std::function<void(record::PlayerRecord&)>& change,
                         record::PlayerRecord* after) {
    return UpdateLocked(change, after, false);
}

bool RecordStore::UpdateEndingKeptGame(const std::function<void(record::PlayerRecord&)>& change,
                                       record::PlayerRecord* after) {
    const QString kept = KeptGamePath();
    const bool written = UpdateLocked(change, after, true);
    if (written) QFile::remove(kept);
    // Whatever happens to this game's file, the next game is another.
    name_ = NewName();
    return written;
}

bool RecordStore::RecordSolve(const record::Solve& solve, record::PlayerRecord* after) {
    return UpdateEndingKeptGame([solve](record::PlayerRecord& r) { record::AddSolve(r, solve); },
                                after);
}

std::vector<RecordStore::KeptGameFile> RecordStore::KeptGames() {
    std::vector<KeptGameFile> games;
    const QDir dir(folder_);
    if (!dir.exists()) return games;
    std::vector<std::string> ended = held_.endedGames;
    if (auto r = ReadRecord()) ended = r->endedGames;
    const QFileInfoList entries = dir.entryInfoList({kKeptPrefix + QLatin1Char('*') + kKeptSuffix},
                                                    QDir::Files | QDir::System | QDir::Hidden |
                                                        QDir::AllDirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const std::optional<QString> name = KeptName(entry.fileName());
        if (!name) continue;
        if (!name->isEmpty() &&
            std::find(ended.begin(), ended.end(), name->toStdString()) != ended.end()) {
            // Solved and counted; only its removal was cut short.
            Locked(entry.filePath(), [&] { return QFile::remove(entry.filePath()); });
            continue;
        }
        games.push_back({entry.filePath(), entry.lastModified()});
    }
    std::stable_sort(games.begin(), games.end(), [](const KeptGameFile& a, const KeptGameFile& b) {
        return a.written > b.written;
    });
    return games;
}

bool RecordStore::HasKeptGame() {
    return !KeptGames().empty();
}

bool RecordStore::WriteKeptGame(const QByteArray& text) {
    return Locked(KeptGamePath(), [&] {
        if (!refused_.isEmpty()) {
            // Refused by 続きから: kept for the player before anything is
            // written in its place.
            if (QFileInfo(refused_).exists() || QFileInfo(refused_).isSymLink())
                platform::SetAside(refused_);
            refused_.clear();
        }
        ClearWay(KeptGamePath());
        return Write(KeptGamePath(), text);
    });
}

std::optional<QByteArray> RecordStore::ReadKeptGame(const QString& path) {
    error_.clear();
    const platform::OwnFileRead file = platform::ReadOwnFile(path, kLargestFile);
    switch (file.status) {
    case platform::OwnFileRead::Read:
        return file.bytes;
    case platform::OwnFileRead::Missing:
        error_ = tr("\"%1\" がありません。").arg(Native(path));
        break;
    case platform::OwnFileRead::CannotRead:
        error_ = tr("\"%1\" を開けません。\n%2").arg(Native(path), file.why);
        break;
    case platform::OwnFileRead::NotOurs:
    case platform::OwnFileRead::TooLarge:
        refused_ = path;
        error_ = tr("\"%1\" は続きのゲームではありません。\n%2\n"
                    "ファイルはそのまま残してあります。")
                     .arg(Native(path), file.why);
        break;
    }
    return std::nullopt;
}

bool RecordStore::AdoptKeptGame(const QString& path) {
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(KeptGamePath()).absoluteFilePath())
        return true;
    return Locked(KeptGamePath(), [&] {
        QFile::remove(KeptGamePath());
        return QFile::rename(path, KeptGamePath());
    });
}

bool RecordStore::SetAsideKeptGame() {
    if (refused_.isEmpty()) return true;
    const bool moved = Locked(refused_, [&] { return !platform::SetAside(refused_).isEmpty(); });
    refused_.clear();
    return moved;
}

bool RecordStore::RemoveKeptGame() {
    return Locked(KeptGamePath(), [&] {
        return platform::NotAnOwnFile(KeptGamePath()).isEmpty() &&
               (!QFileInfo::exists(KeptGamePath()) || QFile::remove(KeptGamePath()));
    });
}
