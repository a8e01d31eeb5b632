// The gift launchers on the clock's tick: the free mana's hour, the daily coins' midnight and
// tooltip, and the four-hour gift on the same stored date.
#include <gtest/gtest.h>

#include <string>

#include "common/PackedDate.h"
#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "rules/PrefKeys.h"
#include "support/GameHarness.h"
#include "timed/DailyComponent.h"
#include "timed/FreeManaComponent.h"
#include "timed/GiftComponent.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

// These tests store a collection date, put the clock at a chosen time and check what each gift
// launcher shows. The hourly mana and the four-hour gift share one stored date and become ready
// only when the clock is past the full wait, while the daily coins depend on the clock's calendar
// day. The hourly launcher counts from a time it worked out earlier, so a test that changes the
// date has to call UpdateNextGiftTime before its ticks follow it. The daily launcher takes up a
// newly stored date on the next tick.
DateTime utc(int y, int mo, int d, int h, int mi, int s) { return DateTime::fromDate(y, mo, d, h, mi, s, 0, DateTimeKind::Utc); }

class GiftLaunchers : public ::testing::Test {
protected:
    void SetUp() override { game.launch(); }
    void store(std::string_view key, DateTime time) { game.prefs().setString(key, formatPackedDate(time, game.clock())); }
    // The clock at a time, told to every listener as a tick would.
    void tickAt(DateTime time) {
        TimeService& clock = *TimeService::Instance();
        // The clock is set before the listeners are told, so one that reads the clock and one that
        // uses the argument see the same time.
        clock.applyServerTime(time);
        clock.onTimeChanged.invoke(time);
    }
    testing::GameHarness game;
};

TEST_F(GiftLaunchers, FreeManaIsReadyOnlyAfterTheWholeHour) {
    FreeManaComponent& launcher = *game.slotMachine().freeManaComponent;
    store(PrefKeys::lastTimeGotGift, utc(2024, 6, 10, 10, 0, 0));
    launcher.UpdateNextGiftTime();
    struct Case {
        DateTime clock;
        const char* label;
        bool ready;
    };
    // The order matters too: the last case turns the clock back after the gift was ready, so the
    // button and both dots must switch off again. At 11:00:00 the countdown has reached zero, yet
    // the gift is ready only a second later.
    for (const Case c : {Case{utc(2024, 6, 10, 10, 59, 59), "00:00:01", false},
                         Case{utc(2024, 6, 10, 11, 0, 0), "00:00:00", false},
                         Case{utc(2024, 6, 10, 11, 0, 1), "Collect", true},
                         Case{utc(2024, 6, 10, 10, 0, 0), "01:00:00", false}}) {
        tickAt(c.clock);
        EXPECT_EQ(launcher.timeLeftText->text(), c.label);
        EXPECT_EQ(launcher.object().getComponent<Button>()->interactable(), c.ready) << c.label;
        EXPECT_EQ(launcher.dot->activeSelf(), c.ready) << c.label;
        EXPECT_EQ(game.slotMachine().freeCoinsDot->activeSelf(), c.ready) << c.label;
    }
}

TEST_F(GiftLaunchers, TheDotReadsTheSaveWhileTheLauncherWaitsForItsNextUpdate) {
    FreeManaComponent& launcher = *game.slotMachine().freeManaComponent;
    store(PrefKeys::lastTimeGotGift, utc(2024, 6, 10, 10, 0, 0));
    launcher.UpdateNextGiftTime();
    // Another path (the developer panel) moves the date back: the launcher learns only later.
    store(PrefKeys::lastTimeGotGift, utc(2024, 6, 10, 8, 0, 0));
    tickAt(utc(2024, 6, 10, 10, 30, 0));
    // By the save the gift was due from 9:00, so the dot is lit at 10:30. The launcher still
    // counts to 11:00, an hour after the date it last read, which leaves 30 minutes.
    EXPECT_TRUE(game.slotMachine().freeCoinsDot->activeSelf());
    EXPECT_EQ(launcher.timeLeftText->text(), "00:30:00");
}

