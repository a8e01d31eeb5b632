#pragma once
// What the HTTP clients' tests share: short limits, and a frame loop that polls a request to its
// end while it notes how long the slowest poll took.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/HttpClient.h"

namespace glim::testing {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kTotalTimeout = 800ms;
// Far beyond any outcome; only stops a broken client from hanging the test.
constexpr auto kGiveUp = 20s;
// A poll that waited on the network would take about the whole timeout.
constexpr auto kSlowestAllowedPoll = 250ms;

inline const std::string kGoodReply = R"({"serverTime":"1718000000000"})";

constexpr auto kConnectTimeout = 500ms;

// Either client's options with the tests' limits, and no proxy from the environment, so the
// loopback servers are reached whatever it names.
template <typename Options>
Options testOptions(std::chrono::milliseconds connect = kConnectTimeout, std::chrono::milliseconds total = kTotalTimeout) {
    Options options;
    options.connectTimeout = connect;
    options.totalTimeout = total;
    options.useEnvironmentProxy = false;
    return options;
}

struct Fetched {
    std::optional<HttpReply> reply;
    int frames = 0;
    Clock::duration slowestPoll{};
    Clock::duration elapsed{};
};

// Runs a frame loop of about 200 Hz until the request has called back.
inline Fetched fetch(HttpClient& http, const std::string& url) {
    Fetched fetched;
    bool insideGet = true;
    http.get(url, [&](HttpReply reply) {
        EXPECT_FALSE(insideGet) << "a callback ran inside get()";
        EXPECT_GT(fetched.frames, 1) << "a callback ran at the first poll";
        fetched.reply = std::move(reply);
    });
    insideGet = false;
    const auto start = Clock::now();
    while (!fetched.reply && Clock::now() - start < kGiveUp) {
        ++fetched.frames;
        const auto before = Clock::now();
        http.poll();
        fetched.slowestPoll = std::max(fetched.slowestPoll, Clock::now() - before);
        std::this_thread::sleep_for(5ms);
    }
    fetched.elapsed = Clock::now() - start;
    return fetched;
}

} // namespace glim::testing
