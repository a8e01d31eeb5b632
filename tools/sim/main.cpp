// glimmer-sim: the maths of a spin, exact and sampled.
//
//   glimmer-sim report [--json]
//   glimmer-sim montecarlo --spins N [--threads T] [--seed S] [--bet B] [--currency NAME] [--json]
//   glimmer-sim montecarlo --wheel --spins N [--seed S] [--level L] [--json]
//   glimmer-sim economy --policy NAME|all --days N [--players P] [--seed S] [--threads T] [--json] [--chart FILE]
//
// Exit codes: 0 done (for montecarlo and play: every mean within 5 standard errors of its exact
// figure, SampleCheck.h; the 95 % intervals are shown beside it); 1 montecarlo or play finished
// but some mean lies further off (economy: a check failed, or the run or its chart could not be
// made); 2 bad command line.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "tools/sim/EconomyChart.h"
#include "tools/sim/EconomyReport.h"
#include "tools/sim/EconomyRun.h"
#include "tools/sim/MonteCarlo.h"
#include "tools/sim/PlaySimulation.h"
#include "tools/sim/SimChoices.h"
#include "tools/sim/SimReport.h"
#include "tools/sim/SpinEnumeration.h"
#include "tools/sim/TerminalProgress.h"
#include "tools/sim/WheelOdds.h"

namespace {

constexpr int kExitOutside = 1;
constexpr int kExitUsage = 2;

unsigned defaultThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

// Plain decimal digits and nothing else. Left to CLI11, "-1" wraps to the largest seed, a seed
// past 2^64 - 1 becomes it, an empty seed is 0, and "010" is read as octal.
template <typename T>
std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] == '-') return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// A whole-number flag from low to high. The text is handed on in canonical decimal, so CLI11's
// own conversion reads the value checked here.
template <typename T>
CLI::Validator wholeNumber(T low, T high) {
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            const std::optional<T> value = parseWhole<T>(text);
            if (!value || *value < low || *value > high)
                return "'" + text + "' is not a whole number from " + range;
            text = std::to_string(*value);
            return {};
        },
        range);
}

} // namespace

