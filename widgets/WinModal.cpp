#include "widgets/WinModal.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"

namespace glim {

void WinModal::update() {
    const Animator* animator = object().getComponent<Animator>();
    if (isHidden && (!animator || !animator->isPlaying())) object().setActive(false);
}

void WinModal::UpdateData(float timesWon) {
    if (timesWon < 2.0f) return;
    SceneObject* const groups[] = {twoStars, threeStars, fourStars, fiveStars};
    int shown = 3;
    if (timesWon <= 6.0f) shown = 0;
    else if (timesWon <= 11.0f) shown = 1;
    else if (timesWon <= 140.0f) shown = 2;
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
