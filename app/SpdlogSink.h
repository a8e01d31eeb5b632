#pragma once
// The game's log through spdlog, on stderr, so stdout stays the automation protocol's.
#include <memory>

#include "platform/Log.h"

namespace spdlog {
class logger;
}

namespace glim {

class SpdlogSink : public LogSink {
public:
    explicit SpdlogSink(LogLevel minimum = LogLevel::Info);
    ~SpdlogSink() override;
    void write(LogLevel level, std::string_view tag, std::string_view message) override;

private:
    std::shared_ptr<spdlog::logger> logger_;
    LogLevel minimum_;
};

} // namespace glim
