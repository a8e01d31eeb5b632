// The payout of a spin through the real screen: where the winnings are credited, what the
// screen shows and plays, and the statistics and prompts that follow a spin.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"
#include "support/ForcedSpin.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"

namespace glim {
namespace {

using testing::GameHarness;
using Line = std::array<int, 3>;

// The animator states that highlights reads from the reels: this one for a lit symbol, the next
// for an unlit one.
constexpr const char* kOn = "turnOn";
constexpr const char* kOff = "turnOff";
// Indexed by betIndex. A spin costs one mana per 100 of the bet, so the bet of 500 takes 5.
constexpr std::int32_t kBets[4] = {100, 200, 300, 500};

// A returning player past the scripted early spins; level 6 opens all four bets.
struct Player {
    std::int32_t cryptoIndex = 0;
    std::int32_t betIndex = 0;
    // Well under the 80,000 coins that bring up the unlock guidance, so the map does not open over
    // an ordinary test win.
    std::int32_t coins = 50000;
    std::int32_t mana = 100;
    // 1000 leaves 0 when divided by 40, so the rating prompt, due at a remainder of 20, stays
    // away.
    std::int32_t spinsDone = 1000;
};

void launch(GameHarness& game, const Player& p) {
    // Both indices are stored before launchPlayer starts the game, so the first spin already runs
    // with this currency and bet.
    game.prefs().setInt("currentCryptoIndex", p.cryptoIndex);
    game.prefs().setInt("currentMultiplierIndex", p.betIndex);
    launchPlayer(game, {.coins = p.coins, .mana = p.mana, .spinsDone = p.spinsDone, .level = 6});
}

std::string label(GameHarness& game, std::string_view path) {
    return game.object(path).getComponent<Text>()->text();
}

std::string winAnimation(GameHarness& game) {
    return game.object("coinsWinAnimationComponent").getComponent<Animator>()->currentState();
}

std::array<std::string, 3> highlights(GameHarness& game) {
    SlotMachine& m = game.slotMachine();
    std::array<std::string, 3> states;
    // Left, middle, right: the same order as the numbers in a Line, so the states can be compared
    // with a case entry by entry.
    const Scroller* reels[3] = {m.positionsLeftScroll, m.positionsMiddleScroll, m.positionsRightScroll};
    for (int i = 0; i < 3; ++i) states[i] = reels[i]->positions[1]->object().getComponent<Animator>()->currentState();
    return states;
}

// The pictures of the win animation, all of which show what was won.
std::vector<std::string> winPictures(GameHarness& game) {
    // The image on the object itself comes first, if it has one, then those of its direct
    // children. Deeper ones are not looked at.
    std::vector<std::string> ids;
    SceneObject& win = game.object("coinsWinAnimationComponent");
    if (const Image* image = win.getComponent<Image>()) ids.push_back(image->sprite().id);
    for (const auto& child : win.children())
        if (const Image* image = child->getComponent<Image>()) ids.push_back(image->sprite().id);
    return ids;
}

// Any state but the two named gives the coin picture, Rest included, so ask it about a spin that
// won.
std::string expectedPicture(std::string_view animation) {
    const SpriteManager& rules = *SpriteManager::Instance();
    if (animation == "CryptoWin") return rules.GetCurrentCryptoSprite().id;
    if (animation == "SpinsWin") return rules.position2.id;
    return rules.currencySprite.id;
}

// The index is not checked and must lie inside the progression. The text is copied into a string
// because the key object is a temporary.
std::string cryptoKey(std::int32_t progressionIndex) {
    return std::string(PrefKeys::coinCountKey(Constants::cryptoProgression[static_cast<std::size_t>(progressionIndex)]->type).text());
}

TEST(SlotMachinePayout, CreditsShowsAndPlaysWhatTheLineWon) {
    struct Case {
        const char* name;
        Line line;
        std::int32_t cryptoIndex;  // 0 Shiba, 1 Dogecoin (x8), 7 Bitcoin (negative)
        std::int32_t betIndex;
        // Coins, mana and crypto hold what the line won; the mana the spin costs is taken off in
        // the check, not here.
        std::int32_t coins;
        std::int32_t mana;
        std::int32_t crypto;  // credited to the current currency only
        const char* label;
        const char* animation;
        // Also tells which pictures to expect: those of the prize after a win, or those from
        // before the spin.
        bool winSounds;
        std::array<const char*, 3> lit;
    };
    // Winnings grow with the bet: two 4s on Dogecoin give 400 at 100, hence 800 at 200 and 2,000
    // at 500. The 100 coins beside them stay at 100, whereas the 0 in 1 1 0 pays 200 at the bet of
    // 200.
    const Case cases[] = {
        {"2 0 2: pair plus both singles twice", {2, 0, 2}, 0, 0, 2600, 0, 0, "2,600", "coinsWin", true, {kOn, kOn, kOn}},
        {"1 0 1: mana and coins", {1, 0, 1}, 0, 0, 200, 2, 0, "2 Mana + 200 coins", "SpinsWin", true, {kOn, kOn, kOn}},
        {"1 1 1: a win without coins", {1, 1, 1}, 0, 0, 0, 6, 0, "6 Mana", "SpinsWin", true, {kOn, kOn, kOn}},
        {"1 1 0 at 200", {1, 1, 0}, 0, 1, 200, 4, 0, "4 Mana + 200 coins", "SpinsWin", true, {kOn, kOn, kOn}},
        {"0 2 3: no match, three singles", {0, 2, 3}, 0, 0, 800, 0, 0, "800", "coinsWin", true, {kOn, kOn, kOn}},
        {"1 2 4: one single", {1, 2, 4}, 0, 0, 200, 0, 0, "200", "coinsWin", true, {kOff, kOn, kOff}},
        {"4 4 4 Shiba", {4, 4, 4}, 0, 0, 0, 0, 3000, "3,000 Shiba", "CryptoWin", true, {kOn, kOn, kOn}},
        {"4 4 4 Dogecoin", {4, 4, 4}, 1, 0, 0, 0, 2400, "2,400 Dogecoin", "CryptoWin", true, {kOn, kOn, kOn}},
        {"4 4 0 Dogecoin at 200: side coins unscaled", {4, 4, 0}, 1, 1, 100, 0, 800, "800 Dogecoin + 100 coins",
         "CryptoWin", true, {kOn, kOn, kOn}},
        {"0 4 4 Dogecoin at 500", {0, 4, 4}, 1, 3, 100, 0, 2000, "2,000 Dogecoin + 100 coins", "CryptoWin", true,
         {kOn, kOn, kOn}},
        {"4 4 4 Bitcoin: nothing", {4, 4, 4}, 7, 0, 0, 0, 0, "0", "Rest", false, {kOn, kOn, kOn}},
        {"4 1 4 Bitcoin: nothing", {4, 1, 4}, 7, 0, 0, 0, 0, "0", "Rest", false, {kOn, kOff, kOn}},
        {"4 4 0 Bitcoin: the coins still win", {4, 4, 0}, 7, 0, 100, 0, 0, "100", "coinsWin", true, {kOn, kOn, kOn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for every case, so that balances and sound counts hold the result of a single
        // spin.
        GameHarness game;
        launch(game, {.cryptoIndex = c.cryptoIndex, .betIndex = c.betIndex});
        ASSERT_EQ(winAnimation(game), "Rest");
        // Kept from before the spin, because a line that wins nothing must leave the pictures as
        // they were.
        const std::vector<std::string> restPictures = winPictures(game);
        const std::int32_t bet = kBets[c.betIndex];
        spinLine(game, c.line);

        EXPECT_EQ(game.prefs().getInt("coins"), 50000 + c.coins);
        // The cost comes off and the winnings go on top: 1 1 0 at 200 gives 100 - 2 + 4 = 102, and
        // 1 1 1 at 100 gives 100 - 1 + 6 = 105.
        EXPECT_EQ(game.prefs().getInt("spins"), 100 - bet / 100 + c.mana);
        // All eight currencies are read, so winnings credited to the wrong one fail as well as a
        // wrong amount.
        for (std::int32_t i = 0; i < 8; ++i)
            EXPECT_EQ(game.prefs().getInt(cryptoKey(i)), i == c.cryptoIndex ? c.crypto : 0) << cryptoKey(i);
        EXPECT_EQ(game.prefs().getInt("totalGambled"), bet);
        EXPECT_EQ(label(game, "winnings"), c.label);
        EXPECT_EQ(winAnimation(game), c.animation);
        if (c.winSounds)
            EXPECT_EQ(winPictures(game), std::vector<std::string>(3, expectedPicture(c.animation)));
        else
            EXPECT_EQ(winPictures(game), restPictures);
        EXPECT_EQ(game.audio().playCount("coinWin"), c.winSounds ? 1 : 0);
        EXPECT_EQ(game.audio().playCount("bigWin"), c.winSounds ? 1 : 0);
        // The highlights follow the symbols and not the payout: 4 4 4 on Bitcoin lights all three
        // reels although it pays nothing.
        EXPECT_EQ(highlights(game), (std::array<std::string, 3>{c.lit[0], c.lit[1], c.lit[2]}));
    }
}

TEST(SlotMachinePayout, CryptoGoesToTheCurrencyPlayedAtTheTimeOfTheSpin) {
    GameHarness game;
    launch(game, {});
    spinLine(game, {4, 4, 4});
    EXPECT_EQ(game.prefs().getInt("ShibacoinCount"), 3000);
    EXPECT_EQ(label(game, "winnings"), "3,000 Shiba");

    // The currency is changed in the prefs while the game runs and counts from the next spin on;
    // the 3,000 Shiba won before must stay as they are.
    game.prefs().setInt("currentCryptoIndex", 1);
    spinLine(game, {4, 4, 0});
    EXPECT_EQ(game.prefs().getInt("ShibacoinCount"), 3000);
    EXPECT_EQ(game.prefs().getInt("DogecoincoinCount"), 400);
    EXPECT_EQ(label(game, "winnings"), "400 Dogecoin + 100 coins");

    // The label of an earlier win does not linger over a spin that won nothing.
    game.prefs().setInt("currentCryptoIndex", 7);
    spinLine(game, {4, 4, 4});
    EXPECT_EQ(label(game, "winnings"), "0");
    EXPECT_EQ(game.prefs().getInt("BitcoincoinCount"), 0);
    // Three spins at 100, the losing one included. The big win sound stays at two because the
    // Bitcoin line won nothing.
    EXPECT_EQ(game.prefs().getInt("totalGambled"), 300);
    EXPECT_EQ(game.audio().playCount("bigWin"), 2);
}

TEST(SlotMachinePayout, OnlyAPaidThreeOfAKindRaisesItsCollectionCount) {
    struct Case {
        const char* name;
        Line line;
        std::int32_t cryptoIndex;
        std::int32_t betIndex;
        int symbol;  // whose count grows, -1 for none
        // One per 100 of the bet: three of a kind at 300 adds 3, at 500 it adds 5.
        std::int32_t by;
    };
    const Case cases[] = {
        {"0 0 0 at 300", {0, 0, 0}, 0, 2, 0, 3},
        {"1 1 1 at 300", {1, 1, 1}, 0, 2, 1, 3},
        {"4 4 4 at 300", {4, 4, 4}, 0, 2, 4, 3},
        {"0 0 0 at 100", {0, 0, 0}, 0, 0, 0, 1},
        {"3 3 3 at 500", {3, 3, 3}, 0, 3, 3, 5},
        {"pair 0 0 2 at 300", {0, 0, 2}, 0, 2, -1, 0},
        {"pair 2 0 2 at 300", {2, 0, 2}, 0, 2, -1, 0},
        // Bitcoin pays nothing for it, so it is no win and nothing is collected.
        {"4 4 4 Bitcoin at 300", {4, 4, 4}, 7, 2, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        launch(game, {.cryptoIndex = c.cryptoIndex, .betIndex = c.betIndex});
        spinLine(game, c.line);
        // All five counts are read, so a rise under the wrong symbol fails too. The cast relies on
        // the enum values being the symbol numbers used in a Line.
        for (int s = 0; s < 5; ++s) {
            const std::string key(PrefKeys::numberOfCoinsKey(static_cast<eSexPosition>(s)).text());
            EXPECT_EQ(game.prefs().getInt(key), s == c.symbol ? c.by : 0) << key;
        }
    }
}

TEST(SlotMachinePayout, ManaWonGoesPastTheCapacity) {
    GameHarness game;
    launch(game, {.mana = 125});
    // 125 - 1 for the spin + 6 won = 130. The label shows the true amount, while the slider stops
    // at its full value of 1.
    spinLine(game, {1, 1, 1});
    game.advance(1.0);
    EXPECT_EQ(game.prefs().getInt("spins"), 130);
    EXPECT_EQ(label(game, "spinCounter/sliderText"), "130/100");
    EXPECT_FLOAT_EQ(game.object("spinCounter").getComponent<Slider>()->value(), 1.0f);
}

TEST(SlotMachinePayout, TotalGambledGrowsByTheBetOfEachSpin) {
    GameHarness game;
    launch(game, {.betIndex = 3});
    spinLine(game, {0, 2, 3});
    EXPECT_EQ(game.prefs().getInt("totalGambled"), 500);
    // One step down from 500 is 300, so the second spin brings the total to 800. Its line wins no
    // coins, yet its bet is counted.
    game.slotMachine().DecreaseMultiplier();
    spinLine(game, {4, 1, 4});
    EXPECT_EQ(game.prefs().getInt("totalGambled"), 800);
}

TEST(SlotMachinePayout, TheCoinLabelCountsUpToTheNewBalance) {
    GameHarness game;
    launch(game, {});
    EXPECT_EQ(label(game, "goldLine/coinScript"), "50,000");
    spinLine(game, {0, 0, 0});
    // 3,000 coins take 200 frames; the spin ended only a few frames ago.
    const std::string midway = label(game, "goldLine/coinScript");
    // 3,000 coins over 200 frames are 15 a frame, so a few frames after the spin the label must
    // have left the old balance without having reached the new one.
    EXPECT_NE(midway, "50,000");
    EXPECT_NE(midway, "53,000");
    game.advance(200.0 / 60.0);
    EXPECT_EQ(label(game, "goldLine/coinScript"), "53,000");
    // A further second shows that the count stops at the balance and does not run past it.
    game.advance(1.0);
    EXPECT_EQ(label(game, "goldLine/coinScript"), "53,000");
}

// Asks for the whole hierarchy, so a window under an inactive parent counts as hidden even if it
// is active itself.
bool rateWindowShown(GameHarness& game) { return game.object("modals/rater/rateWindow").activeInHierarchy(); }

TEST(SlotMachinePayout, TheRatingPromptComesAtTwentyPastEachFortySpins) {
    struct Case {
        // The count stored before the tested spin. 20, 60 and 100 leave 20 when divided by 40 and
        // open the prompt; 19, 21, 40 and 0 do not.
        std::int32_t spinsDone;
        // The text must be exactly "true" to hold the prompt back; "yes" does not.
        const char* hasRated;  // nullptr: never stored
        bool opens;
    };
    const Case cases[] = {
        {20, nullptr, true}, {60, nullptr, true}, {100, nullptr, true}, {19, nullptr, false},
        {21, nullptr, false}, {40, nullptr, false}, {0, nullptr, false}, {20, "true", false},
        {20, "yes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.spinsDone << " hasRated " << (c.hasRated ? c.hasRated : "-"));
        GameHarness game;
        if (c.hasRated) game.prefs().setString("hasRated", c.hasRated);
        launch(game, {.spinsDone = c.spinsDone});
        ASSERT_FALSE(rateWindowShown(game));
        // Waits out the win as well, because the prompt stays behind it and would not be up yet
        // right after the spin.
        spinLinePresented(game, {0, 2, 3});
        EXPECT_EQ(rateWindowShown(game), c.opens);
    }
}

TEST(SlotMachinePayout, TheRatingPromptComesOncePerLaunch) {
    // Declared outside the block so that the stored values outlive the first game and can start
    // the second.
    MemoryPrefs kept;
    {
        GameHarness game;
        launch(game, {.spinsDone = 20});
        spinLine(game, {0, 2, 3});
        EXPECT_FALSE(rateWindowShown(game)) << "the prompt waits behind the spin's win";
        game.advance(SlotMachine::kWinPresentationSeconds);
        ASSERT_TRUE(rateWindowShown(game));
        game.tap("modals/rater/rateWindow/closeButton");
        ASSERT_FALSE(rateWindowShown(game));
        // 60 would bring the prompt again, so its absence below is due to the earlier showing in
        // this launch.
        game.prefs().setInt("numberOfSpins", 60);
        spinLinePresented(game, {0, 2, 3});
        EXPECT_FALSE(rateWindowShown(game));
        kept.assign(game.prefs().values());
    }
    GameHarness next;
    next.prefs().assign(kept.values());
    next.prefs().setInt("numberOfSpins", 100);
    // Launched directly, because the launch helper above would write a player of its own over the
    // values kept.
    next.launch();
    spinLinePresented(next, {0, 2, 3});
    // The prompt comes back although the stored values are the same, so its once-per-launch mark
    // is not among them.
    EXPECT_TRUE(rateWindowShown(next));
}

bool mapShown(GameHarness& game) { return game.object("modals/coinProgressionModal").activeInHierarchy(); }

TEST(SlotMachinePayout, UnlockGuidanceWhenTheSecondCurrencyIsFirstAffordable) {
    struct Case {
        const char* name;
        // Coins and Shiba are the balances before the spin, and the guidance is decided on those
        // after it: 79,000 + 3,000 passes 80,000, while 77,000 + 800 does not.
        std::int32_t coins;
        std::int32_t shiba;
        std::int32_t dogecoin;
        std::int32_t cryptoIndex;
        const char* instructed;  // nullptr: never stored
        Line line;
        bool guides;
    };
    const Case cases[] = {
        {"coins reach 80,000", 79000, 6000, 0, 0, nullptr, {0, 0, 0}, true},
        {"Shiba reaches 6,000", 80000, 5500, 0, 0, nullptr, {4, 4, 0}, true},
        {"one Shiba short", 80000, 5999, 0, 0, nullptr, {0, 2, 3}, false},
        {"coins short", 77000, 6000, 0, 0, nullptr, {0, 2, 3}, false},
        {"already guided", 90000, 9000, 0, 0, "true", {0, 2, 3}, false},
        {"another text is not guided", 90000, 9000, 0, 0, "1", {0, 2, 3}, true},
        // Only the first currency counts, whichever is being played.
        {"Dogecoin held instead", 90000, 0, 9000, 1, nullptr, {0, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        game.prefs().setInt("ShibacoinCount", c.shiba);
        game.prefs().setInt("DogecoincoinCount", c.dogecoin);
        if (c.instructed) game.prefs().setString("instructedUnlock", c.instructed);
        // Without this a star reward within reach would open the album first and keep the map
        // shut, as a later test shows.
        starRewardsCollected(game);
        launch(game, {.cryptoIndex = c.cryptoIndex, .coins = c.coins});
        ASSERT_FALSE(mapShown(game));
        spinLinePresented(game, c.line);
        EXPECT_EQ(mapShown(game), c.guides);
        // Compared as a string_view, by content; two plain char pointers would be compared by
        // address.
        const bool wasGuided = c.instructed && std::string_view(c.instructed) == "true";
        // The mark is set together with the guidance. The case that starts with "1" therefore ends
        // with "true", and the cases without guidance keep what they had.
        EXPECT_EQ(game.prefs().getString("instructedUnlock") == "true", c.guides || wasGuided);
    }
}

TEST(SlotMachinePayout, UnlockGuidanceComesOnlyOnce) {
    GameHarness game;
    game.prefs().setInt("ShibacoinCount", 6000);
    starRewardsCollected(game);
    launch(game, {.coins = 79000});
    // 79,000 + 800 = 79,800 is just short of 80,000. The next win of 3,000 makes it 82,800 and
    // opens the map.
    spinLinePresented(game, {0, 2, 3});
    EXPECT_FALSE(mapShown(game));
    spinLinePresented(game, {0, 0, 0});
    ASSERT_TRUE(mapShown(game));
    game.tap("modals/coinProgressionModal/closeButton");
    ASSERT_FALSE(mapShown(game));
    // Both balances stay high enough after these wins, so the stored mark alone keeps the map
    // shut.
    spinLinePresented(game, {0, 0, 0});
    spinLinePresented(game, {4, 4, 4});
    EXPECT_FALSE(mapShown(game));
    EXPECT_EQ(game.prefs().getString("instructedUnlock"), "true");
}

// The unlock the guidance leads to spends the Shiba a star reward counts: a reward in reach is
// offered first, and the guidance comes once the album is closed.
TEST(SlotMachinePayout, AStarRewardInReachIsOfferedBeforeTheUnlockGuidance) {
    // starRewardsCollected is left out here, so the 6,000 Shiba put a reward within reach at the
    // same time as the unlock.
    GameHarness game;
    game.prefs().setInt("ShibacoinCount", 6000);
    launch(game, {.coins = 79000});
    spinLinePresented(game, {0, 0, 0});
    EXPECT_TRUE(game.object("modals/coinCollectionModal").activeInHierarchy());
    EXPECT_FALSE(mapShown(game));
    EXPECT_TRUE(game.object("modals/coinCollectionModal/coinCounterShiba/dotImage").activeInHierarchy());
    game.tap("modals/coinCollectionModal/closeButton");
    // No further spin is needed: closing the album lets the waiting guidance through within a
    // tenth of a second.
    game.advance(0.1);
    EXPECT_TRUE(mapShown(game));
    EXPECT_EQ(game.prefs().getInt("ShibacoinCount"), 6000) << "nothing spent before the player chose";
}

TEST(SlotMachinePayout, AmountsAndCountsStopAtThe32BitLimits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* key;
        std::int32_t stored;
        Line line;
        std::int32_t expected;
    };
    // Each sum that would pass the limit must stop at it: kMax - 600 + 3,000 for the coins, kMax -
    // 50 + 100 for the total gambled. Wrapping round would turn a full balance negative.
    const Case cases[] = {
        {"coins", kMax - 600, {0, 0, 0}, kMax},  // a win of 3,000 on a nearly full balance
        {"coins", kMax, {0, 1, 2}, kMax},
        {"spins", kMax, {1, 1, 1}, kMax},  // charged 1, won 6
        {"ShibacoinCount", kMax - 1, {4, 4, 4}, kMax},
        {"numberOfCoinsPosition1", kMax, {0, 0, 0}, kMax},
        {"totalGambled", kMax - 50, {0, 1, 2}, kMax},
        {"numberOfSpins", kMax, {0, 1, 2}, kMax},
        {"coins", 1000, {0, 0, 0}, 4000},  // inside the limits nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        GameHarness game;
        game.prefs().setInt(c.key, c.stored);
        // launchPlayer stores coins, mana and the spin count itself, so for those three keys the
        // case's value has to be passed in too, or it would be replaced by the usual one.
        launch(game, {.coins = c.key == std::string_view("coins") ? c.stored : 50000,
                      .mana = c.key == std::string_view("spins") ? c.stored : 100,
                      .spinsDone = c.key == std::string_view("numberOfSpins") ? c.stored : 1000});
        spinLine(game, c.line);
        EXPECT_EQ(game.prefs().getInt(c.key), c.expected);
    }

    // Mana at the bottom is compared with the cost, not reduced by it: no spin, no overflow.
    GameHarness broke;
    // Taking the cost of 1 from the lowest value would overflow, which is undefined for signed
    // integers. The untouched mana and spin count show that no spin began.
    launch(broke, {.mana = std::numeric_limits<std::int32_t>::min()});
    broke.tap("spinButton");
    broke.advance(2.5);
    EXPECT_EQ(broke.prefs().getInt("spins"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(broke.prefs().getInt("numberOfSpins"), 1000);
    // Two calls are needed to reach the floor: the first takes 50,000 coins down to
    // -2,147,433,648, still above the minimum, and the second would go below it and must stop
    // there.
    broke.slotMachine().addToCoinCount(std::numeric_limits<std::int32_t>::min());
    broke.slotMachine().addToCoinCount(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(broke.prefs().getInt("coins"), std::numeric_limits<std::int32_t>::min());
}

} // namespace
} // namespace glim
