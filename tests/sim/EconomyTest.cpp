// glimmer-sim economy: model players through the headless game, checked against what can be
// worked out exactly.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/sim/EconomyChart.h"
#include "tools/sim/EconomyPlayer.h"
#include "tools/sim/EconomyPolicy.h"
#include "tools/sim/EconomyReport.h"
#include "tools/sim/EconomyRun.h"
#include "support/TempFolder.h"

namespace glim::sim {
namespace {

// Checks the economy simulator from its smallest parts up to its output. A policy gives the hours
// of a player's visits, playEconomy plays one such player for a number of days, and runEconomy
// spreads many over workers and gathers summaries for the tables and the chart. Where a figure can
// be worked out, the tests use small tables of exact values; where it depends on chance, they use
// bounds, ordering or a repeat with the same seed. The EconomyPlayer tests read one shared month.
TEST(EconomyPolicy, VisitsAtItsHours) {
    struct Case {
        const char* name;
        std::vector<int> hours;
    };
    const Case cases[] = {
        {"idle", {20}},
        {"casual", {8, 13, 20}},
        {"engaged", {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
    };
    for (const Case& c : cases) {
        const auto policy = policyNamed(c.name);
        // Stops here on an unknown name, since the lines below dereference the result.
        ASSERT_TRUE(policy) << c.name;
        EXPECT_EQ(policyName(*policy), c.name);
        EXPECT_EQ(visitHours(*policy), c.hours) << c.name;
    }
    // Names are matched with their case, and an empty name is no policy.
    EXPECT_FALSE(policyNamed("Idle"));
    EXPECT_FALSE(policyNamed(""));
}

TEST(EconomyRun, PercentilesCountPlayersWhoNeverGotThere) {
    struct Case {
        std::vector<std::int32_t> reached;
        std::int32_t players;
        double fraction;
        std::optional<double> expected;
    };
    // The rank is the fraction of all players, rounded up, and is then looked up among the sorted
    // days of those who arrived. Of ten players, 0.5 picks the 5th of {2, 4, 6, 8, 10, 12}, day
    // 10, while 0.9 needs a 9th entry that does not exist. With no players there is no answer
    // either.
    const Case cases[] = {
        {{3}, 1, 0.5, 3.0},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 0.1, 1.0},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 0.5, 5.0},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 0.9, 9.0},
        // Four of ten never opened it: the median is still among those who did, the 90th is not.
        {{2, 4, 6, 8, 10, 12}, 10, 0.5, 10.0},
        {{2, 4, 6, 8, 10, 12}, 10, 0.9, std::nullopt},
        {{}, 5, 0.1, std::nullopt},
        {{}, 0, 0.5, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(percentileOfReached(c.reached, c.players, c.fraction), c.expected);
}

// The coin check fails only far past chance: 3 standard errors off is a chance miss of the
// 95 % interval, 6 is not.
TEST(EconomyRun, CoinCheckFailsOnlyFarOffTheExactFigure) {
    const struct {
        double standardErrorsOff;
        bool agrees;
    } cases[] = {{0.0, true}, {-3.0, true}, {3.0, true}, {6.0, false}, {-6.0, false}};
    for (const auto& c : cases) {
        PolicySummary summary;
        // The variance is the square of a standard error of 2.2e5, so the observed figure is moved
        // by exactly the given number of errors: 3 of them make 9.26e6 against 8.6e6.
        summary.coinCheck = {.spins = 10'000, .observed = 8.6e6 + c.standardErrorsOff * 2.2e5, .expected = 8.6e6,
                             .variance = 2.2e5 * 2.2e5};
        EXPECT_EQ(summary.coinsAgree(), c.agrees) << c.standardErrorsOff;
        EconomyResult result;
        result.policies = {summary};
        // One policy whose coins disagree is enough to fail the whole result.
        EXPECT_EQ(result.allChecksPass(), c.agrees) << c.standardErrorsOff;
    }
}

// A month of one engaged player, run once for the checks below.
const EconomyPlayerResult& engagedMonth() {
    // A function-local static is built on the first call and lives until the program ends, so
    // whichever test comes first plays the month and the returned reference stays valid for the
    // rest.
    static const EconomyPlayerResult result = playEconomy({EconomyPolicy::Engaged, 30, 8});
    return result;
}

TEST(EconomyPlayer, NeverRefillsMoreThanADayOfHours) {
    const EconomyPlayerResult& r = engagedMonth();
    ASSERT_EQ(r.days.size(), 30u);
    std::int64_t refilled = 0;
    for (const EconomyDay& day : r.days) {
        // Has to be positive, or the bound on the next line would be 0 and say nothing about the
        // refill rate.
        ASSERT_GT(day.refillAmount, 0);
        EXPECT_LE(day.manaIn.refill, 24 * day.refillAmount);
        refilled += day.manaIn.refill;
    }
    // Sixteen visits a day spend the bar every hour: the refill is a real share of the mana.
    EXPECT_GT(refilled, 30 * 5 * 10);
}

TEST(EconomyPlayer, CoinsPerSpinAgreeWithTheExactFigures) {
    const CoinCheck& c = engagedMonth().coinCheck;
    ASSERT_GT(c.spins, 3000);
    // 1.96 standard errors is the 95 % bound of a normal distribution, tighter than what
    // coinsAgree accepts. It can be used here because the month is played from fixed arguments and
    // comes out the same each time, so it cannot fail now and then by chance.
    EXPECT_LE(std::fabs(c.observed - c.expected), 1.96 * std::sqrt(c.variance))
        << "observed " << c.observed / c.spins << " exact " << c.expected / c.spins;
}

TEST(EconomyPlayer, OpensCurrenciesInOrderAndSpendsItsMana) {
    const EconomyPlayerResult& r = engagedMonth();
    std::int32_t previousLevel = 0;
    for (std::size_t d = 0; d < r.days.size(); ++d) {
        const EconomyDay& day = r.days[d];
        EXPECT_GE(day.level, previousLevel) << "day " << d + 1;
        previousLevel = day.level;
        // Every visit ends with less mana than the cheapest spin costs.
        EXPECT_EQ(day.mana, 0) << "day " << d + 1;
        EXPECT_GT(day.spins, 0) << "day " << d + 1;
        EXPECT_GT(day.manaIn.gift, 0) << "the free-mana video is due at every hourly visit";
    }
    // Without an opened level the loop below would check nothing and still pass.
    ASSERT_GT(previousLevel, 0);
    for (std::int32_t l = 1; l <= previousLevel; ++l) {
        // Indexed by level, but holding days counted from 1, while r.days counts from 0. A level
        // opened on day 5 must show in days[4] and not yet in days[3].
        const std::int32_t opened = r.openedOnDay[static_cast<std::size_t>(l)];
        ASSERT_GE(opened, 1) << "level " << l;
        EXPECT_GE(r.days[static_cast<std::size_t>(opened - 1)].level, l);
        // A level opened on day 1 has no earlier day to compare with.
        if (opened > 1) {
            EXPECT_LT(r.days[static_cast<std::size_t>(opened - 2)].level, l);
        }
        if (l > 1) {
            // Equal is allowed, since two levels can open on the same day.
            EXPECT_GE(opened, r.openedOnDay[static_cast<std::size_t>(l - 1)]);
        }
    }
}

// Runs the whole simulation and returns the printed text, so two runs can be compared character by
// character.
std::string tablesOf(const EconomyOptions& options, bool json) {
    std::ostringstream out;
    printEconomy(out, options, runEconomy(options), json);
    return out.str();
}

TEST(EconomyRun, SameSeedSameTablesOnAnyNumberOfWorkers) {
    EconomyOptions options;
    options.policies = {EconomyPolicy::Idle, EconomyPolicy::Casual};
    options.days = 4;
    options.players = 3;
    options.seed = 11;
    options.workers = 1;
    const std::string one = tablesOf(options, true);
    options.workers = 4;
    // Workers may finish in a different order from run to run; equal text shows that neither the
    // results nor their order depend on it.
    EXPECT_EQ(tablesOf(options, true), one);
    options.workers = 2;
    EXPECT_EQ(tablesOf(options, false), [&] {
        // Works on a copy, so the shared options keep their two workers while the single-worker
        // text is made.
        EconomyOptions single = options;
        single.workers = 1;
        return tablesOf(single, false);
    }());
    // A different seed plays different games.
    options.seed = 12;
    EXPECT_NE(tablesOf(options, true), one);
}

TEST(EconomyReport, JsonHoldsEveryDayAndLevel) {
    EconomyOptions options;
    options.policies = {EconomyPolicy::Casual};
    options.days = 3;
    options.players = 2;
    const auto doc = nlohmann::json::parse(tablesOf(options, true));
    EXPECT_EQ(doc["days"], 3);
    EXPECT_EQ(doc["players"], 2);
    ASSERT_EQ(doc["policies"].size(), 1u);
    const auto& p = doc["policies"][0];
    EXPECT_EQ(p["policy"], "casual");
    ASSERT_EQ(p["opened"].size(), 8u);
    EXPECT_EQ(p["opened"][0]["currency"], "Shiba");
    // The first currency is open from the start, hence day 0, although played days count from 1.
    EXPECT_EQ(p["opened"][0]["median"], 0);
    ASSERT_EQ(p["days"].size(), 3u);
    const auto& day = p["days"][2];
    EXPECT_EQ(day["day"], 3);
    for (const char* key : {"level", "coins", "mana", "crypto", "spins", "manaCutToCap"}) EXPECT_TRUE(day[key].is_number()) << key;
    for (const char* key : {"refill", "gift", "stars", "reels"}) EXPECT_TRUE(day["manaSources"][key].is_number()) << key;
    // Only the type is checked, because a short run may miss the coin figure by chance. The refill
    // bound holds whatever the luck, so its value is checked too.
    EXPECT_TRUE(p["checks"]["coinsPerSpin"]["agrees"].is_boolean());
    EXPECT_TRUE(p["checks"]["refillBound"]["holds"].get<bool>());
    EXPECT_TRUE(doc["allChecksPass"].is_boolean());
}

TEST(EconomyChart, DrawsAPngAndRefusesWhatIsNotAFile) {
    if (findGnuplot().empty()) GTEST_SKIP() << "gnuplot is not installed";
    EconomyOptions options;
    options.policies = {EconomyPolicy::Idle, EconomyPolicy::Engaged};
    options.days = 3;
    const EconomyResult result = runEconomy(options);
    const testing::TempFolder folder;
    const auto png = folder / "chart.png";
    ASSERT_TRUE(writeEconomyChart(result, png.string()));
    std::ifstream in(png, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with a non-text byte followed by the letters PNG, so the comparison skips
    // the first byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // A folder given as the output path must be refused and left in place.
    const auto refused = writeEconomyChart(result, folder.path().string());
    EXPECT_FALSE(refused);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

} // namespace
} // namespace glim::sim
