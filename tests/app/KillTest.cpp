// The real program under autoplay, killed at random moments: after every kill the save opens,
// its counters agree, and every spin that was paid for is paid out, once. A quit while the
// reels turn is paid the same way.
//
// The moments come from a seed, printed with the result, so a run can be replayed:
// GLIM_KILL_TEST_SEED=<seed>. GLIM_KILL_TEST_KILLS sets how many kills (bench/kill_test.sh runs
// 1,000). Nothing here depends on how fast the machine is: a kill can land anywhere, and each
// landing place has its own exact expectations.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "backends/sqlite/SqlitePrefs.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kBet = 100;  // the only bet open at level 0
constexpr std::int32_t kManaTopUp = 100000;

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// What the save holds, read as the next start would find it.
struct Save {
    bool opened = false;
    std::int32_t coins = 0;
    std::int32_t mana = 0;
    std::int32_t spinsDone = 0;
    std::int32_t gambled = 0;
    std::int32_t cryptoIndex = 0;
    std::int32_t level = 0;
    std::string inFlight;
};

Save readSave(const fs::path& file, std::int32_t setMana = -1) {
    Save save;
    auto opened = SqlitePrefs::open(file);
    if (!opened) {
        ADD_FAILURE() << "the save does not open: " << opened.error();
        return save;
    }
    SqlitePrefs& prefs = *opened.value();
    EXPECT_FALSE(prefs.report().repaired) << prefs.report().problem;
    save.opened = true;
    save.coins = prefs.getInt("coins");
    save.mana = prefs.getInt("spins");
    save.spinsDone = prefs.getInt("numberOfSpins");
    save.gambled = prefs.getInt("totalGambled");
    save.cryptoIndex = prefs.getInt("currentCryptoIndex");
    save.level = prefs.getInt("coinProgressionIndex");
    save.inFlight = prefs.getString("spinInFlight");
    if (setMana >= 0) {
        prefs.setInt("spins", setMana);
        EXPECT_TRUE(prefs.flush());
        save.mana = setMana;
    }
    return save;
}

// The headless game on dataDir with input on a pipe; output and log are dropped.
pid_t startGame(const fs::path& dataDir, std::uint64_t seed, int& input) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[0], STDIN_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        const std::string dir = dataDir.string();
        const std::string seedText = std::to_string(seed);
        ::execl(GLIM_GAME_BINARY, GLIM_GAME_BINARY, "--headless", "--no-ads", "--data-dir", dir.c_str(), "--seed",
                seedText.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[0]);
    input = pipeEnds[1];
    return pid;
}

// Returns the exit code, or -signal when a signal ended it.
int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The game played to its end; its exit code.
int runToEnd(const fs::path& dataDir, std::uint64_t seed, const std::string& script) {
    return testing::runProgram({GLIM_GAME_BINARY, "--headless", "--no-ads", "--data-dir", dataDir.string(), "--seed",
                                std::to_string(seed)},
                               script)
        .exitCode;
}

struct Counts {
    int kills = 0;
    int midSpin = 0;      // a spin was paid and not paid out: the next start paid it
    int betweenSpins = 0;
    int endedFirst = 0;   // the game finished its input before the kill came
    std::int64_t spinsPaid = 0;
};

