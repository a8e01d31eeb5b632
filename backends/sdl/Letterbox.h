#pragma once
// Where the 1080 x 1920 canvas sits in a window or render target: the largest 9:16 area that
// fits, centred, with black bars on the long side. The area is a whole multiple of 9 x 16
// pixels so the canvas keeps its proportions exactly and a screenshot of it is 9:16.
#include "platform/Vec.h"

namespace glim {

class Letterbox {
public:
    // targetSize in pixels (or window points, for input).
    explicit Letterbox(Vec2 targetSize);

    [[nodiscard]] float scale() const { return scale_; }   // pixels per canvas unit
    [[nodiscard]] int x() const { return x_; }
    [[nodiscard]] int y() const { return y_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // Canvas units (y up, origin bottom-left) to target pixels (y down, origin top-left).
    [[nodiscard]] Vec2 toPixels(Vec2 canvas) const;
    [[nodiscard]] Vec2 toCanvas(Vec2 pixels) const;

private:
    float scale_ = 1.0f;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace glim
