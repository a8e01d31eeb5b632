#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace glim::timeserver::testing {

// glimmer-timeserver as a child process. Every wait is bounded; a child still running when the
// object goes is killed.
class ServerProcess {
public:
    // With `descriptorLimit`, the child starts with that many file descriptors at most.
    explicit ServerProcess(std::vector<std::string> arguments, rlim_t descriptorLimit = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The first stdout line, "listening on HOST:PORT", or empty if none came within the wait.
    const std::string& listeningLine() const { return listeningLine_; }
    std::uint16_t port() const { return port_; }

    void signal(int number);
    // Lowers the running child's descriptor limit, below what it planned for at its start.
    bool limitDescriptors(rlim_t limit);
    // The exit code, or -1 when it did not exit normally within `limit`.
    int waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // What it wrote to stderr (complete once it has exited).
    std::string errors();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string listeningLine_;
    std::uint16_t port_ = 0;
    std::string errors_;
};

// Runs the program to its end (for command-line errors); stdout and stderr together.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};
ProgramRun runToEnd(const std::vector<std::string>& arguments);

} // namespace glim::timeserver::testing
