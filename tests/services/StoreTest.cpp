// The store, the piggy bank and the welcome package on the whole game: what opens them, what
// their buttons do in an edition that takes no payment, the purchase count and the countdown.
// A modal binds its buttons when it starts, the frame after it opens.
#include <gtest/gtest.h>

#include <string>

#include "core/SlotMachine.h"
#include "platform/Text.h"
#include "services/WelcomePackageModal.h"
#include "support/GameHarness.h"
#include "timed/TimeService.h"

namespace glim {
namespace {

using testing::GameHarness;

// Plays the whole game to check the store, the piggy bank and the welcome package. Store::launch
// fills the save, sets the device clock, optionally lets the time server answer, then runs six
// seconds and hides the daily modal, so the tests share one starting point. The buttons that would
// buy something must end in a notice and, where the save is compared, leave it unchanged. Counting
// purchases is therefore tested by calling the game directly. The welcome package depends on
// server time, which only launch(true) provides.
std::string text(GameHarness& game, std::string_view path) {
    return game.object(path).getComponent<Text>()->text();
}
bool shown(GameHarness& game, std::string_view path) { return game.object(path).activeInHierarchy(); }

TEST(WelcomePackage, CountdownText) {
    struct Case {
        TimeSpan left;
        const char* text;
    } cases[] = {
        {TimeSpan::fromParts(2, 5, 3, 9), "Offer will expire in 2 days and 05:03:09"},
        {TimeSpan::fromParts(3, 0, 0, 0), "Offer will expire in 3 days and 00:00:00"},
        {TimeSpan::fromParts(1, 0, 0, 0), "Offer will expire in 1 days and 00:00:00"},
        {TimeSpan::fromParts(0, 0, 0, 1), "Offer will expire in 0 days and 00:00:01"},
        {TimeSpan::zero(), "Offer will expire in 0 days and 00:00:00"},
        {TimeSpan::fromParts(0, 0, 0, 0, -1), "Offer Expired"},
        {TimeSpan::fromParts(0, 0, 0, -1), "Offer Expired"},
    };
    // Zero left still counts as running, while a single millisecond below it has expired. The day
    // count is not padded and the word stays "days" even for 1.
    for (const Case& c : cases) EXPECT_EQ(WelcomePackageModal::countdownText(c.left), c.text);
}

class Store : public ::testing::Test {
protected:
    void launch(bool serverTime) {
        game.prefs().setString("hasInited", "true");
        game.prefs().setInt("coins", 5000);
        game.prefs().setInt("spins", 100);
        // A device whose clock agrees with the server's, so its first answer is trusted.
        game.clock().setNow(DateTime::fromUnixMilliseconds(1'718'000'000'000));
        // Installed before launch so that the first time request already finds an answer, the same
        // instant as the device clock. Without it no server time arrives.
        if (serverTime)
            game.http().setResponder(
                [](const std::string&) { return HttpReply(std::string(R"({"serverTime":"1718000000000"})")); });
        game.launch();
        // The countdown test relies on this length: three days less six seconds reads 2 days and
        // 23:59:54.
        game.advance(6.0);
        game.slotMachine().hideDailyModal();
    }
    GameHarness game;
};

TEST_F(Store, TheBuyButtonReportsAndOpensTheStoreWhoseCardsTakeNoPayment) {
    launch(false);
    game.tap("buyButton");
    game.frame();
    ASSERT_TRUE(shown(game, "modals/goldStoreModal"));
    EXPECT_EQ(game.analytics().lines().back(), "buyButton");
    EXPECT_EQ(text(game, "modals/goldStoreModal/gold1Card/priceText"), "$0.99");
    // Taken after the store has opened, so only the card taps lie between the two snapshots.
    // Comparing all saved values catches a change to the coins as well as to the purchase count.
    const auto before = game.prefs().values();
    for (const char* card : {"gold1Card", "gold2Card", "gold3Card"}) {
        game.tap(std::string("modals/goldStoreModal/") + card + "/buyButton");
        game.frame();
        EXPECT_TRUE(shown(game, "modals/noticeModal")) << card;
        EXPECT_EQ(text(game, "modals/noticeModal/titleText"), "Just for fun");
        // Closed so that each card has to bring up the notice by itself.
        game.tap("modals/noticeModal/closeButton");
    }
    EXPECT_EQ(game.prefs().values(), before);
    // The one line is the buyButton event from opening the store.
    EXPECT_EQ(game.analytics().lines().size(), 1u) << "nothing is reported as bought";
    game.tap("modals/goldStoreModal/noThanksButton");
    EXPECT_FALSE(shown(game, "modals/goldStoreModal"));
    // No server time: no welcome package.
    EXPECT_FALSE(shown(game, "modals/welcomePackageModal"));
}

TEST_F(Store, ClosingTheStoreOffersTheWelcomePackageOnceARunWhileItIsDue) {
    launch(true);
    game.slotMachine().showStore();
    game.frame();
    game.tap("modals/goldStoreModal/closeButton");
    ASSERT_TRUE(shown(game, "modals/welcomePackageModal"));
    game.frame();
    // Six seconds after the window opened at the first server time.
    EXPECT_EQ(text(game, "modals/welcomePackageModal/timeLeftText"), "Offer will expire in 2 days and 23:59:54");
    game.advance(2.0);
    EXPECT_EQ(text(game, "modals/welcomePackageModal/timeLeftText"), "Offer will expire in 2 days and 23:59:52");
    game.tap("modals/welcomePackageModal/buyButton");
    game.frame();
    EXPECT_TRUE(shown(game, "modals/noticeModal"));
    game.tap("modals/noticeModal/closeButton");
    game.tap("modals/welcomePackageModal/closeButton");
    EXPECT_FALSE(shown(game, "modals/welcomePackageModal"));

    // Nearly three days are left and nothing was bought, so only the limit of one offer a run can
    // keep the package away here.
    game.slotMachine().showStore();
    game.slotMachine().closeStore();
    EXPECT_FALSE(shown(game, "modals/welcomePackageModal")) << "once a run";
}

TEST_F(Store, TheWelcomePackageIsDueForThreeDaysUnlessBought) {
    launch(true);
    SlotMachine& m = game.slotMachine();
    EXPECT_TRUE(m.isWelcomePackageDue());
    TimeService& clock = *TimeService::Instance();
    const DateTime start = DateTime::fromUnixMilliseconds(1'718'000'000'000);
    // The end of the window is exclusive: one second before three days it is still due, at exactly
    // three days it is not.
    clock.UpdateTime(start.addDays(3).addSeconds(-1));
    EXPECT_TRUE(m.isWelcomePackageDue());
    clock.UpdateTime(start.addDays(3));
    EXPECT_FALSE(m.isWelcomePackageDue());
    // Goes back inside the window, so that only the bought mark can make the package not due.
    clock.UpdateTime(start);
    game.prefs().setString("boughtWelcomePackage", "true");
    EXPECT_FALSE(m.isWelcomePackageDue());
    // A clock thrown back to year 1 by a bad answer is no reason to offer it.
    game.prefs().setString("boughtWelcomePackage", "");
    // The mark has just been cleared, so the refusal that follows comes from the clock alone.
    clock.resetToZeroTime();
    EXPECT_FALSE(m.isWelcomePackageDue());
}

TEST_F(Store, PurchasesAreCountedAndReportedAcrossRuns) {
    launch(false);
    // Called directly because the store's cards stop at a notice and never get this far.
    game.slotMachine().updateGoldOnPurchase("gold1");
    game.slotMachine().updateGoldOnPurchase("welcome package");
    EXPECT_EQ(game.prefs().getInt("bought"), 2);
    const auto lines = game.analytics().lines();
    // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a huge
    // unsigned number.
    ASSERT_GE(lines.size(), 2u);
    // The number reported is the count after the purchase, so the first one is 1, in step with the
    // saved total.
    EXPECT_EQ(lines[lines.size() - 2], R"(bought {"item":"gold1","purchaseNumber":1})");
    EXPECT_EQ(lines.back(), R"(bought {"item":"welcome package","purchaseNumber":2})");
}

TEST_F(Store, ThePiggyBankShowsItsCoinsAndItsBreakButtonTakesNoPayment) {
    // Must be in the save before launch, like the values launch itself writes.
    game.prefs().setInt("piggyBreakCoins", 100000);
    launch(false);
    game.tap("piggyBankButton");
    game.frame();
    ASSERT_TRUE(shown(game, "modals/piggyBankModal"));
    // The saved 100000 appears as 300,000: the screen shows three times the saved coins, with
    // commas between thousands.
    EXPECT_EQ(text(game, "modals/piggyBankModal/breakAmountText"), "300,000");
    const auto before = game.prefs().values();
    game.tap("modals/piggyBankModal/breakButton");
    game.frame();
    EXPECT_TRUE(shown(game, "modals/noticeModal"));
    EXPECT_EQ(game.prefs().values(), before);
    game.tap("modals/noticeModal/closeButton");
    game.tap("modals/piggyBankModal/closeButton");
    EXPECT_FALSE(shown(game, "modals/piggyBankModal"));
}

} // namespace
} // namespace glim
