#include "platform/Input.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "platform/Engine.h"
#include "platform/EngineObserver.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/TextInput.h"

namespace glim {
namespace {

// Draw order is depth first, later siblings on top: walked backwards (last child first, an
// object after its children), the first hit found is the top-most and ends the walk. Each
// object's placement comes down from its parent's.
SceneObject* hitWalk(SceneObject& object, const WorldPlacement& at, Vec2 point) {
    // A mask hides what lies below it outside its rectangle.
    if (object.hasMask() && !object.containsPoint(point, at)) return nullptr;
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SceneObject& child = **it;
        // Nothing below it could be hit.
        if (!child.activeSelf() || child.isDestroyed() || child.pointerTakers() == 0) continue;
        if (SceneObject* hit = hitWalk(child, child.placementUnder(at), point)) return hit;
    }
    if (object.parent() && object.takesPointer() && (object.hasMask() || object.containsPoint(point, at)))
        return &object;
    return nullptr;
}

// Bit for bit, so the memo answers only for the very point it walked for.
bool samePoint(Vec2 a, Vec2 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

PointerHandler* handlerOf(const SceneObject& object) {
    return object.pointerHandlers().empty() ? nullptr : object.pointerHandlers().front();
}

// Every handler on the object hears the event (a button and a hold detector, say).
template <typename Fn>
void eachHandler(SceneObject& object, Fn&& fn) {
    // A copy: a handler may add components to its object. Objects hold a handler or two, so
    // the copy sits on the stack.
    const std::vector<PointerHandler*>& current = object.pointerHandlers();
    constexpr std::size_t kOnStack = 8;
    if (current.size() > kOnStack) {
        const std::vector<PointerHandler*> handlers = current;
        for (PointerHandler* h : handlers) fn(*h);
        return;
    }
    PointerHandler* handlers[kOnStack];
    const std::size_t count = current.size();
    std::copy(current.begin(), current.end(), handlers);
    for (std::size_t i = 0; i < count; ++i) fn(*handlers[i]);
}

// The nearest object from the hit upwards that handles the pointer.
SceneObject* handlingObject(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (handlerOf(*o)) return o;
    return nullptr;
}

void collectKeyHandlers(SceneObject& object, std::vector<KeyHandler*>& out) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<KeyHandler*>(c.get())) out.push_back(h);
    for (const auto& child : object.children()) collectKeyHandlers(*child, out);
}

bool isSelfOrDescendant(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The scroll view a press on this object would move: the nearest one from it upwards.
ScrollView* scrollViewOf(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (auto* view = o->getComponent<ScrollView>()) return view;
    return nullptr;
}

} // namespace

SceneObject* Input::hitTest(SceneObject& root, Vec2 point) {
    if (!root.activeSelf() || root.isDestroyed()) return nullptr;
    Engine& engine = root.engine();
    Engine::HitMemo& memo = engine.hitMemo();
    if (memo.version == engine.hitVersion() && memo.root == &root && samePoint(memo.point, point)) return memo.hit;
    SceneObject* hit = hitWalk(root, root.placement(), point);
    memo = {&root, point, engine.hitVersion(), hit};
    return hit;
}

SceneObject* Input::handlerAt(SceneObject& root, Vec2 point) { return handlingObject(hitTest(root, point)); }

void Input::forget(const SceneObject& removed) {
    if (pressed_ && isSelfOrDescendant(pressed_, &removed)) pressed_ = nullptr;
    // Going away, it hears no end of its edit.
    if (focused_ && isSelfOrDescendant(&focused_->object(), &removed)) focused_ = nullptr;
}

void Input::setFocus(TextInput* input) {
    if (input == focused_) return;
    if (observer_) {
        observer_->stepStarting(EngineObserver::Step::Focus, 0.0f);
        observer_->focusing(input);
    }
    TextInput* previous = focused_;
    focused_ = input;
    if (previous) {
        previous->refresh();
        previous->onEndEdit.invoke(previous->text());
    }
    if (observer_) observer_->stepEnded();
}

