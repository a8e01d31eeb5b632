#pragma once
// What the recording says the outside world answered in the step being replayed, handed to the
// replaying services one answer at a time. A service that asks for more than the step holds
// stops the replay (ReplayMismatch names the step and the service): the game has changed, and
// a replay never guesses. Once the replay has ended (--until), the services answer as an
// offline device would, from what they last had.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace glim::replay {

class ReplayMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReplayFeed {
public:
    // The step of a line (its frame number and, for a step between frames, what it is).
    void setStep(const nlohmann::json& line, std::uint64_t frame, std::string kind);
    // A frame with nothing recorded.
    void setEmptyFrame(std::uint64_t frame);
    void end() { ended_ = true; }
    [[nodiscard]] bool ended() const { return ended_; }

    // The next answer of the service; throws ReplayMismatch when the step holds no more.
    // `what` says what was asked, for the message.
    nlohmann::json take(const char* service, std::string_view what);
    // Every answer of the service left in the step.
    std::vector<nlohmann::json> takeAll(const char* service);
    // "frame 12" or "the dispatch before frame 12".
    [[nodiscard]] std::string where() const;
    // Throws ReplayMismatch with the step and the service named.
    [[noreturn]] void mismatch(const char* service, std::string_view why) const;

private:
    struct Queue {
        std::string service;
        std::deque<nlohmann::json> answers;
    };
    Queue* queue(const char* service);

    std::vector<Queue> queues_;
    std::uint64_t frame_ = 0;
    std::string kind_ = "build";
    bool ended_ = false;
};

} // namespace glim::replay
