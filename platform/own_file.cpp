/*
 * Looks at what stands at a path before using it, so that only a regular file is read. ReadOwnFile
 * checks the name, opens it, checks the open file again and then reads up to the caller's limit,
 * reporting the outcome as a status, with a reason when something is in the way. NotAnOwnFile
 * makes the first check alone, and a caller that means to write can follow it with SetAside to
 * free the name.
 */
#include "platform/own_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return QCoreApplication::translate("OwnFile", "シンボリックリンクです。");
    if (S_ISDIR(mode)) return QCoreApplication::translate("OwnFile", "フォルダーです。");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("OwnFile", "名前付きパイプ (FIFO) です。");
    if (S_ISSOCK(mode)) return QCoreApplication::translate("OwnFile", "ソケットです。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("OwnFile", "デバイスです。");
    return QCoreApplication::translate("OwnFile", "通常のファイルではありません。");
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
} // namespace

QString NotAnOwnFile(const QString& path) {
    struct stat st {};
    // A failed lstat gives empty whatever the error, so empty does not prove that a file is there.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return KindOf(st.st_mode);
}

OwnFileRead ReadOwnFile(const QString& path, qint64 largest) {
    OwnFileRead r;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT) return r;
        r.status = OwnFileRead::CannotRead;
        r.why = SystemError(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = OwnFileRead::NotOurs;
        r.why = KindOf(st.st_mode);
        return r;
    }
    // Asked before the open and again of what was opened: something put in
    // the file's place between the two is neither followed nor waited for.
    const Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)};
    // O_NOFOLLOW makes open fail with ELOOP on a link, which is how one swapped in after the lstat
    // is told from other failures.
    if (file.fd < 0) {
        r.status = errno == ELOOP ? OwnFileRead::NotOurs : OwnFileRead::CannotRead;
        r.why = errno == ELOOP ? KindOf(S_IFLNK) : SystemError(errno);
        return r;
    }
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = OwnFileRead::NotOurs;
        r.why = KindOf(st.st_mode);
        return r;
    }
    if (st.st_size > largest) {
        r.status = OwnFileRead::TooLarge;
        r.why = QCoreApplication::translate("OwnFile", "%1 バイトあります。").arg(st.st_size);
        return r;
    }
    r.bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype done = 0;
    for (;;) {
        // Keeps room for at least one byte, since a read of zero bytes would look like the end. A
        // 10-byte file fills the buffer, which grows to 4106; the next read returns 0 and the size
        // goes back to 10.
        if (done == r.bytes.size()) r.bytes.resize(done + 4096); // grown since fstat
        const ssize_t n = ::read(file.fd, r.bytes.data() + done, r.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = OwnFileRead::CannotRead;
            r.why = SystemError(errno);
            r.bytes.clear();
            return r;
        }
        if (n == 0) break;
        done += n;
        // Counted again because the file may grow while it is read. With a limit of 4096, 4096
        // bytes pass and 4097 do not.
        if (done > largest) {
            r.status = OwnFileRead::TooLarge;
            r.why =
                QCoreApplication::translate("OwnFile", "%1 バイトを超えています。").arg(largest);
            r.bytes.clear();
            return r;
        }
    }
    r.bytes.resize(done);
    r.status = OwnFileRead::Read;
    return r;
}

QString SetAside(const QString& path) {
    // Milliseconds in the name help keep two moves apart, as rename() would replace a file already
    // there.
    const QString aside =
        path + QStringLiteral(".bad-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    // rename() moves the name itself: a link is moved, not what it points to.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return {};
    return aside;
}

} // namespace platform
