#pragma once
// Small helpers the screen files share to create objects in one line each.
#include <string>

#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

namespace glim {

class Button;
class Image;
class Text;

// A child at a local position with a size.
SceneObject& place(SceneObject& parent, std::string name, Vec2 position, Vec2 size);
// A picture; art ids name files of assets/art without the extension.
Image& addImage(SceneObject& object, const Sprite& sprite, Color tint = {});
// A picture that is also a button.
Button& addButton(SceneObject& object, const Sprite& sprite);
Text& addText(SceneObject& object, std::string text, float fontSize, Color color = {});
// The frame every popup and panel shares, at the object's size: the body stretched to it and, over
// the body's top, a header band of one height whatever the size, so the titles of all kinds sit
// alike. The title goes in the band's middle, clear of its sparkles and of a close button in the
// corner; it shrinks to fit, to no less than 40. Content starts below kPopupHeaderHeight.
inline constexpr float kPopupHeaderHeight = 170.0f;
Text& addPopupFrame(SceneObject& popup, std::string titleName, std::string title, float titleSize = 64.0f);
// A full-screen panel with a title and a "closeButton", hidden until opened. The close button
// is handed back through closeButton when it is given; whoever owns the panel binds it.
SceneObject& buildPanel(SceneObject& parent, std::string name, std::string title, Button** closeButton,
                        Vec2 size = {920.0f, 1300.0f});

// A sprite of the art set, with the pixel size its rectangle has.
[[nodiscard]] Sprite art(std::string id, float width, float height);

} // namespace glim
