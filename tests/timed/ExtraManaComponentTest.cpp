// The mana refill on the clock's tick: the countdown, whole-hour refills up to the cap with the
// carried minutes, the clock behind the stored time, and nothing stored from a clock that holds
// no server time.
#include <gtest/gtest.h>

#include <string>

#include "common/PackedDate.h"
#include "core/SlotMachine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "support/GameHarness.h"
#include "timed/ExtraManaComponent.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

// These tests drive the mana refill by setting three things before each tick: the mana and level
// in the prefs, the stored refill time, and the time the server gave the clock. Most of them call
// updateTime directly, so that a single tick can be checked alone; the last lets the running game
// deliver its own ticks. The results are read back from the prefs, the label, the object's
// visibility and a count of the raised events. A tick that has to change the visibility does
// nothing else, so a test that expects a refill sets the matching visibility first.
const DateTime kNow = DateTime::fromUnixMilliseconds(1'718'000'000'000);

class ExtraManaTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();
        // The component belongs to the launched game, so it can only be fetched after launch. A
        // fatal failure here also keeps the test body from running with a null pointer.
        refill = game.slotMachine().extraManaComponent;
        ASSERT_NE(refill, nullptr);
        refill->OnExtraMoneyDeserved.addListener([this] { ++raised; });
    }

    void storeRefillTime(DateTime time) {
        game.prefs().setString(PrefKeys::lastTimeGotExtraMana, formatPackedDate(time, game.clock()));
    }
    [[nodiscard]] DateTime storedRefillTime() {
        return parsePackedDate(game.prefs().getString(PrefKeys::lastTimeGotExtraMana), game.clock()).value();
    }
    void serverTime(DateTime time) { TimeService::Instance()->applyServerTime(time); }
    [[nodiscard]] std::string label() const { return refill->timeLeftText->text(); }

    testing::GameHarness game;
    ExtraManaComponent* refill = nullptr;
    // Counts the raised events over the whole test, so a loop over cases has to reset it for each
    // one.
    int raised = 0;
};

struct RefillCase {
    const char* name;
    int mana;
    // Sets what one hour pays: 10 mana at level 0 and 31 at level 7.
    int level;
    TimeSpan elapsed;
    int manaAfter;
    TimeSpan refillTimeBeforeClock;  // how far the new stored time lies before the clock
    bool raisesEvent;
};

TEST_F(ExtraManaTest, RefillsByWholeHoursUpToTheCap) {
    // With 50 mana and 2:15:30 passed, two whole hours pay 20 and the stored time becomes the
    // clock less 15:30, so the started hour is not lost. Once the cap of 100 is reached the
    // remainder is dropped: 95 mana after 1:20:00 stores the clock's own time. At level 7 two
    // hours pay 62, which takes 10 to 72.
    const RefillCase cases[] = {
        {"exactly an hour fills to the cap", 90, 0, TimeSpan::fromMinutes(60), 100, TimeSpan(), true},
        {"minutes carry below the cap", 50, 0, TimeSpan::fromParts(0, 2, 15, 30), 70, TimeSpan::fromParts(0, 0, 15, 30), true},
        {"no carry when capped", 95, 0, TimeSpan::fromParts(0, 1, 20, 0), 100, TimeSpan(), true},
        {"above the cap comes down to it", 150, 0, TimeSpan::fromHours(1), 100, TimeSpan(), true},
        {"a week away fills once", 0, 7, TimeSpan::fromDays(7), 100, TimeSpan(), true},
        {"higher level refills more", 10, 7, TimeSpan::fromHours(2), 72, TimeSpan(), true},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.name);
        raised = 0;
        game.prefs().setInt(PrefKeys::spins, c.mana);
        game.prefs().setInt(PrefKeys::coinProgressionIndex, c.level);
        // The component shows only below the cap. Without this line a case could spend its single
        // tick on switching the visibility and never reach the refill.
        refill->object().setActive(c.mana < 100);
        serverTime(kNow);
        storeRefillTime(kNow - c.elapsed);
        refill->updateTime(kNow);
        EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), c.manaAfter);
        EXPECT_EQ(storedRefillTime(), kNow - c.refillTimeBeforeClock);
        EXPECT_EQ(raised, c.raisesEvent ? 1 : 0);
    }
}

