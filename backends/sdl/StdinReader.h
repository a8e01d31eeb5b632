#pragma once
// Reads command lines on a thread of its own and hands them to the main loop, waking it with
// an SDL user event. The thread may sit in a read nobody will answer when the game quits, so it
// is let go rather than joined then; what it shares lives as long as either side needs it.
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
    // wakeEvent: a type from SDL_RegisterEvents, pushed after each line and at end of input.
    StdinReader(std::istream& in, std::uint32_t wakeEvent);
    ~StdinReader();
    StdinReader(const StdinReader&) = delete;
    StdinReader& operator=(const StdinReader&) = delete;

    // The next line read, if any.
    [[nodiscard]] std::optional<std::string> next();
    // Input has ended and every line has been taken.
    [[nodiscard]] bool finished() const;

private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool ended = false;
        bool closed = false;  // the loop is gone: push no more events
    };
    static void read(std::istream& in, std::uint32_t wakeEvent, std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace glim
