#pragma once
// The headless game: automation commands from a stream, answers to another. Play time moves
// only when a command moves it, so a script replays exactly.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace glim {

class GameSession;

// Runs one command line through the session and writes its answer to out; returns true when it
// asked to quit.
bool answerCommand(GameSession& session, const std::string& line, std::ostream& out);

// The off-screen canvas that headless screenshots are drawn on.
struct OffscreenSettings {
    int width = 540;
    int height = 960;
    std::filesystem::path assetsDir;
};

// Returns the program's exit code: 0 after quit or end of input, 1 when changes were left
// unsaved. With screenshots, the `screenshot` command draws the scene off-screen.
// startScene runs the first frame before the first command (false for a game already running).
int runHeadless(GameSession& session, std::istream& in, std::ostream& out,
                const std::optional<OffscreenSettings>& screenshots = std::nullopt, bool startScene = true);

// --headless --screenshot: the first frame, drawn off-screen to file, the same picture the
// window's flag writes. Returns the program's exit code.
int headlessScreenshot(GameSession& session, const OffscreenSettings& screen, const std::filesystem::path& file);

} // namespace glim
