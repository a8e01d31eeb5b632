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

bool sameArt(const Sprite& a, const Sprite& b) { return a.width == b.width && a.height == b.height && a.id == b.id; }

} // namespace

void Image::setSprite(const Sprite& sprite) {
    if (sameArt(sprite, *shown_)) return;
    own_ = sprite;
    shown_ = &own_;
    markIfShown(*this);
}

void Image::setSprite(Sprite&& sprite) {
    if (sameArt(sprite, *shown_)) return;
    own_ = std::move(sprite);
    shown_ = &own_;
    markIfShown(*this);
}

void Image::showLasting(const Sprite& sprite) {
    if (&sprite == shown_) return;
    // A frame marked already needs no comparing: the reels change dozens of cells in one.
    const bool marked = object().engine().markedChanged();
    const bool same = marked || sameArt(sprite, *shown_);
    shown_ = &sprite;
    if (!same) markIfShown(*this);
}

void Image::setSpriteId(std::string_view id) {
    if (id == shown_->id) return;
    if (shown_ != &own_) {
        own_.width = shown_->width;
        own_.height = shown_->height;
        shown_ = &own_;
    }
    own_.id.assign(id);
    markIfShown(*this);
}

void Image::setRaycastTarget(bool takes) {
    if (takes == raycastTarget_) return;
    raycastTarget_ = takes;
    if (isAttached()) object().recountPointerTaker();
}

void Image::changeColor(Color color) {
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
