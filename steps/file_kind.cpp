#include "steps/file_kind.h"

#include <filesystem>
#include <system_error>

FileKind KindOfFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    switch (status.type()) {
    case fs::file_type::regular:
        return FileKind::Regular;
    case fs::file_type::not_found:
    case fs::file_type::none:
        return FileKind::Missing;
    case fs::file_type::directory:
        return FileKind::Directory;
    case fs::file_type::fifo:
        return FileKind::Fifo;
    case fs::file_type::socket:
        return FileKind::Socket;
    case fs::file_type::block:
    case fs::file_type::character:
        return FileKind::Device;
    default:
        // Unknown, or a status that could not be read (no permission on
        // a folder on the way): the open that follows says why.
        return ec ? FileKind::Missing : FileKind::Other;
    }
}
