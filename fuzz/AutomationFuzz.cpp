// The automation protocol on any lines: QA scripts, bug reports and whatever else is piped into
// glimmerhold --headless. Each input is a fresh headless game (in-memory save, fixed seed and
// clock) running the lines as the headless program does; every line must answer, and a bad line
// must answer an error rather than crash or stop the game.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/HeadlessLoop.h"
#include "automation/Automation.h"
#include "platform/FakeDeviceClock.h"
#include "platform/Log.h"
#include "session/GameSession.h"

namespace {

struct QuietLog final : glim::LogSink {
    void write(glim::LogLevel, std::string_view, std::string_view) override {}
};

// Play time one input may spend: long advances are valid commands, but a week of frames per
// input would leave the fuzzer no time for anything else.
constexpr double kPlaySecondsPerInput = 30.0;

// The seconds a line would play, or 0 for lines that play none (or are refused before playing).
double playSeconds(std::string_view line) {
    const auto words = glim::splitWords(line);
    double seconds = 0.0;
    if (words.size() == 2 && words[0] == "advance" && glim::parseFiniteDouble(words[1], seconds)) return seconds;
    if (words.size() == 6 && words[0] == "swipe" && glim::parseFiniteDouble(words[5], seconds)) return seconds;
    return 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietLog quiet;
    glim::ScopedLogSink sink(&quiet);

    glim::GameServices services;
    services.deviceClock = std::make_unique<glim::FakeDeviceClock>();
    glim::GameSession session(std::move(services), glim::MainScreenSettings{.cheatMode = true}, 1);
    session.engine().frame(0.0f);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    double budget = kPlaySecondsPerInput;
    std::ostringstream answers;
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        std::string line(input.substr(start, end - start));
        start = end + 1;
        const double seconds = playSeconds(line);
        if (seconds > 0.0 && seconds <= glim::Automation::kMaxAdvanceSeconds) {
            if (seconds > budget) continue;
            budget -= seconds;
        }
        const auto before = answers.tellp();
        if (glim::answerCommand(session, line, answers)) break;
        // Only blank lines and comments may go unanswered.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto words = glim::splitWords(line);
        if (!words.empty() && words[0].front() != '#' && answers.tellp() == before) __builtin_trap();
    }
    return 0;
}
