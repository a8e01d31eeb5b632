/*
 * Picks the folder the game keeps its data in, checks that it can be used and holds it under a
 * file lock for as long as the DataFolder object lives. open() settles existence, kind, read
 * access and write access in that order, then calls lock(), which depends on writable_ being
 * settled by then. The open descriptor in lockFd_ is the lock itself: moving the object hands it
 * on, and destroying the object closes it.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

std::string why(int error) { return std::strerror(error); }

// The holder's process id as written in the lock file, or 0 when it is not there (yet).
long holderPid(int fd) {
    // One byte fewer than the buffer is read, and from_chars gets an explicit end, so the file
    // needs no terminator.
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(text, text + n, pid);
    // The number counts only when the text ends there or a newline follows: "4711\n" gives 4711,
    // while "47x" and "-5" give 0. The end is compared first, so *end is not read past the bytes
    // that came in.
    return ec == std::errc{} && pid > 0 && (end == text + n || *end == '\n') ? pid : 0;
}

} // namespace

fs::path xdgGameFolder(const char* variable, const char* homeFallback) {
    // A variable that is set but empty fails the '/' test too and falls through to HOME.
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return fs::path(xdg) / "glimmerhold";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / homeFallback / "glimmerhold";
    return {};
}

fs::path defaultDataFolder() {
    const auto folder = xdgGameFolder("XDG_DATA_HOME", ".local/share");
    // With neither variable usable the folder lands under the working directory, so callers never
    // get an empty path.
    return folder.empty() ? fs::current_path() / "glimmerhold-data" : folder;
}

Result<DataFolder> DataFolder::open(const fs::path& folder, const std::string& saveFile) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    // Tested before ec, because a missing folder may also set ec and must be created here, not
    // reported.
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(folder, ec);
        if (ec) return fail("cannot create the data folder " + folder.string() + ": " + ec.message());
    } else if (ec) {
        return fail("cannot use the data folder " + folder.string() + ": " + ec.message());
    } else if (status.type() != fs::file_type::directory) {
        return fail("the data folder " + folder.string() + " exists but is not a folder");
    }
    // AT_EACCESS asks for the effective user, the one later opens run as. X_OK is needed to reach
    // the files inside.
    if (::faccessat(AT_FDCWD, folder.c_str(), R_OK | X_OK, AT_EACCESS) != 0)
        return fail("cannot read the data folder " + folder.string() + ": " + why(errno));

    DataFolder result(folder);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
        // Kept at once, since fs::exists may change errno before the message is built.
        const int error = errno;
        result.writable_ = false;
        if (!fs::exists(folder / saveFile, ec))
            return fail("the data folder " + folder.string() + " cannot be written (" + why(error) +
                        ") and holds no save: there is nothing to play on and nothing could be kept");
    }
    if (auto locked = result.lock(); !locked) return Error{locked.error()};
    return result;
}

Result<void> DataFolder::lock() {
    const fs::path file = path_ / kLockFile;
    // Non-blocking, not followed through a link, and kept from child processes.
    constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // flock also works on a read-only descriptor, so a lock file that may only be read can still
    // be held. There is no O_CREAT here, so a missing file shows up as ENOENT below.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        if (!writable_ && errno == ENOENT) {
            Log::debug("app", "the data folder " + path_.string() + " is read-only and has no lock file; not locked");
            return {};
        }
        return fail("cannot lock the data folder " + path_.string() + ": " + file.string() + ": " + why(errno));
    }
    struct stat info {};
    // Asked of the open descriptor, not the path, so the answer is about the very file that gets
    // locked.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("cannot lock the data folder " + path_.string() + ": " + file.string() + " is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // The holder takes the lock before it writes its id, so 0 is possible here and the message
        // then leaves the process out.
        const long pid = error == EWOULDBLOCK ? holderPid(fd) : 0;
        ::close(fd);
        if (error != EWOULDBLOCK) return fail("cannot lock the data folder " + path_.string() + ": " + why(error));
        return fail("the data folder " + path_.string() + " is in use by another game" +
                    (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
                    "; quit that one first, or give this one another --data-dir");
    }
    lockFd_ = fd;
    // Who holds it, for the message of the next game that tries. The lock holds without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Done only once the lock is won, so a game that is turned away cannot wipe the holder's id.
    if (writable_ && (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())))
        Log::warning("app", "cannot write the process id into " + file.string() + ": " + why(errno));
    return {};
}

// The source is left with -1, so its destructor closes nothing and the lock keeps a single owner.
DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)), writable_(other.writable_), lockFd_(std::exchange(other.lockFd_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    // Without this test a self-move would close the descriptor and lose the lock.
    if (this != &other) {
        if (lockFd_ >= 0) ::close(lockFd_);
        path_ = std::move(other.path_);
        writable_ = other.writable_;
        lockFd_ = std::exchange(other.lockFd_, -1);
    }
    return *this;
}

DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

} // namespace glim
