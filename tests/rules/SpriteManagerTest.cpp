// The rules service: level to bets and reward amounts, artwork lookups, and the shared
// instance that keeps the first SpriteManager of a run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"
#include "rules/SpriteManager.h"

namespace glim {
namespace {

using C = eCryptoCurrency;
using P = eSexPosition;
using R = eRewardType;

class SpriteManagerTest : public ::testing::Test {
protected:
    MemoryPrefs prefs;
    SeededRandom random;
    // Built after prefs and random, whose addresses it takes, and so destroyed before them. The
    // manager reference below points into this engine's scene and is valid just as long as the
    // engine lives.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(Services{&prefs, &random, nullptr, nullptr});
    SpriteManager& manager = engine->root().createChild("spriteManager").addComponent<SpriteManager>();
};

TEST_F(SpriteManagerTest, LevelIsTheStoredCryptoMapPosition) {
    // Nothing is stored yet, so the missing index reads as level 0, which pays the base daily
    // amount of 10.
    EXPECT_EQ(manager.calculateLevel(), 0);
    EXPECT_EQ(manager.getCoinsForDaily(manager.calculateLevel()), 10);
    prefs.setInt(PrefKeys::coinProgressionIndex, 5);
    // Read at call time, never cached.
    EXPECT_EQ(manager.calculateLevel(), 5);
    EXPECT_EQ(manager.GetPlayersLevel(), 5);
}

TEST_F(SpriteManagerTest, BetsOpenAtEachLevel) {
    using Bets = std::vector<std::int32_t>;
    struct Case { std::int32_t level; Bets bets; };
    // A new bet opens at levels 1, 3 and 6. Levels below 0 still get the 100 bet, so the list is
    // never empty here, and level 40 shows that nothing more opens after 6.
    const std::vector<Case> cases{
        {-3, {100}}, {0, {100}}, {1, {100, 200}}, {2, {100, 200}}, {3, {100, 200, 300}},
        {5, {100, 200, 300}}, {6, {100, 200, 300, 500}}, {7, {100, 200, 300, 500}}, {40, {100, 200, 300, 500}},
    };
    for (const Case& c : cases) EXPECT_EQ(manager.getBetsList(c.level), c.bets) << "level " << c.level;
}

TEST_F(SpriteManagerTest, LevelScaledAmounts) {
    struct Case { std::int32_t level, multiplier, daily, levelUpCoins, expNeeded; };
    // Daily coins follow 10 + 3 * level, even below zero: level -1 gives 7 and level 20 gives 70.
    // The other columns move in steps, with the multiplier rising at 7, 12 and 20. Experience is a
    // plain table rather than a formula: levels 9 and 10 share 15750, and level -1 gets the same
    // 75625 as levels 18 to 20.
    const std::vector<Case> cases{
        {-1, 1, 7, 0, 75625},    {0, 1, 10, 1000, 350},    {2, 1, 16, 1000, 1000},  {3, 1, 19, 1500, 1500},
        {5, 1, 25, 1500, 5250},  {6, 1, 28, 2000, 6750},   {7, 2, 31, 2000, 9750},  {9, 2, 37, 2000, 15750},
        {10, 2, 40, 2000, 15750}, {11, 2, 43, 2000, 24750}, {12, 3, 46, 3000, 32250}, {13, 3, 49, 3000, 31875},
        {17, 3, 61, 3000, 68125}, {18, 3, 64, 3000, 75625}, {19, 3, 67, 3000, 75625}, {20, 4, 70, 5000, 75625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(manager.getMultiplier(c.level), c.multiplier);
        EXPECT_EQ(manager.getCoinsForDaily(c.level), c.daily);
        EXPECT_EQ(manager.getCoinsForLevelingUp(c.level), c.levelUpCoins);
        EXPECT_EQ(manager.getExpNeeded(c.level), c.expNeeded);
    }
}

TEST_F(SpriteManagerTest, WheelRewardsAndTheirImages) {
    struct Case { R type; std::int32_t coins; const Sprite* image; };
    // The last two rows are values outside the enum, and their fallbacks differ: the coins are
    // those of Reward2, 3000, but the image is that of Reward5.
    const std::vector<Case> cases{
        {R::Reward1, 6000, &manager.position1}, {R::Reward2, 3000, &manager.position2},
        {R::Reward3, 24000, &manager.position3}, {R::Reward4, 48000, &manager.position4},
        {R::Reward5, 12000, &manager.position5}, {static_cast<R>(9), 3000, &manager.position5},
        {static_cast<R>(-1), 3000, &manager.position5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.type));
        EXPECT_EQ(manager.getRewardCoins(c.type), c.coins);
        // Addresses are compared, so the manager must return a reference to its own field; a copy
        // with equal contents would fail.
        EXPECT_EQ(&manager.getRewardImage(c.type), c.image);
    }
}

TEST_F(SpriteManagerTest, UnlockPrices) {
    // The coin prices fit 20000 times the currency's place in the progression: Shiba at 0 is free,
    // Moreno at 2 costs 40000, Bitcoin at 7 costs 140000. A value not in the list gives -20000, as
    // place -1 would.
    EXPECT_EQ(manager.GetPriceToUnlockInCoins(C::Shiba), 0);
    EXPECT_EQ(manager.GetPriceToUnlockInCoins(C::Moreno), 40000);
    EXPECT_EQ(manager.GetPriceToUnlockInCoins(C::Bitcoin), 140000);
    EXPECT_EQ(manager.GetPriceToUnlockInCoins(static_cast<C>(12)), -20000);
    struct Case { C type; std::int32_t price; };
    // Prices in crypto do not follow the progression: Shiba, first in it, costs 10000, and
    // Bitcoin, last, costs 250. An unknown currency is priced like Shiba.
    for (const Case c : {Case{C::Bitcoin, 250}, Case{C::Etherium, 500}, Case{C::Dogecoin, 8000},
                         Case{C::Moreno, 6000}, Case{C::Tether, 1000}, Case{C::Cardano, 2000},
                         Case{C::Litecoin, 4000}, Case{C::Shiba, 10000}, Case{static_cast<C>(8), 10000}})
        EXPECT_EQ(manager.GetPriceToUnlockInCrypto(c.type), c.price) << toString(c.type);
}

TEST_F(SpriteManagerTest, ProgressionMatchesTheCryptoMapOrder) {
    // Fatal, because the loop indexes both lists with one counter.
    ASSERT_EQ(manager.progression.size(), Constants::cryptoProgression.size());
    for (std::size_t i = 0; i < manager.progression.size(); ++i)
        EXPECT_EQ(manager.progression[i], Constants::cryptoProgression[i]->type) << i;
    // The loop would still pass if both lists were reordered together, so the two ends are pinned
    // by name.
    EXPECT_EQ(manager.progression.front(), C::Shiba);
    EXPECT_EQ(manager.progression.back(), C::Bitcoin);
}

TEST_F(SpriteManagerTest, CurrencyImages) {
    struct Case { C type; const Sprite* image; };
    // The last row is no known currency and falls back to the Dogecoin image.
    const std::vector<Case> cases{
        {C::Bitcoin, &manager.bitcoinSymbolSprite},   {C::Etherium, &manager.etheriumSymbolSprite},
        {C::Dogecoin, &manager.dogecoinSymbolSprite}, {C::Moreno, &manager.morenoSymbolSprite},
        {C::Tether, &manager.tetherSymbolSprite},     {C::Cardano, &manager.cardanoSymbolSprite},
        {C::Litecoin, &manager.litecoinSymbolSprite}, {C::Shiba, &manager.shibaSymbolSprite},
        {static_cast<C>(99), &manager.dogecoinSymbolSprite},
    };
    for (const Case& c : cases) EXPECT_EQ(&manager.GetCryptoSprite(c.type), c.image) << toString(c.type);
}

TEST_F(SpriteManagerTest, CryptoSymbolShowsTheCurrencyBeingPlayed) {
    // Position5 has no fixed artwork: it shows the currency in play. With no index stored that is
    // place 0, Shiba; storing 2 switches it to Moreno, while Position4 keeps its own image.
    EXPECT_EQ(&manager.GetSexPositionSprite(P::Position5), &manager.shibaSymbolSprite);
    prefs.setInt(PrefKeys::currentCryptoIndex, 2);
    EXPECT_EQ(manager.currentCrypto(), C::Moreno);
    EXPECT_EQ(&manager.GetCurrentCryptoSprite(), &manager.morenoSymbolSprite);
    EXPECT_EQ(&manager.GetSexPositionSprite(P::Position5), &manager.morenoSymbolSprite);
    EXPECT_EQ(&manager.GetSexPositionSprite(P::Position4), &manager.position4);
}

TEST_F(SpriteManagerTest, OutOfRangeCurrencyIndexIsHeldToTheList) {
    struct Case { std::int32_t stored; C shown; };
    // A negative index is held to the first currency and one past the end to the last: 8 is the
    // first value too large for the eight entries, and 0x7fffffff is the largest 32-bit int.
    for (const Case c : {Case{-1, C::Shiba}, Case{-100000, C::Shiba}, Case{8, C::Bitcoin}, Case{0x7fffffff, C::Bitcoin}}) {
        prefs.setInt(PrefKeys::currentCryptoIndex, c.stored);
        EXPECT_EQ(manager.currentCrypto(), c.shown) << c.stored;
        EXPECT_EQ(&manager.GetCurrentCryptoSprite(), &manager.GetCryptoSprite(c.shown)) << c.stored;
    }
    // A scene that gave no progression list still gets an image.
    manager.progression.clear();
    // The index stored by the loop's last case is still in place, so this also covers a huge index
    // with no list to hold it to.
    EXPECT_EQ(&manager.GetCurrentCryptoSprite(), &manager.dogecoinSymbolSprite);
}

TEST_F(SpriteManagerTest, SymbolTrophyAndManaImages) {
    // Entry i belongs to the enum value i, whose sprite is position i + 1. The null at index 4 is
    // Position5, skipped below because its image depends on the stored currency.
    const Sprite* bySymbol[] = {&manager.position1,  &manager.position2,  &manager.position3,  &manager.position4,
                                nullptr,             &manager.position6,  &manager.position7,  &manager.position8,
                                &manager.position9,  &manager.position10, &manager.position11, &manager.position12,
                                &manager.position13, &manager.position14, &manager.position15, &manager.position16};
    for (int i = 0; i < kSexPositionCount; ++i) {
        if (bySymbol[i]) {
            EXPECT_EQ(&manager.GetSexPositionSprite(static_cast<P>(i)), bySymbol[i]) << i;
        }
    }
    // One past the last symbol and one before the first both fall back to position1.
    EXPECT_EQ(&manager.GetSexPositionSprite(static_cast<P>(16)), &manager.position1);
    EXPECT_EQ(&manager.GetSexPositionSprite(static_cast<P>(-1)), &manager.position1);

    EXPECT_EQ(&manager.GetTrophySprite(1), &manager.trophySprite1);
    EXPECT_EQ(&manager.GetTrophySprite(2), &manager.trophySprite2);
    EXPECT_EQ(&manager.GetTrophySprite(3), &manager.trophySprite3);
    // Trophies are numbered from 1; 0 and 4, just outside the range, both give the first.
    EXPECT_EQ(&manager.GetTrophySprite(0), &manager.trophySprite1);
    EXPECT_EQ(&manager.GetTrophySprite(4), &manager.trophySprite1);
    EXPECT_EQ(&manager.GetSpinsSprite(), &manager.position2);
}

} // namespace
} // namespace glim
