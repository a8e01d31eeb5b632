/*
 * Routes each log line to the installed sink or, with none set, to stderr. The sink and the level
 * are globals shared by every caller.
 */
#include "platform/Log.h"

#include <cstdio>

namespace glim {
namespace {

LogSink* gSink = nullptr;
LogLevel gMinimum = LogLevel::Info;

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::setSink(LogSink* sink) { gSink = sink; }
void Log::setMinimumLevel(LogLevel level) { gMinimum = level; }

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
    if (gSink) {
        gSink->write(level, tag, message);
        return;
    }
    // The minimum level filters stderr only; a sink has already received its line above, whatever
    // the level.
    if (level < gMinimum) return;
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

// previous_ is read before gSink changes, so nested scopes unwind correctly when destroyed in
// reverse order.
ScopedLogSink::ScopedLogSink(LogSink* sink) : previous_(gSink) { gSink = sink; }
ScopedLogSink::~ScopedLogSink() { gSink = previous_; }

} // namespace glim
