#pragma once
// What the window's first frame shows, made ready before the window exists: the font found and
// opened at the sizes the labels use, and the art a collecting pass over the scene names,
// rasterised. Made on any thread once the scene has had its first frame (nothing else may touch
// the scene or SDL2_ttf meanwhile); the window's front end adopts it. What is not adopted is let
// go with this object.
#include <optional>
#include <vector>

#include "backends/sdl/ArtCache.h"
#include "backends/sdl/FontFinder.h"
#include "backends/sdl/FrontEndOptions.h"
#include "backends/sdl/TextCache.h"

namespace glim {

class SceneObject;

class FirstFrameArt {
public:
    FirstFrameArt() = default;
    // fontsReady: SDL2_ttf started, so labels can have their fonts.
    [[nodiscard]] static FirstFrameArt prepare(const SceneObject& root, const FrontEndOptions& options, bool fontsReady);
    ~FirstFrameArt();
    FirstFrameArt(FirstFrameArt&& other) noexcept;
    FirstFrameArt& operator=(FirstFrameArt&& other) noexcept;
    FirstFrameArt(const FirstFrameArt&) = delete;
    FirstFrameArt& operator=(const FirstFrameArt&) = delete;

    std::vector<ArtCache::Rasterised> pictures;
    std::optional<FontFiles> fonts;
    TextCache::OpenFonts openFonts;

private:
    void release();
};

} // namespace glim
