// glimmer-sim as CI runs it: output, JSON and exit codes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "support/ProgramRun.h"

namespace {

using glim::testing::ProgramRun;

// The arguments are shell words, so a test can quote an empty one; stderr (CLI11's messages) is
// folded into stdout with 2>&1 where a test asks.
ProgramRun run(const std::string& arguments) {
    return glim::testing::runCommand(std::string(GLIM_SIM_BINARY) + " " + arguments);
}

TEST(SimProgram, ReportJsonCoversEveryCurrencyAndBet) {
    const ProgramRun r = run("report --json");
    ASSERT_EQ(r.exitCode, 0);
    const auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc["currencies"].size(), 8u);
    EXPECT_EQ(doc["currencies"][0]["currency"], "Shiba");
    EXPECT_EQ(doc["currencies"][7]["currency"], "Bitcoin");
    for (const auto& currency : doc["currencies"]) {
        ASSERT_EQ(currency["bets"].size(), 4u);
        EXPECT_EQ(currency["bets"][3]["bet"], 500);
    }
    EXPECT_NEAR(doc["currencies"][0]["bets"][0]["manaPerSpin"].get<double>(), 0.24, 1e-12);
    EXPECT_NEAR(doc["currencies"][0]["bets"][0]["cryptoPerSpin"].get<double>(), 72.0, 1e-9);
    EXPECT_EQ(doc["symbolShares"].size(), 5u);
}

// Each unlock: the price from the game's tables over the exact per-spin rate of the currency
// that pays it, at every bet.
TEST(SimProgram, ReportListsTheSpinsEachUnlockPriceTakes) {
    const ProgramRun r = run("report --json");
    ASSERT_EQ(r.exitCode, 0);
    const auto doc = nlohmann::json::parse(r.out);
    const auto& unlocks = doc["unlockSpins"];
    ASSERT_EQ(unlocks.size(), 7u);
    const auto& first = unlocks[0];
    EXPECT_EQ(first["played"], "Shiba");
    EXPECT_EQ(first["unlocks"], "Dogecoin");
    EXPECT_EQ(first["coinsToUnlock"], 80000);
    EXPECT_EQ(first["cryptoToUnlock"], 6000);
    const auto& rates = doc["currencies"][0]["bets"];
    for (std::size_t b = 0; b < 4; ++b) {
        const auto& bet = first["bets"][b];
        EXPECT_EQ(bet["bet"], rates[b]["bet"]);
        EXPECT_NEAR(bet["spinsForCrypto"].get<double>() * rates[b]["cryptoPerSpin"].get<double>(), 6000.0, 1e-6);
        EXPECT_NEAR(bet["spinsForCoins"].get<double>() * rates[b]["coinsPerSpin"].get<double>(), 80000.0, 1e-6);
    }
    // Crypto scales with the bet: twice the bet, half the spins.
    EXPECT_NEAR(first["bets"][1]["spinsForCrypto"].get<double>() * 2.0, first["bets"][0]["spinsForCrypto"].get<double>(),
                1e-9);
    // Bitcoin asks for no Etherium.
    EXPECT_EQ(unlocks[6]["unlocks"], "Bitcoin");
    EXPECT_EQ(unlocks[6]["bets"][0]["spinsForCrypto"].get<double>(), 0.0);
    const ProgramRun table = run("report");
    EXPECT_NE(table.out.find("Expected spins to win each unlock price"), std::string::npos);
}

TEST(SimProgram, ReportTableIsReadable) {
    const ProgramRun r = run("report");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Etherium"), std::string::npos);
    EXPECT_NE(r.out.find("all different"), std::string::npos);
}

