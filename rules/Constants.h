#pragma once
// The reel symbols, the eight cryptocurrencies with their prices and star rewards, the scripted
// early outcomes and a few scalars. Unlock prices and star thresholds are derived from
// ConstantsNumbers rather than typed in, so retuning the economy there moves them all.
//
// Every table is a compile-time constant with static storage: records have one address for the
// whole run, and lists such as cryptoProgression point at the same records, never copies.
#include <array>
#include <cstdint>
#include <span>

#include "rules/ConstantsNumbers.h"
#include "rules/CryptoData.h"
#include "rules/PositionData.h"
#include "rules/PredeterminedWinningsMap.h"

namespace glim {

namespace detail {

// R(n): the reward scale of a crypto-map position.
constexpr std::int32_t R(std::int32_t n) { return ConstantsNumbers::getRewardsMultiplier(n); }
// Coins and crypto per mana enter every formula truncated: 800 and 6 (not 6.8).
constexpr std::int32_t kCoinsPerMana = static_cast<std::int32_t>(ConstantsNumbers::winningCoinsPerMana);
constexpr std::int32_t kCryptoPerMana = static_cast<std::int32_t>(ConstantsNumbers::winningCryptoPerMana);

constexpr CryptoReward star(std::int32_t threshold, std::int32_t reward) { return {threshold, reward}; }

// The first three currencies take their thresholds in double precision, V * R * m * K, then
// truncate.
constexpr std::int32_t valuedThreshold(double value, std::int32_t level, std::int32_t m) {
    return static_cast<std::int32_t>(value * static_cast<double>(R(level)) * static_cast<double>(m) *
                                     static_cast<double>(kCryptoPerMana));
}

// The later ones are plain integer products, R * K * m.
constexpr std::int32_t plainThreshold(std::int32_t level, std::int32_t m) { return R(level) * kCryptoPerMana * m; }

// Price in the previous currency: R * (int)V' * K * factor.
constexpr std::int32_t previousPrice(std::int32_t level, double previousValue, std::int32_t factor) {
    return R(level) * static_cast<std::int32_t>(previousValue) * kCryptoPerMana * factor;
}

constexpr CryptoData crypto(eCryptoCurrency type, std::int32_t coinsToUnlock, std::int32_t previousCoinsToUnlock,
                            std::array<std::int32_t, 3> thresholds, double valueMultiplier) {
    CryptoData d{};
    d.type = type;
    d.coinsToUnlock = coinsToUnlock;
    d.previousCoinsToUnlock = previousCoinsToUnlock;
    d.oneStarReward = star(thresholds[0], 50);
    d.twoStarReward = star(thresholds[1], 100);
    d.threeStarReward = star(thresholds[2], 200);
    d.valueMultiplier = valueMultiplier;
    return d;
}

constexpr PositionData symbol(eSexPosition position, float from, float to, std::int32_t one, std::int32_t two,
                              std::int32_t three, eWinningType type) {
    PositionData p{};
    p.winningRange = {from, to};
    p.rewardForWinningOne = one;
    p.rewardForWinningTwo = two;
    p.rewardForWinningThree = three;
    p.position = position;
    p.winningType = type;
    return p;
}

// Decorative shares: only the range and the symbol are ever read.
constexpr PositionData scroll(eSexPosition position, float from, float to) {
    PositionData p{};
    p.winningRange = {from, to};
    p.position = position;
    return p;
}

constexpr std::pair<std::int32_t, PredeterminedWinnings> scripted(std::int32_t spin, std::int32_t count,
                                                                  eSexPosition symbolToMatch) {
    return {spin, PredeterminedWinnings{count, symbolToMatch}};
}

} // namespace detail

class Constants {
    using N = ConstantsNumbers;
    using C = eCryptoCurrency;
    using P = eSexPosition;

public:
    // The bet that counts as multiplier 1.
    static constexpr std::int32_t baseWin = 100;
    // Mana capacity.
    static constexpr std::int32_t maxNumberOfSpins = 100;
    // What a first launch gives.
    static constexpr std::int32_t startingCoins = 50000;
    static constexpr std::int32_t startingMana = 100;

