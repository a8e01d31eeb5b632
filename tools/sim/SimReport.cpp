/*
 * Writes the simulator's results to a stream, either as aligned text tables or as one indented
 * JSON document. The exact report draws its figures from a SpinEnumeration and the odds helpers,
 * while the two sampled reports set estimates beside exact values and end in a pass or fail. Text
 * and JSON are built by separate code from the same sources, so a figure added to one form has to
 * be added to the other as well.
 */
#include "tools/sim/SimReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "widgets/WinModal.h"

#include "tools/sim/BannerOdds.h"
#include "tools/sim/SimChoices.h"
#include "tools/sim/WheelOdds.h"
#include "rules/eRewardType.h"
#include "tools/sim/UnlockSpins.h"

namespace glim::sim {

namespace {

nlohmann::json toJson(const ExactFigures& f) {
    // The library turns a braced list into an object only while every element is a pair that
    // starts with a string; one entry of another shape would make the whole list an array.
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

// An infinite z (a spread the exact figure does not allow) is written as null.
nlohmann::json toJson(const Estimate& e) {
    // The two flags answer different questions: \"inside\" uses the 95 % interval, \"agrees\" the
    // five standard errors of the verdict. A mean three standard errors off is normally not inside
    // and still agrees.
    return {{"mean", e.mean},   {"low", e.low()},   {"high", e.high()},
            {"exact", e.exact}, {"inside", e.containsExact()}, {"z", e.z()},
            {"agrees", e.agrees()}};
}

// Uses the same keys as the Estimate form, so a reader can treat both alike; the interval ends are
// worked out here from the half-width.
nlohmann::json toJson(const WheelShareEstimate& e) {
    return {{"mean", e.mean},   {"low", e.mean - e.halfWidth}, {"high", e.mean + e.halfWidth},
            {"exact", e.exact}, {"inside", e.inside()},        {"z", e.z()},
            {"agrees", e.agrees()}};
}

// The verdict under the table; the 95 % column alone may say NO on a correct game.
void printVerdict(std::ostream& out, bool passes) {
    // The limit is printed from the constant the check itself uses, so the message follows if that
    // changes; 5.0 shows as 5.
    if (passes)
        out << fmt::format("pass: every estimate within {:.0f} standard errors (z) of its exact figure\n",
                           kFailingStandardErrors);
    else
        out << fmt::format("FAIL: an estimate lies more than {:.0f} standard errors (z) from its exact figure\n",
                           kFailingStandardErrors);
}

// The star groups skip one star: entry 0 is the share of spins without a banner, and entry i from
// 1 on stands for i + 1 stars, so stars[1] is written as two stars.
nlohmann::json bannerJson(const SpinEnumeration& enumeration) {
    nlohmann::json bets = nlohmann::json::array();
    for (const std::int32_t bet : kBets) {
        const BannerOdds odds = bannerOdds(enumeration, bet);
        bets.push_back({{"bet", bet},
                        {"none", odds.stars[0]},
                        {"twoStars", odds.stars[1]},
                        {"threeStars", odds.stars[2]},
                        {"fourStars", odds.stars[3]},
                        {"fiveStars", odds.stars[4]}});
    }
    return bets;
}

nlohmann::json wheelJson() {
    const WheelOdds odds = exactWheelOdds();
    // Keyed by prize name, and the library's default object sorts its keys, so the output order is
    // that of the names and not of the enum. Two prizes with the same name would overwrite each
    // other.
    nlohmann::json prizes = nlohmann::json::object();
    for (std::int32_t r = 0; r < kRewardTypeCount; ++r)
        prizes[toString(static_cast<eRewardType>(r))] = odds.reward[static_cast<std::size_t>(r)];
    // An array keeps the order in which levels are added, from 0 up, and each entry carries its
    // level as well, so a reader need not count positions.
    nlohmann::json levels = nlohmann::json::array();
    for (std::int32_t level = 0; level < kWheelLevels; ++level) {
        nlohmann::json coins = nlohmann::json::object();
        for (std::int32_t r = 0; r < kRewardTypeCount; ++r)
            coins[toString(static_cast<eRewardType>(r))] =
                odds.prizeCoins[static_cast<std::size_t>(level)][static_cast<std::size_t>(r)];
        levels.push_back({{"level", level},
                          {"prizeCoins", coins},
                          {"expectedCoinsPerSpin", odds.expectedCoins[static_cast<std::size_t>(level)]}});
    }
    return {{"sliceShares", odds.slice}, {"prizeShares", prizes}, {"levels", levels}};
}

void printBannerText(std::ostream& out, const SpinEnumeration& enumeration) {
    out << "\nWin banner: share of spins by star group (coins won / (" << WinModal::kBetsPerStep
        << " x bet) as the multiple)\n";
    out << fmt::format("{:>4} {:>10} {:>10} {:>10} {:>10} {:>10} {:>14}\n", "bet", "none", "2 stars", "3 stars",
                       "4 stars", "5 stars", "spins/banner");
    for (const std::int32_t bet : kBets) {
        const BannerOdds odds = bannerOdds(enumeration, bet);
        // The last column is the average number of spins from one banner to the next, the inverse
        // of the chance of any banner: a chance of 0.04 prints as 25.0.
        out << fmt::format("{:>4} {:>10.6f} {:>10.6f} {:>10.6f} {:>10.6f} {:>10.6f} {:>14.1f}\n", bet, odds.stars[0],
                           odds.stars[1], odds.stars[2], odds.stars[3], odds.stars[4], 1.0 / odds.anyBanner());
    }
}

void printWheelText(std::ostream& out) {
    const WheelOdds odds = exactWheelOdds();
    out << "\nFortune wheel: slices from the pointer counter-clockwise\n";
    out << fmt::format("{:>6} {:>9} {:>9}\n", "slice", "degrees", "share");
    // Slices are numbered from 1 in the table but indexed from 0, each 45 degrees wide: index 2
    // prints as slice 3, covering 90-135. The prize names share this index, so both arrays must
    // keep the same slice order. The range is formatted to a string first so that it can be padded
    // as one column.
    for (std::size_t s = 0; s < odds.slice.size(); ++s)
        out << fmt::format("{:>6} {:>9} {:>9.4f}  {}\n", s + 1, fmt::format("{}-{}", s * 45, s * 45 + 45),
                           odds.slice[s], toString(kWheelSlicePrizes[s]));
    out << "Prize shares:";
    for (std::int32_t r = 0; r < kRewardTypeCount; ++r)
        out << fmt::format(" {} {:.4f}", toString(static_cast<eRewardType>(r)), odds.reward[static_cast<std::size_t>(r)]);
    out << "\n";
    out << fmt::format("{:>5} {:>9} {:>9} {:>9} {:>9} {:>9} {:>14}\n", "level", "Reward1", "Reward2", "Reward3",
                       "Reward4", "Reward5", "coins/spin");
    for (std::int32_t level = 0; level < kWheelLevels; ++level) {
        const auto& c = odds.prizeCoins[static_cast<std::size_t>(level)];
        // The five prize columns are written out by hand, whereas the JSON form loops over
        // kRewardTypeCount. A change in the number of prize types has to be made in the heading,
        // the format string and these arguments together.
        out << fmt::format("{:>5} {:>9} {:>9} {:>9} {:>9} {:>9} {:>14.2f}\n", level, c[0], c[1], c[2], c[3], c[4],
                           odds.expectedCoins[static_cast<std::size_t>(level)]);
    }
}

// Builds the whole document in memory and writes it once at the end, so nothing reaches the stream
// if a step before that throws. Figures go in unrounded, unlike those in the text tables.
void printReportJson(std::ostream& out, const SpinEnumeration& enumeration) {
    const PatternOdds& p = enumeration.patterns();
    nlohmann::json doc;
    doc["symbolShares"] = enumeration.symbolShares();
    // Three of a kind and pair are lists indexed by symbol, in step with symbolShares, while all
    // different is a single number.
    doc["patterns"] = {{"threeOfAKind", p.threeOfAKind}, {"pair", p.pair}, {"allDifferent", p.allDifferent}};
    nlohmann::json currencies = nlohmann::json::array();
    for (const CryptoData* data : Constants::cryptoProgression) {
        nlohmann::json bets = nlohmann::json::array();
        for (const std::int32_t bet : kBets) bets.push_back(toJson(enumeration.figures(bet, data->valueMultiplier)));
        currencies.push_back({{"currency", toString(data->type)}, {"valueMultiplier", data->valueMultiplier},
                              {"bets", bets}});
    }
    doc["currencies"] = currencies;
    doc["winBanner"] = bannerJson(enumeration);
    doc["wheel"] = wheelJson();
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

// Prints the tables in a fixed order: symbols, figures by currency and bet, banner, wheel, unlock
// prices. Column widths are minimums, so a longer value is not cut but pushes the rest of its row
// to the right. A heading and its rows repeat the same widths and must be changed together.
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
    // One row for each pair of currency and bet, with the four bets of a currency kept together.
    // The JSON form nests the bets under their currency instead.
    for (const CryptoData* data : Constants::cryptoProgression)
        for (const std::int32_t bet : kBets) {
            const ExactFigures f = enumeration.figures(bet, data->valueMultiplier);
            out << fmt::format("{:<9} {:>4} {:>11.4f} {:>11.4f} {:>9.6f} {:>10.4f} {:>8.6f} {:>5.0f} {:>8.6f}\n",
                               toString(data->type), bet, f.coins, f.coinsStdDev, f.mana, f.crypto, f.hitFrequency,
                               f.manaCost, f.manaReturn);
        }
    printBannerText(out, enumeration);
    printWheelText(out);

    out << "\nExpected spins to win each unlock price, playing the currency that pays it\n";
    out << fmt::format("{:<9} {:<9} {:>9} {:>7} {:>4} {:>14} {:>14}\n", "playing", "unlocks", "coins", "crypto", "bet",
                       "spins (crypto)", "spins (coins)");
    // Returns text in both cases, so that numbers and \"never\" can share one right-aligned
    // column.
    const auto spins = [](const std::optional<double>& v) { return v ? fmt::format("{:.1f}", *v) : std::string("never"); };
    // The step's names and prices are repeated on each bet's row, so a row can be read alone.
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

// The level and seed come from the options and the rest from the result, so the options must be
// those the sample was drawn with; nothing here checks that.
void printWheelSample(std::ostream& out, const WheelSampleOptions& options, const WheelSampleResult& result,
                      bool json) {
    if (json) {
        nlohmann::json prizes = nlohmann::json::object();
        for (std::int32_t r = 0; r < kRewardTypeCount; ++r)
            prizes[toString(static_cast<eRewardType>(r))] = toJson(result.reward[static_cast<std::size_t>(r)]);
        out << nlohmann::json{{"wheelSpins", result.spins},  {"seed", options.seed},
                              {"level", options.level},       {"prizeShares", prizes},
                              {"coinsPerSpin", toJson(result.coins)}, {"allInside", result.allInside()},
                              {"pass", result.passes()},              {"wallSeconds", result.wallSeconds}}
                   .dump(2)
            << '\n';
        return;
    }
    out << fmt::format("{} wheel spins through the game's draw, level {}, seed {}\n", result.spins, options.level,
                       options.seed);
    out << fmt::format("{:<14} {:>14} {:>12} {:>14} {:>7} {:>8}\n", "per spin", "estimate", "+/- (95%)", "exact",
                       "inside", "z");
    // The sign of z is printed even when positive, to show on which side of the exact figure the
    // mean lies.
    const auto row = [&](const std::string& name, const WheelShareEstimate& e) {
        out << fmt::format("{:<14} {:>14.6f} {:>12.6f} {:>14.6f} {:>7} {:>+8.2f}\n", name, e.mean, e.halfWidth, e.exact,
                           e.inside() ? "yes" : "NO", e.z());
    };
    for (std::int32_t r = 0; r < kRewardTypeCount; ++r)
        row(toString(static_cast<eRewardType>(r)), result.reward[static_cast<std::size_t>(r)]);
    row("coins", result.coins);
    printVerdict(out, result.passes());
    out << fmt::format("{:.3f} s\n", result.wallSeconds);
}

// Bet, seed and currency name are printed as given and not checked against the result, so the
// caller must pass the options of that very run and the name that belongs to their multiplier.
void printMonteCarlo(std::ostream& out, const MonteCarloOptions& options, const char* currency,
                     const MonteCarloResult& result, bool json) {
    // A time of zero gives a rate of 0 instead of a division by zero. The JSON holds the plain
    // rate and the text shows millions: 10,000,000 spins in 2 s are 5,000,000 in one and 5.00 M in
    // the other.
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
            {"pass", result.passes()},
            {"wallSeconds", result.wallSeconds},
            {"spinsPerSecond", spinsPerSecond},
        };
        out << doc.dump(2) << '\n';
        return;
    }
    out << fmt::format("{} spins, bet {}, {}, seed {}, {} threads\n", result.totals.spins, options.bet, currency,
                       options.seed, options.threads);
    out << fmt::format("{:<14} {:>14} {:>12} {:>30} {:>14} {:>7} {:>8}\n", "per spin", "estimate", "+/- (95%)",
                       "interval", "exact", "inside", "z");
    // The \"inside\" column can say NO on a passing run. With a mean of 0.126, an exact 0.125 and
    // a standard error of 0.0005, z is +2.00; if the sample's own spread is the same, the interval
    // starts at 0.12502 and just misses the exact figure, yet z is far from the limit of five.
    const auto row = [&](const char* name, const Estimate& e) {
        // The interval is formatted on its own first, so that both ends and the brackets are
        // padded as one column of 30.
        out << fmt::format("{:<14} {:>14.6f} {:>12.6f} {:>30} {:>14.6f} {:>7} {:>+8.2f}\n", name, e.mean, e.halfWidth,
                           fmt::format("[{:.6f}, {:.6f}]", e.low(), e.high()), e.exact,
                           e.containsExact() ? "yes" : "NO", e.z());
    };
    row("coins", result.coins);
    row("mana", result.mana);
    row("crypto", result.crypto);
    row("hit frequency", result.hitFrequency);
    printVerdict(out, result.passes());
    out << fmt::format("{:.3f} s, {:.2f} M spins/s\n", result.wallSeconds, spinsPerSecond / 1e6);
}

} // namespace glim::sim
