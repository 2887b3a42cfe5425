#include "platform/atomic_write.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace platform {

bool WriteAllChecked(QIODevice& device, const QByteArray& bytes, QString* error) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            // No progress is a failure too: a device that takes nothing
            // would otherwise be offered the same bytes for ever.
            if (error) *error = device.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

namespace {
// The bytes into a new file beside `path`, which is then renamed over the
// name: rename() replaces the directory entry, whatever it is, and never
// follows a link there.  QSaveFile would resolve the link and write its
// target.
bool WriteOwn(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo info(path);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        file.remove();
        return false;
    };
    if (!file.open()) return fail(file.errorString());
    if (!WriteAllChecked(file, bytes, error)) {
        file.remove();
        return false;
    }
    if (!file.flush()) return fail(file.errorString());
    if (::fsync(file.handle()) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (file.size() != bytes.size())
        return fail(QStringLiteral("%1 / %2 bytes written").arg(file.size()).arg(bytes.size()));
    file.setAutoRemove(false);
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(file.fileName());
        if (error) *error = why;
        return false;
    }
    return true;
}
} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         Target target) {
    if (target == Target::Own) return WriteOwn(path, bytes, error);
    QSaveFile file(path);
    // Unbuffered, so that each write reaches the system at once and its
    // failure is seen here.  Through Qt's write buffer a full disk shows
    // only when the buffer is flushed in commit(), and commit() then puts
    // the short file in place and still reports success.
    auto fail = [&] {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail();
    if (!WriteAllChecked(file, bytes, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail();
    // The size on disk is the proof that nothing was lost on the way.
    if (file.size() != bytes.size()) {
        if (error)
            *error = QStringLiteral("%1 / %2 bytes written").arg(file.size()).arg(bytes.size());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace platform
