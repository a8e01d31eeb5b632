#pragma once
// Exact figures of one random spin: every one of the 125 pay lines of the five drawable
// symbols, weighted by the product of the three reels' draw shares, paid through the game's
// own evaluation. The shares come from the symbols' winning ranges, so retuning the table
// retunes the report.
#include <array>
#include <cstdint>

namespace glim::sim {

inline constexpr int kDrawableSymbols = 5;
inline constexpr int kPayLines = kDrawableSymbols * kDrawableSymbols * kDrawableSymbols;

struct PayLineOdds {
    std::array<int, 3> symbols{};  // left, middle, right
    double probability = 0.0;
};

// How the three symbols relate, whatever they pay.
struct PatternOdds {
    std::array<double, kDrawableSymbols> threeOfAKind{};  // by symbol
    std::array<double, kDrawableSymbols> pair{};          // exactly two of the symbol
    double allDifferent = 0.0;
};

// Per spin at one bet and one currency. Crypto is what is credited: a negative amount (while
// Bitcoin is played) counts as none, and such a spin is a hit only if it won coins or mana.
struct ExactFigures {
    std::int32_t bet = 0;
    double valueMultiplier = 0.0;
    double coins = 0.0;
    double coinsStdDev = 0.0;
    double mana = 0.0;
    double manaStdDev = 0.0;
    double crypto = 0.0;
    double cryptoStdDev = 0.0;
    double hitFrequency = 0.0;
    double manaCost = 0.0;  // bet / baseWin, what a spin charges
    double manaReturn = 0.0;  // mana won per mana spent
};

class SpinEnumeration {
public:
    SpinEnumeration();

    // The pay-line draw shares of symbols 0 to 4: width of the winning range / 100.
    [[nodiscard]] const std::array<double, kDrawableSymbols>& symbolShares() const { return shares_; }
    [[nodiscard]] const std::array<PayLineOdds, kPayLines>& lines() const { return lines_; }
    [[nodiscard]] const PatternOdds& patterns() const { return patterns_; }

    [[nodiscard]] ExactFigures figures(std::int32_t bet, double valueMultiplier) const;

private:
    std::array<double, kDrawableSymbols> shares_{};
    std::array<PayLineOdds, kPayLines> lines_{};
    PatternOdds patterns_{};
};

} // namespace glim::sim
