#pragma once
// The game in a window: SDL events in, the engine's frames, the scene drawn on demand.
//
// The loop runs a frame, draws it when the engine says something changed or is animating, and
// then either runs the next frame about 1/60 s later (something is moving) or sleeps in
// SDL_WaitEventTimeout until the next input or the engine's next wake time. An idle game costs
// almost no CPU. Frame time is wall time, cut to 0.1 s so a stall does not jump the game; after
// the loop chose to sleep until a wake time, the sleep counts in full, since nothing was due
// inside it.
//
// Minimising the window sends the game to the background (engine pause) and restoring brings it
// back; losing focus does not, as a desktop player often looks at another window mid-game.
// While minimised no frames run.
//
// Automation beside the window: run(handler) reads lines from stdin on a thread and runs the
// handler for each on the main loop, between frames; answers go to stdout. The handler returns
// true to quit; end of input quits too. With the scripted clock (FrontEndOptions) only the
// handler moves play time; a long command calls keepAlive now and then so the window still
// draws and can be closed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/FrontEndOptions.h"
#include "common/Result.h"

union SDL_Event;

namespace glim {

class Engine;
class SdlWindow;
class ArtCache;
class TextCache;
class SceneRenderer;
class SdlInput;
class StdinReader;
class FrameClock;
class WindowOpening;
class FirstFrameArt;

class SdlFrontEnd {
public:
    using CommandHandler = std::function<bool(const std::string& line, std::ostream& out)>;

    // Starts SDL's video, SDL2_ttf and SDL2_image and opens the window.
    [[nodiscard]] static Result<std::unique_ptr<SdlFrontEnd>> open(Engine& engine, const FrontEndOptions& options);
    // The same from its halves made beforehand (the window made hidden, the first frame's art
    // prepared): shows the window.
    [[nodiscard]] static Result<std::unique_ptr<SdlFrontEnd>> open(Engine& engine, const FrontEndOptions& options,
                                                                   WindowOpening opening, FirstFrameArt art);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Runs until the window closes, requestQuit, or the handler or end of input says so;
    // returns the exit code (0).
    int run(CommandHandler handler = {});
    // The same, with commands from in and answers to out.
    int run(CommandHandler handler, std::istream& in, std::ostream& out);

    // Draws the current frame and writes it as a PNG of the canvas.
    [[nodiscard]] Result<void> screenshot(const std::string& path);
    // Ends run after the current frame; callable from the loop's own callbacks or any thread.
    void requestQuit();

    // Draws and presents the current scene now.
    void drawFrame();
    // During a long command: at most about 10 times a second, takes the window's events and
    // draws what changed (more often would cost a long advance half its speed in software GL).
    // Returns false once the window is closing.
    bool keepAlive();
    // A line longer than maxBytes is not read; answer is written for it instead.
    void refuseLongLines(std::size_t maxBytes, std::string answer);
    [[nodiscard]] SdlWindow& window() { return *window_; }

private:
    SdlFrontEnd(Engine& engine, const FrontEndOptions& options);
    // True when the event gives the next frame something to do.
    bool handle(const SDL_Event& event);
    void runCommands();
    int runScripted();
    void drawIfChanged();
    // Sleeps until the next frame is due or an event that matters comes; returns the longest
    // time step the next frame may take.
    double waitForNextFrame(bool busy, const FrameClock& clock);

    static double threadCpuMilliseconds();
    void prepareArt();
    // The first time the loop has nothing to do, start-up is over: what it freed (parsed and
    // rasterised art, font tables, the workers' scratch) goes back to the system instead of
    // staying reserved for a burst that will not come again.
    void releaseStartupMemory();
    void writeFrameStats() const;

    Engine& engine_;
    FrontEndOptions options_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<StdinReader> reader_;
    CommandHandler handler_;
    std::ostream* out_ = nullptr;
    std::uint32_t wakeEvent_ = 0;
    std::size_t maxLineBytes_ = 64 * 1024;
    std::string longLineAnswer_ = "error line too long";
    // A command is running: events taken meanwhile must not start the next one.
    bool inCommand_ = false;
    std::uint64_t lastKeptAlive_ = 0;
    std::atomic<bool> quit_ = false;
    bool redraw_ = true;
    bool minimised_ = false;
    bool videoStarted_ = false;
    bool ttfStarted_ = false;
    bool imageStarted_ = false;
    std::vector<double> frameCpu_;
    // The art of the whole screen is rasterised in one go: at start and after a resize.
    bool artStale_ = true;
    bool startupReleased_ = false;
};

} // namespace glim
