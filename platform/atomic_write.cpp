#include "atomic_write.h"

#include <QSaveFile>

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

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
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
