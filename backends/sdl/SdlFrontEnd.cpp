/*
 * Runs the game's main loop on SDL: takes events, steps the engine, draws when there is a reason
 * to and otherwise sleeps. Opening prepares fonts and art on a second thread while the window is
 * made, then joins both halves into one object. Each pass of the loop empties the event queue,
 * runs commands, advances the engine and hands the wait's result to the next tick as its limit.
 * Events also arrive inside the waits, so handle() reports through shared flags such as quit_,
 * redraw_ and artStale_.
 */
#include "backends/sdl/SdlFrontEnd.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <thread>
#include <utility>

#include "backends/sdl/ArtCache.h"
#include "backends/sdl/FirstFrameArt.h"
#include "backends/sdl/FrameClock.h"
#include "backends/sdl/SceneRenderer.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlVideo.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/StdinReader.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/WindowOpening.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace glim {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxStep = 0.1;
// The longest single sleep; the loop then simply sleeps again.
constexpr double kMaxSleepSeconds = 60.0;

} // namespace

SdlFrontEnd::SdlFrontEnd(Engine& engine, const FrontEndOptions& options) : engine_(engine), options_(options) {}

Result<std::unique_ptr<SdlFrontEnd>> SdlFrontEnd::open(Engine& engine, const FrontEndOptions& options) {
    WindowOpening opening = WindowOpening::begin();
    // The first frame's art rasterises while SDL makes the window.
    FirstFrameArt art;
    // The thread fills art through a reference, so the join below must come before art is moved
    // on. fontsReady() is called on the opening thread.
    std::jthread prefetch(
        [&art, &engine, &options, fonts = opening.fontsReady()] { art = FirstFrameArt::prepare(engine.root(), options, fonts); });
    Result<void> made = opening.makeWindow(options);
    prefetch.join();
    if (!made) return fail(made.error());
    return open(engine, options, std::move(opening), std::move(art));
}

Result<std::unique_ptr<SdlFrontEnd>> SdlFrontEnd::open(Engine& engine, const FrontEndOptions& options,
                                                       WindowOpening opening, FirstFrameArt art) {
    const std::uint64_t begun = SDL_GetPerformanceCounter();
    const auto step = [begun](const char* what) {
        const double ms = static_cast<double>(SDL_GetPerformanceCounter() - begun) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        Log::debug("window", std::string(what) + " after " + std::to_string(ms) + " ms");
    };
    std::unique_ptr<SdlFrontEnd> front(new SdlFrontEnd(engine, options));
    WindowOpening::Parts parts = opening.takeParts();
    // Recorded before the first return that can fail, so the destructor of front undoes what was
    // started.
    front->videoStarted_ = parts.videoStarted;
    front->ttfStarted_ = parts.ttfStarted;
    front->imageStarted_ = parts.imageStarted;
    if (!parts.window) return fail("the window was not made");
    front->window_ = std::move(parts.window);
    SDL_Renderer* renderer = front->window_->renderer();
    front->art_ = std::make_unique<ArtCache>(renderer, options.assetsDir);
    front->art_->adopt(std::exchange(art.pictures, {}));
    step("early art ready");
    // Must stay ahead of the next statement, which moves the fonts out and leaves art.fonts empty.
    if (front->ttfStarted_ && !art.fonts) Log::error("text", "fontconfig found no font; labels will not be drawn");
    front->text_ = std::make_unique<TextCache>(renderer, std::exchange(art.fonts, std::nullopt), std::exchange(art.openFonts, {}));
    front->renderer_ = std::make_unique<SceneRenderer>(renderer, *front->art_, *front->text_);
    front->input_ = std::make_unique<SdlInput>(engine.input());
    front->wakeEvent_ = SDL_RegisterEvents(1);
    if (front->wakeEvent_ == static_cast<std::uint32_t>(-1))
        return fail("cannot register an SDL event for the command reader");
    engine.setScreenSize(front->window_->outputSize());
    front->window_->show();
    return front;
}

