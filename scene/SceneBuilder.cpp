/*
 * Builds scene objects from small steps: place makes a sized child, the add functions hang
 * components on it, and the frame and panel helpers combine both. Positions are relative to the
 * parent, with a popup's origin at its centre and y upwards, which is why edges are reached by
 * half the size.
 */
#include "scene/SceneBuilder.h"
#include "scene/ScenePalette.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <algorithm>

namespace glim {

// The parent creates the child and the caller gets only a reference to it. The z coordinate is set
// to 0.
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
    // The image goes on first, so the object already has its picture when the Button is added.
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

Text& addPopupFrame(SceneObject& popup, std::string titleName, std::string title, float titleSize) {
    const Vec2 size = popup.size();
    addImage(popup, art("panel/popupBody", size.x, size.y));
    // Half the header's height below the top edge: in a popup 1300 high the centre is at 650 - 85
    // = 565, and the header covers 480 to 650.
    SceneObject& header = place(popup, "header", {0.0f, size.y / 2.0f - kPopupHeaderHeight / 2.0f},
                                {size.x, kPopupHeaderHeight});
    addImage(header, art("panel/popupHeader", size.x, kPopupHeaderHeight)).setRaycastTarget(false);
    // The band runs from 28 to 136 of the header's 170; its sparkles sit at 37 % of the width
    // either side of the middle, and a close button takes the corner's 125.
    const float halfWidth = std::min(0.354f * size.x - 16.0f, size.x / 2.0f - 135.0f);
    // The offset 82 is the middle of the band, (28 + 136) / 2. At width 920 the sparkles set the
    // limit, 309.68 against 325; below about 815 the corner button does.
    Text& label = addText(place(popup, std::move(titleName), {0.0f, size.y / 2.0f - 82.0f}, {2.0f * halfWidth, 96.0f}),
                          std::move(title), titleSize, kGold);
    label.bestFit = true;
    label.minFontSize = 40.0f;
    return label;
}

SceneObject& buildPanel(SceneObject& parent, std::string name, std::string title, Button** closeButton, Vec2 size) {
    SceneObject& panel = place(parent, std::move(name), {540.0f, 960.0f}, size);
    addPopupFrame(panel, "title", std::move(title), 72.0f);
    Button& close = addButton(place(panel, "closeButton", {size.x / 2.0f - 70.0f, size.y / 2.0f - 70.0f}, {110.0f, 110.0f}),
                              art("button/close", 110, 110));
    if (closeButton) *closeButton = &close;
    // Hidden before it is returned, so components a caller adds later join an inactive panel.
    panel.setActive(false);
    return panel;
}

Sprite art(std::string id, float width, float height) { return Sprite{std::move(id), width, height}; }

} // namespace glim
