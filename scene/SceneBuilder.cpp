#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"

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

SceneObject& buildPanel(SceneObject& parent, std::string name, std::string title, Button** closeButton) {
    SceneObject& panel = place(parent, std::move(name), {540.0f, 960.0f}, {920.0f, 1300.0f});
    addImage(panel, art("panel/popup", 920, 1300));
    addText(place(panel, "title", {0.0f, 540.0f}, {760.0f, 110.0f}), std::move(title), 72.0f, kGold);
    Button& close = addButton(place(panel, "closeButton", {390.0f, 580.0f}, {110.0f, 110.0f}), art("button/close", 110, 110));
    if (closeButton) *closeButton = &close;
    panel.setActive(false);
    return panel;
}

Sprite art(std::string id, float width, float height) { return Sprite{std::move(id), width, height}; }

} // namespace glim
