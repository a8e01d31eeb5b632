// The developer panel on the whole game: its grants, the parse rule for its inputs, the clock
// moves, the resets and the rigged win, and that without cheat mode none of it shows.
#include <gtest/gtest.h>

#include <string>

#include "common/PackedDate.h"
#include "core/SlotMachine.h"
#include "devtools/CheatL.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/TextInput.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"
#include "timed/FreeManaComponent.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

using testing::GameHarness;

// 2024-06-10 06:13:20 UTC, a Monday.
const DateTime kServerTime = DateTime::fromUnixMilliseconds(1'718'000'000'000);

// Each test begins with a running game in cheat mode, a clock that holds the server's time and the
// panel open, so its body can tap the panel's buttons at once. A fatal failure in SetUp keeps the
// body from running on a half-prepared game.
class CheatPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // A refused input is reported at Debug level; with a higher minimum the line counts below
        // would find nothing.
        Log::setMinimumLevel(LogLevel::Debug);
        // No lesson on the crypto map after a big win: it would replace the panel.
        game.prefs().setString("instructedUnlock", "true");
        // Nor the ad a second spin brings before its reels.
        game.settings().noAds = true;
        // Set before the launch, so the reply is ready when the clock asks. It is the same instant
        // as kServerTime, which the reset test relies on for its weekday.
        game.http().setResponder([](const std::string&) { return HttpReply(std::string(R"({"serverTime":"1718000000000"})")); });
        launchPlayer(game, {.coins = 5000});
        // Past the daily gift's offer, which opens 5 s after the server time; put away.
        game.advance(6.0);
        ASSERT_TRUE(clock().holdsServerTime());
        game.slotMachine().hideDailyModal();
        cheats = game.slotMachine().cheatLayer;
        game.tap("cheatsButton");
        // The panel binds its buttons when it first starts, the frame after it opens.
        game.frame();
        ASSERT_TRUE(game.object("modals/cheatLayer").activeInHierarchy());
    }
    // The minimum level is static and outlives the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { Log::setMinimumLevel(LogLevel::Info); }

    static TimeService& clock() { return *TimeService::Instance(); }
    void fill(TextInput* input, std::string text) { input->submit(std::move(text)); }

    // Cheat mode has to be chosen here, before the launch, because the controller subscribes to
    // the panel's events at its start.
    GameHarness game{{.cheatMode = true}};
    // Borrowed from the scene, which game owns; null until SetUp has launched it.
    CheatL* cheats = nullptr;
};

TEST_F(CheatPanel, GrantsAddOrSetAndABadInputStoresNothingWithOneDebugLine) {
    struct Case {
        const char* button;
        const char* input;
        const char* key;
        const char* typed;
        // What the save holds under key afterwards. Coins and exp add to what was there, so 5000
        // with -7000 typed gives -2000, while mana replaces the old value. Neither is clamped at
        // zero.
        int expected;
    } cases[] = {
        {"getCoinsButton", "getCoinsInput", "coins", "1000", 6000},
        {"getCoinsButton", "getCoinsInput", "coins", "-7000", -2000},
        {"getExpButton", "getExpInput", "exp", "250", 250},
        {"setManaButton", "setManaInput", "spins", "-5", -5},
        {"setManaButton", "setManaInput", "spins", "2147483647", 2147483647},
    };
    // Coins and exp are put back for every row, so no row builds on the grant before it.
    for (const Case& c : cases) {
        game.prefs().setInt("coins", 5000);
        game.prefs().setInt("exp", 0);
        fill(game.object(std::string("modals/cheatLayer/") + c.input).getComponent<TextInput>(), c.typed);
        game.tap(std::string("modals/cheatLayer/") + c.button);
        EXPECT_EQ(game.prefs().getInt(c.key), c.expected) << c.button << " " << c.typed;
    }
    // The controller refreshed its displays: the balance shows what the save holds.
    fill(cheats->getCoinsInput, "1000");
    // The last rows touched only the mana, so the coins stand at 5000 again and this grant makes
    // 6,000.
    game.tap("modals/cheatLayer/getCoinsButton");
    game.advance(3.0);
    EXPECT_EQ(game.object("goldLine/coinScript").getComponent<Text>()->text(), "6,000");

    // The rule is a whole 32-bit number with an optional minus and nothing else: empty text, a
    // lone sign, a plus, a space, a fraction, trailing letters and an overflow are all refused.
    for (const char* bad : {"", "12x", "99999999999", "-", "+5", " 5", "1.5"}) {
        const auto before = game.prefs().values();
        MemoryLogSink sink;
        // A fresh sink for each bad text, so the count of three means one line from each of the
        // three handlers called below.
        ScopedLogSink scoped(&sink);
        for (TextInput* input : {cheats->getCoinsInput, cheats->getExpInput, cheats->setManaInput}) fill(input, bad);
        cheats->getCoins();
        cheats->getExp();
        cheats->setMana();
        EXPECT_EQ(game.prefs().values(), before) << bad;
        EXPECT_EQ(sink.lines.size(), 3u) << bad;
    }
}

