/*
 * Fits the canvas into a target in whole 9 x 16 steps and converts points both ways, flipping y.
 */
#include "backends/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace glim {

// A 500 x 1000 target allows 55 steps across and 62 down; 55 gives 495 x 880, at x 2 and y 60.
Letterbox::Letterbox(Vec2 targetSize) {
    // 120 steps of 9 x 16 make the canvas; a target too small for one step still gets one.
    const int steps = std::max(1, static_cast<int>(std::min(std::floor(targetSize.x / 9.0f),
                                                            std::floor(targetSize.y / 16.0f))));
    width_ = 9 * steps;
    height_ = 16 * steps;
    scale_ = static_cast<float>(width_) / Engine::kCanvasSize.x;
    // A target smaller than the area gets offset 0, not a negative one.
    x_ = std::max(0, static_cast<int>(targetSize.x) - width_) / 2;
    y_ = std::max(0, static_cast<int>(targetSize.y) - height_) / 2;
}

Vec2 Letterbox::toPixels(Vec2 canvas) const {
    return {static_cast<float>(x_) + canvas.x * scale_,
            static_cast<float>(y_) + (Engine::kCanvasSize.y - canvas.y) * scale_};
}

Vec2 Letterbox::toCanvas(Vec2 pixels) const {
    return {(pixels.x - static_cast<float>(x_)) / scale_,
            Engine::kCanvasSize.y - (pixels.y - static_cast<float>(y_)) / scale_};
}

} // namespace glim
