/*
 * Walks neighbouring pairs of the currency progression and divides each part of the next
 * currency's price by what a spin of the current one earns on average.
 */
#include "tools/sim/UnlockSpins.h"

#include "rules/Constants.h"
#include "tools/sim/SimChoices.h"

namespace glim::sim {

namespace {

// A price of 0 takes no spins; a rate that never pays never gets there.
std::optional<double> spinsFor(std::int32_t price, double perSpin) {
    if (price <= 0) return 0.0;
    if (perSpin <= 0.0) return std::nullopt;
    return static_cast<double>(price) / perSpin;
}

} // namespace

std::vector<UnlockStep> unlockSteps(const SpinEnumeration& enumeration) {
    std::vector<UnlockStep> steps;
    const auto& order = Constants::cryptoProgression;
    // Stops one short because the last currency opens nothing; writing i + 1 also keeps an empty
    // list from wrapping.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        const CryptoData& played = *order[i];
        const CryptoData& next = *order[i + 1];
        UnlockStep step{played.type, next.type, next.coinsToUnlock, next.previousCoinsToUnlock, {}};
        for (const std::int32_t bet : kBets) {
            // Earnings use the played currency's multiplier, while both prices belong to the next.
            const ExactFigures f = enumeration.figures(bet, played.valueMultiplier);
            step.bets.push_back({bet, spinsFor(next.previousCoinsToUnlock, f.crypto), spinsFor(next.coinsToUnlock, f.coins)});
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace glim::sim
