/*
 * Renders a finished economy run as text tables or as one JSON document. printEconomy picks the
 * form and hands each policy's summary to printPolicy or policyJson, which share coinZ so that
 * both report the same deviation. Nothing is simulated here; beyond per-spin averages, the z value
 * and percentages, the figures come ready from the summary.
 */
#include "tools/sim/EconomyReport.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "rules/Constants.h"
#include "tools/sim/SampleCheck.h"

namespace glim::sim {

namespace {

using nlohmann::json;

// A percentile that too few players reached becomes null, which keeps it apart from day 0, the day
// of the first currency.
json orNull(const std::optional<double>& v) { return v ? json(*v) : json(nullptr); }

std::string dayText(const std::optional<double>& v) { return v ? fmt::format("{:.0f}", *v) : std::string("-"); }

// The distance of the observed coin sum from the expected one, in standard deviations of that sum:
// observed 1060, expected 1000 and variance 900 give 60 / 30 = 2.0. Without variance, as when no
// random spin was played, it is 0 instead of a division by zero.
double coinZ(const CoinCheck& c) {
    return c.variance > 0.0 ? (c.observed - c.expected) / std::sqrt(c.variance) : 0.0;
}

// The failing case is asked first and comes from coinsAgree, so the wording cannot contradict the
// check that decides the run. When that check passes, z = 2.0 still reads as outside the 95 %
// interval, since 2.0 is over 1.96.
std::string coinVerdict(const PolicySummary& p) {
    if (!p.coinsAgree()) return fmt::format("MORE than {:.0f} standard errors off", kFailingStandardErrors);
    if (std::fabs(coinZ(p.coinCheck)) <= 1.96) return "inside the 95 % interval";
    return fmt::format("outside the 95 % interval, within {:.0f} standard errors", kFailingStandardErrors);
}

// Level 0 is listed here, while the text table starts at level 1. The array index is also the
// index into cryptoProgression, so that list needs at least kEconomyLevels entries.
json policyJson(const PolicySummary& p) {
    json opened = json::array();
    for (int l = 0; l < kEconomyLevels; ++l) {
        const DaySpread& s = p.opened[static_cast<std::size_t>(l)];
        opened.push_back({{"level", l},
                          {"currency", toString(Constants::cryptoProgression[static_cast<std::size_t>(l)]->type)},
                          {"reached", s.reached},
                          {"p10", orNull(s.p10)},
                          {"median", orNull(s.median)},
                          {"p90", orNull(s.p90)}});
    }
    json days = json::array();
    for (std::size_t d = 0; d < p.days.size(); ++d) {
        const EconomyDayMeans& m = p.days[d];
        days.push_back({{"day", d + 1},
                        {"level", m.level},
                        {"coins", m.coins},
                        {"mana", m.mana},
                        {"crypto", m.crypto},
                        {"spins", m.spins},
                        {"manaSources", {{"refill", m.refill}, {"gift", m.gift}, {"stars", m.stars}, {"reels", m.reels}}},
                        {"manaCutToCap", m.cutToCap}});
    }
    // The sums are turned into coins per spin here, with 0 when there were no spins. The refill
    // share stays a fraction, 1.0 for 24 full refills, where the text report prints a percentage.
    const CoinCheck& c = p.coinCheck;
    return {{"policy", policyName(p.policy)},
            {"opened", opened},
            {"days", days},
            {"challengeRewards", p.challengeRewards},
            {"checks",
             {{"coinsPerSpin",
               {{"spins", c.spins},
                {"observed", c.spins ? c.observed / static_cast<double>(c.spins) : 0.0},
                {"exact", c.spins ? c.expected / static_cast<double>(c.spins) : 0.0},
                {"z", coinZ(c)},
                {"agrees", p.coinsAgree()}}},
              {"refillBound", {{"largestShareOf24Refills", p.refillBoundRatio}, {"holds", p.refillBounded()}}}}}};
}

void printPolicy(std::ostream& out, const PolicySummary& p) {
    out << fmt::format("== {} ==\n", policyName(p.policy));
    out << fmt::format("{:<10} {:>8} {:>6} {:>6} {:>6}\n", "opened", "players", "p10", "median", "p90");
    // Starts at 1 because the first currency is open from the start, so its day says nothing.
    for (int l = 1; l < kEconomyLevels; ++l) {
        const DaySpread& s = p.opened[static_cast<std::size_t>(l)];
        out << fmt::format("{:<10} {:>8} {:>6} {:>6} {:>6}\n",
                           toString(Constants::cryptoProgression[static_cast<std::size_t>(l)]->type), s.reached,
                           dayText(s.p10), dayText(s.median), dayText(s.p90));
    }
    out << fmt::format("{:>5} {:>6} {:>12} {:>7} {:>12} {:>8} | mana in: {:>8} {:>6} {:>6} {:>8} | cut to cap\n", "day", "level",
                       "coins", "mana", "crypto", "spins", "refill", "gift", "stars", "reels");
    // Takes an index from 0 and prints the day from 1.
    const auto row = [&](std::size_t d) {
        const EconomyDayMeans& m = p.days[d];
        out << fmt::format("{:>5} {:>6.2f} {:>12.0f} {:>7.1f} {:>12.0f} {:>8.1f} |          {:>8.1f} {:>6.1f} {:>6.1f} {:>8.1f} | {:>10.1f}\n",
                           d + 1, m.level, m.coins, m.mana, m.crypto, m.spins, m.refill, m.gift, m.stars, m.reels, m.cutToCap);
    };
    // The index of the last row printed, kept so that the final day is neither lost nor printed
    // twice.
    std::size_t last = 0;
    for (const std::size_t day : {1, 2, 3, 7, 14, 30, 60, 90, 180, 270, 365})
        if (day <= p.days.size()) row(last = day - 1);
    // A run of 100 days prints day 90 from the list, leaving last at 89; 90 is not 100, so day 100
    // follows. A run of 90 days ends on that row and adds nothing.
    if (!p.days.empty() && last + 1 != p.days.size()) row(p.days.size() - 1);
    const CoinCheck& c = p.coinCheck;
    out << fmt::format("coins per spin: {:.3f} over {} random spins, exact {:.3f} (z = {:+.2f}): {}\n",
                       c.spins ? c.observed / static_cast<double>(c.spins) : 0.0, c.spins,
                       c.spins ? c.expected / static_cast<double>(c.spins) : 0.0, coinZ(c),
                       coinVerdict(p));
    out << fmt::format("refill: the largest day credited {:.1f} % of 24 refills: {}\n", 100.0 * p.refillBoundRatio,
                       p.refillBounded() ? "within the bound" : "OVER the bound");
    if (p.challengeRewards > 0) out << fmt::format("challenge rewards collected: {}\n", p.challengeRewards);
}

} // namespace

void printEconomy(std::ostream& out, const EconomyOptions& options, const EconomyResult& result, bool asJson) {
    // The JSON branch returns before any text is written, so the output stays one parseable
    // document.
    if (asJson) {
        json policies = json::array();
        for (const PolicySummary& p : result.policies) policies.push_back(policyJson(p));
        json doc = {{"days", options.days},
                    {"players", options.players},
                    {"seed", options.seed},
                    {"policies", policies},
                    {"allChecksPass", result.allChecksPass()}};
        out << doc.dump(2) << "\n";
        return;
    }
    out << fmt::format("{} day(s), {} player(s) a policy, seed {}; means over the players at the end of each day\n",
                       options.days, options.players, options.seed);
    for (const PolicySummary& p : result.policies) printPolicy(out, p);
}

} // namespace glim::sim