int main(int argc, char** argv) {
    using namespace glim;
    using namespace glim::sim;

    CLI::App app{"glimmer-sim: exact and sampled figures of Glimmerhold's spins"};
    app.require_subcommand(1);

    bool reportJson = false;
    CLI::App* report = app.add_subcommand("report", "exact figures of one spin, every bet and currency");
    report->add_flag("--json", reportJson, "print one JSON document");

    MonteCarloOptions mc;
    mc.threads = defaultThreads();
    std::string currency = "Shiba";
    bool mcJson = false;
    CLI::App* montecarlo = app.add_subcommand("montecarlo", "random spins with 95 % intervals around the exact figures");
    // A trillion spins is hours of work on every core; far past it the chunk table alone would
    // not fit in memory.
    montecarlo->add_option("--spins", mc.spins, "number of spins (2 to 10^12)")
        ->required()
        ->transform(wholeNumber(std::int64_t{2}, std::int64_t{1'000'000'000'000}));
    montecarlo->add_option("--threads", mc.threads, "worker threads (default: every core)")
        ->transform(wholeNumber(1u, 4096u));
    montecarlo->add_option("--seed", mc.seed, "seed; a seed gives the same result with any thread count")
        ->capture_default_str()
        ->transform(wholeNumber(std::uint64_t{0}, UINT64_MAX));
    montecarlo->add_option("--bet", mc.bet, "bet: 100, 200, 300 or 500")
        ->capture_default_str()
        ->transform(CLI::Validator(
            [](std::string& text) -> std::string {
                const std::optional<std::int32_t> bet = parseWhole<std::int32_t>(text);
                if (!bet || !isGameBet(*bet)) return "the bet must be one of 100, 200, 300, 500, not '" + text + "'";
                text = std::to_string(*bet);
                return {};
            },
            "BET"));
    montecarlo->add_option("--currency", currency, "currency played: " + currencyNames())
        ->capture_default_str()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (currencyNamed(text)) return {};
                return "unknown currency '" + text + "' (one of " + currencyNames() + ")";
            },
            "NAME"));
    montecarlo->add_flag("--json", mcJson, "print one JSON document");
    bool wheel = false;
    WheelSampleOptions wheelOptions;
    montecarlo->add_flag("--wheel", wheel, "fortune wheel spins through the game's draw instead of reel spins");
    montecarlo->add_option("--level", wheelOptions.level, "with --wheel: the crypto-map index, 0 to 7")
        ->capture_default_str()
        ->transform(wholeNumber(0, kWheelLevels - 1));

    // ---- play and economy: whole games through the headless game ----------------------------
    glim::sim::PlayOptions play;
    bool playJson = false;
    auto* playCommand = app.add_subcommand("play", "whole spins through the headless game, checked against the exact figures");
    playCommand->add_option("--spins", play.spins, "spins to play")
        ->transform(wholeNumber(std::int64_t{2}, std::int64_t{1'000'000'000}));
    playCommand->add_option("--seed", play.seed, "seed of the game's random source")
        ->transform(wholeNumber(std::uint64_t{0}, UINT64_MAX));
    playCommand->add_flag("--json", playJson, "print one JSON document");

    glim::sim::EconomyOptions economy;
    economy.workers = defaultThreads();
    std::string policy;
    std::string chartPath;
    bool economyJson = false;
    auto* economyCommand = app.add_subcommand("economy", "model players over days of the headless game: unlocks, coins, mana and its sources");
    economyCommand->add_option("--policy", policy, "the model player: " + glim::sim::policyNames() + ", or all")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (text == "all" || glim::sim::policyNamed(text)) return {};
                return "unknown policy '" + text + "' (one of " + glim::sim::policyNames() + ", all)";
            },
            "NAME"));
    economyCommand->add_option("--days", economy.days, "days played (1 to 3650)")->required()->transform(wholeNumber(1, 3650));
    economyCommand->add_option("--players", economy.players, "players of each policy (1 to 100000)")
        ->capture_default_str()
        ->transform(wholeNumber(1, 100000));
    economyCommand->add_option("--seed", economy.seed, "seed; a seed gives the same tables with any number of workers")
        ->capture_default_str()
        ->transform(wholeNumber(std::uint64_t{0}, UINT64_MAX));
    economyCommand->add_option("--threads", economy.workers, "worker processes (default: every core)")
        ->transform(wholeNumber(1u, 1024u));
    economyCommand->add_flag("--json", economyJson, "print one JSON document");
    economyCommand->add_option("--chart", chartPath, "also draw the chart as a PNG with gnuplot");
    // ------------------------------------------------------------------------------------------

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }

    if (report->parsed()) {
        printReport(std::cout, SpinEnumeration(), reportJson);
        return 0;
    }
    if (montecarlo->parsed() && wheel) {
        wheelOptions.spins = mc.spins;
        wheelOptions.seed = mc.seed;
        const WheelSampleResult result = sampleWheel(wheelOptions);
        printWheelSample(std::cout, wheelOptions, result, mcJson);
        return result.passes() ? 0 : kExitOutside;
    }
    if (montecarlo->parsed()) {
        mc.valueMultiplier = currencyNamed(currency)->valueMultiplier;
        TerminalProgress shown("montecarlo");
        if (shown.shown()) mc.progress = [&shown](std::int64_t done, std::int64_t total) { shown(done, total); };
        const MonteCarloResult result = runMonteCarlo(mc);
        printMonteCarlo(std::cout, mc, currency.c_str(), result, mcJson);
        return result.passes() ? 0 : kExitOutside;
    }
    if (playCommand->parsed()) {
        const glim::sim::PlayResult result = glim::sim::runPlaySimulation(play);
        glim::sim::MonteCarloOptions shown;
        shown.spins = result.run.totals.spins;
        shown.seed = play.seed;
        printMonteCarlo(std::cout, shown, "Shiba", result.run, playJson);
        if (!playJson)
            std::cout << result.frames << " frames, " << static_cast<double>(result.frames) / static_cast<double>(result.run.totals.spins)
                      << " a spin, " << static_cast<std::int64_t>(static_cast<double>(result.run.totals.spins) / result.run.wallSeconds)
                      << " whole spins/s\n";
        return result.run.passes() ? 0 : kExitOutside;
    }
    if (economyCommand->parsed()) {
        if (policy == "all")
            economy.policies.assign(std::begin(glim::sim::kAllPolicies), std::end(glim::sim::kAllPolicies));
        else
            economy.policies = {*glim::sim::policyNamed(policy)};
        // Progress only where someone watches it; a pipe or a file gets the tables alone.
        TerminalProgress shown("economy, players");
        glim::sim::EconomyResult result;
        try {
            result = glim::sim::runEconomy(economy, [&shown](std::int64_t done, std::int64_t total) { shown(done, total); });
        } catch (const std::exception& e) {
            std::cerr << "glimmer-sim economy: " << e.what() << "\n";
            return kExitOutside;
        }
        glim::sim::printEconomy(std::cout, economy, result, economyJson);
        int code = result.allChecksPass() ? 0 : kExitOutside;
        if (!chartPath.empty()) {
            if (auto drawn = glim::sim::writeEconomyChart(result, chartPath); !drawn) {
                std::cerr << "glimmer-sim economy: chart skipped: " << drawn.error() << "\n";
                if (!glim::sim::findGnuplot().empty()) code = kExitOutside;
            } else if (!economyJson) {
                std::cout << "chart: " << chartPath << "\n";
            }
        }
        return code;
    }
    return 0;
}
