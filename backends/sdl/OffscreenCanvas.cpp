/*
 * Draws a scene without a window, through a software renderer onto a surface in memory, and saves
 * it as a picture. open() builds the chain from surface to renderer to caches to scene renderer,
 * each resting on the one before, and the destructor takes it down in reverse.
 */
#include "backends/sdl/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "backends/sdl/ArtCache.h"
#include "backends/sdl/SceneRenderer.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/TextCache.h"
#include "platform/Log.h"

namespace glim {

Result<std::unique_ptr<OffscreenCanvas>> OffscreenCanvas::open(int width, int height,
                                                               const std::filesystem::path& assetsDir) {
    if (width <= 0 || height <= 0) return fail("the off-screen canvas needs a size");
    // From here on a failing return destroys the half-built canvas, and the destructor checks what
    // was really made.
    std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas());
    canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas->surface_) return fail(std::string("cannot make an off-screen surface: ") + SDL_GetError());
    canvas->renderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
    if (!canvas->renderer_) return fail(std::string("cannot make the software renderer: ") + SDL_GetError());
    if (TTF_Init() == 0) {
        canvas->ttfStarted_ = true;
    } else {
        // Labels are left out without a font; the picture still shows everything else.
        Log::error("text", std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    canvas->imageStarted_ = true;
    canvas->art_ = std::make_unique<ArtCache>(canvas->renderer_, assetsDir);
    canvas->text_ = canvas->ttfStarted_ ? std::make_unique<TextCache>(canvas->renderer_)
                                        : std::make_unique<TextCache>(canvas->renderer_, std::nullopt);
    canvas->scene_ = std::make_unique<SceneRenderer>(canvas->renderer_, *canvas->art_, *canvas->text_);
    return canvas;
}

// The order matters: the scene renderer was given both caches, the caches use the renderer, and
// the renderer draws on the surface. The libraries shut down last, after the caches have gone.
OffscreenCanvas::~OffscreenCanvas() {
    scene_.reset();
    text_.reset();
    art_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (imageStarted_) IMG_Quit();
    if (ttfStarted_) TTF_Quit();
}

Result<void> OffscreenCanvas::screenshot(const SceneObject& root, const std::filesystem::path& file) {
    // A dry pass names what the frame needs, which then rasterises in one go.
    art_->beginCollecting();
    scene_->collect(root);
    // Also ends collecting, so the draw that follows finds its textures instead of noting them
    // again.
    art_->loadCollected();
    scene_->draw(root);
    // Saving comes after the draw because the picture is taken from the renderer.
    return Screenshot::save(renderer_, scene_->letterbox(), file);
}

} // namespace glim
