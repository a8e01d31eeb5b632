/*
 * Answers questions about a save and its side files with plain file calls, before SQLite touches
 * them. Two of the answers can be an error carrying the path and the reason; the folder and -wal
 * checks only say yes or no, so a look that fails counts as no. Nothing is remembered between
 * calls, so an answer holds only for the moment it was taken.
 */
#include "backends/sqlite/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace glim {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& file) { return "'" + file.string() + "'"; }

// What stands at the path when it is there but is not a regular file.
const char* notAFile(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO (named pipe)";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "not a regular file";
    }
}

} // namespace

Result<bool> SaveFile::exists(const fs::path& file) {
    bool found = false;
    // The empty suffix is the save itself. A leftover -wal alone does not make the save exist, but
    // a folder standing at the -wal path is still an error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path(file.native() + suffix);
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        // A missing path may set ec as well, so this test has to come before the one for errors.
        if (status.type() == fs::file_type::not_found) continue;
        if (ec) return fail("cannot look at the save " + quoted(path) + ": " + ec.message());
        if (status.type() != fs::file_type::regular)
            return fail(quoted(path) + " is " + notAFile(status.type()) + ", not a save file; nothing was opened");
        if (*suffix == '\0') found = true;
    }
    return found;
}

Result<bool> SaveFile::hasDatabaseHeader(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail("cannot read the save " + quoted(file) + ": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("the save " + quoted(file) + " is not a regular file");
    }
    // sizeof counts the closing NUL, which is part of the header on disk: 15 characters and the
    // NUL make 16 bytes.
    std::array<char, sizeof kMagic> header{};
    std::size_t got = 0;
    while (got < header.size()) {
        // A read may return fewer bytes than asked, so each round continues after those already
        // received.
        const ssize_t n = ::read(fd, header.data() + got, header.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got == 0) return true;  // an empty file is an empty database
    return got == header.size() && std::equal(header.begin(), header.end(), kMagic, kMagic + sizeof kMagic);
}

bool SaveFile::folderWritable(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Creating a file takes both write and search permission on the folder. AT_EACCESS checks them
    // for the effective user, the one file creation is judged by.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool SaveFile::hasWalChanges(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(fs::path(file.native() + "-wal"), ec);
    return !ec && size > 0;
}

} // namespace glim
