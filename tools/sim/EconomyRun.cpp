/*
 * Plays the model players of every policy in forked worker processes and folds their results into
 * one summary per policy. runEconomy lays out one job per policy and player, runJobs starts the
 * workers and reads a line of JSON from a pipe for each finished player, and a PolicyTally per
 * policy adds them up. The pipe is a worker's only way to hand back a result, so a new result
 * field must go through both toJson and fromJson. Percentiles need every player, so the tallies
 * are finished only after runJobs returns. A failed worker ends the run with an exception, not a
 * partial result.
 */
#include "tools/sim/EconomyRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tools/sim/MonteCarlo.h"
#include "tools/sim/SampleCheck.h"

namespace glim::sim {

namespace {

using nlohmann::json;

// A day is an array without names, to keep the lines short; fromJson reads it by position, so the
// order here and the indexes there must change together.
json toJson(const EconomyPlayerResult& r) {
    json days = json::array();
    for (const EconomyDay& d : r.days)
        days.push_back({d.level, d.coins, d.mana, d.crypto, d.spins, d.manaIn.refill, d.manaIn.gift, d.manaIn.stars,
                        d.manaIn.reels, d.refillAmount, d.manaCutToCap});
    return {{"days", days},
            {"opened", r.openedOnDay},
            {"check", {r.coinCheck.spins, r.coinCheck.observed, r.coinCheck.expected, r.coinCheck.variance}},
            {"challenges", r.challengeRewards}};
}

EconomyPlayerResult fromJson(const json& j) {
    EconomyPlayerResult r;
    for (const json& d : j.at("days")) {
        EconomyDay day;
        day.level = d.at(0);
        day.coins = d.at(1);
        day.mana = d.at(2);
        day.crypto = d.at(3);
        day.spins = d.at(4);
        // Filled in the order ManaSources declares its fields: refill, gift, stars, reels.
        day.manaIn = {d.at(5), d.at(6), d.at(7), d.at(8)};
        day.refillAmount = d.at(9);
        day.manaCutToCap = d.at(10);
        r.days.push_back(day);
    }
    r.openedOnDay = j.at("opened");
    const json& c = j.at("check");
    r.coinCheck = {c.at(0), c.at(1), c.at(2), c.at(3)};
    r.challengeRewards = j.at("challenges");
    return r;
}

struct Job {
    std::size_t policy = 0;
    std::int32_t player = 0;
};

// Policy 1, player 2 gives chunk 1,000,000,009, so policies do not share chunk numbers while
// players stay below the multiplier. The policy number is its place in options.policies, not its
// enum value: the same policy gets other seeds when the list is ordered differently.
std::uint64_t playerSeed(std::uint64_t seed, std::size_t policy, std::int32_t player) {
    return chunkSeed(seed, static_cast<std::int64_t>(policy) * 1'000'000'007LL + player);
}

// A pipe may take only part of the text, so the rest is offered again from `done`. A signal only
// repeats the call; any other error, or a write of nothing, gives false.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A worker plays every job whose place is its own modulo the worker count, and writes one
// line per player: "<job index> <result as JSON>".
[[noreturn]] void runWorker(int fd, const EconomyOptions& options, const std::vector<Job>& jobs, unsigned worker) {
    int status = 0;
    // With 4 workers and 10 jobs, worker 1 plays jobs 1, 5 and 9. options.workers must therefore
    // be the number of workers really started.
    for (std::size_t i = worker; i < jobs.size(); i += options.workers) {
        const Job& job = jobs[i];
        const EconomyPlayerResult result =
            playEconomy({options.policies[job.policy], options.days, playerSeed(options.seed, job.policy, job.player)});
        // dump() without an indent puts no line break in the JSON, so the final newline marks the
        // end of one result for the reader.
        if (!writeAll(fd, std::to_string(i) + " " + toJson(result).dump() + "\n")) {
            status = 1;
            break;
        }
    }
    ::close(fd);
    // Leaves without exit handlers or flushing stdio, since both were copied from the parent by
    // fork and buffered output could otherwise appear twice.
    std::_Exit(status);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;
};

// Results are folded in job order whatever order the workers finish in: a few wait in
// `early` until their turn, so memory stays small however many players run.
using Fold = std::function<void(std::size_t job, const EconomyPlayerResult& result)>;

// Returns only when every job has been folded and every worker has exited with status 0. fold and
// progress run in the calling process, between reads.
void runJobs(const EconomyOptions& options, const std::vector<Job>& jobs, const EconomyProgress& progress,
             const Fold& fold) {
    std::map<std::size_t, EconomyPlayerResult> early;
    std::size_t nextToFold = 0;
    // Never more workers than jobs; with no jobs none start, and the run ends at once as a
    // success.
    std::vector<Worker> workers(std::min<std::size_t>(options.workers, jobs.size()));
    EconomyOptions shared = options;
    shared.workers = static_cast<unsigned>(workers.size());
    for (unsigned w = 0; w < workers.size(); ++w) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
        const pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
        if (pid == 0) {
            ::close(fds[0]);
            // The fork also copied the read ends of the earlier workers' pipes. Kept open here,
            // they would leave those pipes with a reader even after the parent is gone.
            for (unsigned o = 0; o < w; ++o) ::close(workers[o].fd);
            runWorker(fds[1], shared, jobs, w);
        }
        ::close(fds[1]);
        // The parent has dropped its write end by now. read reports the end of a pipe only when no
        // write end is left, so keeping it would leave the loop below waiting forever, and later
        // workers would inherit it too.
        workers[w] = {pid, fds[0], {}};
    }
    std::int64_t done = 0;
    bool stray = false;
    std::vector<pollfd> open;
    for (;;) {
        open.clear();
        for (const Worker& w : workers)
            if (w.fd >= 0) open.push_back({w.fd, POLLIN, 0});
        if (open.empty()) break;
        if (::poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("waiting for the workers: ") + std::strerror(errno));
        }
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            const auto ready = std::find_if(open.begin(), open.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            // Any event counts, not just POLLIN: a hangup without data must also reach read, which
            // then returns 0 and retires the pipe.
            if (ready == open.end() || ready->revents == 0) continue;
            char chunk[65536];
            // One read per worker after each poll, so it does not block on a worker that is still
            // playing.
            const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            // A chunk may end in the middle of a line or hold several; the unfinished tail waits
            // in the buffer for the next read.
            for (std::size_t end; (end = w.buffer.find('\n')) != std::string::npos;) {
                const std::string line = w.buffer.substr(0, end);
                w.buffer.erase(0, end + 1);
                const std::size_t space = line.find(' ');
                const std::size_t index = std::stoul(line.substr(0, space));
                // An index out of range, already folded or already waiting would count a player
                // twice or break the order. It is noted, and reading goes on so that the workers
                // can finish writing; the run fails at the end.
                if (index >= jobs.size() || index < nextToFold || early.contains(index)) {
                    stray = true;
                    continue;
                }
                early.emplace(index, fromJson(json::parse(line.substr(space + 1))));
                // If job 2 arrives first it waits; job 0 is folded on arrival, and job 1 then
                // releases both 1 and 2. The tallies add doubles, whose sum depends on the order,
                // so a fixed order keeps the totals independent of worker timing.
                for (auto next = early.find(nextToFold); next != early.end(); next = early.find(nextToFold)) {
                    fold(nextToFold, next->second);
                    early.erase(next);
                    ++nextToFold;
                }
                // Counts results received, including those still waiting to be folded.
                ++done;
                if (progress) progress(done, static_cast<std::int64_t>(jobs.size()));
            }
        }
    }
    // A worker that died early leaves a gap in the job order, so nextToFold stops short even if
    // the later results arrived.
    bool failed = stray || nextToFold != jobs.size();
    for (const Worker& w : workers) {
        int status = 0;
        // The pipes are all closed by now, so this waits only for the exits; a signal repeats the
        // wait.
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    if (failed) throw std::runtime_error("a simulation worker failed; no result is reported");
}

// One policy's players, added one at a time in player order.
class PolicyTally {
public:
    PolicyTally(EconomyPolicy policy, std::int32_t days) {
        summary_.policy = policy;
        summary_.days.resize(static_cast<std::size_t>(days));
    }