TEST_F(GiftLaunchers, DailyCountsDownToTheClocksMidnight) {
    DailyComponent& launcher = *game.slotMachine().dailyComponent;
    struct Case {
        const char* name;
        DateTime last;
        DateTime clock;
        const char* label;
    };
    // The countdown runs to the midnight after the clock's time: from 6:13:20 that is 17:46:40. A
    // date stored on an earlier day is due at once, even if only 61 seconds have passed. With a
    // stored date ahead of the clock the target is still the clock's own midnight, one hour away,
    // and not the one that follows the stored day.
    for (const Case c : {Case{"a minute before midnight, then just after", utc(2024, 6, 9, 23, 59, 0),
                              utc(2024, 6, 10, 0, 0, 1), "Collect"},
                         Case{"early that day", utc(2024, 6, 10, 0, 0, 5), utc(2024, 6, 10, 23, 0, 0), "01:00:00"},
                         Case{"collected at that time", utc(2024, 6, 10, 6, 13, 20), utc(2024, 6, 10, 6, 13, 20),
                              "17:46:40"},
                         Case{"a week ago", utc(2024, 6, 3, 6, 13, 20), utc(2024, 6, 10, 6, 13, 20), "Collect"},
                         Case{"stored after the clock", utc(2024, 6, 12, 9, 0, 0), utc(2024, 6, 11, 23, 0, 0),
                              "01:00:00"}}) {
        SCOPED_TRACE(c.name);
        store(PrefKeys::lastTimeGotDaily, c.last);
        tickAt(c.clock);
        EXPECT_EQ(launcher.timeLeftText->text(), c.label);
        // The label is a plain character pointer, so it is wrapped in a string to compare the text
        // and not the address.
        EXPECT_EQ(launcher.dot->activeSelf(), std::string(c.label) == "Collect");
    }
}

TEST_F(GiftLaunchers, DailyClickTogglesTheTooltipOnlyWhileNotDueWithAText) {
    DailyComponent& launcher = *game.slotMachine().dailyComponent;
    int asked = 0;
    launcher.userCollecting.addListener([&asked] { ++asked; });
    store(PrefKeys::lastTimeGotDaily, utc(2024, 6, 10, 1, 0, 0));
    // Collected at 1:00 and clicked at noon of the same day, so the coins are not due and a click
    // only switches the tooltip.
    tickAt(utc(2024, 6, 10, 12, 0, 0));

    launcher.buttonClicked();
    EXPECT_TRUE(launcher.tooltip->activeSelf());
    launcher.buttonClicked();
    EXPECT_FALSE(launcher.tooltip->activeSelf());
    EXPECT_EQ(asked, 0);

    launcher.tooltipText->setText("");
    launcher.buttonClicked();
    EXPECT_EQ(asked, 1);

    launcher.tooltipText->setText("Come back tomorrow");
    // One second into the next day the coins are due, so the click asks to collect and leaves the
    // tooltip hidden although it has a text.
    tickAt(utc(2024, 6, 11, 0, 0, 1));
    launcher.buttonClicked();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(launcher.tooltip->activeSelf());
}

TEST_F(GiftLaunchers, TheFourHourGiftWaitsLongerOnTheSameDate) {
    SceneObject& holder = game.engine().root().createChild("giftComponent");
    GiftComponent& gift = holder.addComponent<GiftComponent>();
    // The text and the stored date are in place before the new component gets its first frame. The
    // hourly launcher has been running since the launch, so it is told to read the date again.
    gift.timeLeftText = &holder.createChild("timeLeftText").addComponent<Text>();
    store(PrefKeys::lastTimeGotGift, utc(2024, 6, 10, 10, 0, 0));
    game.frame();
    FreeManaComponent& hourly = *game.slotMachine().freeManaComponent;
    hourly.UpdateNextGiftTime();

    // Exactly four hours after the date: the hourly gift has long been ready, while the longer one
    // shows zero and needs one more second.
    tickAt(utc(2024, 6, 10, 14, 0, 0));
    EXPECT_EQ(hourly.timeLeftText->text(), "Collect");
    EXPECT_EQ(gift.timeLeftText->text(), "00:00:00");
    tickAt(utc(2024, 6, 10, 14, 0, 1));
    EXPECT_EQ(gift.timeLeftText->text(), "Collect");
}

} // namespace
} // namespace glim
