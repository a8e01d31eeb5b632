/*
 * Builds the table of pay lines once in the constructor, then answers any number of bet and
 * currency questions from it. Winning-range widths become draw shares, and products of three
 * shares become line probabilities. figures() pays each stored line and sums the results weighted
 * by those probabilities, changing no member.
 */
#include "tools/sim/SpinEnumeration.h"

#include <algorithm>
#include <cmath>

#include "tools/sim/SpinSampler.h"

namespace glim::sim {

namespace {

double variance(double meanOfSquares, double mean) {
    // Rounding can leave a tiny negative where the spread is nil (Bitcoin's crypto).
    const double v = meanOfSquares - mean * mean;
    return v > 0.0 ? v : 0.0;
}

} // namespace

SpinEnumeration::SpinEnumeration() {
    for (int s = 0; s < kDrawableSymbols; ++s) {
        const Vec2 range = kDrawableRecords[static_cast<std::size_t>(s)]->winningRange;
        // The absolute value lets a range be stored with its ends in either order: 20 to 45 and 45
        // to 20 both give 0.25. Nothing is normalised here, so the line probabilities sum to 1
        // only if the widths sum to 100.
        shares_[static_cast<std::size_t>(s)] =
            std::fabs(static_cast<double>(range.y) - static_cast<double>(range.x)) / 100.0;
    }

    std::size_t i = 0;
    for (int l = 0; l < kDrawableSymbols; ++l)
        for (int m = 0; m < kDrawableSymbols; ++m)
            for (int r = 0; r < kDrawableSymbols; ++r) {
                const double p = shares_[static_cast<std::size_t>(l)] * shares_[static_cast<std::size_t>(m)] *
                                 shares_[static_cast<std::size_t>(r)];
                lines_[i++] = {{l, m, r}, p};
                // Three of a kind must be tested first, since it also satisfies the pair tests.
                // Line (2, 4, 2) matches left with right and counts for symbol 2; (4, 2, 2) falls
                // through to the last pair test and counts for symbol 2 through m.
                if (l == m && m == r)
                    patterns_.threeOfAKind[static_cast<std::size_t>(l)] += p;
                else if (l == m || l == r)
                    patterns_.pair[static_cast<std::size_t>(l)] += p;
                else if (m == r)
                    patterns_.pair[static_cast<std::size_t>(m)] += p;
                else
                    patterns_.allDifferent += p;
            }
}

ExactFigures SpinEnumeration::figures(std::int32_t bet, double valueMultiplier) const {
    ExactFigures f;
    f.bet = bet;
    f.valueMultiplier = valueMultiplier;
    double coinsSquared = 0.0;
    double manaSquared = 0.0;
    double cryptoSquared = 0.0;
    for (const PayLineOdds& line : lines_) {
        const PayLineResult r = evaluatePayLine(line.symbols, bet, valueMultiplier, kDrawableRecords);
        const double c = r.coins;
        const double s = r.spins;
        // Clipped the same way as in SpinSums::add, so exact and sampled crypto measure the same
        // quantity.
        const double k = r.crypto > 0 ? r.crypto : 0;
        f.coins += line.probability * c;
        coinsSquared += line.probability * c * c;
        f.mana += line.probability * s;
        manaSquared += line.probability * s * s;
        f.crypto += line.probability * k;
        cryptoSquared += line.probability * k * k;
        if (r.isWin()) f.hitFrequency += line.probability;
    }
    // Every spin wins at most currencies; summing the 125 odds can round just past 1.
    f.hitFrequency = std::min(f.hitFrequency, 1.0);
    // For example, 100 coins with probability 0.1 give a mean of 10 and a mean square of 1000, so
    // the deviation is sqrt(900) = 30.
    f.coinsStdDev = std::sqrt(variance(coinsSquared, f.coins));
    f.manaStdDev = std::sqrt(variance(manaSquared, f.mana));
    f.cryptoStdDev = std::sqrt(variance(cryptoSquared, f.crypto));
    f.manaCost = static_cast<double>(bet / Constants::baseWin);
    f.manaReturn = f.manaCost > 0.0 ? f.mana / f.manaCost : 0.0;
    return f;
}

} // namespace glim::sim
