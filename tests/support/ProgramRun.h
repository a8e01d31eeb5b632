#pragma once
// Runs a program to its end as the end-to-end tests do: input on stdin, stdout and stderr kept
// apart, the exit code. A program that hangs is killed at the time limit, with its children, so
// the test fails instead of stalling the suite.
#include <chrono>
#include <string>
#include <vector>

namespace glim::testing {

struct ProgramRun {
    // The exit status; -N when signal N ended it; -1 when it could not be started (err says why).
    int exitCode = -1;
    // Killed at the time limit.
    bool timedOut = false;
    std::string out;
    std::string err;

    // stdout, a line each, without the line ends.
    [[nodiscard]] std::vector<std::string> lines() const;
};

constexpr std::chrono::seconds kProgramTimeLimit{60};

// argv[0] is looked up on the PATH. input is read from stdin as a file is (a script redirected
// with <), so the program sees all of it and then its end.
ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& input = {},
                      std::chrono::seconds limit = kProgramTimeLimit);

// A command line for /bin/sh, for tests that need its pipes, redirections or variables. Only the
// test's own words belong in it.
ProgramRun runCommand(const std::string& commandLine, const std::string& input = {},
                      std::chrono::seconds limit = kProgramTimeLimit);

} // namespace glim::testing
