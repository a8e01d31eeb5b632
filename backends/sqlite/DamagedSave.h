#pragma once
// A save that cannot be read is moved aside, never deleted: the player (or a bug report) may still
// recover it. save.db becomes save.db.corrupt-20261223T071500Z, and its -wal, -shm and -journal
// files follow under that name, so SQLite still pairs them when the kept copy is opened.
#include <chrono>
#include <filesystem>

#include "common/Result.h"

namespace glim {

class DamagedSave {
public:
    // The name the file is kept under at that moment (UTC); a "-2", "-3"... suffix is added when
    // an earlier repair in the same second already took the name.
    [[nodiscard]] static std::filesystem::path keptName(const std::filesystem::path& file,
                                                        std::chrono::system_clock::time_point when);

    // Renames the file and its companions; returns the kept file's path. On failure nothing
    // has moved.
    [[nodiscard]] static Result<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                                                 std::chrono::system_clock::time_point when);
};

} // namespace glim
