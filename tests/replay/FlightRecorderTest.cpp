// The window's flight recorder: a report on demand, its bound, and the report a crash writes
// from its signal handler (in a child that then dies of it).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "replay/FlightRecorder.h"
#include "support/TempFolder.h"

namespace glim::replay {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    return files;
}

TEST(FlightRecorder, AReportHoldsTheSessionSoFarAndItsLastLine) {
    const testing::TempFolder folder;
    FlightRecorder recorder(4096);
    EXPECT_TRUE(recorder.write(R"({"glimmerhold-replay":1})", 0));
    EXPECT_TRUE(recorder.write(R"({"f":1,"dt":0.5})", 1));
    const auto first = recorder.writeReport(folder / "reports", R"({"end":"save","frames":1,"save":{}})");
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first.value().parent_path(), folder / "reports");
    EXPECT_EQ(linesOf(first.value()),
              (std::vector<std::string>{R"({"glimmerhold-replay":1})", R"({"f":1,"dt":0.5})", R"({"end":"save","frames":1,"save":{}})"}));
    // A second report in the same second is a file of its own.
    const auto second = recorder.writeReport(folder / "reports", R"({"end":"save","frames":1,"save":{}})");
    ASSERT_TRUE(second);
    EXPECT_NE(second.value(), first.value());

    // Full: the limit's line is the last, and the report adds nothing after it.
    const std::string line(100, 'x');
    std::uint64_t frames = 1;
    while (recorder.write(line, ++frames)) {
    }
    EXPECT_LE(recorder.size(), 4096u);
    const auto full = recorder.writeReport(folder / "reports", R"({"end":"save"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(linesOf(full.value()).back(), R"({"end":"limit reached","frames":)" + std::to_string(frames) + "}");
}

TEST(FlightRecorder, ACrashWritesItsReportFromTheSignalHandler) {
    const struct {
        const char* what;
        int signal;  // what the child dies of
        std::string lastLine;
    } cases[] = {
        {"a fatal signal", SIGSEGV, R"({"end":"crash","frames":7,"signal":11})"},
        {"an uncaught exception", SIGABRT, R"({"end":"crash","frames":7,"signal":0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::TempFolder folder;
        const pid_t pid = ::fork();
        if (pid == 0) {
            FlightRecorder recorder(1 << 16);
            (void)recorder.write(R"({"glimmerhold-replay":1})", 0);
            recorder.frameStarted(7);
            recorder.armCrashReport(folder / "reports");
            ::close(STDERR_FILENO);
            if (c.signal == SIGSEGV) ::raise(SIGSEGV);
            // Out of gtest's reach: an exception no one catches ends a thread with terminate.
            std::thread([] { throw std::runtime_error("uncaught"); }).join();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const auto files = filesIn(folder / "reports");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].filename().string().rfind("crash-", 0), 0u) << files[0];
        EXPECT_EQ(linesOf(files[0]), (std::vector<std::string>{R"({"glimmerhold-replay":1})", c.lastLine}));
    }
}

} // namespace
} // namespace glim::replay
