// The window's side of the automation commands: running them between frames, and the loop for
// when only they move play time.
#include <SDL.h>

#include "backends/sdl/ArtCache.h"
#include "backends/sdl/SdlFrontEnd.h"
#include "backends/sdl/StdinReader.h"
#include "platform/Engine.h"

#include <ostream>

namespace glim {

void SdlFrontEnd::runCommands() {
    if (!reader_) return;
    while (!quit_) {
        std::optional<StdinReader::Line> line = reader_->next();
        if (!line) break;
        if (line->tooLong) {
            *out_ << longLineAnswer_ << '\n';
        } else {
            inCommand_ = true;
            if (handler_(line->text, *out_)) quit_ = true;
            inCommand_ = false;
        }
        out_->flush();
    }
    if (reader_->finished()) quit_ = true;
}

int SdlFrontEnd::runScripted() {
    redraw_ = true;
    while (!quit_) {
        SDL_Event event;
        while (!quit_ && SDL_PollEvent(&event)) handle(event);
        runCommands();
        if (quit_) break;
        drawIfChanged();
        // Art still rasterising shows as it arrives; otherwise sleep until an event or a command.
        if (!art_->hasPending()) releaseStartupMemory();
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
