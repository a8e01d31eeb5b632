#pragma once
// A label.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace glim {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Text"; }

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string_view text);
    [[nodiscard]] Color color() const { return color_; }
    void setColor(Color color);

    float fontSize = 48.0f;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Best fit: the label stays on one line and shrinks until it fits its box, but never below
    // minFontSize; a number must not wrap. Without it, text wraps to the box's width.
    bool bestFit = false;
    float minFontSize = 20.0f;

private:
    std::string text_;
    Color color_;
};

} // namespace glim
