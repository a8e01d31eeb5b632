#include "backends/desktop/JsonLinesAnalytics.h"

#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/DeviceClock.h"
#include "platform/Log.h"

namespace glim {
namespace {

constexpr std::string_view kTag = "analytics";

// Parameters keep the sender's order, so files read the same as the listing.
using Json = nlohmann::ordered_json;

std::string toJsonLine(std::string_view time, std::string_view name, const AnalyticsParameters& parameters) {
    Json parametersJson = Json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { parametersJson[parameter.key] = value; }, parameter.value);
    Json line = Json::object();
    line["time"] = time;
    line["event"] = name;
    line["parameters"] = std::move(parametersJson);
    // Replace bad UTF-8 instead of throwing: one odd item name must not cost the event.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A file whose last byte is not a line break ends in the middle of a line.
bool endsInsideALine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return in && last != '\n';
}

} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataFolder, const DeviceClock& clock)
    : file_(dataFolder / kFileName), clock_(&clock) {}

void JsonLinesAnalytics::customEvent(std::string_view name, const AnalyticsParameters& parameters) {
    session_.customEvent(name, parameters);
    try {
        const std::string line = toJsonLine(clock_->nowUtc().toIso8601(), name, parameters);
        if (!ensureOpen()) {
            ++failedWrites_;
            return;
        }
        out_ << line << '\n';
        out_.flush();
        if (!out_) {
            // Reopen at the next event, which also ends a line this one may have left half written.
            out_.close();
            out_.clear();
            ++failedWrites_;
            reportFailure("cannot write to " + file_.string());
        }
    } catch (const std::exception& e) {
        ++failedWrites_;
        reportFailure(std::string("cannot record an event: ") + e.what());
    }
}

bool JsonLinesAnalytics::ensureOpen() {
    if (out_.is_open()) return true;
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    out_.clear();
    const bool tornLastLine = endsInsideALine(file_);
    out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (out_.is_open()) {
        // A line cut short (a crash, a full disk) must not swallow the next event too.
        if (tornLastLine) out_ << '\n';
        return true;
    }
    out_.clear();
    reportFailure("cannot open " + file_.string() + "; events are not saved");
    return false;
}

void JsonLinesAnalytics::reportFailure(std::string_view what) {
    if (failureReported_) return;
    failureReported_ = true;
    Log::warning(kTag, what);
}

} // namespace glim
