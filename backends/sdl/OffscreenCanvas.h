#pragma once
// The scene drawn without a window or display: SDL's software renderer into a plain surface,
// with the same art, text and drawing as the window. The headless game takes its screenshots
// with it.
#include <filesystem>
#include <memory>

#include "common/Result.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace glim {

class ArtCache;
class TextCache;
class SceneRenderer;
class SceneObject;

class OffscreenCanvas {
public:
    // A target of width x height pixels; the canvas is letterboxed into it as in a window.
    [[nodiscard]] static Result<std::unique_ptr<OffscreenCanvas>> open(int width, int height,
                                                                     const std::filesystem::path& assetsDir);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Draws the scene under root, every picture included, and writes the canvas as a PNG.
    [[nodiscard]] Result<void> screenshot(const SceneObject& root, const std::filesystem::path& file);

private:
    OffscreenCanvas() = default;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ttfStarted_ = false;
    bool imageStarted_ = false;
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SceneRenderer> scene_;
};

} // namespace glim
