// The plain controls: a setter that changes what is shown marks the frame changed so the front end
// redraws. One that changes nothing, or changes an object that is hidden (showing it marks the
// frame), marks nothing: an idle screen must not redraw for a countdown nobody sees.
#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace glim {
namespace {

void markIfShown(const Component& component) {
    // Once the frame is marked, the climb to the root would change nothing: the reels set
    // dozens of pictures a spin.
    Engine& engine = component.engine();
    if (!engine.markedChanged() && component.object().activeInHierarchy()) engine.markChanged();
}

} // namespace

void Image::setSprite(const Sprite& sprite) {
    if (sprite.id == sprite_.id && sprite.width == sprite_.width && sprite.height == sprite_.height) return;
    sprite_ = sprite;
    markIfShown(*this);
}

void Image::setSprite(Sprite&& sprite) {
    if (sprite.id == sprite_.id && sprite.width == sprite_.width && sprite.height == sprite_.height) return;
    sprite_ = std::move(sprite);
    markIfShown(*this);
}

void Image::setRaycastTarget(bool takes) {
    if (takes == raycastTarget_) return;
    raycastTarget_ = takes;
    if (isAttached()) object().recountPointerTaker();
}

void Image::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    markIfShown(*this);
}

void Image::setFillAmount(float amount) {
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    markIfShown(*this);
}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    markIfShown(*this);
}

void Text::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    markIfShown(*this);
}

void Button::onPointerClick(const PointerEvent& /*event*/) { click(); }

void Button::click() {
    if (!interactable_ || !object().activeInHierarchy()) return;
    onClick.invoke();
}

void Button::setInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    markIfShown(*this);
}

void Slider::setValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == value_) return;
    value_ = clamped;
    markIfShown(*this);
}

void ScrollView::setVerticalNormalizedPosition(float position) {
    const float clamped = std::clamp(position, 0.0f, 1.0f);
    if (clamped == position_) return;
    position_ = clamped;
    apply();
    markIfShown(*this);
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
