#pragma once
// Reads command lines on a thread of its own and hands them to the main loop, waking it with
// an SDL user event. The thread may sit in a read nobody will answer when the game quits, so it
// is let go rather than joined then; what it shares lives as long as either side needs it.
//
// A line longer than the cap is skipped unread and handed over as too long; and the thread
// stops reading while a few hundred lines wait, so a flood of input during a long command
// cannot fill the memory.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace glim {

class StdinReader {
public:
    struct Line {
        std::string text;
        // Longer than the cap: text is empty.
        bool tooLong = false;
    };
    static constexpr std::size_t kMaxWaiting = 256;

    // wakeEvent: a type from SDL_RegisterEvents, pushed after each line and at end of input.
    StdinReader(std::istream& in, std::uint32_t wakeEvent, std::size_t maxLineBytes);
    ~StdinReader();
    StdinReader(const StdinReader&) = delete;
    StdinReader& operator=(const StdinReader&) = delete;

    // The next line read, if any.
    [[nodiscard]] std::optional<Line> next();
    // Input has ended and every line has been taken.
    [[nodiscard]] bool finished() const;

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable taken;
        std::deque<Line> lines;
        bool ended = false;
        bool closed = false;  // the loop is gone: push no more events
    };
    static void read(std::istream& in, std::uint32_t wakeEvent, std::size_t maxLineBytes,
                     std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace glim
