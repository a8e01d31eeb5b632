#pragma once
// Where the game keeps its save and logs: the folder named on the command line, else
// $XDG_DATA_HOME/glimmerhold, else ~/.local/share/glimmerhold.
//
// A running game holds the folder: an exclusive flock on glimmerhold.lock in it, with the holder's
// process id written inside, so a second game on the same folder names the first and stops
// instead of both playing and overwriting each other's spins. The lock goes with the process, so
// a crash never leaves the folder held.
#include <filesystem>
#include <string>

#include "common/Result.h"

namespace glim {

[[nodiscard]] std::filesystem::path defaultDataFolder();
// The game's folder under an XDG base directory: $<variable>/glimmerhold when the variable
// holds an absolute path (XDG says a relative one must be ignored), else ~/<fallback>/glimmerhold;
// empty when neither is known.
[[nodiscard]] std::filesystem::path xdgGameFolder(const char* variable, const char* homeFallback);

class DataFolder {
public:
    static constexpr const char* kLockFile = "glimmerhold.lock";

    // Creates the folder if needed, checks it and locks it. An error names the folder and why it
    // cannot be used: it cannot be created or read, it is not a folder, another game holds it, or
    // it cannot be written and holds no save (saveFile) to play on.
    // A folder that cannot be written but holds a save is used: the game plays on it without
    // saving. Without a lock file there it is not locked, which is harmless when nothing is written.
    [[nodiscard]] static Result<DataFolder> open(const std::filesystem::path& folder,
                                                 const std::string& saveFile = "save.db");

    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    // Lets the folder go.
    ~DataFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] bool writable() const { return writable_; }
    [[nodiscard]] bool locked() const { return lockFd_ >= 0; }

private:
    explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
    Result<void> lock();

    std::filesystem::path path_;
    bool writable_ = true;
    int lockFd_ = -1;
};

} // namespace glim