TEST(KillTest, RandomKillsUnderAutoplayLoseNothingPaidFor) {
    std::signal(SIGPIPE, SIG_IGN);  // a game killed before it read its input
    const std::uint64_t seed = envNumber("GLIM_KILL_TEST_SEED", std::random_device{}());
    const int kills = static_cast<int>(envNumber("GLIM_KILL_TEST_KILLS", 30));
    std::cout << "kill test seed " << seed << " (GLIM_KILL_TEST_SEED=" << seed << " replays it)\n";
    SCOPED_TRACE("GLIM_KILL_TEST_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);
    // Start-up takes a few tens of milliseconds; the rest of the window is autoplay.
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 80000);

    const testing::TempFolder folder;
    const fs::path dir = folder / "data";
    const fs::path file = dir / "save.db";
    ASSERT_EQ(runToEnd(dir, seed, "quit\n"), 0);  // a new player, scripted spins and all
    Save before = readSave(file, kManaTopUp);

    // Autoplay from a long press, then far more play than a kill window can use.
    std::string script = "press spinButton\nadvance 0.6\n";
    for (int i = 0; i < 4000; ++i) script += "advance 0.1\n";

    Counts counts;
    for (int k = 0; k < kills && !::testing::Test::HasFailure(); ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const std::uint64_t gameSeed = random();
        const int delay = killAfterMicroseconds(random);
        int input = -1;
        const pid_t pid = startGame(dir, gameSeed, input);
        ASSERT_GT(pid, 0);
        (void)!::write(input, script.data(), script.size());  // fits the pipe: never blocks
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(pid, SIGKILL);
        ::close(input);
        const int ended = waitFor(pid);
        ++counts.kills;
        if (ended != -SIGKILL) ++counts.endedFirst;

        const Save killed = readSave(file);
        ASSERT_TRUE(killed.opened);
        const bool inFlight = !killed.inFlight.empty();
        ++(inFlight ? counts.midSpin : counts.betweenSpins);
        if (inFlight) {
            EXPECT_EQ(killed.inFlight.substr(0, 4), "100 ") << killed.inFlight;
        }
        // Every payment since the last start is a counted spin or the one record; the mana
        // wins in between are even (2 and 6 at bet 100), so a payment lost or a spin counted
        // without one shows as an odd remainder.
        const std::int32_t paid = killed.spinsDone - before.spinsDone + (inFlight ? 1 : 0);
        const std::int32_t manaWon = killed.mana - (before.mana - paid);
        EXPECT_GE(paid, 0);
        EXPECT_GE(manaWon, 0);
        EXPECT_EQ(manaWon % 2, 0) << "paid " << paid << ", mana " << before.mana << " -> " << killed.mana;
        EXPECT_GE(killed.coins, before.coins);

        // The next start pays the record, once, before anything else.
        ASSERT_EQ(runToEnd(dir, gameSeed, "quit\n"), 0);
        const Save after = readSave(file, kManaTopUp);
        ASSERT_TRUE(after.opened);
        EXPECT_EQ(after.inFlight, "");
        EXPECT_EQ(after.spinsDone, killed.spinsDone + (inFlight ? 1 : 0));
        EXPECT_EQ(after.gambled, killed.gambled + (inFlight ? kBet : 0));
        EXPECT_EQ(static_cast<std::int64_t>(after.spinsDone) * kBet, after.gambled);
        EXPECT_GE(after.coins, killed.coins);
        EXPECT_LE(0, after.cryptoIndex);
        EXPECT_LE(after.cryptoIndex, after.level);
        EXPECT_LE(after.level, 7);
        counts.spinsPaid += after.spinsDone - before.spinsDone;
        before = after;
    }
    std::cout << "kill test: " << counts.kills << " kills, " << counts.midSpin << " mid-spin (paid at the next start), "
              << counts.betweenSpins << " between spins, " << counts.endedFirst << " ended before the kill; "
              << counts.spinsPaid << " spins paid, " << (::testing::Test::HasFailure() ? "FAILED" : "none lost")
              << ", seed " << seed << "\n";
}

TEST(KillTest, AQuitWhileTheReelsTurnIsPaidAtTheNextStartOnce) {
    for (const char* moment : {"0.05", "1.0", "2.2"}) {
        SCOPED_TRACE(std::string("quit ") + moment + " s after the tap");
        const testing::TempFolder folder;
        const fs::path dir = folder / "data";
        const fs::path file = dir / "save.db";
        ASSERT_EQ(runToEnd(dir, 7, std::string("tap spinButton\nadvance ") + moment + "\nquit\n"), 0);
        const Save quit = readSave(file);
        EXPECT_EQ(quit.inFlight, "100 Shiba 4 4 4");  // a new player's first spin is scripted
        EXPECT_EQ(quit.mana, 99);
        EXPECT_EQ(quit.spinsDone, 0);
        for (int launch = 0; launch < 2; ++launch) {
            ASSERT_EQ(runToEnd(dir, 7, "quit\n"), 0);
            const Save after = readSave(file);
            EXPECT_EQ(after.inFlight, "");
            EXPECT_EQ(after.spinsDone, 1);
            EXPECT_EQ(after.gambled, 100);
            EXPECT_EQ(after.mana, 99);
        }
    }
}

} // namespace
} // namespace glim
