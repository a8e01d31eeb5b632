// The controller's handlers of the presentation widgets.
#include "core/SlotMachine.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "widgets/TrophyModal.h"
#include "widgets/WinModal.h"

namespace glim {

void SlotMachine::toggleCredits() {
    if (creditsModal) creditsModal->setActive(!creditsModal->activeSelf());
}

void SlotMachine::showAvailable(CachedComponent<Image>& picture, const Component* button, bool available) {
    Image* image = picture.of(button ? &button->object() : nullptr);
    const float shade = available ? 1.0f : kUnavailableShade;
    if (image) image->setColor({shade, shade, shade, image->color().a});
}

void SlotMachine::hideWinModal() {
    if (winModal) winModal->Hide();
}

void SlotMachine::showTrophyModal() {
    if (trophyModal) trophyModal->object().setActive(true);
}

void SlotMachine::hideTrophyModal() {
    if (trophyModal) trophyModal->object().setActive(false);
}

} // namespace glim
