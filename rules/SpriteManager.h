#pragma once
// Turns the player's progress into game rules (level, open bets, reward amounts) and into
// artwork (the image of a symbol, a currency, a reward, a trophy). One shared instance lives
// for the whole run: the first one created is kept and later duplicates remove themselves.
//
// The level is the crypto-map position "coinProgressionIndex", not an experience count. Every
// rule reads the save and the tables at call time, so changes by other parts show at once.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "platform/Behaviour.h"
#include "platform/SharedInstance.h"
#include "platform/Sprite.h"
#include "rules/Challenge.h"
#include "rules/eCryptoCurrency.h"
#include "rules/eRewardType.h"
#include "rules/eSexPosition.h"

namespace glim {

class SpriteManager : public Behaviour, public SharedInstance<SpriteManager> {
public:
    SpriteManager() = default;
    ~SpriteManager() override;

    [[nodiscard]] std::string_view typeName() const override { return "SpriteManager"; }

    // The shared instance; nullptr before the first one wakes and after it is destroyed.

    void awake() override;
    void onDestroy() override;

    // ---- Rules -------------------------------------------------------------------------------
    [[nodiscard]] std::int32_t calculateLevel() const;
    [[nodiscard]] std::int32_t GetPlayersLevel() const;
    // The bets open at a level, smallest first.
    [[nodiscard]] std::vector<std::int32_t> getBetsList(std::int32_t level) const;
    // Scales coin-based challenge targets: 1 up to level 6, then 2, 3, 4.
    [[nodiscard]] std::int32_t getMultiplier(std::int32_t level) const;
    // Mana refill, free gift and daily coins: 10 + 3 * level.
    [[nodiscard]] std::int32_t getCoinsForDaily(std::int32_t level) const;
    // Base coins of a wheel prize.
    [[nodiscard]] std::int32_t getRewardCoins(eRewardType type) const;
    [[nodiscard]] std::int32_t getExpNeeded(std::int32_t level) const;
    [[nodiscard]] std::int32_t getCoinsForLevelingUp(std::int32_t level) const;
    [[nodiscard]] std::int32_t GetPriceToUnlockInCoins(eCryptoCurrency symbol) const;
    [[nodiscard]] std::int32_t GetPriceToUnlockInCrypto(eCryptoCurrency symbol) const;

    // The currency being played: progression at the stored "currentCryptoIndex". An index
    // outside the list is held to its nearest end, so a damaged save shows a real currency.
    [[nodiscard]] eCryptoCurrency currentCrypto() const;

    // ---- Daily challenges ----------------------------------------------------------------------
    // The whole week, three challenges a day; a fresh copy on every call.
    [[nodiscard]] std::map<DayOfWeek, std::vector<Challenge>> getWeeklyChallenges() const;
    // One day's chain, indexed by "todaysChallengeStep".
    [[nodiscard]] std::vector<Challenge> getDailyChallenge(DayOfWeek day) const;

    // ---- Artwork -----------------------------------------------------------------------------
    [[nodiscard]] const Sprite& getRewardImage(eRewardType type) const;
    [[nodiscard]] const Sprite& GetCryptoSprite(eCryptoCurrency symbol) const;
    [[nodiscard]] const Sprite& GetCurrentCryptoSprite() const;
    // Position5, the crypto symbol, shows the currency being played.
    [[nodiscard]] const Sprite& GetSexPositionSprite(eSexPosition position) const;
    [[nodiscard]] const Sprite& GetTrophySprite(std::int32_t placement) const;
    [[nodiscard]] const Sprite& GetSpinsSprite() const;

    // ---- Set with the scene ------------------------------------------------------------------
    Sprite currencySprite{"currencySprite"};
    Sprite trophySprite1{"trophySprite1"};
    Sprite trophySprite2{"trophySprite2"};
    Sprite trophySprite3{"trophySprite3"};
    // The unlock order of the crypto map; must match Constants::cryptoProgression.
    std::vector<eCryptoCurrency> progression = defaultProgression();
    Sprite position1{"position1"};
    Sprite position2{"position2"};
    Sprite position3{"position3"};
    Sprite position4{"position4"};
    Sprite position5{"position5"};
    Sprite position6{"position6"};
    Sprite position7{"position7"};
    Sprite position8{"position8"};
    Sprite position9{"position9"};
    Sprite position10{"position10"};
    Sprite position11{"position11"};
    Sprite position12{"position12"};
    Sprite position13{"position13"};
    Sprite position14{"position14"};
    Sprite position15{"position15"};
    Sprite position16{"position16"};
    Sprite bitcoinSymbolSprite{"bitcoinSymbolSprite"};
    Sprite morenoSymbolSprite{"morenoSymbolSprite"};
    Sprite cardanoSymbolSprite{"cardanoSymbolSprite"};
    Sprite dogecoinSymbolSprite{"dogecoinSymbolSprite"};
    Sprite etheriumSymbolSprite{"etheriumSymbolSprite"};
    Sprite litecoinSymbolSprite{"litecoinSymbolSprite"};
    Sprite tetherSymbolSprite{"tetherSymbolSprite"};
    Sprite shibaSymbolSprite{"shibaSymbolSprite"};
    // The weekday whose challenges are current; kept up to date on a day change.
    DayOfWeek dayOfTheWeekChallenge = DayOfWeek::Sunday;

    // The currencies of Constants::cryptoProgression in its order.
    [[nodiscard]] static std::vector<eCryptoCurrency> defaultProgression();

private:
};

} // namespace glim
