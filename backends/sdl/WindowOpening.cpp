/*
 * Starts SDL2_ttf, SDL video and SDL2_image, then makes the window, with a flag for each library
 * so that only what started is shut down. begin() comes first and keeps a video failure as text,
 * which makeWindow() returns. The flags move with ownership: after a move or takeParts() they are
 * false here, and the destructor has nothing left to close.
 */
#include "backends/sdl/WindowOpening.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <utility>

#include "backends/sdl/SdlVideo.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/Log.h"

namespace glim {

WindowOpening WindowOpening::begin() {
    WindowOpening opening;
    // Labels need SDL2_ttf before the first frame's fonts are opened, on whichever thread.
    opening.ttfStarted_ = TTF_Init() == 0;
    // Not a reason to stop: video still starts, and fontsReady() tells callers.
    if (!opening.ttfStarted_) Log::error("text", std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    SdlVideo::chooseRasteriserThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        opening.videoError_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return opening;
    }
    opening.videoStarted_ = true;
    IMG_Init(IMG_INIT_PNG);
    opening.imageStarted_ = true;
    return opening;
}

Result<void> WindowOpening::makeWindow(const FrontEndOptions& options) {
    if (!videoStarted_) return fail(videoError_);
    auto window = SdlWindow::open(options.width, options.height, SdlWindow::Shown::Later);
    if (!window) return fail(window.error());
    window_ = std::move(window).value();
    return {};
}

// The exchange clears the source's flags; plain copies would make both destructors quit the same
// libraries.
WindowOpening::WindowOpening(WindowOpening&& other) noexcept
    : window_(std::move(other.window_)), videoError_(std::move(other.videoError_)),
      videoStarted_(std::exchange(other.videoStarted_, false)), ttfStarted_(std::exchange(other.ttfStarted_, false)),
      imageStarted_(std::exchange(other.imageStarted_, false)) {}

WindowOpening::Parts WindowOpening::takeParts() {
    return Parts{std::move(window_), std::exchange(videoStarted_, false), std::exchange(ttfStarted_, false),
                 std::exchange(imageStarted_, false)};
}

WindowOpening::~WindowOpening() {
    // The window goes first, while the video subsystem it was made with still runs.
    window_.reset();
    if (imageStarted_) IMG_Quit();
    if (ttfStarted_) TTF_Quit();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace glim
