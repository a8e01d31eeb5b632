/*
 * Runs a collecting pass over the scene on a throwaway software renderer and keeps what does not
 * depend on that renderer: surfaces, font files and open fonts. The object owns the surfaces and
 * fonts until they are moved out, and release() frees the rest.
 */
#include "backends/sdl/FirstFrameArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <utility>

#include "backends/sdl/RasterCache.h"
#include "backends/sdl/SceneRenderer.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace glim {

FirstFrameArt FirstFrameArt::prepare(const SceneObject& root, const FrontEndOptions& options, bool fontsReady) {
    FirstFrameArt art;
    if (fontsReady) art.fonts = FontFinder::find();
    // A software renderer the window's expected size stands in for the window's.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Without a target the result has no pictures, though the font files may already be found.
    if (!target) return art;
    if (SDL_Renderer* soft = SDL_CreateSoftwareRenderer(target)) {
        {
            // This inner scope destroys the caches and the scene renderer before the renderer they
            // were built on.
            ArtCache cache(soft, options.assetsDir);
            std::optional<RasterCache> kept;
            if (options.artCacheDir) cache.rasteriseThrough(kept.emplace(*options.artCacheDir));
            TextCache text(soft, art.fonts);
            SceneRenderer dry(soft, cache, text);
            cache.beginCollecting();
            dry.collect(root);
            const std::uint64_t rasterising = SDL_GetPerformanceCounter();
            art.pictures = cache.rasteriseCollected();
            const double ms = static_cast<double>(SDL_GetPerformanceCounter() - rasterising) * 1000.0 /
                              static_cast<double>(SDL_GetPerformanceFrequency());
            // Takes the fonts out of the text cache, so they outlast it.
            art.openFonts = text.releaseFonts();
            if (kept) {
                kept->removeUnused();
                Log::debug("art", "early art in " + std::to_string(ms) + " ms: " + kept->describe());
            }
        }
        SDL_DestroyRenderer(soft);
    }
    SDL_FreeSurface(target);
    return art;
}

FirstFrameArt::~FirstFrameArt() { release(); }

// Exchanging leaves the source empty, so its destructor frees nothing twice; a plain move would
// leave its optional engaged.
FirstFrameArt::FirstFrameArt(FirstFrameArt&& other) noexcept
    : pictures(std::exchange(other.pictures, {})), fonts(std::exchange(other.fonts, std::nullopt)),
      openFonts(std::exchange(other.openFonts, {})) {}

FirstFrameArt& FirstFrameArt::operator=(FirstFrameArt&& other) noexcept {
    if (this != &other) {
        // What this object held is freed first, or the assignment would leak it.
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
    // Fonts have to be closed before SDL2_ttf is shut down, so this object must not outlive it.
    for (auto& [size, font] : openFonts) TTF_CloseFont(font);
    openFonts.clear();
}

} // namespace glim
