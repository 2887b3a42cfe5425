#include "record_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// A record is a few hundred bytes; anything much larger is not one.
constexpr qint64 kLargestFile = 1024 * 1024;
// Another copy of the program holds the lock only while it writes.
constexpr int kLockWaitMs = 5000;

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Holds the folder's lock while it lives.
class FolderLock {
  public:
    explicit FolderLock(const QString& folder) : lock_(folder + QStringLiteral("/record.lock")) {
        // A copy of the program that died holding it leaves a stale lock,
        // which QLockFile takes over after this long.
        lock_.setStaleLockTime(30000);
        locked_ = lock_.tryLock(kLockWaitMs);
    }
    bool Locked() const { return locked_; }
    // Why it could not be taken, for the player.
    QString Why(const QString& path) const {
        return lock_.error() == QLockFile::LockFailedError
                   ? QStringLiteral("\"%1\" を、ほかのピタモパズルが使っています。")
                         .arg(Native(path))
                   : QStringLiteral("\"%1\" に書き込めません。\nロックファイルを作れません。")
                         .arg(Native(path));
    }

  private:
    QLockFile lock_;
    bool locked_ = false;
};
} // namespace

RecordStore::RecordStore(QString folder) : folder_(std::move(folder)) {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString RecordStore::RecordPath() const {
    return folder_ + QStringLiteral("/record.txt");
}

QString RecordStore::KeptGamePath() const {
    return folder_ + QStringLiteral("/kept-game.txt");
}

record::PlayerRecord RecordStore::Load() {
    QFile file(RecordPath());
    if (!file.exists()) return {};
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestFile) bytes = file.readAll();
    file.close();
    if (auto r = record::RecordFromText(std::string_view(bytes.data(), bytes.size()))) return *r;
    // Not ours, damaged or cut off: kept for the player to look at, and a
    // fresh record in its place.
    const QString aside = RecordPath() + QStringLiteral(".bad-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (QFile::rename(RecordPath(), aside))
        note_ = QStringLiteral("記録のファイルが読めなかったので \"%1\" として残し、"
                               "新しい記録を始めました。")
                    .arg(Native(aside));
    else
        note_ = QStringLiteral("記録のファイル \"%1\" が読めません。新しい記録を始めます。")
                    .arg(Native(RecordPath()));
    return {};
}

bool RecordStore::Write(const QString& path, const QByteArray& bytes) {
    // Unbuffered, so that a short write (a full disk, a size limit) shows in
    // write()'s count: buffered, the flush at commit() lets it pass and a
    // cut-off file replaces the good one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        error_ = QStringLiteral("\"%1\" に書き込めません。\n%2")
                     .arg(Native(path), file.error() == QFileDevice::NoError
                                            ? QStringLiteral("書き込みが途中で止まりました。")
                                            : file.errorString());
        return false;
    }
    return true;
}

bool RecordStore::Locked(const QString& path, const std::function<bool()>& write) {
    error_.clear();
    if (!QDir().mkpath(folder_)) {
        error_ = QStringLiteral("フォルダ \"%1\" を作れません。").arg(Native(folder_));
        return false;
    }
    const FolderLock lock(folder_);
    if (!lock.Locked()) {
        error_ = lock.Why(path);
        return false;
    }
    return write();
}

bool RecordStore::Update(const std::function<void(record::PlayerRecord&)>& change,
                         record::PlayerRecord* after) {
    return Locked(RecordPath(), [&] {
        record::PlayerRecord r = Load();
        change(r);
        if (after) *after = r;
        return Write(RecordPath(), QByteArray::fromStdString(record::RecordText(r)));
    });
}

bool RecordStore::HasKeptGame() const {
    return QFileInfo(KeptGamePath()).isFile();
}

bool RecordStore::WriteKeptGame(const QByteArray& text) {
    return Locked(KeptGamePath(), [&] { return Write(KeptGamePath(), text); });
}

std::optional<QByteArray> RecordStore::ReadKeptGame() {
    error_.clear();
    QFile file(KeptGamePath());
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("\"%1\" を開けません。\n%2")
                     .arg(Native(KeptGamePath()), file.errorString());
        return std::nullopt;
    }
    if (file.size() > kLargestFile) {
        error_ =
            QStringLiteral("\"%1\" は続きのゲームではありません。").arg(Native(KeptGamePath()));
        return std::nullopt;
    }
    return file.readAll();
}

bool RecordStore::SetAsideKeptGame() {
    const FolderLock lock(folder_);
    return QFile::rename(KeptGamePath(), KeptGamePath() + QStringLiteral(".bad-") +
                                             QDateTime::currentDateTime().toString(
                                                 QStringLiteral("yyyyMMdd-hhmmss")));
}

bool RecordStore::RemoveKeptGame() {
    const FolderLock lock(folder_);
    return !HasKeptGame() || QFile::remove(KeptGamePath());
}
