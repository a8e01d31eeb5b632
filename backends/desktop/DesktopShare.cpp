/*
 * Starts the URL handler for a link without waiting for it, keeps its process id in running_, and
 * collects exited handlers on the next openLink, on reap and in the destructor.
 */
#include "backends/desktop/DesktopShare.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/Log.h"

extern char** environ;

namespace glim {

DesktopShare::DesktopShare(PutOnClipboard clipboard, std::string urlHandler)
    : clipboard_(std::move(clipboard)), urlHandler_(std::move(urlHandler)) {}

DesktopShare::~DesktopShare() { (void)reap(); }

Result<void> DesktopShare::shareText(std::string_view subject, std::string_view text) {
    if (!clipboard_) return fail("there is no clipboard without a window");
    return clipboard_(std::string(subject) + "\n" + std::string(text));
}

Result<void> DesktopShare::openLink(std::string_view url) {
    (void)reap();
    if (!isOpenableLink(url)) return fail("not a link the game opens");
    // argv needs writable, null-terminated strings, which a string_view does not promise, so both
    // are copied.
    std::string program = urlHandler_;
    std::string link(url);
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp: the handler is looked up on PATH and gets the link as argv[1], verbatim.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) return fail("cannot start " + urlHandler_ + ": " + std::strerror(error));
    running_.push_back(pid);
    return {};
}

bool DesktopShare::reap() {
    std::erase_if(running_, [this](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // With WNOHANG, 0 means the handler still runs, so its id stays for a later reap.
        if (done == 0) return false;
        // A handler ended by a signal has no exit status and is logged as -1.
        if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            Log::warning("share", urlHandler_ + " could not open the link (exit status " +
                                      std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
        // An id that waitpid refuses (-1) is dropped too; kept, it would stop reap from returning
        // true.
        return true;
    });
    return running_.empty();
}

} // namespace glim
