/*
 * Gives pixel tests one fixture that owns the drawing target, the caches and the scene, plus
 * helpers to make art and compare colours. A test writes art into the assets folder, places
 * objects under the engine's root and calls draw(), then reads colours back with pixel() or at().
 * Those reads come straight from the surface's memory, so they show the last draw() and not later
 * scene changes.
 */
#pragma once
// A scene drawn by the real renderer into a plain SDL surface with the software renderer: no
// window and no display needed. Art comes from a temporary folder of tiny SVG files.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/sdl/ArtCache.h"
#include "backends/sdl/SceneRenderer.h"
#include "backends/sdl/TextCache.h"
#include "platform/Engine.h"
#include "support/TempFolder.h"

namespace glim::test {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The tolerance applies to each channel on its own and is inclusive: with the default 12, a wanted
// 255 accepts 243 but not 242.
inline ::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 12) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << "), wanted (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ")";
}

using glim::testing::TempFolder;

// A flat rectangle of one colour as "<id>.svg" in the art folder.
inline void writeSvg(const TempFolder& art, const std::string& id, int width, int height, const std::string& fill) {
    const std::filesystem::path file = art / (id + ".svg");
    // An id may contain a slash, such as "ui/coin", so its subfolder has to exist before the
    // stream opens.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // when the function returns.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
                        << "\" viewBox=\"0 0 " << width << " " << height << "\"><rect width=\"" << width
                        << "\" height=\"" << height << "\" fill=\"" << fill << "\"/></svg>";
}

class RenderFixture : public ::testing::Test {
protected:
    // 540 x 960 pixels: half a canvas unit a pixel.
    explicit RenderFixture(int width = 540, int height = 960) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ttf_ = TTF_Init() == 0;
        art_ = std::make_unique<ArtCache>(renderer_, assets.path());
        // If TTF_Init failed, the fixture still comes up, with a cache built from nullopt;
        // hasFont() tells a test whether text can be checked.
        text_ = ttf_ ? std::make_unique<TextCache>(renderer_) : std::make_unique<TextCache>(renderer_, std::nullopt);
        scene_ = std::make_unique<SceneRenderer>(renderer_, *art_, *text_);
    }
    ~RenderFixture() override {
        // Members are destroyed only after this body, so the users of the renderer are reset by
        // hand first, the scene before the caches it refers to.
        scene_.reset();
        text_.reset();
        art_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        if (ttf_) TTF_Quit();
    }

    void draw() {
        scene_->draw(engine.root());
        // SDL may queue draw commands; presenting flushes them into the surface.
        SDL_RenderPresent(renderer_);
    }
    [[nodiscard]] Rgb pixel(int x, int y) const {
        // Rows are stepped by pitch, in bytes, because SDL may pad them beyond width * 4.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The pixel under a canvas point.
    [[nodiscard]] Rgb at(float x, float y) const {
        const Vec2 p = scene_->letterbox().toPixels({x, y});
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    [[nodiscard]] bool hasFont() const { return text_->hasFont(); }

    SceneObject& place(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        SceneObject& object = parent.createChild(name);
        object.setLocalPosition({position.x, position.y, 0.0f});
        object.setSize(size);
        return object;
    }

    TempFolder assets;
    Engine engine{Services{}};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ttf_ = false;
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SceneRenderer> scene_;
};

} // namespace glim::test
