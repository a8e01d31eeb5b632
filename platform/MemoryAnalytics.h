#pragma once
// Analytics kept in memory: tests, the simulator, and the automation protocol's `analytics`
// listing of the events sent this session.
//
// Listing format, one line per event in sending order:
//   maxBetClicked
//   increasedBet {"bet":200}
//   bought {"item":"welcome package","purchaseNumber":1}
// The name, then, only when there are parameters, one space and the parameters as a compact
// JSON object in the order they were given: integers as decimal numbers, texts as JSON
// strings. Control characters are escaped in names and texts alike, so an event is always
// exactly one line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Analytics.h"

namespace glim {

struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

class MemoryAnalytics final : public Analytics {
public:
    using Analytics::customEvent;
    void customEvent(std::string_view name, const AnalyticsParameters& parameters) override;

    [[nodiscard]] const std::vector<AnalyticsEvent>& events() const { return events_; }
    // How many events of that name were sent.
    [[nodiscard]] std::size_t count(std::string_view name) const;
    // The listing described above.
    [[nodiscard]] std::vector<std::string> lines() const;
    void clear() { events_.clear(); }

    // One event as a line of the listing.
    [[nodiscard]] static std::string line(const AnalyticsEvent& event);
    // The text as a JSON string, quotes included: `"`, `\` and control characters escaped,
    // every other byte kept as it is.
    [[nodiscard]] static std::string quote(std::string_view text);

private:
    std::vector<AnalyticsEvent> events_;
};

} // namespace glim
