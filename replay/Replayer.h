#pragma once
// Plays a recording's steps on a game made from its header: each frame with its length and
// input, each step between frames, every service fed its recorded answers. After every step the
// keys of the save that the replay or the recording changed are compared; the first that
// differs ends the replay with the frame, the key, both values and that step's input. At the end
// the whole save is compared with the recorded one, key by key.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "replay/ReplayFeed.h"
#include "replay/ReplayReader.h"

namespace glim::replay {

struct ReplayOutcome {
    enum class Kind { Equal, Different, Stopped, ReachedFrame, Incomplete };
    Kind kind = Kind::Equal;
    // One line for a person.
    std::string message;
    std::uint64_t frames = 0;
    // 0 equal, 1 different or stopped, 2 a recording cut short that matches as far as it goes.
    [[nodiscard]] int exitCode() const {
        if (kind == Kind::Equal || kind == Kind::ReachedFrame) return 0;
        return kind == Kind::Incomplete ? 2 : 1;
    }
};

class Replayer {
public:
    Replayer(ReplayReader& reader, ReplayFeed& feed);

    // The save at start, from the header.
    [[nodiscard]] std::map<std::string, PrefValue, std::less<>> startSave() const;
    // Feeds the game's build its answers; call before making the game.
    [[nodiscard]] Result<void> beginBuild();
    // Checks the build; then runs the steps until the end or the frame `until`.
    [[nodiscard]] ReplayOutcome run(Engine& engine, Prefs& save, std::optional<std::uint64_t> until);

    // The replay's save wrote this key (the watcher of its WatchedPrefs).
    void written(std::string_view key);

private:
    void step(Engine& engine, Prefs& save, const nlohmann::json& line);
    // The first key that differs after a step, as the message, or nothing.
    [[nodiscard]] std::optional<std::string> check(const Prefs& save, const nlohmann::json* line);
    [[nodiscard]] std::optional<std::string> compareAll(const Prefs& save, const nlohmann::json& finalSave) const;

    ReplayReader& reader_;
    ReplayFeed& feed_;
    std::map<std::string, nlohmann::json, std::less<>> expected_;
    std::vector<std::string> dirty_;
    std::optional<nlohmann::json> pending_;
    std::uint64_t frames_ = 0;
    float dt_ = 0.0f;
};

} // namespace glim::replay