TEST_F(ExtraManaTest, CountsDownWhileTheHourRuns) {
    game.prefs().setInt(PrefKeys::spins, 90);
    refill->object().setActive(true);
    serverTime(kNow);
    // One second short of the hour: the label shows that second and the mana must stay as it is.
    storeRefillTime(kNow - TimeSpan::fromParts(0, 0, 59, 59));
    refill->updateTime(kNow);
    EXPECT_EQ(label(), "+10 Mana in 00:00:01");
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 90);

    game.prefs().setInt(PrefKeys::coinProgressionIndex, 7);
    refill->updateTime(kNow);
    // Searching backwards from position 0 finds the text only at the very start, so this checks
    // the new amount and leaves the countdown unchecked.
    EXPECT_EQ(label().rfind("+31 Mana in ", 0), 0u) << label();
    EXPECT_EQ(raised, 0);
}

TEST_F(ExtraManaTest, AVisibilityChangeIsAllATickDoes) {
    serverTime(kNow);
    // Three hours are due, which would pay 30. That the mana is still 40 at the end shows that the
    // tick which made the object visible stopped there.
    storeRefillTime(kNow - TimeSpan::fromHours(3));

    game.prefs().setInt(PrefKeys::spins, 100);
    refill->object().setActive(true);
    refill->updateTime(kNow);
    EXPECT_FALSE(refill->object().activeSelf());

    game.prefs().setInt(PrefKeys::spins, 40);
    refill->updateTime(kNow);
    EXPECT_TRUE(refill->object().activeSelf());
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 40);
    EXPECT_EQ(raised, 0);
}

TEST_F(ExtraManaTest, AClockBehindTheStoredTimeWaitsAndNeverMovesTheRefillBack) {
    game.prefs().setInt(PrefKeys::spins, 40);
    refill->object().setActive(true);
    serverTime(kNow);
    storeRefillTime(kNow.addMinutes(2));
    refill->updateTime(kNow);
    EXPECT_EQ(storedRefillTime(), kNow.addMinutes(2));
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 40);
    // 62 minutes after kNow is exactly one hour after the stored time, so one hour's 10 mana is
    // paid.
    refill->updateTime(kNow.addMinutes(62));
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 40 + 10) << "the hour from the stored time still pays";
}

TEST_F(ExtraManaTest, NothingIsStoredFromAClockWithoutServerTime) {
    game.prefs().setInt(PrefKeys::spins, 20);
    refill->object().setActive(true);
    storeRefillTime(kNow.addMinutes(-30));

    // Before any answer: the clock counts from year 1.
    refill->updateTime(DateTime().addSeconds(5));
    EXPECT_EQ(storedRefillTime(), kNow.addMinutes(-30));

    // A good answer, then a bad one that resets the clock, then a good one a minute later: the
    // reset clock must not have moved the refill time back to year 1, which would fill the bar.
    serverTime(kNow);
    refill->updateTime(kNow);
    TimeService::Instance()->resetToZeroTime();
    refill->updateTime(TimeService::Instance()->time.addSeconds(1));
    serverTime(kNow.addMinutes(1));
    // The stored time is now 31 minutes old, still short of an hour, so neither the mana nor the
    // stored time may change.
    refill->updateTime(kNow.addMinutes(1));
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 20);
    EXPECT_EQ(storedRefillTime(), kNow.addMinutes(-30));
    EXPECT_EQ(raised, 0);
}

TEST_F(ExtraManaTest, TheClockTickDrivesTheRefill) {
    game.prefs().setInt(PrefKeys::spins, 30);
    serverTime(kNow);
    storeRefillTime(kNow - TimeSpan::fromHours(1));
    // No direct call here: the ticks come from the running clock. Two seconds leave room for a
    // second tick if the first only switches the visibility.
    game.advance(2.0);
    EXPECT_EQ(game.prefs().getInt(PrefKeys::spins), 40);
    EXPECT_GE(raised, 1);
}

} // namespace
} // namespace glim
