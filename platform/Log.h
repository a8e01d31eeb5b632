#pragma once
// The game's log. Every line carries a subsystem tag; the game's "debug log" is the Debug level.
// The sink is chosen by the program (stderr, spdlog, a test's memory); none set means stderr.
#include <string>
#include <string_view>
#include <vector>

namespace glim {

enum class LogLevel { Debug, Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view tag, std::string_view message) = 0;
};

class Log {
public:
    // The sink must outlive its use; pass nullptr to return to stderr.
    static void setSink(LogSink* sink);
    static void setMinimumLevel(LogLevel level);

    static void debug(std::string_view tag, std::string_view message) { write(LogLevel::Debug, tag, message); }
    static void info(std::string_view tag, std::string_view message) { write(LogLevel::Info, tag, message); }
    static void warning(std::string_view tag, std::string_view message) { write(LogLevel::Warning, tag, message); }
    static void error(std::string_view tag, std::string_view message) { write(LogLevel::Error, tag, message); }
    static void write(LogLevel level, std::string_view tag, std::string_view message);
};

// Keeps lines in memory, for tests that check what was logged.
class MemoryLogSink : public LogSink {
public:
    struct Line {
        LogLevel level = LogLevel::Debug;
        std::string tag;
        std::string message;
    };
    void write(LogLevel level, std::string_view tag, std::string_view message) override {
        lines.push_back({level, std::string(tag), std::string(message)});
    }
    [[nodiscard]] bool contains(std::string_view fragment) const {
        for (const auto& line : lines)
            if (line.message.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<Line> lines;
};

// Installs a sink for one scope and restores the previous one.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink* sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* previous_ = nullptr;
};

} // namespace glim
