/*
 * Activates its object to show a line and schedules hide() to deactivate it again.
 */
#include "widgets/NoticeLine.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace glim {

void NoticeLine::show(std::string line) {
    if (text) text->setText(std::move(line));
    object().setActive(true);
    if (Animator* animator = object().getComponent<Animator>()) animator->play("Show");
    // A timer left from an earlier line would cut this one short: shown 2 s after it, this line
    // would vanish after 0.5 s.
    cancelInvoke("hide");
    invoke("hide", kShownSeconds, [this] { hide(); });
}

void NoticeLine::hide() {
    cancelInvoke("hide");
    object().setActive(false);
}

bool NoticeLine::shown() const { return object().activeSelf(); }

std::string_view NoticeLine::line() const { return text ? std::string_view(text->text()) : std::string_view(); }

} // namespace glim
