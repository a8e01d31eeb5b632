#include "widgets/KeyboardShortcuts.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PointerHandler.h"
#include "platform/SceneObject.h"
#include "widgets/PayTable.h"

namespace glim {
namespace {

PointerEvent eventAt(const SceneObject& object) {
    const Vec3 p = object.position();
    // Its own pointer id, so a key never passes for the mouse.
    return PointerEvent{{p.x, p.y}, -1};
}

template <typename Fn>
void eachHandler(SceneObject& object, Fn&& fn) {
    std::vector<PointerHandler*> handlers;
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
    for (PointerHandler* h : handlers) fn(*h);
}

} // namespace

SceneObject* KeyboardShortcuts::reachable(SceneObject* target) const {
    if (!target || !target->activeInHierarchy()) return nullptr;
    const Vec3 p = target->position();
    return Input::handlerAt(engine().root(), {p.x, p.y}) == target ? target : nullptr;
}

void KeyboardShortcuts::tap(SceneObject* target) const {
    SceneObject* button = reachable(target);
    if (!button) return;
    const PointerEvent event = eventAt(*button);
    eachHandler(*button, [&](PointerHandler& h) { h.onPointerDown(event); });
    eachHandler(*button, [&](PointerHandler& h) { h.onPointerUp(event); });
    eachHandler(*button, [&](PointerHandler& h) { h.onPointerClick(event); });
}

void KeyboardShortcuts::onKey(const KeyEvent& event) {
    switch (event.key) {
    case Key::Space: {
        if (event.down) {
            // A second down without an up (two keyboards, a lost up) is not a new press.
            if (spaceHolds_) return;
            spaceHolds_ = reachable(spinButton);
            if (spaceHolds_) eachHandler(*spaceHolds_, [&](PointerHandler& h) { h.onPointerDown(eventAt(*spaceHolds_)); });
            return;
        }
        SceneObject* held = spaceHolds_;
        spaceHolds_ = nullptr;
        // The button may have gone away while the key was down; then the press simply ends.
        if (!held || held != spinButton || !held->activeInHierarchy()) return;
        const PointerEvent at = eventAt(*held);
        eachHandler(*held, [&](PointerHandler& h) { h.onPointerUp(at); });
        if (reachable(held)) eachHandler(*held, [&](PointerHandler& h) { h.onPointerClick(at); });
        return;
    }
    case Key::Up:
    case Key::Right:
    case Key::Plus:
        if (event.down) tap(increaseBetButton);
        return;
    case Key::Down:
    case Key::Left:
    case Key::Minus:
        if (event.down) tap(decreaseBetButton);
        return;
    case Key::Escape:
        // The banner first, as it shows over the pay table; an open pay table closes as the
        // other panels do.
        if (!event.down) return;
        if (reachable(winBanner)) tap(winBanner);
        else if (payTable && payTable->isShown()) tap(payTableCloseButton);
        return;
    case Key::Backspace:
    case Key::Enter:
        return;
    }
}

} // namespace glim
