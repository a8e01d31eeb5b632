// The real game against a scripted time server that lies once between right answers: far
// ahead, a year ahead, hours back, 1970, the next weekday, back and forth. Through the protocol:
// each lie is a warning, moves no reward, date or day, and the clock runs on from the last
// trusted time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using glim::testing::LoopbackServer;
using glim::testing::ProgramRun;
using glim::testing::runProgram;

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kDayMs = 24 * kHourMs;

// The answers in order, as offsets from the real time; a request past the list gets the truth.
class ScriptedTimeServer {
public:
    explicit ScriptedTimeServer(std::vector<std::int64_t> offsets)
        : offsets_(std::move(offsets)), server_([this](LoopbackServer::Connection& connection) {
              const std::size_t i = next_++;
              const std::int64_t offset = i < offsets_.size() ? offsets_[i] : 0;
              LoopbackServer::reply(200, R"({"serverTime":")" + std::to_string(nowMs() + offset) + R"("})")(connection);
          }) {}
    [[nodiscard]] std::string url() const { return server_.url(); }

private:
    std::vector<std::int64_t> offsets_;
    std::atomic<std::size_t> next_{0};
    LoopbackServer server_;
};

ProgramRun play(const fs::path& dir, const std::string& url, const std::string& script) {
    return runProgram({GLIM_GAME_BINARY, "--headless", "--data-dir", (dir / "data").string(), "--time-server", url},
                      script);
}

TEST(TrustedClockProgram, ALieBetweenRightAnswersIsAWarningAndMovesNothing) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> lies;
    };
    const std::int64_t year9999 = 253'402'300'000'000 - nowMs();
    const Case cases[] = {
        {"year 9999", {year9999}},
        {"a year ahead", {365 * kDayMs}},
        {"two hours back", {-2 * kHourMs}},
        {"1970", {-nowMs()}},
        {"the next weekday", {kDayMs}},
        {"back and forth", {-kDayMs, kDayMs}},
    };
    // Everything is seeded by the first answer, the daily coins collected; then the lies, one a
    // trip to the background, then the truth again.
    const std::string before =
        "settle\nadvance 6\ntap modals/dailyModal/collectButtonChoice/collectButton\nadvance 1\n"
        "prefs get coins\nprefs get spins\nprefs get lastTimeGotDaily\nprefs get lastTimeGotExtraMana\n"
        "prefs get lastTimeGotWheel\nprefs get challengeDay\nactive wheelComponent/dot\n";
    const std::string after =
        "prefs get coins\nprefs get spins\nprefs get lastTimeGotDaily\nprefs get lastTimeGotExtraMana\n"
        "prefs get lastTimeGotWheel\nprefs get challengeDay\nactive wheelComponent/dot\nactive modals/dailyModal\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glim::testing::TempFolder dir;
        std::vector<std::int64_t> answers{0};
        answers.insert(answers.end(), c.lies.begin(), c.lies.end());
        answers.push_back(0);
        ScriptedTimeServer server(answers);

        std::string script = before;
        for (std::size_t i = 0; i < c.lies.size(); ++i) script += "pause\nresume\nsettle\nadvance 6\n";
        script += after + "clock\npause\nresume\nsettle\nadvance 6\n" + after + "quit\n";
        const ProgramRun run = play(dir.path(), server.url(), script);
        const std::vector<std::string> lines = run.lines();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // settle, advance, tap, advance, then seven values; each trip four lines.
        const std::size_t valuesAt = 4;
        const std::size_t afterLies = valuesAt + 7 + 4 * c.lies.size();
        ASSERT_EQ(lines.size(), afterLies + 8 + 1 + 4 + 8 + 1) << run.err;
        const std::vector<std::string> seeded(lines.begin() + valuesAt, lines.begin() + valuesAt + 7);
        for (std::size_t block : {afterLies, afterLies + 8 + 1 + 4}) {
            const std::vector<std::string> values(lines.begin() + static_cast<std::ptrdiff_t>(block),
                                                  lines.begin() + static_cast<std::ptrdiff_t>(block) + 7);
            EXPECT_EQ(values, seeded) << "no coins, mana, date, day or wheel moved";
            EXPECT_EQ(lines[block + 7], "ok false") << "the daily coins are not offered again";
        }
        // The clock ran on from the trusted time: the real time, give or take the run.
        const std::string clock = lines[afterLies + 8];
        EXPECT_EQ(clock.substr(0, 7), "ok " + std::to_string(1970 + nowMs() / (365.2425 * kDayMs)).substr(0, 4))
            << clock;
        EXPECT_NE(run.err.find("not trusted"), std::string::npos) << run.err;
    }
}

} // namespace