SdlFrontEnd::~SdlFrontEnd() {
    // The reader must stop pushing events before SDL's queue goes away.
    reader_.reset();
    // The reverse of the order in open: the scene renderer was given both caches, the caches were
    // given the window's SDL renderer, and the libraries under them go last.
    renderer_.reset();
    text_.reset();
    art_.reset();
    window_.reset();
    if (imageStarted_) IMG_Quit();
    if (ttfStarted_) TTF_Quit();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlFrontEnd::run(CommandHandler handler) { return run(std::move(handler), std::cin, std::cout); }

int SdlFrontEnd::run(CommandHandler handler, std::istream& in, std::ostream& out) {
    handler_ = std::move(handler);
    out_ = &out;
    if (handler_) reader_ = std::make_unique<StdinReader>(in, wakeEvent_, maxLineBytes_);
    if (options_.scriptedClock) return runScripted();
    FrameClock clock;
    double maxStep = kMaxStep;
    redraw_ = true;
    // What frames leave out (minimised, a suspended laptop, a stall cut to kMaxStep) still
    // passed for the game clock.
    const DeviceClock* device = engine_.services().deviceClock;
    double lastMonotonic = device ? device->monotonicSeconds() : 0.0;
    while (!quit_) {
        SDL_Event event;
        while (!quit_ && SDL_PollEvent(&event)) handle(event);
        runCommands();
        if (quit_) break;
        if (minimised_) {
            // In the background: nothing runs until the window comes back.
            if (SDL_WaitEvent(&event)) handle(event);
            else SDL_Delay(10);
            // The restart keeps the time away out of the next step. lastMonotonic is left alone,
            // so the next frame still reports the absence to addTimePassed.
            clock.restart();
            continue;
        }
        const double cpuBefore = options_.frameStats ? threadCpuMilliseconds() : 0.0;
        const float dt = clock.tick(maxStep);
        if (device) {
            const double monotonic = device->monotonicSeconds();
            // Only the part dt did not cover is added: after a 2 s stall with the limit at 0.1, dt
            // is 0.1 and the engine is told of the other 1.9 s.
            engine_.addTimePassed(monotonic - lastMonotonic - static_cast<double>(dt));
            lastMonotonic = monotonic;
        }
        engine_.frame(dt);
        const bool changed = engine_.consumeChanged();
        const bool animating = engine_.isAnimating();
        // Art arriving from the worker needs a frame to show in.
        const bool streaming = art_->hasPending();
        if (changed || animating || streaming || redraw_ || options_.redrawEveryFrame) drawFrame();
        if (options_.frameStats && animating) frameCpu_.push_back(threadCpuMilliseconds() - cpuBefore);
        maxStep = waitForNextFrame(changed || animating || streaming || options_.redrawEveryFrame, clock);
    }
    reader_.reset();
    handler_ = {};
    if (options_.frameStats) writeFrameStats();
    return 0;
}

double SdlFrontEnd::threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void SdlFrontEnd::writeFrameStats() const {
    std::ofstream out(*options_.frameStats);
    for (const double ms : frameCpu_) out << ms << '\n';
    if (!out) Log::warning("window", "cannot write the frame times to " + options_.frameStats->string());
}

double SdlFrontEnd::waitForNextFrame(bool busy, const FrameClock& clock) {
    SDL_Event event;
    if (busy) {
        // With 6 ms gone since the tick, 10.67 ms remain and the wait is 11 ms. Any event ends it
        // early, even one handle() has no use for, and the next step is then simply shorter.
        const double remaining = kFrameSeconds - clock.sinceTick();
        if (remaining > 0.0) {
            const int ms = std::clamp(static_cast<int>(std::ceil(remaining * 1000.0)), 1, 17);
            if (SDL_WaitEventTimeout(&event, ms)) handle(event);
        }
        return kMaxStep;
    }
    // Idle: sleep until input, a command or the engine's next wake time.
    releaseStartupMemory();
    const std::optional<double> wake = engine_.nextWakeTime();
    // A wake time already past gives 0 and ends the loop below at once. Waking at 12.5 with the
    // engine at 12.0 gives 0.5: if 0.1 s has gone since the tick, the first wait is 400 ms, and
    // the next step may reach 0.6 s. Without a wake time the returned limit is kMaxStep, however
    // long the sleep.
    const double until = wake ? std::max(0.0, *wake - engine_.time()) : 0.0;
    while (!quit_) {
        if (!wake) {
            // 0 means SDL failed to wait, not that time ran out; the short delay keeps a lasting
            // failure from spinning the processor.
            if (SDL_WaitEvent(&event) == 0) {
                SDL_Delay(10);
                break;
            }
        } else {
            // Time since the last frame already counts towards the wait.
            const double left = std::min(until - clock.sinceTick(), kMaxSleepSeconds);
            if (left <= 0.0) break;
            const int ms = std::max(1, static_cast<int>(std::ceil(left * 1000.0)));
            if (SDL_WaitEventTimeout(&event, ms) == 0) break;
        }
        // An event handle() does not want sends the loop round again, and the time left is worked
        // out anew from the last tick, so stray events cannot stretch the sleep.
        if (handle(event)) break;
    }
    // Nothing was due before the wake time, so the whole sleep may count as play time.
    return std::max(kMaxStep, until + kMaxStep);
}

bool SdlFrontEnd::handle(const SDL_Event& event) {
    // The wake event's number is assigned at run time, so it cannot be a case label. During a
    // command the event is only swallowed, because starting the next line inside the current one
    // would nest handlers.
    if (event.type == wakeEvent_) {
        if (!inCommand_) runCommands();
        return true;
    }
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit_ = true;
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        // A script sends pause and resume itself.
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) {
                minimised_ = true;
                if (!options_.scriptedClock) engine_.pause();
            }
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // One restore can bring more than one of these events; only the first finds minimised_
            // set, so resume() is not called twice for one pause().
            if (minimised_) {
                minimised_ = false;
                if (!options_.scriptedClock) engine_.resume();
            }
            redraw_ = true;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            engine_.setScreenSize(window_->outputSize());
            artStale_ = true;
            redraw_ = true;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            redraw_ = true;
            return true;
        default:
            return false;
        }
    default:
        // Checked ahead of the scripted-clock test, so F12 works under a script too. While the key
        // is held, its repeats are swallowed without another report.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12) {
            if (!event.key.repeat && options_.onReportKey) options_.onReportKey();
            return true;
        }
        // A scripted game takes its touches from the script alone.
        if (options_.scriptedClock) return false;
        return input_->handle(event, window_->windowSize());
    }
}

