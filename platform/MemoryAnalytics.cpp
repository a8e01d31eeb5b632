/*
 * Records analytics events in sending order and renders them as single-line text. A line is built
 * by appending the escaped name and then each parameter, with keys and text values going through
 * quote; both paths share one escaping routine, so names and strings treat control characters
 * alike.
 */
#include "platform/MemoryAnalytics.h"

#include <algorithm>
#include <cstdio>

namespace glim {
namespace {

// Control characters are always escaped so an event stays on one line; quotes and backslashes
// only inside JSON strings, since a bare name has no quotes to close.
void appendEscaped(std::string& out, std::string_view text, bool escapeQuotes) {
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes above 0x7F are negative and would pass the test for
        // control characters below; as unsigned they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += escapeQuotes ? "\\\"" : "\""; break;
        case '\\': out += escapeQuotes ? "\\\\" : "\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
                out += escape;
            } else {
                out += c;
            }
        }
    }
}

} // namespace

void MemoryAnalytics::customEvent(std::string_view name, const AnalyticsParameters& parameters) {
    // Name and parameters are copied, so the record does not depend on the caller's data.
    events_.push_back({std::string(name), parameters});
}

std::size_t MemoryAnalytics::count(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

std::vector<std::string> MemoryAnalytics::lines() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const AnalyticsEvent& event : events_) out.push_back(line(event));
    return out;
}

std::string MemoryAnalytics::line(const AnalyticsEvent& event) {
    std::string out;
    appendEscaped(out, event.name, false);
    if (event.parameters.empty()) return out;
    out += " {";
    bool first = true;
    // For bet = 200 and item = "a" this appends "bet":200,"item":"a"; the comma comes before every
    // parameter but the first.
    for (const AnalyticsParameter& parameter : event.parameters) {
        if (!first) out += ',';
        first = false;
        out += quote(parameter.key);
        out += ':';
        // A value that is not an int32 must hold a string, or std::get throws.
        if (const auto* number = std::get_if<std::int32_t>(&parameter.value))
            out += std::to_string(*number);
        else
            out += quote(std::get<std::string>(parameter.value));
    }
    out += '}';
    return out;
}

std::string MemoryAnalytics::quote(std::string_view text) {
    std::string out = "\"";
    appendEscaped(out, text, true);
    out += '"';
    return out;
}

} // namespace glim
