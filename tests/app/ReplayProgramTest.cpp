// Sessions of the real program recorded with --record and played again with --replay: a QA
// script's session across a time-server answer replays to the same save; a recording edited by
// one step is reported at that step; --until stops with the protocol open; a spin in flight when
// the game was killed is paid the same when its next start is replayed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using glim::testing::LoopbackServer;
using glim::testing::ProgramRun;
using glim::testing::runProgram;

// 2026-12-24 20:00:00 UTC, a Thursday.
constexpr const char* kServerTime = R"({"serverTime":"1798142400000"})";

// Every part of a first session a tester would touch: the time server's answer, the daily
// coins, spins and the second spin's interstitial, autoplay, the map, the wheel's swipe, the
// free mana video, a challenge collected, a trip to the background.
constexpr const char* kSession =
    "settle\nadvance 6\ntap modals/dailyModal/collectButtonChoice/collectButton\nadvance 1\n"
    "tap spinButton\nadvance 3.5\ntap spinButton\nadvance 3\ntap modals/houseInterstitial/closeButton\nadvance 3.5\n"
    "press spinButton\nadvance 1\nrelease spinButton\nadvance 12\ntap spinButton\nadvance 4\n"
    "prefs get numberOfSpins\n"
    "tap cryptoMapButton\nadvance 0.3\ntap modals/coinProgressionModal/closeButton\nadvance 0.5\n"
    "tap wheelComponent\nadvance 0.2\nswipe 540 1100 540 900 0.2\nadvance 6\n"
    "text modals/rewardPopup/titleText\ntap modals/rewardPopup/collectButton\nadvance 1\n"
    "tap freeManaComponent\nadvance 0.5\ntap modals/freeCoinsModal/watchVideoButton\nadvance 7\n"
    "tap modals/houseRewardedVideo/closeButton\nadvance 0.5\n"
    "text modals/rewardPopup/titleText\ntap modals/rewardPopup/collectButton\nadvance 1\n"
    "prefs set-int currentChallengeProgress 3950\ntap spinButton\nadvance 4\nkey escape\nadvance 1\n"
    "active modals/dailyChallengePopup\nprefs get coins\ntap modals/dailyChallengePopup/collectButton\nadvance 3\n"
    "prefs get coins\npause\nresume\nsettle\nadvance 2\nquit\n";

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const auto& line : lines) out << line << '\n';
}

ProgramRun replay(const fs::path& file, const std::vector<std::string>& more = {}, const std::string& input = {}) {
    std::vector<std::string> argv{GLIM_GAME_BINARY, "--replay", file.string()};
    argv.insert(argv.end(), more.begin(), more.end());
    return runProgram(argv, input);
}

// One recording of kSession, shared by the tests that read or edit it.
class ReplayProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new glim::testing::TempFolder("replay-program");
        LoopbackServer server(LoopbackServer::reply(200, kServerTime));
        recorded_ = new ProgramRun(runProgram({GLIM_GAME_BINARY, "--headless", "--data-dir", (*folder_ / "data").string(),
                                               "--seed", "11", "--time-server", server.url(), "--record",
                                               recording().string()},
                                              kSession));
    }
    static void TearDownTestSuite() {
        delete recorded_;
        delete folder_;
    }
    static fs::path recording() { return *folder_ / "session.replay"; }
    static fs::path edited() { return *folder_ / "edited.replay"; }

    // The recording with the first line that `pick` accepts changed by `edit`; the frame it
    // names, or 0 when no line was picked.
    static std::uint64_t editFirst(const std::function<bool(const nlohmann::json&)>& pick,
                                   const std::function<void(nlohmann::json&)>& edit) {
        auto lines = readLines(recording());
        std::uint64_t frame = 0;
        for (std::size_t i = 2; i < lines.size() && frame == 0; ++i) {
            auto line = nlohmann::json::parse(lines[i]);
            if (!pick(line)) continue;
            edit(line);
            lines[i] = line.dump();
            frame = line.value("f", std::uint64_t{0});
        }
        writeLines(edited(), lines);
        return frame;
    }

    static glim::testing::TempFolder* folder_;
    static ProgramRun* recorded_;
};

