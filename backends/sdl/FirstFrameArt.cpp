#include "backends/sdl/FirstFrameArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <utility>

#include "backends/sdl/SceneRenderer.h"
#include "platform/SceneObject.h"

namespace glim {

FirstFrameArt FirstFrameArt::prepare(const SceneObject& root, const FrontEndOptions& options, bool fontsReady) {
    FirstFrameArt art;
    if (fontsReady) art.fonts = FontFinder::find();
    // A software renderer the window's expected size stands in for the window's.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return art;
    if (SDL_Renderer* soft = SDL_CreateSoftwareRenderer(target)) {
        {
            ArtCache cache(soft, options.assetsDir);
            TextCache text(soft, art.fonts);
            SceneRenderer dry(soft, cache, text);
            cache.beginCollecting();
            dry.collect(root);
            art.pictures = cache.rasteriseCollected();
            art.openFonts = text.releaseFonts();
        }
        SDL_DestroyRenderer(soft);
    }
    SDL_FreeSurface(target);
    return art;
}

FirstFrameArt::~FirstFrameArt() { release(); }

FirstFrameArt::FirstFrameArt(FirstFrameArt&& other) noexcept
    : pictures(std::exchange(other.pictures, {})), fonts(std::exchange(other.fonts, std::nullopt)),
      openFonts(std::exchange(other.openFonts, {})) {}

FirstFrameArt& FirstFrameArt::operator=(FirstFrameArt&& other) noexcept {
    if (this != &other) {
        release();
        pictures = std::exchange(other.pictures, {});
        fonts = std::exchange(other.fonts, std::nullopt);
        openFonts = std::exchange(other.openFonts, {});
    }
    return *this;
}

void FirstFrameArt::release() {
    for (ArtCache::Rasterised& picture : pictures) SDL_FreeSurface(picture.surface);
    pictures.clear();
    for (auto& [size, font] : openFonts) TTF_CloseFont(font);
    openFonts.clear();
}

} // namespace glim
