#include "scene/SceneBuilder.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace glim {

SceneObject& place(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
    SceneObject& object = parent.createChild(std::move(name));
    object.setLocalPosition({position.x, position.y, 0.0f});
    object.setSize(size);
    return object;
}

Image& addImage(SceneObject& object, const Sprite& sprite, Color tint) {
    Image& image = object.addComponent<Image>();
    image.setSprite(sprite);
    image.setColor(tint);
    return image;
}

Button& addButton(SceneObject& object, const Sprite& sprite) {
    addImage(object, sprite);
    return object.addComponent<Button>();
}

Text& addText(SceneObject& object, std::string text, float fontSize, Color color) {
    Text& label = object.addComponent<Text>();
    label.setText(std::move(text));
    label.fontSize = fontSize;
    label.setColor(color);
    return label;
}

Sprite art(std::string id, float width, float height) { return Sprite{std::move(id), width, height}; }

} // namespace glim
