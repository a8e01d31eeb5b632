// Notifications delivered to a real notification daemon (python3-dbusmock's) on a private
// session bus, read back from what the daemon received; and what happens with no daemon or no
// bus at all.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PrivateSessionBus.h"
#include "backends/desktop/DbusNotificationSender.h"
#include "backends/desktop/DesktopNotifications.h"
#include "platform/SystemDeviceClock.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using testing::PrivateSessionBus;

// Gives each test its own bus and icon folder. No notification daemon is started here: the tests
// that need one start it themselves, and the failure test relies on its absence.
class DbusNotificationSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so the bus stays null and the test body does not
        // run.
        if (const std::string missing = PrivateSessionBus::missingTools(); !missing.empty())
            GTEST_SKIP() << "needs a private D-Bus session with a mock notification daemon: " << missing;
        bus = std::make_unique<PrivateSessionBus>();
        ASSERT_TRUE(bus->ready()) << "the private dbus-daemon did not start";
        std::ofstream(icons / "icon_0.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
        // The space in this name makes the sender percent-encode it: the file is expected back as
        // icon%201.svg.
        std::ofstream(icons / "icon 1.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    }
    void TearDown() override { bus.reset(); }

    std::unique_ptr<PrivateSessionBus> bus;
    testing::TempFolder icons;
};

TEST_F(DbusNotificationSenderTest, DaemonReceivesTitleTextAndIcons) {
    ASSERT_TRUE(bus->startNotificationDaemon()) << "the mock notification daemon did not start";
    DbusNotificationSender sender(icons.path(), bus->address());
    // The text carries an ampersand and angle brackets because a notification body may be read as
    // markup; they must arrive as entities.
    const Result<void> full = sender.send({"Full Mana", "Your mana bar is full. Play & earn <more> coin!", "icon_0",
                                           "icon 1", NotificationImportance::High});
    ASSERT_TRUE(full) << full.error();
    const Result<void> plain = sender.send({"Free coins and offerings", "Available now in Glimmerhold! Click to play!",
                                            std::nullopt, std::nullopt, NotificationImportance::Low});
    ASSERT_TRUE(plain) << plain.error();

    const auto calls = bus->notifyCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].appName, "Glimmerhold");
    // Zero asks the daemon for a new notification instead of replacing an earlier one.
    EXPECT_EQ(calls[0].replacesId, 0u);
    EXPECT_EQ(calls[0].summary, "Full Mana");
    EXPECT_EQ(calls[0].body, "Your mana bar is full. Play &amp; earn &lt;more&gt; coin!");
    // A file URI needs an absolute path, so the expected value is built from the absolute,
    // normalised folder.
    EXPECT_EQ(calls[0].appIcon, "file://" + (fs::absolute(icons.path()) / "icon_0.svg").lexically_normal().string());
    EXPECT_EQ(calls[0].hints.at("image-path"),
              "file://" + (fs::absolute(icons.path()) / "icon%201.svg").lexically_normal().string());
    // In the desktop notification protocol urgency runs from 0, low, over 1, normal, to 2,
    // critical. High importance is sent as normal, and Low, checked below, as 0.
    EXPECT_EQ(calls[0].hints.at("urgency"), "1");
    // Minus one leaves the time on screen to the daemon.
    EXPECT_EQ(calls[0].expireTimeout, -1);

    // No icon: the service's own default.
    EXPECT_EQ(calls[1].summary, "Free coins and offerings");
    EXPECT_EQ(calls[1].body, "Available now in Glimmerhold! Click to play!");
    EXPECT_EQ(calls[1].appIcon, "");
    EXPECT_EQ(calls[1].hints.count("image-path"), 0u);
    EXPECT_EQ(calls[1].hints.at("urgency"), "0");
}

// A name with no matching file, or one that climbs out of the folder, is returned unchanged
// instead of becoming a file URI. No daemon is started, as resolving a name sends nothing.
TEST_F(DbusNotificationSenderTest, IconNamesOutsideTheFolderStayNames) {
    DbusNotificationSender sender(icons.path(), bus->address());
    EXPECT_EQ(sender.iconReference("missing"), "missing");
    EXPECT_EQ(sender.iconReference("../icon_0"), "../icon_0");
    EXPECT_EQ(sender.iconReference(".."), "..");
}

// The first case depends on this test not starting the daemon: the bus answers, but nobody owns
// the notification service, and D-Bus reports ServiceUnknown. The second address names a socket
// that does not exist, so connecting already fails.
TEST_F(DbusNotificationSenderTest, NoDaemonOrNoBusIsAFailureThatSaysWhy) {
    struct Case {
        const char* what;
        std::string address;
        const char* reason;
    };
    const Case cases[] = {
        {"a bus with no notification daemon", bus->address(), "ServiceUnknown"},
        {"no bus at all", "unix:path=" + (icons / "no-bus-here").string(), "no session bus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DbusNotificationSender sender(icons.path(), c.address);
        const Result<void> sent = sender.send({"title", "text", std::nullopt, std::nullopt, NotificationImportance::High});
        ASSERT_FALSE(sent);
        EXPECT_NE(sent.error().find(c.reason), std::string::npos) << sent.error();
    }
}

TEST_F(DbusNotificationSenderTest, GameDeliversADueNotificationInTheBackgroundAndForgetsIt) {
    ASSERT_TRUE(bus->startNotificationDaemon()) << "the mock notification daemon did not start";
    SystemDeviceClock clock;
    DesktopNotifications notifications(NotificationSchedule::inMemory(),
                                       std::make_unique<DbusNotificationSender>(icons.path(), bus->address()), clock);
    notifications.registerChannel({"channel_id", "Default Channel", "Generic notifications", NotificationImportance::High});
    // Due at the present moment, so the first background pass may deliver it; the next one is two
    // days off and must stay pending.
    notifications.sendNotification({"Full Mana", "Your mana bar is full. Play and earn more coin!", "icon_0",
                                    clock.nowLocal(), "icon_1"},
                                   "channel_id");
    notifications.sendNotification({"Free coins and offerings", "later", std::nullopt, clock.nowLocal().addDays(2),
                                    std::nullopt},
                                   "reminder2");
    notifications.startBackgroundDelivery();
    std::vector<testing::NotifyCall> calls;
    // Waits up to 400 times 50 ms, about 20 seconds. Both conditions are needed: the daemon can
    // have the call before the schedule has dropped the entry, and stopping on the call alone
    // could still find two pending.
    for (int i = 0; i < 400 && (calls.empty() || notifications.pending().size() > 1); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        calls = bus->notifyCalls();
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].summary, "Full Mana");
    EXPECT_EQ(calls[0].body, "Your mana bar is full. Play and earn more coin!");
    EXPECT_NE(calls[0].appIcon.find("icon_0.svg"), std::string::npos);
    // No icon_1 in this folder: the name goes as it is.
    EXPECT_EQ(calls[0].hints.at("image-path"), "icon_1");
    ASSERT_EQ(notifications.pending().size(), 1u);
    EXPECT_EQ(notifications.pending()[0].notification.title, "Free coins and offerings");
}

TEST(NotificationIcons, TheArtHasBothIcons) {
    DbusNotificationSender sender(GLIM_SOURCE_ASSETS, "unix:path=/nonexistent");
    for (const char* name : {"icon_0", "icon_1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(sender.iconReference(name).rfind("file://", 0), 0u) << "no " << name << ".svg in the art";
    }
}

} // namespace
} // namespace glim
