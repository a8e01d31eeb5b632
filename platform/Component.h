#pragma once
// Something attached to a scene object: a picture, a label, a button, a game behaviour.
#include <string_view>

namespace glim {

class SceneObject;
class Engine;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The type's name as the automation protocol lists it ("Image", "Button", "SlotMachine").
    [[nodiscard]] virtual std::string_view typeName() const = 0;

    [[nodiscard]] SceneObject& object() const { return *object_; }
    [[nodiscard]] bool isAttached() const { return object_ != nullptr; }
    // Kept apart from the object's, so the many calls a frame make no call of their own.
    [[nodiscard]] Engine& engine() const { return *engine_; }

    // A child of this component's object was added, shown, hidden or destroyed. A layer that
    // arranges its children (the modals) follows what is open through this.
    virtual void onChildActiveChanged(SceneObject& /*child*/) {}

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;
};

} // namespace glim
