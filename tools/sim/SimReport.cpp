#include "tools/sim/SimReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ostream>

#include "tools/sim/SimChoices.h"
#include "tools/sim/UnlockSpins.h"

namespace glim::sim {

namespace {

nlohmann::json toJson(const ExactFigures& f) {
    return {
        {"bet", f.bet},
        {"valueMultiplier", f.valueMultiplier},
        {"coinsPerSpin", f.coins},
        {"coinsStdDev", f.coinsStdDev},
        {"manaPerSpin", f.mana},
        {"manaStdDev", f.manaStdDev},
        {"cryptoPerSpin", f.crypto},
        {"cryptoStdDev", f.cryptoStdDev},
        {"hitFrequency", f.hitFrequency},
        {"manaCostPerSpin", f.manaCost},
        {"manaReturnRatio", f.manaReturn},
    };
}

nlohmann::json toJson(const Estimate& e) {
    return {{"mean", e.mean}, {"low", e.low()}, {"high", e.high()}, {"exact", e.exact},
            {"inside", e.containsExact()}};
}

void printReportJson(std::ostream& out, const SpinEnumeration& enumeration) {
    const PatternOdds& p = enumeration.patterns();
    nlohmann::json doc;
    doc["symbolShares"] = enumeration.symbolShares();
    doc["patterns"] = {{"threeOfAKind", p.threeOfAKind}, {"pair", p.pair}, {"allDifferent", p.allDifferent}};
    nlohmann::json currencies = nlohmann::json::array();
    for (const CryptoData* data : Constants::cryptoProgression) {
        nlohmann::json bets = nlohmann::json::array();
        for (const std::int32_t bet : kBets) bets.push_back(toJson(enumeration.figures(bet, data->valueMultiplier)));
        currencies.push_back({{"currency", toString(data->type)}, {"valueMultiplier", data->valueMultiplier},
                              {"bets", bets}});
    }
    doc["currencies"] = currencies;
    nlohmann::json unlocks = nlohmann::json::array();
    for (const UnlockStep& step : unlockSteps(enumeration)) {
        nlohmann::json bets = nlohmann::json::array();
        for (const UnlockBet& b : step.bets)
            bets.push_back({{"bet", b.bet},
                            {"spinsForCrypto", b.spinsForCrypto ? nlohmann::json(*b.spinsForCrypto) : nlohmann::json()},
                            {"spinsForCoins", b.spinsForCoins ? nlohmann::json(*b.spinsForCoins) : nlohmann::json()}});
        unlocks.push_back({{"played", toString(step.played)}, {"unlocks", toString(step.unlocks)},
                           {"coinsToUnlock", step.coinsToUnlock}, {"cryptoToUnlock", step.cryptoToUnlock},
                           {"bets", bets}});
    }
    doc["unlockSpins"] = unlocks;
    out << doc.dump(2) << '\n';
}

void printReportText(std::ostream& out, const SpinEnumeration& enumeration) {
    const auto& shares = enumeration.symbolShares();
    const PatternOdds& p = enumeration.patterns();
    out << "Pay-line draw shares and patterns of one spin\n";
    out << fmt::format("{:>7} {:>8} {:>14} {:>14}\n", "symbol", "share", "three of kind", "pair");
    for (std::size_t s = 0; s < shares.size(); ++s)
        out << fmt::format("{:>7} {:>8.4f} {:>14.8f} {:>14.8f}\n", s, shares[s], p.threeOfAKind[s], p.pair[s]);
    out << fmt::format("all different: {:.8f}\n\n", p.allDifferent);

    out << "Per spin, by currency and bet (crypto as credited; mana cost = bet / 100)\n";
    out << fmt::format("{:<9} {:>4} {:>11} {:>11} {:>9} {:>10} {:>8} {:>5} {:>8}\n", "currency", "bet", "coins",
                       "coins sd", "mana", "crypto", "hit", "cost", "mana ret");
    for (const CryptoData* data : Constants::cryptoProgression)
        for (const std::int32_t bet : kBets) {
            const ExactFigures f = enumeration.figures(bet, data->valueMultiplier);
            out << fmt::format("{:<9} {:>4} {:>11.4f} {:>11.4f} {:>9.6f} {:>10.4f} {:>8.6f} {:>5.0f} {:>8.6f}\n",
                               toString(data->type), bet, f.coins, f.coinsStdDev, f.mana, f.crypto, f.hitFrequency,
                               f.manaCost, f.manaReturn);
        }

    out << "\nExpected spins to win each unlock price, playing the currency that pays it\n";
    out << fmt::format("{:<9} {:<9} {:>9} {:>7} {:>4} {:>14} {:>14}\n", "playing", "unlocks", "coins", "crypto", "bet",
                       "spins (crypto)", "spins (coins)");
    const auto spins = [](const std::optional<double>& v) { return v ? fmt::format("{:.1f}", *v) : std::string("never"); };
    for (const UnlockStep& step : unlockSteps(enumeration))
        for (const UnlockBet& b : step.bets)
            out << fmt::format("{:<9} {:<9} {:>9} {:>7} {:>4} {:>14} {:>14}\n", toString(step.played),
                               toString(step.unlocks), step.coinsToUnlock, step.cryptoToUnlock, b.bet,
                               spins(b.spinsForCrypto), spins(b.spinsForCoins));
}

} // namespace

void printReport(std::ostream& out, const SpinEnumeration& enumeration, bool json) {
    if (json)
        printReportJson(out, enumeration);
    else
        printReportText(out, enumeration);
}

void printMonteCarlo(std::ostream& out, const MonteCarloOptions& options, const char* currency,
                     const MonteCarloResult& result, bool json) {
    const double spinsPerSecond =
        result.wallSeconds > 0.0 ? static_cast<double>(result.totals.spins) / result.wallSeconds : 0.0;
    if (json) {
        nlohmann::json doc = {
            {"spins", result.totals.spins},
            {"threads", options.threads},
            {"seed", options.seed},
            {"bet", options.bet},
            {"currency", currency},
            {"coinsPerSpin", toJson(result.coins)},
            {"manaPerSpin", toJson(result.mana)},
            {"cryptoPerSpin", toJson(result.crypto)},
            {"hitFrequency", toJson(result.hitFrequency)},
            {"allInside", result.allInside()},
            {"wallSeconds", result.wallSeconds},
            {"spinsPerSecond", spinsPerSecond},
        };
        out << doc.dump(2) << '\n';
        return;
    }
    out << fmt::format("{} spins, bet {}, {}, seed {}, {} threads\n", result.totals.spins, options.bet, currency,
                       options.seed, options.threads);
    out << fmt::format("{:<14} {:>14} {:>12} {:>30} {:>14} {:>7}\n", "per spin", "estimate", "+/- (95%)",
                       "interval", "exact", "inside");
    const auto row = [&](const char* name, const Estimate& e) {
        out << fmt::format("{:<14} {:>14.6f} {:>12.6f} {:>30} {:>14.6f} {:>7}\n", name, e.mean, e.halfWidth,
                           fmt::format("[{:.6f}, {:.6f}]", e.low(), e.high()), e.exact,
                           e.containsExact() ? "yes" : "NO");
    };
    row("coins", result.coins);
    row("mana", result.mana);
    row("crypto", result.crypto);
    row("hit frequency", result.hitFrequency);
    out << fmt::format("{:.3f} s, {:.2f} M spins/s\n", result.wallSeconds, spinsPerSecond / 1e6);
}

} // namespace glim::sim
