// The window's loop when only the automation commands move play time.
#include <SDL.h>

#include "backends/sdl/ArtCache.h"
#include "backends/sdl/SdlFrontEnd.h"
#include "backends/sdl/StdinReader.h"
#include "platform/Engine.h"

namespace glim {

int SdlFrontEnd::runScripted() {
    redraw_ = true;
    while (!quit_) {
        SDL_Event event;
        while (!quit_ && SDL_PollEvent(&event)) handle(event);
        runCommands();
        if (quit_) break;
        drawIfChanged();
        // Art still rasterising shows as it arrives; otherwise sleep until an event or a command.
        const bool got = art_->hasPending() ? SDL_WaitEventTimeout(&event, 16) != 0 : SDL_WaitEvent(&event) != 0;
        if (got) handle(event);
        else if (!art_->hasPending()) SDL_Delay(10);
    }
    reader_.reset();
    handler_ = {};
    return 0;
}

void SdlFrontEnd::drawIfChanged() {
    const bool changed = engine_.consumeChanged();
    if (!minimised_ && (changed || redraw_ || art_->hasPending())) drawFrame();
}

bool SdlFrontEnd::keepAlive() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now - lastKeptAlive_ < SDL_GetPerformanceFrequency() / 10) return !quit_;
    lastKeptAlive_ = now;
    SDL_Event event;
    while (!quit_ && SDL_PollEvent(&event)) handle(event);
    if (!quit_) drawIfChanged();
    return !quit_;
}

void SdlFrontEnd::refuseLongLines(std::size_t maxBytes, std::string answer) {
    maxLineBytes_ = maxBytes;
    longLineAnswer_ = std::move(answer);
}

} // namespace glim
