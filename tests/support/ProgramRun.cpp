/*
 * Starts a program with stdin on a temporary file and stdout and stderr on two pipes, then
 * collects its output until it ends or the deadline passes. One loop polls both pipes, drains
 * whichever is ready and checks whether the program can be reaped; a second wait covers a program
 * that closed its output before exiting. A timeout leaves the program unreaped, so its process
 * group can still be killed by number and its status read afterwards. Setup failures come back as
 * a ProgramRun with err filled in.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace glim::testing {
namespace {

using Clock = std::chrono::steady_clock;

// An unnamed file holding the input, read from its start; -1 when it cannot be made.
int inputFile(const std::string& input) {
    std::FILE* file = std::tmpfile();
    if (!file) return -1;
    // The duplicate keeps the unnamed file alive after fclose and leaves one plain descriptor to
    // manage.
    const int fd = ::dup(::fileno(file));
    std::fclose(file);
    if (fd < 0) return -1;
    std::size_t written = 0;
    while (written < input.size()) {
        const ssize_t n = ::write(fd, input.data() + written, input.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        written += static_cast<std::size_t>(n);
    }
    // The child's stdin shares this descriptor's offset, so without the rewind it would start at
    // the end of the input.
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

// What is in the pipe now; false at its end.
bool drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN means the pipe is empty but still open; end of file and other errors both count
        // as the end.
        return n < 0 && errno == EAGAIN;
    }
}

// Exit status 3 gives 3 and death by SIGKILL gives -9, so a signal cannot be mistaken for an exit
// status, which is 0 to 255.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

ProgramRun failed(const std::string& what) {
    ProgramRun run;
    run.err = "cannot " + what + ": " + std::strerror(errno);
    return run;
}

} // namespace

std::vector<std::string> ProgramRun::lines() const {
    std::vector<std::string> all;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) all.push_back(line);
    return all;
}

ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& input, std::chrono::seconds limit) {
    if (argv.empty()) return failed("run an empty command");
    const int in = inputFile(input);
    if (in < 0) return failed("write the input of " + argv[0]);
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        ProgramRun run = failed("make pipes for " + argv[0]);
        for (const int fd : {in, out[0], out[1], err[0], err[1]})
            if (fd >= 0) ::close(fd);
        return run;
    }

    // posix_spawnp takes non-const char pointers, so they point into a copy, which must stay
    // unchanged until the call.
    std::vector<std::string> words = argv;
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves close-on-exec off the copies, so the program gets these three streams while the
    // original descriptors close when it starts.
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // A group of its own, so the time limit ends whatever it started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's pid the group's number too, which the kill of -pid below relies
    // on.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in);
    ::close(out[1]);
    ::close(err[1]);

    ProgramRun run;
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        // posix_spawnp returns the error number itself, so errno is not consulted here.
        run.err = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return run;
    }

    // Both pipes are read as they fill, so a program that writes much to one never blocks.
    const Clock::time_point deadline = Clock::now() + limit;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    // Only the reading ends become non-blocking: drain reads until nothing is left and would
    // otherwise hang on its last read.
    for (pollfd& p : fds) ::fcntl(p.fd, F_SETFL, ::fcntl(p.fd, F_GETFL) | O_NONBLOCK);
    int status = 0;
    bool reaped = false;
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            run.timedOut = true;
            break;
        }
        // Woken now and then to see whether the program has ended while something it started
        // still holds the pipes open.
        ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 100)));
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            if (!drain(fds[i].fd, *into[i])) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe carries on alone; the loop
                // ends when both are -1.
                fds[i].fd = -1;
            }
        }
        if (!reaped && ::waitpid(pid, &status, WNOHANG) == pid) reaped = true;
        // Output written just before the exit may still be in the pipes, so they are drained once
        // more after the reap. End of file is not awaited, since a background process may still
        // hold the writing ends.
        if (reaped) {
            for (int i = 0; i < 2; ++i)
                if (fds[i].fd >= 0) drain(fds[i].fd, *into[i]);
            break;
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) ::close(p.fd);
    if (!reaped && !run.timedOut) {
        // The pipes closed: the end is a moment away, unless the program closed them and hangs.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() >= deadline) {
                run.timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        reaped = !run.timedOut;
    }
    if (run.timedOut) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        run.err += "\n[killed after " + std::to_string(limit.count()) + " s]\n";
    }
    run.exitCode = exitCodeOf(status);
    return run;
}

ProgramRun runCommand(const std::string& commandLine, const std::string& input, std::chrono::seconds limit) {
    return runProgram({"/bin/sh", "-c", commandLine}, input, limit);
}

} // namespace glim::testing