glim::testing::TempFolder* ReplayProgram::folder_ = nullptr;
ProgramRun* ReplayProgram::recorded_ = nullptr;

TEST_F(ReplayProgram, ARecordedSessionReplaysToTheSameSave) {
    ASSERT_EQ(recorded_->exitCode, 0) << recorded_->err;
    // The session went where it was meant to.
    const std::string& out = recorded_->out;
    EXPECT_NE(out.find("ok Wheel Reward"), std::string::npos) << out;
    EXPECT_NE(out.find("ok Free Mana"), std::string::npos) << out;
    EXPECT_NE(out.find("ok true"), std::string::npos) << "the challenge popup: " << out;

    const auto lines = readLines(recording());
    ASSERT_GE(lines.size(), 3u);
    const auto header = nlohmann::json::parse(lines.front());
    EXPECT_EQ(header.at("glimmerhold-replay"), 1);
    EXPECT_EQ(header.at("seed"), 11);
    EXPECT_EQ(lines.front().find(folder_->path().string()), std::string::npos) << "no path of the machine: " << lines.front();
    EXPECT_TRUE(header.at("save").is_object());
    EXPECT_EQ(nlohmann::json::parse(lines.back()).at("end"), "save");
    bool answered = false;
    for (const auto& line : lines) answered = answered || line.find(R"("http":[[1,true)") != std::string::npos;
    EXPECT_TRUE(answered) << "the time server's answer is in the recording";

    const ProgramRun run = replay(recording());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    ASSERT_EQ(run.lines().size(), 1u) << run.out;
    EXPECT_EQ(run.lines()[0].rfind("replay matches: ", 0), 0u) << run.out;
}