TEST_F(CheatPanel, ClockMovesKeepTheServerTimeAndABadTimeMovesNothing) {
    const DateTime start = clock().GetTime();
    cheats->addTime();
    // Unlike the grants, which refuse an empty field, the clock move reads it as zero.
    EXPECT_EQ(clock().GetTime(), start) << "three empty inputs add nothing";

    fill(cheats->addHoursToTimeInput, "1");
    fill(cheats->addMinutesToTimeInput, "30");
    fill(cheats->addSecondsToTimeInput, "-15");
    game.tap("modals/cheatLayer/addTimeButton");
    // 1 h and 30 min less 15 s is 1:29:45. The parts may differ in sign, and the match is exact
    // because no game time is advanced in between.
    EXPECT_EQ(clock().GetTime() - start, TimeSpan::fromParts(0, 1, 29, 45));

    // One unreadable field is enough to refuse the whole move.
    fill(cheats->addMinutesToTimeInput, "x");
    const DateTime before = clock().GetTime();
    cheats->addTime();
    EXPECT_EQ(clock().GetTime(), before);

    game.tap("modals/cheatLayer/skipDayButton");
    EXPECT_EQ(clock().GetTime() - before, TimeSpan::fromParts(1, 0, 0, 0));
    EXPECT_TRUE(clock().holdsServerTime());
    EXPECT_EQ(clock().GetTime().kind(), DateTimeKind::Utc);
}

TEST_F(CheatPanel, AClockMovedBackAThousandHoursBringsTheTakenDatesBackAndLocksNothingOut) {
    // The free mana, the wheel and the daily coins were taken 31 s ago.
    const std::string taken = formatPackedDate(clock().GetTime().addSeconds(-31), game.clock());
    // Written straight into the save, so the free mana component is told to work out its next gift
    // time again before the clock moves.
    for (const char* key : {"lastTimeGotGift", "lastTimeGotWheel", "lastTimeGotDaily"}) game.prefs().setString(key, taken);
    game.slotMachine().freeManaComponent->UpdateNextGiftTime();
    fill(cheats->addHoursToTimeInput, "-1000");
    game.tap("modals/cheatLayer/addTimeButton");
    // The dates taken "in the future" of the moved clock come back to it: each hourly reward
    // waits an hour from now, not 41 days.
    const std::string now = formatPackedDate(clock().GetTime(), game.clock());
    // 1000 hours are 41 days and 16 hours, so the saved dates would lie that far ahead of the
    // moved clock. They are expected at its present time, not at their old distance of 31 s before
    // it.
    for (const char* key : {"lastTimeGotGift", "lastTimeGotWheel", "lastTimeGotDaily"})
        EXPECT_EQ(game.prefs().getString(key), now) << key;
    // The labels follow at the clock's next tick, a second on.
    game.advance(1.0);
    // A full hour's wait from the moved time, less the one second just advanced.
    for (const char* label : {"freeManaComponent/timeLeftText", "wheelComponent/timeLeftText"})
        EXPECT_EQ(game.object(label).getComponent<Text>()->text(), "00:59:59") << label;
}

