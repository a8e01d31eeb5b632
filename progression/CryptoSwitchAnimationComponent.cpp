/*
 * Schedules its own end, shows the current coin and plays the clip; time running out and finish
 * both lead to animationEnded.
 */
#include "progression/CryptoSwitchAnimationComponent.h"

#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "rules/SpriteManager.h"

namespace glim {

void CryptoSwitchAnimationComponent::PlayOnce() {
    invoke("animationEnded", kSeconds, [this] { animationEnded(); });
    if (cryptoCoinImage && SpriteManager::Instance())
        cryptoCoinImage->setSprite(SpriteManager::Instance()->GetCurrentCryptoSprite());
    if (Animator* animator = object().getComponent<Animator>()) animator->play("SwitchCoin");
}

void CryptoSwitchAnimationComponent::finish() {
    // Without the cancel, the pending call could raise AnimationEnded a second time.
    cancelInvoke("animationEnded");
    animationEnded();
}

void CryptoSwitchAnimationComponent::animationEnded() {
    // Listeners are told before the object is destroyed.
    AnimationEnded.invoke();
    object().destroy();
}

} // namespace glim