TEST_F(ReplayProgram, AnEditedRecordingIsReportedAtTheStepItChanges) {
    ASSERT_EQ(recorded_->exitCode, 0) << recorded_->err;
    struct Case {
        const char* what;
        std::function<bool(const nlohmann::json&)> pick;
        std::function<void(nlohmann::json&)> edit;
        // In the message, after the step's name.
        std::string says;
    };
    const auto inputOf = [](const nlohmann::json& line, const char* kind) {
        return line.value("do", "") == "dispatch" && line.at("in").at(0).at(0) == kind;
    };
    const std::vector<Case> cases{
        // The spin's tap lands in a corner instead: the spin is never paid.
        {"one input moved",
         [&](const nlohmann::json& line) { return inputOf(line, "up") && line.contains("save"); },
         [](nlohmann::json& line) { line["in"][0][1] = 5.0; line["in"][0][2] = 5.0; },
         ": the save's "},
        {"an HTTP request left out",
         [](const nlohmann::json& line) { return line.contains("get"); },
         [](nlohmann::json& line) { line.erase("get"); },
         ": the HTTP client was asked for a request of http://127.0.0.1:"},
        {"a clock reading left out",
         [](const nlohmann::json& line) { return line.contains("clock") && line.contains("dt"); },
         [](nlohmann::json& line) { line.erase("clock"); },
         ": the device clock was asked for "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t frame = editFirst(c.pick, c.edit);
        ASSERT_GT(frame, 0u);
        const ProgramRun run = replay(edited());
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        ASSERT_EQ(run.lines().size(), 1u) << run.out;
        EXPECT_NE(run.out.find("frame " + std::to_string(frame) + c.says), std::string::npos) << run.out;
    }
    // The input of a changed step is named with the values.
    editFirst([&](const nlohmann::json& line) { return inputOf(line, "up") && line.contains("save"); },
              [](nlohmann::json& line) { line["in"][0][1] = 5.0; line["in"][0][2] = 5.0; });
    const ProgramRun moved = replay(edited());
    EXPECT_NE(moved.out.find("in the replay but"), std::string::npos) << moved.out;
    EXPECT_NE(moved.out.find("input in that step: up 5.0,5.0,0"), std::string::npos) << moved.out;

    // The final save changed: named at the end, key by key.
    auto lines = readLines(recording());
    auto last = nlohmann::json::parse(lines.back());
    last["save"]["coins"] = 1;
    lines.back() = last.dump();
    writeLines(edited(), lines);
    const ProgramRun end = replay(edited());
    EXPECT_EQ(end.exitCode, 1);
    EXPECT_NE(end.out.find("at the end, after frame "), std::string::npos) << end.out;
    EXPECT_NE(end.out.find("the save's coins is int "), std::string::npos) << end.out;
    EXPECT_NE(end.out.find(" in the replay but int 1 in the recording"), std::string::npos) << end.out;
}

TEST_F(ReplayProgram, UntilStopsAtTheFrameWithTheProtocolOpen) {
    ASSERT_EQ(recorded_->exitCode, 0) << recorded_->err;
    // The first spin's tap: its release pays the spin, which stays in flight while the reels turn.
    std::uint64_t frame = 0;
    for (const auto& text : readLines(recording())) {
        const auto line = nlohmann::json::parse(text);
        if (line.contains("save") && line["save"].contains("spinInFlight") && line["save"]["spinInFlight"] != "") {
            frame = line.at("f").get<std::uint64_t>();
            break;
        }
    }
    ASSERT_GT(frame, 0u);
    const ProgramRun run = replay(recording(), {"--until", std::to_string(frame + 10)},
                                  "prefs get spinInFlight\nactive spinButton\nadvance 5\nprefs get spinInFlight\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto answers = run.lines();
    ASSERT_EQ(answers.size(), 5u) << run.out;
    EXPECT_EQ(answers[0].rfind("ok string ", 0), 0u) << answers[0];
    EXPECT_NE(answers[0], "ok string ") << "the spin is in flight at that frame";
    EXPECT_EQ(answers[1], "ok true");
    EXPECT_EQ(answers[3], "ok string ") << "and the game goes on from there";
    EXPECT_NE(run.err.find("replay stopped after frame " + std::to_string(frame + 10)), std::string::npos) << run.err;
}

TEST_F(ReplayProgram, FilesThatAreNoReplayAreSaidSo) {
    const struct {
        const char* what;
        std::string text;
        std::string says;
    } cases[] = {
        {"not JSON", "hello\n", "is not a JSON object"},
        {"another format", R"({"glimmerhold-replay":2})" "\n", "a replay of format 2"},
        {"no header", R"({"f":1})" "\n", "not a Glimmerhold replay"},
        {"empty", "", "is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(edited()) << c.text;
        const ProgramRun run = replay(edited());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    const ProgramRun missing = replay(*folder_ / "no-such.replay");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read the replay"), std::string::npos) << missing.err;
}

// The protocol's `type` gives a field the focus from outside the game: a step of its own.
TEST(ReplayTyping, TextTypedIntoTheDeveloperPanelReplays) {
    const glim::testing::TempFolder folder;
    const fs::path file = folder / "typed.replay";
    const ProgramRun played = runProgram(
        {GLIM_GAME_BINARY, "--headless", "--cheat-mode", "--no-ads", "--data-dir", (folder / "data").string(), "--seed", "2",
         "--record", file.string()},
        "advance 1\ntap cheatsButton\nadvance 0.5\ntype modals/cheatLayer/getCoinsInput 12345\n"
        "tap modals/cheatLayer/getCoinsButton\nadvance 0.5\nprefs get coins\nquit\n");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("ok int 62345"), std::string::npos) << played.out;
    const ProgramRun run = replay(file);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("replay matches: ", 0), 0u) << run.out;
}

// The kill test's rounds, recorded, with its seeds and moments (GLIM_KILL_TEST_SEED): a game under autoplay killed
// at a moment drawn from the seed, then its next start. The killed recording replays up to where it was cut; a spin in
// flight at the kill is paid at the replayed start as it was at the recorded one.
TEST(ReplayKill, AKilledSessionsNextStartReplaysItsSpinInFlight) {
    std::signal(SIGPIPE, SIG_IGN);
    const char* given = std::getenv("GLIM_KILL_TEST_SEED");
    const std::uint64_t seed = given && *given ? std::strtoull(given, nullptr, 10) : std::random_device{}();
    SCOPED_TRACE("GLIM_KILL_TEST_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 80000);

    const glim::testing::TempFolder folder("replay-kill");
    const fs::path dir = folder / "data";
    const auto start = [&](std::uint64_t gameSeed, const fs::path& file) {
        return std::vector<std::string>{GLIM_GAME_BINARY, "--headless", "--no-ads", "--data-dir", dir.string(),
                                        "--seed", std::to_string(gameSeed), "--record", file.string()};
    };
    ASSERT_EQ(runProgram(start(seed, folder / "first.replay"), "prefs set-int spins 100000\nquit\n").exitCode, 0);

    // The game killed with SIGKILL: after `delay`, or once it has answered `awaited` commands
    // (an answer comes after the save is written).
    const auto kill = [&](std::uint64_t gameSeed, const fs::path& file, const std::string& script,
                          std::chrono::microseconds delay, int awaited) {
        const std::string answers = file.string() + ".out";
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const auto argv = start(gameSeed, file);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(pipeEnds[0], STDIN_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            const int out = ::open(answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::close(pipeEnds[1]);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(pipeEnds[0]);
        (void)!::write(pipeEnds[1], script.data(), script.size());  // fits the pipe: never blocks
        std::this_thread::sleep_for(delay);
        for (int wait = 0; awaited > 0 && wait < 1000; ++wait) {
            if (static_cast<int>(readLines(answers).size()) >= awaited) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, SIGKILL);
        ::close(pipeEnds[1]);
        ::waitpid(pid, nullptr, 0);

        // Cut short, the recording replays as far as it goes and says it was cut.
        const ProgramRun cut = replay(file);
        if (cut.exitCode == 2) {
            EXPECT_NE(cut.out.find("every step up to there matches"), std::string::npos) << cut.out;
        } else {
            // Killed before the game had written its build.
            EXPECT_EQ(awaited, 0);
            EXPECT_EQ(cut.exitCode, 1) << cut.out << cut.err;
            EXPECT_TRUE(cut.err.find("no build step") != std::string::npos || cut.err.find("is empty") != std::string::npos ||
                        cut.err.find("cannot read") != std::string::npos)
                << cut.err;
        }
    };

    // The next start pays a spin in flight before anything else; its replay must too.
    int inFlightRounds = 0;
    const auto nextStart = [&](std::uint64_t gameSeed, const fs::path& next) {
        ASSERT_EQ(runProgram(start(gameSeed, next), "quit\n").exitCode, 0);
        const auto lines = readLines(next);
        ASSERT_GE(lines.size(), 3u);
        const auto header = nlohmann::json::parse(lines.front());
        const auto last = nlohmann::json::parse(lines.back());
        if (!header["save"].value("spinInFlight", "").empty()) {
            ++inFlightRounds;
            EXPECT_EQ(last["save"].value("spinInFlight", "?"), "") << "paid at the start";
            EXPECT_EQ(last["save"].value("numberOfSpins", 0), header["save"].value("numberOfSpins", 0) + 1);
        }
        const ProgramRun replayed = replay(next);
        EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
        EXPECT_EQ(replayed.out.rfind("replay matches: ", 0), 0u) << replayed.out;
    };

    // Killed while its reels turn, for certain: the game waits for input with its spin paid.
    kill(seed, folder / "reels.replay", "tap spinButton\nadvance 0.5\n", std::chrono::microseconds(0), 2);
    nextStart(seed, folder / "reels-next.replay");
    ASSERT_EQ(inFlightRounds, 1) << "the kill left its spin in flight";

    // The kill test's rounds: autoplay, killed wherever the seed says.
    std::string script = "press spinButton\nadvance 0.6\n";
    for (int i = 0; i < 4000; ++i) script += "advance 0.1\n";
    for (int round = 0; round < 6 && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::uint64_t gameSeed = random();
        const std::chrono::microseconds delay(killAfterMicroseconds(random));
        kill(gameSeed, folder / ("killed" + std::to_string(round) + ".replay"), script, delay, 0);
        nextStart(gameSeed, folder / ("next" + std::to_string(round) + ".replay"));
    }
    std::cout << "replayed kill rounds: " << inFlightRounds << " with a spin in flight, seed " << seed << "\n";
}

} // namespace
