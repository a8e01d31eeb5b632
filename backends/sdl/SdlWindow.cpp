/*
 * Makes a window and its renderer as a pair, handing back either one object owning both or an
 * error. Until that object exists open() must release the window itself; afterwards the destructor
 * does. Sizes are asked of SDL on each call, so a resize leaves nothing stale here.
 */
#include "backends/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/Log.h"

namespace glim {

Result<std::unique_ptr<SdlWindow>> SdlWindow::open(int width, int height, Shown shown, const std::string& title) {
    if (width <= 0 || height <= 0)
        return fail("window size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (shown == Shown::Later) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    bool software = false;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        Log::info("sdl", std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) {
        // Copied before the window is destroyed, since later SDL calls may replace the error text.
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        return fail("cannot create a renderer: " + why);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // The first attempt can succeed and still report a software renderer, so the flag counts
        // as well as the fallback.
        software = software || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        Log::debug("sdl", std::string("renderer: ") + (info.name ? info.name : "?"));
    }
    // Applies to fills and lines; textures carry their own blend mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetWindowMinimumSize(window, 90, 160);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, software));
}

void SdlWindow::show() { SDL_ShowWindow(window_); }

SdlWindow::~SdlWindow() {
    // Renderer first, as it draws into the window.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::outputSize() const {
    int w = 0, h = 0;
    // The fallback gives window points, which match pixels only at a scale of 1.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace glim
