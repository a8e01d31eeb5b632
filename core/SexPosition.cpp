#include "core/SexPosition.h"

#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "rules/SpriteManager.h"

namespace glim {

void SexPosition::start() { ChangePosition(static_cast<int>(position)); }

void SexPosition::ChangePosition(int newPosition) {
    position = static_cast<eSexPosition>(newPosition);
    if (Image* image = object().getComponent<Image>())
        if (const SpriteManager* rules = SpriteManager::Instance()) image->setSprite(rules->GetSexPositionSprite(position));
}

void SexPosition::TurnOn() {
    if (Animator* animator = object().getComponent<Animator>()) animator->play("turnOn");
}

void SexPosition::TurnOff() {
    if (Animator* animator = object().getComponent<Animator>()) animator->play("turnOff");
}

} // namespace glim
