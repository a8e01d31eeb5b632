/*
 * Runs the server binary as a child process with its output on pipes. A ServerProcess stays up
 * while a test talks to it: the constructor blocks until the first stdout line gives the port, and
 * waitForExit() collects the exit code and then stderr. runToEnd() serves runs that finish by
 * themselves. Both start the child through spawn() and collect it through reap(), which may
 * succeed only once per process.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace glim::timeserver::testing {
namespace {

pid_t spawn(const std::vector<std::string>& arguments, int out, int err) {
    std::vector<std::string> all{GLIM_TIMESERVER_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open across exec, while the pipe ends themselves are
    // close-on-exec. The child thus holds just the standard descriptors, and its exit brings end
    // of file to the reader.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Reads what is there until end of file or `limit`.
void readAll(int fd, std::string& into, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Less than a millisecond left rounds down to 0; the floor of 1 keeps that last poll a
        // real wait and never passes a negative, endless timeout.
        if (::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 1))) <= 0) return;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        into.append(buffer, static_cast<std::size_t>(n));
    }
}

// Polls every 10 ms because waitpid has no timeout. Gives the exit code, -1 for a child ended by a
// signal, or -2 while it is still running at the limit; the callers turn -2 into their own
// handling.
int reap(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ServerProcess::ServerProcess(std::vector<std::string> arguments, rlim_t descriptorLimit) {
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
    // posix_spawn has no limits of its own: the child inherits this process's, lowered for the
    // spawn only (the hard limit stays, so the old one comes back).
    rlimit own{};
    ::getrlimit(RLIMIT_NOFILE, &own);
    if (descriptorLimit > 0) {
        rlimit lowered = own;
        lowered.rlim_cur = descriptorLimit;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    pid_ = spawn(arguments, out[1], err[1]);
    if (descriptorLimit > 0) ::setrlimit(RLIMIT_NOFILE, &own);
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends are closed by now; an open one would keep end of file from ever
    // arriving on these.
    out_ = out[0];
    err_ = err[0];
    if (pid_ < 0) return;

    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char c = 0;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        // Read a byte at a time, so nothing after the newline is taken from the pipe. End of file
        // here means the child has gone without a full line, and port_ stays 0.
        if (::read(out_, &c, 1) != 1) break;
        if (c == '\n') {
            listeningLine_ = text;
            break;
        }
        text += c;
    }
    // The last colon, since an IPv6 address has its own: "listening on [::1]:8787" gives port
    // 8787.
    const auto colon = listeningLine_.rfind(':');
    if (listeningLine_.starts_with("listening on ") && colon != std::string::npos) {
        port_ = static_cast<std::uint16_t>(std::stoi(listeningLine_.substr(colon + 1)));
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Collecting the killed child keeps it from staying behind as a zombie for the rest of the
        // test run.
        reap(pid_, std::chrono::seconds(5));
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
}

void ServerProcess::signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
}

bool ServerProcess::limitDescriptors(rlim_t limit) {
    rlimit current{};
    if (pid_ <= 0 || ::prlimit(pid_, RLIMIT_NOFILE, nullptr, &current) != 0) return false;
    // Only the soft limit changes; the hard limit read above is written back as it was.
    current.rlim_cur = limit;
    return ::prlimit(pid_, RLIMIT_NOFILE, &current, nullptr) == 0;
}

int ServerProcess::waitForExit(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return -1;
    const int code = reap(pid_, limit);
    // Still running: pid_ is kept, so a later wait, or the kill in the destructor, still reaches
    // the child.
    if (code == -2) return -1;
    // Once reaped, the number may be given to another process; clearing it keeps signal() and the
    // destructor from hitting that one.
    pid_ = -1;
    readAll(err_, errors_, std::chrono::seconds(2));
    return code;
}

std::string ServerProcess::errors() {
    return errors_;
}

ProgramRun runToEnd(const std::vector<std::string>& arguments) {
    ProgramRun run;
    int both[2] = {-1, -1};
    if (::pipe2(both, O_CLOEXEC) != 0) return run;
    const pid_t pid = spawn(arguments, both[1], both[1]);
    ::close(both[1]);
    if (pid > 0) {
        // Output is drained before the exit is awaited: a child that fills the pipe would block in
        // its write and never exit.
        readAll(both[0], run.output, std::chrono::seconds(10));
        run.exitCode = reap(pid, std::chrono::seconds(10));
        if (run.exitCode == -2) {
            ::kill(pid, SIGKILL);
            reap(pid, std::chrono::seconds(5));
            run.exitCode = -1;
        }
    }
    ::close(both[0]);
    return run;
}

} // namespace glim::timeserver::testing
