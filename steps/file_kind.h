// Only a regular file can be a step file.  A FIFO or a device would block
// the reader, or never end, and a directory has no bytes at all, so what a
// path names is asked before anything tries to open it.
#pragma once

#include <string>

enum class FileKind { Regular, Missing, Directory, Fifo, Socket, Device, Other };

// What `path` names (a link is followed), found without opening it.
FileKind KindOfFile(const std::string& path);
