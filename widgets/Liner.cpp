/*
 * Binds the button at start and flips the tooltip's active flag on a press, provided the tooltip
 * has text.
 */
#include "widgets/Liner.h"

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

void Liner::start() {
    if (button) button->onClick.addListener([this] { buttonClicked(); });
}

void Liner::buttonClicked() {
    if (!tooltip || !tooltipText || tooltipText->text().empty()) return;
    tooltip->setActive(!tooltip->activeSelf());
}

} // namespace glim
