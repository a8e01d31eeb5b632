#pragma once
// Pointer and key input as the front end or the automation protocol feeds it, pointers in
// canvas units. Events queue up and the event system hands them out at the start of the next
// frame, in order.
#include <vector>

#include "platform/KeyHandler.h"
#include "platform/PointerHandler.h"

namespace glim {

class SceneObject;

class Input {
public:
    enum class Kind { Down, Move, Up, Key };
    struct Pending {
        Kind kind = Kind::Down;
        PointerEvent event;
        KeyEvent key;
    };

    void pointerDown(Vec2 position, int pointerId = 0) { queue_.push_back({Kind::Down, {position, pointerId}, {}}); }
    void pointerMove(Vec2 position, int pointerId = 0) { queue_.push_back({Kind::Move, {position, pointerId}, {}}); }
    void pointerUp(Vec2 position, int pointerId = 0) { queue_.push_back({Kind::Up, {position, pointerId}, {}}); }
    void keyDown(Key key) { queue_.push_back({Kind::Key, {}, {key, true}}); }
    void keyUp(Key key) { queue_.push_back({Kind::Key, {}, {key, false}}); }

    [[nodiscard]] bool isPointerDown() const { return pressedCount_ > 0; }
    [[nodiscard]] Vec2 pointerPosition() const { return position_; }
    [[nodiscard]] bool hasPending() const { return !queue_.empty(); }

    // Delivers queued events to the scene under root.
    void dispatch(SceneObject& root);
    // The top-most active object under the point that takes pointer input, honouring masks.
    [[nodiscard]] static SceneObject* hitTest(SceneObject& root, Vec2 point);
    // The object a pointer down at the point would go to: the hit or its nearest ancestor
    // that handles the pointer.
    [[nodiscard]] static SceneObject* handlerAt(SceneObject& root, Vec2 point);
    // The engine calls this before it frees a subtree, so a press held on it cannot dangle.
    void forget(const SceneObject& removed);

private:
    void deliver(SceneObject& root, const Pending& pending);

    std::vector<Pending> queue_;
    SceneObject* pressed_ = nullptr;
    bool pressedInside_ = false;
    int pressedCount_ = 0;
    Vec2 position_;
};

} // namespace glim