    // Only sums are kept for the days, and the days on which levels were reached are collected for
    // the percentiles. A level never reached (-1) is left out of its list, but the player still
    // counts in players_.
    void add(const EconomyPlayerResult& p) {
        ++players_;
        for (int l = 0; l < kEconomyLevels; ++l)
            if (p.openedOnDay[static_cast<std::size_t>(l)] >= 0)
                reached_[static_cast<std::size_t>(l)].push_back(p.openedOnDay[static_cast<std::size_t>(l)]);
        PolicySummary& s = summary_;
        for (std::size_t d = 0; d < p.days.size() && d < s.days.size(); ++d) {
            const EconomyDay& day = p.days[d];
            EconomyDayMeans& m = s.days[d];
            m.level += day.level;
            m.coins += static_cast<double>(day.coins);
            m.mana += static_cast<double>(day.mana);
            m.crypto += static_cast<double>(day.crypto);
            m.spins += static_cast<double>(day.spins);
            m.refill += static_cast<double>(day.manaIn.refill);
            m.gift += static_cast<double>(day.manaIn.gift);
            m.stars += static_cast<double>(day.manaIn.stars);
            m.reels += static_cast<double>(day.manaIn.reels);
            m.cutToCap += static_cast<double>(day.manaCutToCap);
            // The highest share of any player's day, not a mean: a refill amount of 50 and 1200
            // mana credited give 1200 / (24 * 50) = 1.0. Days without a known amount are skipped,
            // which also avoids dividing by zero.
            if (day.refillAmount > 0)
                s.refillBoundRatio = std::max(s.refillBoundRatio, static_cast<double>(day.manaIn.refill) /
                                                                      (24.0 * static_cast<double>(day.refillAmount)));
        }
        s.coinCheck.spins += p.coinCheck.spins;
        s.coinCheck.observed += p.coinCheck.observed;
        s.coinCheck.expected += p.coinCheck.expected;
        s.coinCheck.variance += p.coinCheck.variance;
        s.challengeRewards += p.challengeRewards;
    }

