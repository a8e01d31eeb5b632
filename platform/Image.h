#pragma once
// A picture: a sprite, a tint and whether it takes pointer input.
#include <string_view>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

namespace glim {

// Final: the pointer walk takes a picture as a picture, never also as a pointer handler.
class Image final : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Image"; }

    [[nodiscard]] const Sprite& sprite() const { return *shown_; }
    // Copied into the image's own sprite, which keeps the room of its id.
    void setSprite(const Sprite& sprite);
    void setSprite(Sprite&& sprite);
    // Shows art that outlives the image's showing it (the rules' own sprites) by referring to
    // it, with no copy of its id: the reels give dozens of cells a new symbol every spin.
    void showLasting(const Sprite& sprite);
    // showLasting in a frame already marked changed, where it has nothing to compare or mark: the
    // reels give dozens of cells new art in one.
    void referTo(const Sprite& sprite) { shown_ = &sprite; }
    // Other art of the same size, as a pressed button shows: the id goes into the image's own
    // sprite, in the room its id had.
    void setSpriteId(std::string_view id);
    [[nodiscard]] Color color() const { return color_; }
    // Inline: the buttons' shades set the same tint every frame.
    void setColor(Color color) {
        if (color != color_) changeColor(color);
    }
    // 0..1 of the picture shown from the left, for bars that fill.
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // Whether the picture takes pointer input; its object keeps count of it for hit tests.
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool takes);
    // Keeps the picture's own proportions inside the object's size.
    bool preserveAspect = false;

private:
    void changeColor(Color color);
    // What is shown: own_, or lasting art given to showLasting.
    Sprite own_;
    const Sprite* shown_ = &own_;
    Color color_;
    float fillAmount_ = 1.0f;
    bool raycastTarget_ = true;
};

} // namespace glim
