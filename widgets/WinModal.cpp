#include "widgets/WinModal.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"

namespace glim {

void WinModal::update() {
    const Animator* animator = object().getComponent<Animator>();
    if (isHidden && (!animator || !animator->isPlaying())) object().setActive(false);
}

int WinModal::starsFor(float timesWon) {
    if (!(timesWon >= 2.0f)) return 0;
    if (timesWon <= 6.0f) return 2;
    if (timesWon <= 11.0f) return 3;
    if (timesWon <= 140.0f) return 4;
    return 5;
}

float WinModal::timesWonFor(std::int32_t coins, std::int32_t bet) {
    if (bet <= 0 || coins <= 0) return 0.0f;
    return static_cast<float>(coins) / (static_cast<float>(bet) * kBetsPerStep);
}

void WinModal::UpdateData(float timesWon) {
    const int stars = starsFor(timesWon);
    if (stars == 0) return;
    SceneObject* const groups[] = {twoStars, threeStars, fourStars, fiveStars};
    const int shown = stars - 2;
    for (int i = 0; i < 4; ++i)
        if (groups[i]) groups[i]->setActive(i == shown);
    Show();
}

void WinModal::Show() {
    isHidden = false;
    object().setActive(true);
    if (Animator* animator = object().getComponent<Animator>()) animator->play("Show");
}

void WinModal::Hide() {
    if (isHidden) return;
    if (Animator* animator = object().getComponent<Animator>()) animator->play("Hide");
    isHidden = true;
}

} // namespace glim
