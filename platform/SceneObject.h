#pragma once
// A node of the retained scene: a name, a parent and children, an active flag, a transform on
// the 1080 x 1920 canvas (y up, pivot at the centre of its size) and its components.
#include <cassert>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerHandler.h"
#include "platform/Vec.h"

namespace glim {

class Engine;
class Image;

// Where an object sits in the world: what position(), lossyScale() and eulerAngles().z give.
struct WorldPlacement {
    Vec3 position;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    float angle = 0.0f;
};

// A template: a function that builds a fresh subtree, so a popup is a new build, never a copy.
struct Prefab {
    std::string name;
    std::function<void(SceneObject&)> build;
};

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name, SceneObject* parent);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] SceneObject* parent() const { return parent_; }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    SceneObject& createChild(std::string name);
    // Builds a prefab under parent with its world position set.
    static SceneObject& instantiate(const Prefab& prefab, SceneObject& parent, Vec3 worldPosition);
    // Marks this subtree for removal at the end of the frame; its delayed calls and tweens stop now.
    void destroy();
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }

    // Moves this object among its siblings: 0 draws first (under the others), and the last
    // draws on top and takes the pointer first. An index past the end means the last.
    void setSiblingIndex(std::size_t index);
    [[nodiscard]] std::size_t siblingIndex() const;

    [[nodiscard]] SceneObject* child(std::string_view name) const;
    // A path relative to this object: "coinProgressionModal/closeButton".
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    // The chain of names from the scene root, joined by '/'.
    [[nodiscard]] std::string path() const;

    void setActive(bool active);
    [[nodiscard]] bool activeSelf() const { return active_; }
    [[nodiscard]] bool activeInHierarchy() const { return hiddenBy() == nullptr; }
    // The nearest object from this one up that is hidden or destroyed; nullptr when active in
    // the hierarchy.
    [[nodiscard]] const SceneObject* hiddenBy() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (!o->active_ || o->destroyed_) return o;
        return nullptr;
    }
    [[nodiscard]] bool hidesItself() const { return !active_ || destroyed_; }

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    // Inline, as setLocalScale: the reels' strips and the animations set them every frame,
    // often to what they were.
    void setLocalPosition(Vec3 position) {
        if (position == localPosition_) return;
        localPosition_ = position;
        markChanged();
    }
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 worldPosition);
    [[nodiscard]] Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 euler);
    [[nodiscard]] Vec3 eulerAngles() const;
    // Turns by degrees about a principal axis ({0,0,1} turns in the canvas plane).
    void rotate(Vec3 axis, float degrees);
    [[nodiscard]] Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    [[nodiscard]] Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 scale) {
        if (scale == scale_) return;
        scale_ = scale;
        markChanged();
    }
    [[nodiscard]] Vec3 lossyScale() const;
    // The world-space rectangle this object covers: centre and half extents (scale applied,
    // rotation ignored).
    [[nodiscard]] bool containsPoint(Vec2 canvasPoint) const;
    // The same test for an object known to sit at placement, so a walk down the scene need not
    // climb to the root for every object.
    // Inline: a hit test asks this of every object it passes.
    [[nodiscard]] bool containsPoint(Vec2 canvasPoint, const WorldPlacement& placement) const {
        if (size_.x == 0.0f || size_.y == 0.0f) return false;
        // Into the object's own frame, so a turned object is hit where it is drawn.
        const Vec3 local = turned({canvasPoint.x - placement.position.x, canvasPoint.y - placement.position.y, 0.0f},
                                  -placement.angle);
        const float halfW = std::fabs(size_.x * placement.scale.x) * 0.5f;
        const float halfH = std::fabs(size_.y * placement.scale.y) * 0.5f;
        return std::fabs(local.x) <= halfW && std::fabs(local.y) <= halfH;
    }
    [[nodiscard]] WorldPlacement placement() const;
    // This object's placement when its parent sits at parentPlacement: bit for bit what
    // placement() gives, with the same arithmetic in the same order, without the climb.
    [[nodiscard]] WorldPlacement placementUnder(const WorldPlacement& parent) const {
        const Vec3 scaled{localPosition_.x * parent.scale.x, localPosition_.y * parent.scale.y, localPosition_.z};
        return {parent.position + turned(scaled, parent.angle),
                {parent.scale.x * scale_.x, parent.scale.y * scale_.y, parent.scale.z * scale_.z},
                parent.angle + localEuler_.z};
    }
    // setPosition(worldPosition) when the parent sits at parentPlacement, without the climb.
    void setPositionUnder(const WorldPlacement& parent, Vec3 worldPosition) {
        const Vec3 relative = turned(worldPosition - parent.position, -parent.angle);
        setLocalPosition({parent.scale.x != 0.0f ? relative.x / parent.scale.x : 0.0f,
                          parent.scale.y != 0.0f ? relative.y / parent.scale.y : 0.0f, relative.z});
    }

    // What the pointer asks of an object, recorded as components are attached so a hit test
    // looks at no component's type: whether it clips its children, and who hears the pointer.
    [[nodiscard]] bool hasMask() const { return hasMask_; }
    // A picture that takes the pointer (raycastTarget) or a component that handles it.
    [[nodiscard]] bool takesPointer() const;
    [[nodiscard]] const std::vector<PointerHandler*>& pointerHandlers() const { return pointerHandlers_; }
    // Objects in this subtree, this one included, that take the pointer: a hit test passes over
    // a subtree without any.
    [[nodiscard]] std::size_t pointerTakers() const { return pointerTakers_; }
    // Counts this object again after what takes the pointer on it changed (a picture's flag).
    void recountPointerTaker();

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <typename T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] T* getComponentInChildren() const {
        if (auto* own = getComponent<T>()) return own;
        for (const auto& c : children_)
            if (auto* found = c->getComponentInChildren<T>()) return found;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    // v turned by degrees in the canvas plane; v itself when there is no turn.
    [[nodiscard]] static Vec3 turned(Vec3 v, float degrees) { return degrees == 0.0f ? v : rotateZ(v, degrees); }
    [[nodiscard]] static Vec3 rotateZ(Vec3 v, float degrees);
    void attach(std::unique_ptr<Component> component);
    void onBecameActive();
    void cancelOwnedWork();
    void callOnDestroy();
    void markChanged() const;
    void tellParent();
    // Adds to the taker count of this object and every one above it.
    void countTakers(std::ptrdiff_t change);

    Engine* engine_ = nullptr;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<PointerHandler*> pointerHandlers_;
    // A picture's flag may change at any time; it recounts its object then.
    std::vector<const Image*> images_;
    std::size_t pointerTakers_ = 0;
    bool countedAsTaker_ = false;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 scale_{1.0f, 1.0f, 1.0f};
    Vec2 size_;
    bool active_ = true;
    bool destroyed_ = false;
    bool hasMask_ = false;
};

} // namespace glim
