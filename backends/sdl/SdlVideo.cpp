#include "backends/sdl/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>

namespace glim {

void SdlVideo::chooseRasteriserThreads() {
    // On Mesa's software GL (no GPU: a VM, CI, Xvfb) a 2D frame gains nothing from one
    // rasteriser thread per core, and the main thread pays for coordinating them: four halve
    // the worst frames. A value the user set is kept; GPU drivers ignore it.
    setenv("LP_NUM_THREADS", "4", 0);
}

std::unique_ptr<SdlVideo> SdlVideo::start() {
    chooseRasteriserThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
    return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

} // namespace glim