    // The rating prompt comes at the payout of a spin whose count of spins completed before it
    // is 20 past a multiple of 40: the 21st spin, the 61st, the 101st...
    static constexpr std::int32_t ratingPromptEvery = 40;
    static constexpr std::int32_t ratingPromptAt = 20;
    [[nodiscard]] static constexpr bool isRatingPromptSpin(std::int32_t spinsBefore) {
        return spinsBefore % ratingPromptEvery == ratingPromptAt;
    }

    static constexpr CryptoData cryptoData1 = detail::crypto(
        C::Shiba, detail::R(0) * detail::kCoinsPerMana * 5, detail::previousPrice(0, N::valueMultiplieShiba, 5),
        {detail::valuedThreshold(N::valueMultiplieShiba, 0, 10), detail::valuedThreshold(N::valueMultiplieShiba, 0, 20),
         detail::valuedThreshold(N::valueMultiplieShiba, 0, 50)},
        N::valueMultiplieShiba);
    static constexpr CryptoData cryptoData2 = detail::crypto(
        C::Dogecoin, detail::R(0) * detail::kCoinsPerMana * 10, detail::previousPrice(0, N::valueMultiplieShiba, 10),
        {detail::valuedThreshold(N::valueMultiplierDogecoin, 1, 15),
         detail::valuedThreshold(N::valueMultiplierDogecoin, 1, 40),
         detail::valuedThreshold(N::valueMultiplierDogecoin, 1, 80)},
        N::valueMultiplierDogecoin);
    static constexpr CryptoData cryptoData3 = detail::crypto(
        C::Moreno, detail::R(1) * detail::kCoinsPerMana * 20, detail::previousPrice(1, N::valueMultiplierDogecoin, 15),
        {detail::valuedThreshold(N::valueMultiplierMoreno, 2, 20), detail::valuedThreshold(N::valueMultiplierMoreno, 2, 40),
         detail::valuedThreshold(N::valueMultiplierMoreno, 2, 80)},
        N::valueMultiplierMoreno);
    static constexpr CryptoData cryptoData4 = detail::crypto(
        C::Cardano, detail::R(2) * detail::kCoinsPerMana * 25, detail::previousPrice(2, N::valueMultiplierMoreno, 20),
        {detail::plainThreshold(3, 30), detail::plainThreshold(3, 60), detail::plainThreshold(3, 120)},
        N::valueMultiplierCardano);
    static constexpr CryptoData cryptoData5 = detail::crypto(
        C::Tether, detail::R(3) * detail::kCoinsPerMana * 30, detail::previousPrice(3, N::valueMultiplierCardano, 30),
        {detail::plainThreshold(4, 50), detail::plainThreshold(4, 100), detail::plainThreshold(4, 200)},
        N::valueMultiplierTether);
    static constexpr CryptoData cryptoData6 = detail::crypto(
        C::Litecoin, detail::R(4) * detail::kCoinsPerMana * 50, detail::previousPrice(4, N::valueMultiplierTether, 50),
        {detail::plainThreshold(5, 55), detail::plainThreshold(5, 110), detail::plainThreshold(5, 220)},
        N::valueMultiplierLitecoin);
    static constexpr CryptoData cryptoData7 = detail::crypto(
        C::Etherium, detail::R(5) * detail::kCoinsPerMana * 55, detail::previousPrice(5, N::valueMultiplierLitecoin, 55),
        {detail::plainThreshold(6, 60), detail::plainThreshold(6, 120), detail::plainThreshold(6, 240)},
        N::valueMultiplierEtherium);
    // Etherium's 0.5 truncates to 0, so Bitcoin costs nothing in the previous currency.
    static constexpr CryptoData cryptoData8 = detail::crypto(
        C::Bitcoin, detail::R(6) * detail::kCoinsPerMana * 60, detail::previousPrice(6, N::valueMultiplierEtherium, 60),
        {detail::plainThreshold(7, 70), detail::plainThreshold(7, 140), detail::plainThreshold(7, 280)},
        N::valueMultiplierBitcoin);

