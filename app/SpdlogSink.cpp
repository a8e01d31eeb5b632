/*
 * Passes log lines to a coloured spdlog logger on stderr, dropping those below the minimum first.
 */
#include "app/SpdlogSink.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace glim {

SpdlogSink::SpdlogSink(LogLevel minimum) : logger_(spdlog::stderr_color_mt("glimmerhold")), minimum_(minimum) {
    logger_->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // write() filters by minimum_, so spdlog's own level, info by default, must not filter again.
    logger_->set_level(spdlog::level::trace);
}

// Frees the name: spdlog throws when a logger is made under one still registered.
SpdlogSink::~SpdlogSink() { spdlog::drop("glimmerhold"); }

void SpdlogSink::write(LogLevel level, std::string_view tag, std::string_view message) {
    if (level < minimum_) return;
    spdlog::level::level_enum mapped = spdlog::level::debug;
    switch (level) {
    case LogLevel::Debug: mapped = spdlog::level::debug; break;
    case LogLevel::Info: mapped = spdlog::level::info; break;
    case LogLevel::Warning: mapped = spdlog::level::warn; break;
    case LogLevel::Error: mapped = spdlog::level::err; break;
    }
    logger_->log(mapped, "{}: {}", tag, message);
}

} // namespace glim
