#pragma once
// Looks at the save's files before SQLite opens them. Opening a FIFO waits for a writer forever,
// and a device or a folder is nobody's save, so nothing is opened until each path is known to be
// a regular file.
#include <filesystem>

#include "common/Result.h"

namespace glim {

class SaveFile {
public:
    // Whether the save is there; an error naming the path when it, or its -wal, -shm or -journal,
    // is there but is not a regular file, or cannot be looked at.
    [[nodiscard]] static Result<bool> exists(const std::filesystem::path& file);
    // SQLite opens a -wal beside the file (and rebuilds its -shm) before it reads the header, so a
    // file that plainly is not a database is recognised here and kept exactly as found. An empty
    // file counts as a database. Opened without blocking and checked again once open, so a FIFO
    // put in its place meanwhile cannot hang the start either.
    [[nodiscard]] static Result<bool> hasDatabaseHeader(const std::filesystem::path& file);
    // Its folder lets this process create files.
    [[nodiscard]] static bool folderWritable(const std::filesystem::path& file);
    // Its -wal holds changes not yet in the file.
    [[nodiscard]] static bool hasWalChanges(const std::filesystem::path& file);
};

} // namespace glim
