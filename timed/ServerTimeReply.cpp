#include "timed/ServerTimeReply.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace glim {

namespace {

// The blanks a count may be padded with: tab, line feed, vertical tab, form feed, carriage
// return and space.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

Result<std::int64_t> parseMilliseconds(std::string_view text) {
    text = trimBlanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return fail("serverTime holds no number");

    // Magnitudes up to 2^63 fit in the unsigned count; only a negative one may reach 2^63.
    constexpr auto kMaxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t limit = negative ? kMaxMagnitude + 1 : kMaxMagnitude;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return fail("serverTime is not a whole number");
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10) return fail("serverTime is beyond a 64-bit count");
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) return static_cast<std::int64_t>(magnitude);
    // -(2^63) has no positive counterpart, so it is formed from 2^63 - 1.
    if (magnitude == kMaxMagnitude + 1) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitude);
}

} // namespace

Result<std::string> ServerTimeReply::serverTimeOf(std::string_view body) {
    // Without exceptions: a body that is not JSON comes back as a discarded value.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) return fail("the reply is not JSON");
    if (!json.is_object()) return fail("the reply is not a JSON object");
    const auto member = json.find("serverTime");
    if (member == json.end()) return fail("the reply has no serverTime");
    if (!member->is_string()) return fail("serverTime is not a string");
    return member->get<std::string>();
}

Result<DateTime> ServerTimeReply::toDateTime(std::string_view serverTime) {
    const auto milliseconds = parseMilliseconds(serverTime);
    if (!milliseconds) return fail(milliseconds.error());
    return DateTime::tryFromUnixMilliseconds(milliseconds.value());
}

Result<DateTime> ServerTimeReply::parse(std::string_view body) {
    const auto serverTime = serverTimeOf(body);
    if (!serverTime) return fail(serverTime.error());
    return toDateTime(serverTime.value());
}

} // namespace glim
