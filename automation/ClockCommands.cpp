#include "automation/ClockCommands.h"

#include <chrono>
#include <string>
#include <thread>

#include "automation/Automation.h"
#include "platform/Engine.h"
#include "platform/DeviceClock.h"
#include "platform/HttpClient.h"
#include "timed/TimeService.h"

namespace glim {

namespace {

// Longer than the HTTP client's total timeout, so every request has ended by then.
constexpr auto kSettleLimit = std::chrono::seconds(15);
constexpr auto kSettleStep = std::chrono::milliseconds(2);

} // namespace

void addClockCommands(Automation& automation, Engine& engine) {
    automation.addCommand("clock", [&engine](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: clock");
        const TimeService* clock = TimeService::Instance();
        if (!clock) return Automation::error("no game clock");
        // The ISO text carries the kind: "Z" for UTC, the zone's offset for local, none when unspecified.
        return Automation::ok(clock->time.toIso8601(engine.deviceClock()));
    });
    automation.addCommand("settle", [&engine](const Automation::Arguments& args) {
        if (!args.words.empty()) return Automation::error("usage: settle");
        HttpClient& http = engine.http();
        // Polling outside a frame applies the answers without moving play time.
        const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
        while (http.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            http.poll();
            if (http.inFlight() > 0) std::this_thread::sleep_for(kSettleStep);
        }
        if (http.inFlight() > 0)
            return Automation::error(std::to_string(http.inFlight()) + " request(s) still unanswered");
        return Automation::ok();
    });
}

} // namespace glim
