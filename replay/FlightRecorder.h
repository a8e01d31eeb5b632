#pragma once
// The window's flight recorder: the session recorded into memory, up to a bound, and written
// as a replay into a reports folder on demand (F12) or when the game crashes. A replay needs
// the session from its start (the scene and the random source are not in the save), so what
// is kept is the session from the window's start; past the bound the recording says the limit
// was reached, and a report replays up to there.
//
// The crash report is written from the signal handler itself: the buffer never moves, the
// file's name is made at start, and only open, write and close are called.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/Result.h"
#include "replay/ReplaySink.h"

namespace glim::replay {

class FlightRecorder final : public ReplaySink {
public:
    static constexpr std::size_t kDefaultCapacity = 32u << 20;

    explicit FlightRecorder(std::size_t capacity = kDefaultCapacity);
    ~FlightRecorder() override;
    FlightRecorder(const FlightRecorder&) = delete;
    FlightRecorder& operator=(const FlightRecorder&) = delete;

    bool write(const std::string& line, std::uint64_t frames) override;
    void frameStarted(std::uint64_t frames) override { frames_.store(frames, std::memory_order_relaxed); }
    // The session's end is not kept: only a report is written out.
    void finish(const std::string&) override {}

    // Writes what is kept, then lastLine, to a new file in folder (made if missing); its path.
    [[nodiscard]] Result<std::filesystem::path> writeReport(const std::filesystem::path& folder, const std::string& lastLine) const;

    // From now on a fatal signal or an uncaught exception writes a report into folder and says
    // where on stderr, then the game dies as it would have. One flight recorder at a time.
    void armCrashReport(const std::filesystem::path& folder);

    [[nodiscard]] std::size_t size() const { return used_.load(); }

private:
    static void onFatalSignal(int signal);
    static void onTerminate();
    void writeCrash(int signal) noexcept;
    bool append(const std::string& line);

    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    // Only whole lines are below it, so a signal in the middle of an append writes none of it.
    std::atomic<std::size_t> used_{0};
    std::atomic<std::uint64_t> frames_{0};
    bool full_ = false;
    // Made at arming, for the handler.
    std::string crashFolder_;
    std::string crashFile_;
    std::string crashMessage_;
    std::atomic<bool> crashWritten_{false};
};

} // namespace glim::replay