    // Call once, after the last add: it divides the sums in place and moves the summary out.
    PolicySummary finish() {
        PolicySummary& s = summary_;
        for (int l = 0; l < kEconomyLevels; ++l) {
            auto& reached = reached_[static_cast<std::size_t>(l)];
            std::sort(reached.begin(), reached.end());
            DaySpread& spread = s.opened[static_cast<std::size_t>(l)];
            spread.reached = static_cast<std::int32_t>(reached.size());
            spread.p10 = percentileOfReached(reached, players_, 0.10);
            spread.median = percentileOfReached(reached, players_, 0.50);
            spread.p90 = percentileOfReached(reached, players_, 0.90);
        }
        // At least 1, so a policy without players gives zeros. The coin check stays a sum, because
        // its z value is worked out from sums.
        const double n = std::max(1.0, static_cast<double>(players_));
        for (EconomyDayMeans& m : s.days)
            for (double* v : {&m.level, &m.coins, &m.mana, &m.crypto, &m.spins, &m.refill, &m.gift, &m.stars, &m.reels, &m.cutToCap})
                *v /= n;
        return std::move(summary_);
    }

private:
    PolicySummary summary_;
    std::array<std::vector<std::int32_t>, kEconomyLevels> reached_;
    std::int32_t players_ = 0;
};

} // namespace

// The list holds only the players who got there, while the rank is taken over all of them. With 10
// players of whom 4 reached the level, p10 is rank 1, the earliest day, and the median is rank 5,
// past the list, so nullopt.
std::optional<double> percentileOfReached(const std::vector<std::int32_t>& sortedReached, std::int32_t players,
                                          double fraction) {
    if (players <= 0) return std::nullopt;
    // Nearest rank: the smallest value with at least that share of players at or below it.
    const auto rank = std::clamp(static_cast<std::int32_t>(std::ceil(fraction * players - 1e-9)), 1, players);
    if (static_cast<std::size_t>(rank) > sortedReached.size()) return std::nullopt;
    return sortedReached[static_cast<std::size_t>(rank - 1)];
}

// Compares the sums, with the root of the summed variances as the standard deviation. No random
// spins means nothing to contradict, so it counts as agreement.
bool PolicySummary::coinsAgree() const {
    if (coinCheck.spins == 0) return true;
    return agreesWithExact(coinCheck.observed, std::sqrt(coinCheck.variance), coinCheck.expected);
}

bool EconomyResult::allChecksPass() const {
    return std::all_of(policies.begin(), policies.end(),
                       [](const PolicySummary& p) { return p.coinsAgree() && p.refillBounded(); });
}

EconomyResult runEconomy(const EconomyOptions& options, const EconomyProgress& progress) {
    const auto start = std::chrono::steady_clock::now();
    // Jobs run policy by policy: with 100 players each, job 150 is player 50 of the second policy.
    // Folding in job order thus gives each tally its players in order.
    std::vector<Job> jobs;
    for (std::size_t p = 0; p < options.policies.size(); ++p)
        for (std::int32_t i = 0; i < options.players; ++i) jobs.push_back({p, i});
    std::vector<PolicyTally> tallies;
    // One tally for each place in options.policies, in the same order, since Job::policy is the
    // index used to find it.
    for (const EconomyPolicy policy : options.policies) tallies.emplace_back(policy, options.days);
    runJobs(options, jobs, progress,
            [&](std::size_t job, const EconomyPlayerResult& result) { tallies[jobs[job].policy].add(result); });
    EconomyResult out;
    for (PolicyTally& tally : tallies) out.policies.push_back(tally.finish());
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return out;
}

} // namespace glim::sim
