#pragma once
// The analytics service: named custom events, each with an optional list of parameters.
// Sending is fire-and-forget: nothing is returned, and an implementation never throws or
// stops the game on a failed send, because the game's state never depends on analytics.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glim {

// A parameter's value: a 32-bit integer or a text.
using AnalyticsValue = std::variant<std::int32_t, std::string>;

struct AnalyticsParameter {
    std::string key;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// Kept in the order the sender wrote them, so listings and files read the same every run.
// Keys are case-sensitive and meant to be unique within one event.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void customEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    // An event sent with its name alone.
    void customEvent(std::string_view name) { customEvent(name, AnalyticsParameters{}); }
};

} // namespace glim