    // The unlock order of the crypto map.
    static constexpr std::array<const CryptoData*, 8> cryptoProgression{
        &cryptoData1, &cryptoData2, &cryptoData3, &cryptoData4,
        &cryptoData5, &cryptoData6, &cryptoData7, &cryptoData8,
    };

    // Only the first five are drawn and evaluated; all seven are shown on the pay table.
    static constexpr PositionData position1Data = detail::symbol(P::Position1, 0, 35, 100, 600, 3000, eWinningType::Coins);
    static constexpr PositionData position2Data = detail::symbol(P::Position2, 35, 55, 0, 2, 6, eWinningType::Spins);
    static constexpr PositionData position3Data = detail::symbol(P::Position3, 55, 73, 200, 2000, 10000, eWinningType::Coins);
    static constexpr PositionData position4Data = detail::symbol(P::Position4, 73, 80, 500, 6000, 100000, eWinningType::Coins);
    static constexpr PositionData position5Data = detail::symbol(P::Position5, 80, 100, 0, N::winningsDoubleCrypto,
                                                                 6 * N::winningsDoubleCrypto, eWinningType::Crypto);
    // Inside position5Data's range: the reel draw never reaches these two.
    static constexpr PositionData position6Data = detail::symbol(P::Position6, 89, 97, 0, 300, 15000, eWinningType::Coins);
    static constexpr PositionData position7Data = detail::symbol(P::Position7, 97, 100, 0, 1200, 200000, eWinningType::Coins);
    // The five drawable symbols, in symbol order: the list the reels draw from and the payout
    // evaluates, in the game and in the simulator.
    static constexpr std::array<const PositionData*, 5> drawableSymbols{
        &position1Data, &position2Data, &position3Data, &position4Data, &position5Data,
    };

    static constexpr PositionData position1DataScroll = detail::scroll(P::Position1, 0, 20);
    static constexpr PositionData position2DataScroll = detail::scroll(P::Position2, 20, 35);
    static constexpr PositionData position3DataScroll = detail::scroll(P::Position3, 35, 50);
    static constexpr PositionData position4DataScroll = detail::scroll(P::Position4, 50, 75);
    static constexpr PositionData position5DataScroll = detail::scroll(P::Position5, 75, 85);
    static constexpr PositionData position6DataScroll = detail::scroll(P::Position6, 85, 94);
    static constexpr PositionData position7DataScroll = detail::scroll(P::Position7, 94, 100);

    // A three-of-a-kind raises the symbol's collection count by bet / costPerRoll.
    static constexpr std::int32_t costPerRoll = 100;

    // Keyed by the spins completed before the spin; the gaps are drawn at random.
    static constexpr PredeterminedWinningsMap predetrminedWinnings{{{
        detail::scripted(0, 3, P::Position5),   detail::scripted(1, 2, P::Position3),
        detail::scripted(2, 3, P::Position3),   detail::scripted(4, 2, P::Position5),
        detail::scripted(6, 3, P::Position3),   detail::scripted(8, 3, P::Position5),
        detail::scripted(10, 2, P::Position4),  detail::scripted(13, 3, P::Position5),
        detail::scripted(15, 3, P::Position1),  detail::scripted(17, 2, P::Position3),
        detail::scripted(20, 3, P::Position2),  detail::scripted(30, 3, P::Position5),
        detail::scripted(40, 3, P::Position3),  detail::scripted(50, 3, P::Position5),
        detail::scripted(60, 3, P::Position1),  detail::scripted(70, 2, P::Position4),
        detail::scripted(80, 3, P::Position2),  detail::scripted(90, 3, P::Position3),
        detail::scripted(120, 3, P::Position4), detail::scripted(140, 3, P::Position2),
    }}};

    // The record of a currency in cryptoProgression, or nullptr for a value outside the enumeration.
    [[nodiscard]] static constexpr const CryptoData* findCrypto(eCryptoCurrency type) {
        return glim::findCrypto(cryptoProgression, type);
    }
};

} // namespace glim
