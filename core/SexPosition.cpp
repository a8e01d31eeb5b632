#include "core/SexPosition.h"

#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "rules/SpriteManager.h"

namespace glim {

void SexPosition::start() { ChangePosition(static_cast<int>(position)); }

void SexPosition::lookUp() {
    if (looked_) return;
    image_ = object().getComponent<Image>();
    animator_ = object().getComponent<Animator>();
    looked_ = true;
}

void SexPosition::ChangePosition(int newPosition) {
    position = static_cast<eSexPosition>(newPosition);
    lookUp();
    if (!image_) return;
    const SpriteManager* rules = SpriteManager::Instance();
    if (!rules) return;
    const Sprite& picture = rules->GetSexPositionSprite(position);
    if (&picture == shown_) return;
    image_->setSprite(picture);
    shown_ = &picture;
}

void SexPosition::TurnOn() {
    lookUp();
    if (animator_) animator_->play("turnOn");
}

void SexPosition::TurnOff() {
    lookUp();
    if (animator_) animator_->play("turnOff");
}

} // namespace glim