bool Input::editWithKey(const KeyEvent& key) {
    if (!focused_) return false;
    if (!focused_->object().activeInHierarchy()) {
        setFocus(nullptr);
        return false;
    }
    if (!key.down) return key.key != Key::Escape;
    switch (key.key) {
    case Key::Backspace: focused_->backspace(); return true;
    case Key::Left: focused_->moveCaret(-1); return true;
    case Key::Right: focused_->moveCaret(1); return true;
    case Key::Enter: setFocus(nullptr); return true;
    case Key::Escape: setFocus(nullptr); return false;
    default: return true;
    }
}

void Input::dispatch(SceneObject& root) {
    // Handlers may queue more input (automation never does, but a test could); take a copy.
    std::vector<Pending> queue;
    queue.swap(queue_);
    if (observer_ && !queue.empty()) {
        observer_->stepStarting(EngineObserver::Step::Dispatch, 0.0f);
        observer_->inputDispatching(queue);
    }
    for (const Pending& p : queue) deliver(root, p);
    if (observer_ && !queue.empty()) observer_->stepEnded();
    // Hand the room back, so the next event queued takes no allocation.
    queue.clear();
    if (queue_.empty()) queue_.swap(queue);
}

void Input::deliver(SceneObject& root, const Pending& pending) {
    if (pending.kind == Kind::Wheel) {
        if (ScrollView* view = scrollViewOf(hitTest(root, pending.event.position))) view->wheel(pending.wheel);
        return;
    }
    if (pending.kind == Kind::Text) {
        if (focused_ && focused_->object().activeInHierarchy()) focused_->type(pending.text);
        return;
    }
    if (pending.kind == Kind::Key) {
        if (editWithKey(pending.key)) return;
        // Collected first: a handler may open or close what other handlers sit on.
        std::vector<KeyHandler*> handlers;
        collectKeyHandlers(root, handlers);
        for (KeyHandler* h : handlers) h->onKey(pending.key);
        return;
    }
    position_ = pending.event.position;
    // The pressed object may have been removed since the press.
    if (pressed_ && (pressed_->isDestroyed() || !pressed_->activeInHierarchy())) pressed_ = nullptr;
    switch (pending.kind) {
    case Kind::Down: {
        ++pressedCount_;
        pressed_ = handlingObject(hitTest(root, pending.event.position));
        if (focused_ && pressed_ != &focused_->object()) setFocus(nullptr);
        pressedInside_ = pressed_ != nullptr;
        scrolling_ = false;
        pressedAt_ = lastDrag_ = pending.event.position;
        if (pressed_) eachHandler(*pressed_, [&](PointerHandler& h) { h.onPointerDown(pending.event); });
        break;
    }
    case Kind::Move: {
        if (!pressed_) break;
        if (ScrollView* view = scrollViewOf(pressed_)) {
            const Vec2 at = pending.event.position;
            if (!scrolling_ && std::abs(at.y - pressedAt_.y) >= kDragThreshold) {
                // From here the finger moves the list; the button under it lets go.
                scrolling_ = true;
                if (pressedInside_) eachHandler(*pressed_, [&](PointerHandler& h) { h.onPointerExit(pending.event); });
                pressedInside_ = false;
                lastDrag_ = pressedAt_;
            }
            if (scrolling_) {
                view->dragBy(at.y - lastDrag_.y);
                lastDrag_ = at;
                break;
            }
        }
        eachHandler(*pressed_, [&](PointerHandler& h) { h.onDrag(pending.event); });
        const bool inside = isSelfOrDescendant(hitTest(root, pending.event.position), pressed_);
        if (pressedInside_ && !inside) eachHandler(*pressed_, [&](PointerHandler& h) { h.onPointerExit(pending.event); });
        pressedInside_ = inside;
        break;
    }
    case Kind::Key:
    case Kind::Wheel:
    case Kind::Text: break;
    case Kind::Up: {
        if (pressedCount_ > 0) --pressedCount_;
        SceneObject* target = pressed_;
        pressed_ = nullptr;
        if (!target) break;
        eachHandler(*target, [&](PointerHandler& h) { h.onPointerUp(pending.event); });
        if (scrolling_) {
            scrolling_ = false;
            break;
        }
        if (!target->isDestroyed() && isSelfOrDescendant(hitTest(root, pending.event.position), target))
            eachHandler(*target, [&](PointerHandler& h) { h.onPointerClick(pending.event); });
        break;
    }
    }
}

} // namespace glim
