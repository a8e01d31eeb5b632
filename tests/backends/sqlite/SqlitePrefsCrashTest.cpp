#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>

#include "SaveFolder.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "support/KillRound.h"

namespace glim {
namespace {

using testing::SaveFolder;

// Every key of frame n holds a value derived from n, so a frame committed in part shows.
std::string giftDate(std::int32_t frame) { return std::to_string(frame) + "00000000"; }
std::string blob(std::int32_t frame) {
    // Varying sizes move values on and off overflow pages.
    return std::string(static_cast<std::size_t>(100 + frame * 37 % 3000), static_cast<char>('a' + frame % 26));
}

// The game's loop, as far as the save sees it: each frame writes its keys, flushes, and only then
// tells the parent the frame is committed.
[[noreturn]] void playFrames(const std::filesystem::path& file, int reportTo) {
    auto opened = SqlitePrefs::open(file);
    if (!opened.ok()) _exit(3);
    auto& prefs = *opened.value();
    if (prefs.report().repaired) _exit(4);
    std::int32_t frame = prefs.getInt("frame");
    for (;;) {
        ++frame;
        prefs.setInt("frame", frame);
        prefs.setInt("coins", frame * 7);
        prefs.setInt("spins", -frame);
        prefs.setString("lastTimeGotGift", giftDate(frame));
        prefs.setString("blob", blob(frame));
        if (!prefs.flush()) _exit(5);
        if (write(reportTo, &frame, sizeof frame) != sizeof frame) _exit(6);
    }
}

struct Check {
    std::string integrity;
    std::int32_t frame = 0;
    bool whole = true;
};

Check checkSave(const SaveFolder& folder) {
    Check check;
    // Opened as the next launch would (it may have to roll back or recover what the killed one
    // left), but closed without a checkpoint so the next child still finds a -wal to replay.
    auto integrity = folder.query("PRAGMA integrity_check", true);
    check.integrity = integrity.empty() ? "" : integrity.front();
    // A child killed while creating the save leaves no tables, and no frame.
    if (folder.query("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", true) != std::vector<std::string>{"1"})
        return check;
    auto rows = folder.query("SELECT key || '=' || value FROM prefs", true);
    std::map<std::string, std::string> values;
    for (const auto& row : rows) {
        auto equals = row.find('=');
        if (equals == std::string::npos) return {row, 0, false};
        values[row.substr(0, equals)] = row.substr(equals + 1);
    }
    if (values.empty()) return check;
    check.frame = std::stoi(values["frame"]);
    check.whole = values.size() == 5 && values["coins"] == std::to_string(check.frame * 7) &&
                  values["spins"] == std::to_string(-check.frame) &&
                  values["lastTimeGotGift"] == giftDate(check.frame) && values["blob"] == blob(check.frame);
    return check;
}

TEST(SqlitePrefs, KilledMidFrameKeepsEveryCommittedFrameWhole) {
    SaveFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Short lives kill during open and recovery; longer ones mostly mid-frame.
    std::uniform_int_distribution<int> lifeMicroseconds(0, 12000);

    std::int32_t reported = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < 200; ++round) {
        const std::int32_t before = reported;
        // Every other round waits for a committed frame; the others may kill during the opening.
        const testing::KillRound killed =
            testing::killMidFrames([&](int reportTo) { playFrames(folder.save(), reportTo); }, reported, round % 2 == 0,
                                   std::chrono::microseconds(lifeMicroseconds(rng)));
        ASSERT_TRUE(killed.killed) << "round " << round << ": the child stopped by itself, code " << killed.exitCode;
        reported = killed.reported;
        roundsWithProgress += reported > before;

        const Check check = checkSave(folder);
        ASSERT_EQ(check.integrity, "ok") << "round " << round;
        ASSERT_TRUE(check.whole) << "round " << round << ": frame " << check.frame << " is not whole";
        // The frame in flight may have committed before its report was sent, no more than that.
        ASSERT_GE(check.frame, reported) << "round " << round << ": a reported frame was lost";
        ASSERT_LE(check.frame, reported + 1) << "round " << round;
        reported = check.frame;
    }
    // The test means something only if children got through frames between kills.
    EXPECT_GT(roundsWithProgress, 50);
    EXPECT_GT(reported, 200);
}

} // namespace
} // namespace glim
