// Every button a player can reach, tapped through the protocol on the headless game with the
// cheat panel on and a time server answering: no command answers an error, the state keeps its
// invariants after every tap, and the save still opens afterwards. Links and shares go to the
// in-memory share service, never to a browser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>


#include "automation/Automation.h"
#include "backends/sqlite/SqlitePrefs.h"
#include "core/SlotMachine.h"
#include "platform/FakeDeviceClock.h"
#include "platform/FakeHttpClient.h"
#include "platform/MemoryAdsSdk.h"
#include "session/GameSession.h"
#include "support/TempFolder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// The active buttons (the spin button among them) of a `tree` listing, in tree order.
std::vector<std::string> activeButtons(const std::vector<std::string>& tree) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < tree.size(); ++i) {
        const std::string& line = tree[i];
        const auto last = line.rfind(' ');
        const auto middle = line.rfind(' ', last - 1);
        const std::string components = line.substr(middle + 1, last - middle - 1);
        bool button = false;
        for (std::size_t at = 0; at <= components.size();) {
            const std::size_t comma = std::min(components.find(',', at), components.size());
            const std::string type = components.substr(at, comma - at);
            button = button || type == "Button" || type == "PressAbleButton";
            at = comma + 1;
        }
        if (button && line.substr(last + 1) == "true") out.push_back(line.substr(0, middle));
    }
    return out;
}

// The modal a path lies in ("modals/rater"), or "" for the main screen.
std::string regionOf(const std::string& path) {
    if (!path.starts_with("modals/")) return "";
    return path.substr(0, path.find('/', 7));
}

// Buttons that leave a screen go last, so what the screen offers is tried first.
bool leaves(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return name == "closeButton" || name == "noThanksButton" || name == "skipButton";
}

class ButtonWalk : public ::testing::Test {
protected:
    testing::TempFolder folder;
};

TEST_F(ButtonWalk, EveryReachableButtonAnswersAndKeepsTheStateWhole) {
    std::set<std::string> tapped;
    {
        auto save = SqlitePrefs::open(folder / "save.db");
        ASSERT_TRUE(save) << save.error();
        GameServices services;
        services.prefs = std::move(save).value();
        services.deviceClock = std::make_unique<FakeDeviceClock>();
        auto http = std::make_unique<FakeHttpClient>();
        http->setResponder([](const std::string&) { return HttpReply(std::string(R"({"serverTime":"1718000000000"})")); });
        services.http = std::move(http);
        GameSession session(std::move(services), MainScreenSettings{.cheatMode = true}, 7);
        Automation& automation = session.automation();
        session.engine().frame(0.0f);
        const auto one = [&](const std::string& line) {
            const auto lines = automation.execute(line).lines;
            return lines.empty() ? std::string() : lines[0];
        };
        const auto prefsInt = [&](const char* key) {
            const std::string answer = one(std::string("prefs get ") + key);
            return answer.starts_with("ok int ") ? std::atoi(answer.c_str() + 7) : 0;
        };
        // The next spin ends with 20 before it: the rating prompt opens too.
        ASSERT_EQ(one("prefs set-int numberOfSpins 20"), "ok");
        ASSERT_EQ(one("advance 6"), "ok");

        const SlotMachine& game = *session.screen().slotMachine;
        auto& ads = dynamic_cast<MemoryAdsSdk&>(session.engine().ads());
        for (int round = 0; round < 500; ++round) {
            // An ad covers the screen until its player closes it, as they would at once.
            while (const auto ad = ads.showing()) ad->close(false);
            // The top screen's buttons first (the last in the tree are drawn on top), those that
            // leave it last; a way out may be taken again, since the screen opens again.
            const std::vector<std::string> active = activeButtons(automation.execute("tree").lines);
            if (active.empty()) break;
            const std::string region = regionOf(active.back());
            std::string pick;
            std::string way_out;
            for (const std::string& path : active) {
                if (regionOf(path) != region) continue;
                if (leaves(path)) {
                    if (way_out.empty()) way_out = path;
                } else if (pick.empty() && !tapped.contains(path)) {
                    pick = path;
                }
            }
            if (pick.empty()) pick = region.empty() ? std::string() : way_out;
            if (pick.empty()) break;
            tapped.insert(pick);
            // The spin button has no interactable flag: it is always pressable.
            if (one("get " + pick + " interactable") == "ok false") continue;

            const int spinsBefore = prefsInt("numberOfSpins");
            const int gambledBefore = prefsInt("totalGambled");
            const int bet = game.currentBet();
            EXPECT_EQ(one("tap " + pick), "ok") << pick;
            EXPECT_EQ(one("advance 4"), "ok") << pick;

            const int coins = prefsInt("coins");
            const int mana = prefsInt("spins");
            const int current = prefsInt("currentCryptoIndex");
            const int level = prefsInt("coinProgressionIndex");
            EXPECT_GE(coins, 0) << "after " << pick;
            EXPECT_GE(mana, 0) << "after " << pick;
            EXPECT_TRUE(0 <= current && current <= level && level <= 7) << current << " " << level << " after " << pick;
            const int spun = prefsInt("numberOfSpins") - spinsBefore;
            EXPECT_GE(spun, 0) << pick;
            EXPECT_EQ(prefsInt("totalGambled") - gambledBefore, spun * bet) << "after " << pick;
        }
        // The walk reached deep into the screens: the panel, the store, the rating prompt.
        for (const char* deep : {"modals/cheatLayer/rigWinButton", "modals/goldStoreModal/gold3Card/buyButton",
                                 "modals/piggyBankModal/breakButton", "modals/rater/reviewWindow/reviewButton",
                                 "modals/noticeModal/closeButton", "spinButton"})
            EXPECT_TRUE(tapped.contains(deep)) << deep;
        const auto shares = automation.execute("shares").lines;
        EXPECT_NE(std::find(shares.begin(), shares.end(), "link market://details?id=com.glimmerhold.gamble"), shares.end());
        EXPECT_TRUE(session.finish());
    }
    auto reopened = SqlitePrefs::open(folder / "save.db");
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ(reopened.value()->getString("hasInited"), "true");
    EXPECT_GT(tapped.size(), 40u);
}

} // namespace
} // namespace glim
