// Writing a whole file in one piece: the bytes go to a file beside it, and
// only when every one of them has reached the disk does that file take the
// old one's place.  A full disk, a quota or an interrupted write leave the
// old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace platform {

// Writes every byte to `device`, checking each write (a device may take
// fewer bytes than offered).  False, with the reason in *error, when the
// device refuses or stops taking bytes.
bool WriteAllChecked(QIODevice& device, const QByteArray& bytes, QString* error);

// What is at the path a write replaces.
enum class Target {
    // A file the player chose: a link there is followed and its target
    // written.
    Chosen,
    // A file of the program's own: the new file takes the place of the name
    // itself, so that a link there is replaced, never written through.
    Own,
};

// `bytes` become the file at `path`, or nothing changes: false, with the
// reason in *error (the system's words, e.g. "No space left on device").
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         Target target = Target::Chosen);

} // namespace platform