TEST(SimProgram, MonteCarloExitsOneOnlyWhenAFigureIsFarOff) {
    const ProgramRun inside = run("montecarlo --spins 2000000 --seed 5 --threads 2 --bet 200 --currency Dogecoin --json");
    ASSERT_EQ(inside.exitCode, 0) << inside.out;
    const auto doc = nlohmann::json::parse(inside.out);
    EXPECT_EQ(doc["spins"], 2000000);
    EXPECT_EQ(doc["currency"], "Dogecoin");
    EXPECT_TRUE(doc["allInside"].get<bool>());
    EXPECT_TRUE(doc["pass"].get<bool>());
    EXPECT_TRUE(doc["coinsPerSpin"]["inside"].get<bool>());
    // Decimal, even with a leading zero.
    EXPECT_EQ(nlohmann::json::parse(run("montecarlo --spins 010 --seed 5 --json").out)["spins"], 10);

    // A correct game whose coins miss their 95 % interval by chance: shown, and passed.
    const ProgramRun chance = run("montecarlo --spins 100000 --seed 2");
    EXPECT_EQ(chance.exitCode, 0) << chance.out;
    EXPECT_NE(chance.out.find("NO"), std::string::npos) << chance.out;
    EXPECT_NE(chance.out.find("pass: every estimate within 5 standard errors"), std::string::npos);
    const ProgramRun wheelChance = run("montecarlo --wheel --spins 100000 --seed 2 --json");
    EXPECT_EQ(wheelChance.exitCode, 0) << wheelChance.out;
    EXPECT_FALSE(nlohmann::json::parse(wheelChance.out)["allInside"].get<bool>());

    // Two spins are far too few for the rule to be fair to a correct game, which shows how a
    // failing run ends: one big crypto win puts the mean 6.7 standard errors off.
    const ProgramRun outside = run("montecarlo --spins 2 --seed 57 --json");
    EXPECT_EQ(outside.exitCode, 1) << outside.out;
    const auto failed = nlohmann::json::parse(outside.out);
    EXPECT_FALSE(failed["pass"].get<bool>());
    EXPECT_FALSE(failed["cryptoPerSpin"]["agrees"].get<bool>());
    EXPECT_TRUE(failed["coinsPerSpin"]["agrees"].get<bool>());
}

TEST(SimProgram, WheelMonteCarloSamplesTheGamesDraw) {
    const ProgramRun r = run("montecarlo --wheel --spins 1000000 --seed 4 --level 7 --json");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["wheelSpins"], 1000000);
    EXPECT_TRUE(doc["allInside"].get<bool>());
    EXPECT_DOUBLE_EQ(doc["coinsPerSpin"]["exact"].get<double>(), 39990.0);
    EXPECT_EQ(doc["prizeShares"]["Reward2"]["mean"].get<double>(), 0.0);

    const ProgramRun report = run("report --json");
    ASSERT_EQ(report.exitCode, 0);
    const auto exact = nlohmann::json::parse(report.out);
    ASSERT_EQ(exact["wheel"]["levels"].size(), 8u);
    EXPECT_DOUBLE_EQ(exact["wheel"]["levels"][0]["expectedCoinsPerSpin"].get<double>(), 12900.0);
    ASSERT_EQ(exact["winBanner"].size(), 4u);
}

TEST(SimProgram, BadCommandLinesExitTwoWithAMessage) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"", "subcommand"},
        {"montecarlo", "--spins"},
        {"montecarlo --spins 1", "--spins"},
        {"montecarlo --spins lots", "--spins"},
        {"montecarlo --spins 9223372036854775807", "--spins"},
        {"montecarlo --spins 100 --threads 0", "--threads"},
        {"montecarlo --spins 100 --bet 150", "the bet must be one of"},
        {"montecarlo --spins 100 --currency Dollar", "unknown currency 'Dollar'"},
        {"report --verbose", "--verbose"},
        {"montecarlo --wheel --spins 100 --level 8", "--level"},
        // Numbers that a lenient reading would turn into some other number.
        {"montecarlo --spins 100 --seed -1", "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
        {"montecarlo --spins 100 --seed 18446744073709551616", "--seed: '18446744073709551616' is not"},
        {"montecarlo --spins 100 --seed ''", "--seed: '' is not"},
        {"montecarlo --spins 0x10", "--spins: '0x10' is not a whole number from 2 to 1000000000000"},
        {"montecarlo --spins ' 100'", "--spins"},
        {"montecarlo --spins 100 --threads +2", "--threads"},
        {"montecarlo --spins 100 --bet ' 100'", "the bet must be one of"},
        {"montecarlo --wheel --spins 100 --level 1.5", "--level"},
        {"play --spins 10 --seed -1", "--seed"},
        {"play --spins 1", "--spins"},
        {"economy --policy idle --days 3 --seed -1", "--seed"},
        {"economy --policy idle --days 3 --players 1e2", "--players"},
        {"economy --policy idle --days 3 --threads 4294967297", "--threads"},
        {"economy --policy idle --days 3651", "--days"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(std::string(c.arguments) + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.arguments << ": " << r.out;
    }
}

} // namespace

TEST(SimProgram, EconomyRefusesBadArgumentsAndPrintsJson) {
    for (const char* bad : {"economy --policy lazy --days 3", "economy --policy idle", "economy --policy idle --days 0",
                            "economy --policy idle --days 3 --players 0"})
        EXPECT_EQ(run(std::string(bad) + " 2>/dev/null").exitCode, 2) << bad;
    // Not a terminal: stderr stays quiet, stdout holds the document alone.
    const ProgramRun r = run("economy --policy idle --days 2 --players 2 --threads 2 --json 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["policies"][0]["policy"], "idle");
    EXPECT_EQ(doc["policies"][0]["days"].size(), 2u);
}
