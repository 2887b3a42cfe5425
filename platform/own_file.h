// The program's own files in its data folder (the player's record, kept
// games): read without ever blocking, whatever is found at their names, and
// what is not a file of ours moved out of the way instead of being opened,
// followed or overwritten.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

struct OwnFileRead {
    enum Status {
        Read,       // `bytes` hold the file
        Missing,    // nothing at the name
        NotOurs,    // a link, a FIFO, a folder, a device...: `why` says which
        TooLarge,   // larger than the caller's limit
        CannotRead, // a regular file that could not be opened or read (no
                    // permission, an I/O error, no file handles left): `why`
    };
    Status status = Missing;
    QByteArray bytes;
    QString why;
};

// What is at `path`, found without following a link; empty for a regular
// file or nothing, else what it is, in the player's words.
QString NotAnOwnFile(const QString& path);

// The file at `path`, at most `largest` bytes.  A link is never followed and
// a FIFO or device never opened, so this never waits.
OwnFileRead ReadOwnFile(const QString& path, qint64 largest);

// Renames what is at `path` (a link itself, not its target) to
// path.bad-<time>: the new name, or empty when it could not be moved.
QString SetAside(const QString& path);

} // namespace platform
