// The plain controls: each setter marks the frame changed so the front end redraws.
#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace glim {

void Image::setSprite(Sprite sprite) {
    sprite_ = std::move(sprite);
    engine().markChanged();
}

void Image::setColor(Color color) {
    color_ = color;
    engine().markChanged();
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    engine().markChanged();
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    engine().markChanged();
}

void Text::setColor(Color color) {
    color_ = color;
    engine().markChanged();
}

void Button::onPointerClick(const PointerEvent& /*event*/) { click(); }

void Button::click() {
    if (!interactable_ || !object().activeInHierarchy()) return;
    onClick.invoke();
}

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    engine().markChanged();
}

void Slider::setValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    engine().markChanged();
}

void ScrollView::setVerticalNormalizedPosition(float position) {
    position_ = std::clamp(position, 0.0f, 1.0f);
    apply();
    engine().markChanged();
}

float ScrollView::scrollableHeight() const {
    if (!content) return 0.0f;
    return std::max(0.0f, content->size().y - object().size().y);
}

void ScrollView::apply() {
    if (!content) return;
    const float viewport = object().size().y;
    const float bottom = -viewport / 2.0f - position_ * scrollableHeight();
    Vec3 at = content->localPosition();
    at.y = bottom + content->size().y / 2.0f;
    content->setLocalPosition(at);
}

void ScrollView::dragBy(float dy) {
    const float range = scrollableHeight();
    if (range <= 0.0f) return;
    setVerticalNormalizedPosition(position_ - dy / range);
}

void ScrollView::wheel(float notches) {
    const float range = scrollableHeight();
    if (range <= 0.0f) return;
    setVerticalNormalizedPosition(position_ + notches * wheelStep / range);
}

} // namespace glim
