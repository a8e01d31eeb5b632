#pragma once
// Pointer and key input as the front end or the automation protocol feeds it, pointers in
// canvas units. Events queue up and the event system hands them out at the start of the next
// frame, in order.
#include <string>
#include <vector>

#include "platform/KeyHandler.h"
#include "platform/PointerHandler.h"

namespace glim {

class EngineObserver;
class SceneObject;
class TextInput;

class Input {
public:
    enum class Kind { Down, Move, Up, Key, Wheel, Text };
    struct Pending {
        Kind kind = Kind::Down;
        PointerEvent event;
        KeyEvent key;
        float wheel = 0.0f;
        std::string text = {};
    };

    void pointerDown(Vec2 position, int pointerId = 0) { queue_.push_back({Kind::Down, {position, pointerId}, {}}); }
    void pointerMove(Vec2 position, int pointerId = 0) { queue_.push_back({Kind::Move, {position, pointerId}, {}}); }
    void pointerUp(Vec2 position, int pointerId = 0) { queue_.push_back({Kind::Up, {position, pointerId}, {}}); }
    // Wheel notches at a point, positive towards the top of a list.
    void wheel(Vec2 position, float notches) { queue_.push_back({Kind::Wheel, {position, 0}, {}, notches}); }
    void keyDown(Key key) { queue_.push_back({Kind::Key, {}, {key, true}}); }
    void keyUp(Key key) { queue_.push_back({Kind::Key, {}, {key, false}}); }
    // Typed characters (UTF-8) for the text input that has the focus; dropped when none has.
    void text(std::string characters) { queue_.push_back({Kind::Text, {}, {}, 0.0f, std::move(characters)}); }

    // The text input that takes typing, or nullptr. While one has the focus, keys edit it and
    // reach no other handler, except Escape, which ends the edit and goes on as usual; a press
    // anywhere else ends the edit too.
    [[nodiscard]] TextInput* focused() const { return focused_; }
    // Ends the edit of the one that had the focus (its onEndEdit is raised).
    void setFocus(TextInput* input);

    [[nodiscard]] bool isPointerDown() const { return pressedCount_ > 0; }
    [[nodiscard]] Vec2 pointerPosition() const { return position_; }
    [[nodiscard]] bool hasPending() const { return !queue_.empty(); }

    // Told of every dispatch that hands out events (the engine sets it).
    void setObserver(EngineObserver* observer) { observer_ = observer; }

    // Delivers queued events to the scene under root.
    void dispatch(SceneObject& root);
    // The top-most active object under the point that takes pointer input, honouring masks.
    [[nodiscard]] static SceneObject* hitTest(SceneObject& root, Vec2 point);
    // The object a pointer down at the point would go to: the hit or its nearest ancestor
    // that handles the pointer.
    [[nodiscard]] static SceneObject* handlerAt(SceneObject& root, Vec2 point);
    // A press that moves this far inside a scroll view scrolls it instead of clicking.
    static constexpr float kDragThreshold = 24.0f;
    // The engine calls this before it frees a subtree, so a press held on it cannot dangle.
    void forget(const SceneObject& removed);

private:
    void deliver(SceneObject& root, const Pending& pending);
    // True when the focused input took the key.
    bool editWithKey(const KeyEvent& key);

    std::vector<Pending> queue_;
    EngineObserver* observer_ = nullptr;
    SceneObject* pressed_ = nullptr;
    bool pressedInside_ = false;
    // The press is scrolling a list: it moves the list and clicks nothing.
    bool scrolling_ = false;
    Vec2 pressedAt_;
    Vec2 lastDrag_;
    int pressedCount_ = 0;
    Vec2 position_;
    TextInput* focused_ = nullptr;
};

} // namespace glim
