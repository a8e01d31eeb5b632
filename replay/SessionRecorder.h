#pragma once
// Writes down everything the outside world tells one game, step by step, as the engine and the
// recording services report it: each frame's length and input, what the device clock read, the
// network answered, the ads did, the notifications and the share sheet said, and the keys of
// the save that changed in the step, which a replay checks as it goes. A frame with nothing
// from outside writes nothing. Only what happens inside a step is the game's: a reading made
// between steps (the front end's, a test's) is left out.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/EngineObserver.h"
#include "platform/Prefs.h"
#include "replay/ReplaySink.h"

namespace glim::replay {

class SessionRecorder final : public EngineObserver {
public:
    // The header: what the game is started with, but for the save, which start() adds.
    SessionRecorder(std::unique_ptr<ReplaySink> sink, nlohmann::json header)
        : sink_(std::move(sink)), header_(std::move(header)) {}

    // Writes the header with the save as it is now; the game's build is the first step, until
    // sceneBuilt().
    void start(const Prefs& save);
    void sceneBuilt();
    // The last line: the save at the end. Nothing is recorded after it.
    void finish();
    [[nodiscard]] bool finished() const { return stopped_; }
    // The line finish() would write, for a report of the session so far.
    [[nodiscard]] std::string endLine() const;
    [[nodiscard]] std::uint64_t frames() const { return frames_; }

    // For the recording services. An answer counts only inside a step.
    [[nodiscard]] bool inStep() const { return depth_ > 0 && !stopped_; }
    void answer(const char* service, nlohmann::json value);
    // The network answered while polled between steps (the protocol's settle): a step of its own.
    void pollBetweenSteps();
    void endPollBetweenSteps();
    // A key of the save was written; between steps that is a write from outside.
    void written(std::string_view key);

    void stepStarting(Step step, float dt) override;
    void stepEnded() override;
    void inputDispatching(const std::vector<Input::Pending>& events) override;
    void timePassed(double seconds) override;
    void focusing(const TextInput* input) override;

private:
    void open(const char* what);
    void close();
    void write(const nlohmann::json& line);
    nlohmann::json& line();

    std::unique_ptr<ReplaySink> sink_;
    nlohmann::json header_;
    const Prefs* save_ = nullptr;
    // The save as the recording says it is, to write only what changed.
    std::map<std::string, nlohmann::json, std::less<>> known_;
    std::vector<std::string> dirty_;
    nlohmann::json line_;
    std::vector<double> passed_;
    const char* step_ = nullptr;
    int depth_ = 0;
    std::uint64_t frames_ = 0;
    float dt_ = 0.0f;
    float lastDt_ = -1.0f;
    bool stopped_ = true;
    bool pollOpen_ = false;
};

} // namespace glim::replay
