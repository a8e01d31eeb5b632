#pragma once
// The automation protocol: one command a line, one answer per line ("ok", "ok <value>",
// "error <why>"; listings answer "ok <n>" and n lines). QA scripts, end-to-end tests and bug
// reports drive the game through it, headless or beside a window. Objects are addressed by the
// paths of ScenePath.
//
// This class knows the engine only and plays through the game driver. The game's commands (the
// clock, the listings, keys) are added by addGameCommands; the screenshot, which needs a front
// end, by the loop that has one.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/OneLine.h"
#include "scene/GameDriver.h"

namespace glim {

class Engine;
class SceneObject;

struct AutomationReply {
    std::vector<std::string> lines;
    bool quit = false;
};

class Automation {
public:
    // The words of a command after its name, and the raw rest of the line after the name (for
    // commands whose last argument is free text).
    struct Arguments {
        std::vector<std::string_view> words;
        std::string_view rest;
    };
    using Handler = std::function<AutomationReply(const Arguments&)>;

    static constexpr float kFrameSeconds = GameDriver::kFrameSeconds;
    // Longest single advance: a day of play time, longer than any timer in the game. A day of
    // autoplay takes a few seconds to run; a longer wait is several advances.
    static constexpr double kMaxAdvanceSeconds = 24.0 * 3600.0;
    // Longest line read; a longer one is refused unread.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    // Called about once a second of play time during an advance, so a window can stay
    // responsive; returning false stops the advance there.
    using Progress = GameDriver::Progress;

    explicit Automation(Engine& engine);

    // Runs one line and answers it. A blank line or a comment (starting with '#') answers "ok",
    // so every line read gets its answer.
    AutomationReply execute(std::string_view line);
    // The answer to a line that was longer than kMaxLineBytes.
    static AutomationReply lineTooLong();

    // Adds or replaces a command.
    void addCommand(std::string name, Handler handler);
    [[nodiscard]] bool hasCommand(std::string_view name) const { return commands_.contains(name); }

    // Runs the game for that much play time in frames of kFrameSeconds; returns the play time
    // actually run (less when progress stopped it).
    double advance(double seconds) { return driver_.advance(seconds, progress_); }
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    // The object at an automation path (ScenePath), or nullptr; the root has no path. Commands
    // added from outside look their objects up here too.
    [[nodiscard]] SceneObject* find(std::string_view path) const { return driver_.find(path); }
    // What the commands play the game with.
    [[nodiscard]] GameDriver& driver() { return driver_; }

    // A value or reason stays on its answer's line: written through oneLine, as the listings'
    // lines are by their sources, so a label's line break never puts a script out of step.
    static AutomationReply ok() { return {{"ok"}}; }
    static AutomationReply ok(std::string_view value) { return {{"ok " + oneLine(value)}}; }
    static AutomationReply error(std::string_view why) { return {{"error " + oneLine(why)}}; }
    // "ok <n>" and then the n lines.
    static AutomationReply listing(const std::vector<std::string>& lines);

private:
    void addSceneCommands();
    void addInputCommands();
    void addPrefsCommands();
    void addTextInputCommands();
    Engine& engine_;
    GameDriver driver_;
    std::map<std::string, Handler, std::less<>> commands_;
    Progress progress_;
};

// Splits on spaces and tabs.
[[nodiscard]] std::vector<std::string_view> splitWords(std::string_view text);
// Whole-text numbers; anything else (empty, junk, trailing characters, out of range) is nothing.
[[nodiscard]] bool parseInt32(std::string_view text, int& out);
[[nodiscard]] bool parseFiniteDouble(std::string_view text, double& out);

} // namespace glim
