#include "widgets/SpinCounter.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "rules/Constants.h"
#include "rules/PrefKeys.h"

namespace glim {

void SpinCounter::start() { UpdateDataFirstTime(); }

void SpinCounter::UpdateDataFirstTime() {
    target = storedMana();
    current = target;
    updater();
}

void SpinCounter::UpdateData(bool playAnimationToFill) {
    target = storedMana();
    if (playAnimationToFill) {
        setPlusShown(true);
        const std::int64_t rise = std::int64_t{target} - current;
        if (rise > 0) {
            // Appended rather than "+" + ...: GCC 12 raises a false -Wrestrict on the latter.
            std::string label = "+";
            label += std::to_string(rise);
            if (plusText) plusText->setText(std::move(label));
            if (Animator* animator = animator_.of(&object())) animator->play("ShowPlus");
            increaser = 1;
            keepAwake();
        }
    } else {
        current = target;
    }
    updater();
}

void SpinCounter::update() {
    if (current >= target) {
        // A bar that jumped instead of counting still popped its plus: once that clip has
        // played, the label goes, and what shares its place comes back.
        const Animator* animator = animator_.of(&object());
        if (plusText && plusText->object().activeSelf() && (!animator || !animator->isPlaying())) setPlusShown(false);
        return;
    }
    tempTime += engine().deltaTime();
    if (tempTime <= kStepSeconds) {
        keepAwake();
        return;
    }
    // The excess is dropped: one step per frame at most, however long the frame.
    tempTime = 0.0f;
    current += increaser;
    if (current >= target) {
        current = target;
        setPlusShown(false);
    } else {
        keepAwake();
    }
    updater();
}

void SpinCounter::updater() {
    constexpr std::int32_t maximum = Constants::maxNumberOfSpins;
    if (sliderText) {
        // "12/50", written in place: the bar redraws after every spin.
        char text[32];
        char* at = std::to_chars(text, text + 12, current).ptr;
        *at++ = '/';
        at = std::to_chars(at, text + sizeof text, maximum).ptr;
        sliderText->setText(std::string_view(text, static_cast<std::size_t>(at - text)));
    }
    // Mana above the cap is allowed and shows as a full bar.
    const float fill = static_cast<float>(current) / static_cast<float>(maximum);
    if (slider) slider->setValue(fill > 1.0f ? 1.0f : fill);
}

std::int32_t SpinCounter::storedMana() const { return engine().prefs().getInt(PrefKeys::spins); }

void SpinCounter::setPlusShown(bool shown) {
    if (plusText) plusText->object().setActive(shown);
    if (sharesPlace) sharesPlace->setActive(!shown);
}

void SpinCounter::keepAwake() {
    const float remaining = std::max(kStepSeconds - tempTime, 0.0f);
    engine().requestWakeAt(engine().time() + static_cast<double>(remaining));
}

} // namespace glim
