#pragma once
// Analytics for the desktop: every event is appended to a file as one JSON object on a line,
//   {"time":"2026-01-01T00:00:00.000Z","event":"increasedBet","parameters":{"bet":200}}
// with the device's UTC time of sending and the parameters in the order given (an event
// without parameters has an empty object). Each line is flushed as it is written, so a crash
// loses no event already sent.
//
// Sending never throws and never stops the game: a file that cannot be opened or written is
// reported once in the log and the events go on being kept for the session's listing; the
// file is tried again at the next event. Text that is not valid UTF-8 is written with
// replacement characters rather than refused.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/Analytics.h"
#include "platform/MemoryAnalytics.h"

namespace glim {

class DeviceClock;

class JsonLinesAnalytics final : public Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // Appends to dataFolder / kFileName, creating the folder if needed. The clock must outlive
    // this object.
    JsonLinesAnalytics(const std::filesystem::path& dataFolder, const DeviceClock& clock);

    using Analytics::customEvent;
    void customEvent(std::string_view name, const AnalyticsParameters& parameters) override;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // The events sent since this object was made, written or not: the automation listing.
    [[nodiscard]] const MemoryAnalytics& session() const { return session_; }
    // Events that could not be written to the file.
    [[nodiscard]] std::size_t failedWrites() const { return failedWrites_; }

private:
    [[nodiscard]] bool ensureOpen();
    void reportFailure(std::string_view what);

    std::filesystem::path file_;
    const DeviceClock* clock_ = nullptr;
    MemoryAnalytics session_;
    std::ofstream out_;
    std::size_t failedWrites_ = 0;
    bool failureReported_ = false;
};

} // namespace glim