void SdlFrontEnd::requestQuit() {
    // Set before the event is pushed: a loop woken by it must already find quit_ true, or it could
    // go back to sleep. quit_ is atomic because the caller may be on another thread.
    quit_ = true;
    // Wakes a loop asleep in SDL_WaitEvent, also from another thread.
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

void SdlFrontEnd::releaseStartupMemory() {
    if (startupReleased_) return;
    startupReleased_ = true;
#if defined(__GLIBC__)
    const auto t0 = SDL_GetPerformanceCounter();
    malloc_trim(0);
    Log::debug("window", "start-up memory released in " +
                             std::to_string(static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                                            static_cast<double>(SDL_GetPerformanceFrequency())) +
                             " ms");
#endif
    Log::debug("art", "idle with " + art_->describe());
    Log::debug("text", "idle with " + text_->describe());
}

void SdlFrontEnd::prepareArt() {
    if (!artStale_) return;
    // A dry pass names every picture the frame needs, which then rasterise together.
    const auto t0 = SDL_GetPerformanceCounter();
    // collect() has to run between beginCollecting() and loadCollected(), which loads what it
    // named. Streaming is switched on last, so it applies to later requests and not to this batch;
    // run() watches hasPending() for those.
    art_->beginCollecting();
    renderer_->collect(engine_.root());
    const auto t1 = SDL_GetPerformanceCounter();
    art_->loadCollected();
    art_->streamFromNowOn();
    const auto t2 = SDL_GetPerformanceCounter();
    const double f = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Log::debug("art", "dry pass " + std::to_string(static_cast<double>(t1 - t0) * f) + " ms, rasterising " +
                          std::to_string(static_cast<double>(t2 - t1) * f) + " ms");
    artStale_ = false;
}

void SdlFrontEnd::drawFrame() {
    prepareArt();
    renderer_->draw(engine_.root());
    SDL_RenderPresent(window_->renderer());
    redraw_ = false;
}

Result<void> SdlFrontEnd::screenshot(const std::string& path) {
    // A picture must show everything, art still on its way included.
    artStale_ = true;
    prepareArt();
    renderer_->draw(engine_.root());
    // The result is kept instead of returned at once, so the window shows the drawn frame and
    // redraw_ is cleared even when the file could not be written.
    Result<void> saved = Screenshot::save(window_->renderer(), renderer_->letterbox(), path);
    SDL_RenderPresent(window_->renderer());
    redraw_ = false;
    return saved;
}

} // namespace glim