TEST_F(CheatPanel, ResetEventsMakesEveryGiftDueAndRestartsTodaysChallenges) {
    // Another weekday with a step and progress under way, so each of the three values has to
    // change for the checks below to pass.
    game.prefs().setString("challengeDay", "Friday");
    game.prefs().setInt("todaysChallengeStep", 2);
    game.prefs().setInt("currentChallengeProgress", 40);
    const DateTime now = clock().GetTime();
    // The reset is expected to store Monday, which holds only while the clock is still on the
    // server time's date.
    ASSERT_EQ(now.date(), kServerTime.date());
    game.tap("modals/cheatLayer/resetEventsButton");
    const std::string weekAgo = formatPackedDate(now.addDays(-7), game.clock());
    for (const char* key : {"lastTimeGotDaily", "lastTimeGotGift", "lastTimeGotWheel"})
        EXPECT_EQ(game.prefs().getString(key), weekAgo) << key;
    EXPECT_EQ(game.prefs().getString("challengeDay"), "Monday");
    EXPECT_EQ(game.prefs().getInt("todaysChallengeStep"), 0);
    EXPECT_EQ(game.prefs().getInt("currentChallengeProgress"), 0);
    // Long enough for the clock's next one-second tick, which brings the labels up to date.
    game.advance(1.5);
    EXPECT_EQ(game.object("wheelComponent/timeLeftText").getComponent<Text>()->text(), "Collect");
    EXPECT_TRUE(game.object("freeManaComponent/dot").activeInHierarchy());

    game.tap("modals/cheatLayer/completeChallengesButton");
    // A step of -1 means that today's challenges are all done, and the button's active image goes
    // out with it.
    EXPECT_EQ(game.prefs().getInt("todaysChallengeStep"), -1);
    EXPECT_FALSE(game.object("dailyChallengeButton/dailyChallengeActiveImage").activeInHierarchy());
}

TEST_F(CheatPanel, ResetDataRunsTheFirstLaunchAgainWithItsReminders) {
    game.prefs().setInt("coins", 12);
    game.prefs().setInt("currentCryptoIndex", 0);
    // Taken before the reset, since the log may already hold lines from the launch; only its
    // growth is checked.
    const auto scheduled = game.notifications().lines().size();
    game.tap("modals/cheatLayer/resetDataButton");
    EXPECT_EQ(game.prefs().getInt("coins"), 50000);
    EXPECT_EQ(game.prefs().getInt("spins"), 100);
    EXPECT_EQ(game.prefs().getInt("numberOfSpins"), 1000) << "the spin count is history, never reset";
    EXPECT_GT(game.notifications().lines().size(), scheduled) << "the reminder series is sent again";
}

TEST_F(CheatPanel, ARiggedWinTakesTwoOrThreeOfASymbolFromOneToSeven) {
    struct Case {
        const char* count;
        const char* symbol;
        // Whether the panel accepts the pair and a spin follows.
        bool spins;
    } cases[] = {{"3", "1", true}, {"2", "7", true}, {"3", "7", true}, {"4", "1", false}, {"3", "8", false},
                 {"2", "0", false}, {"2", "8", false}, {"1", "1", false}, {"", "1", false}, {"3", "", false}};
    for (const Case& c : cases) {
        // Read anew for each row, because every accepted row raises the count by one.
        const int spinsBefore = game.prefs().getInt("numberOfSpins");
        fill(cheats->rigWinNumberInput, c.count);
        fill(cheats->rigWinSymbolInput, c.symbol);
        game.tap("modals/cheatLayer/rigWinButton");
        // Lets a spin finish before the next row, and gives a wrongly accepted pair time to show
        // in the count.
        game.advance(4.0);
        EXPECT_EQ(game.prefs().getInt("numberOfSpins"), spinsBefore + (c.spins ? 1 : 0)) << c.count << " " << c.symbol;
        // After a refusal the pay line is still that of an earlier spin and says nothing about
        // this row.
        if (!c.spins) continue;
        const auto line = game.slotMachine().payLine();
        // The panel counts symbols from 1 and the pay line from 0, so a typed 7 lands as 6.
        const int symbol = std::stoi(c.symbol) - 1;
        EXPECT_EQ(line[0], symbol);
        EXPECT_EQ(line[1], symbol);
        // With a count of two only the first two reels are promised, so the third is left
        // unchecked.
        if (std::string(c.count) == "3") {
            EXPECT_EQ(line[2], symbol);
        }
    }
}

// Stands outside the fixture, whose game is always in cheat mode.
TEST(CheatPanelHidden, WithoutCheatModeThePanelAndItsButtonNeverShow) {
    GameHarness game;
    game.launch();
    EXPECT_FALSE(game.object("cheatsButton").activeInHierarchy());
    EXPECT_FALSE(game.object("modals/cheatLayer").activeInHierarchy());
    // Its requests reach no one.
    game.prefs().setInt("numberOfSpins", 500);
    // The event is raised directly, as a hidden panel has no button to tap. Three of symbol 0 is a
    // valid request, so the count would reach 501 if the controller were listening.
    game.slotMachine().cheatLayer->onRigWin.invoke(3, 0);
    game.slotMachine().cheatLayer->OnResetData.invoke();
    game.advance(4.0);
    EXPECT_EQ(game.prefs().getInt("numberOfSpins"), 500);
}

} // namespace
} // namespace glim
