#include "services/NoticeModal.h"

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

void NoticeModal::start() {
    if (closeButton) closeButton->onClick.addListener([this] { close(); });
}

void NoticeModal::show(std::string_view title, std::string_view message) {
    if (titleText) titleText->setText(std::string(title));
    if (messageText) messageText->setText(std::string(message));
    // Hidden and shown again, so a second notice comes to the top like a new popup.
    object().setActive(false);
    object().setActive(true);
}

void NoticeModal::close() { object().setActive(false); }

} // namespace glim
