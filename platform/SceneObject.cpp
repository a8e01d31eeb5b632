/*
 * Keeps a tree of scene objects whose transforms, visibility and pointer-taker counts all depend
 * on the chain of parents. Each parent owns its children and components through unique_ptr, and
 * raw parent pointers lead back up for placement and active checks. Visible changes go through
 * markChanged(), which tells the engine. attach() sorts components by type as they arrive, so hit
 * tests read ready lists. destroy() only marks and queues the object, which stays in its parent's
 * list until the engine takes it out.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Mask.h"

namespace glim {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

} // namespace

// Positive degrees turn counterclockwise with y up: {1, 0} by 90 gives about {0, 1}. No turn
// returns v exactly, without rounding from cos and sin.
Vec3 SceneObject::rotateZ(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

SceneObject::SceneObject(Engine& engine, std::string name, SceneObject* parent)
    : engine_(&engine), name_(std::move(name)), parent_(parent) {}

SceneObject::~SceneObject() {
    // Children first, so a component never outlives the objects below it that it may point at.
    children_.clear();
    components_.clear();
}

SceneObject& SceneObject::createChild(std::string name) {
    children_.push_back(std::make_unique<SceneObject>(*engine_, std::move(name), this));
    markChanged();
    // Taken before tellParent(), whose listeners may add more children and so change back(). It
    // refers to the heap object, so growth of the vector leaves it valid.
    SceneObject& made = *children_.back();
    made.tellParent();
    return made;
}

SceneObject& SceneObject::instantiate(const Prefab& prefab, SceneObject& parent, Vec3 worldPosition) {
    SceneObject& object = parent.createChild(prefab.name);
    if (prefab.build) prefab.build(object);
    // After build, so a position the builder gave the object itself is overridden.
    object.setPosition(worldPosition);
    return object;
}

void SceneObject::destroy() {
    if (destroyed_) return;
    // Set before anything else runs: activeInHierarchy() is now false for the whole subtree,
    // child() skips this object, and a listener that calls destroy() again returns at once.
    destroyed_ = true;
    engine_->noteHidden();
    cancelOwnedWork();
    engine_->queueDestroy(*this);
    markChanged();
    tellParent();
}

void SceneObject::tellParent() {
    if (!parent_) return;
    // A listener may add components to the parent; index rather than iterate.
    for (std::size_t i = 0; i < parent_->components_.size(); ++i)
        parent_->components_[i]->onChildActiveChanged(*this);
}

std::size_t SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const std::size_t from = siblingIndex();
    // This object is in the list, so size() is at least 1 and the subtraction cannot wrap. Moving
    // A to 2 in A B C D gives B C A D; the objects between shift by one and keep their order.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to) return;
    // A rotation moves the pointers in place: nothing is freed or reallocated.
    if (from < to) std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                               siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                               siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    else std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                     siblings.begin() + static_cast<std::ptrdiff_t>(from),
                     siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    markChanged();
}

// Work is keyed by the owner's address, so the object, its components and its descendants each
// need their own cancel.
void SceneObject::cancelOwnedWork() {
    engine_->scheduler().cancelAll(this);
    engine_->tweens().cancel(this);
    for (const auto& c : components_) {
        engine_->scheduler().cancelAll(c.get());
        engine_->tweens().cancel(c.get());
        // A class that lists another base before its component one owns work under its own address.
        if (const void* whole = dynamic_cast<const void*>(c.get()); whole != c.get()) {
            engine_->scheduler().cancelAll(whole);
            engine_->tweens().cancel(whole);
        }
    }
    for (const auto& c : children_) c->cancelOwnedWork();
}

// Bottom up, like the destructor: behaviours below hear first, while the components above them
// still exist. Active state is not checked here.
void SceneObject::callOnDestroy() {
    for (const auto& c : children_) c->callOnDestroy();
    for (const auto& c : components_)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) behaviour->onDestroy();
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "/a//b/" finds the same object as "a/b", and an empty path gives
// this object. Inactive objects are found too.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            current = current->child(part);
            if (!current) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

// The root adds nothing: b under a under the root gives "a/b", the form find() takes when called
// on the root.
std::string SceneObject::path() const {
    if (!parent_) return {};
    const std::string above = parent_->path();
    return above.empty() ? name_ : above + "/" + name_;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    // Read before the flag changes, because only a move from hidden to shown registers behaviours.
    // Under a hidden parent the flag changes but nothing registers until that parent is shown.
    const bool wasActive = activeInHierarchy();
    active_ = active;
    markChanged();
    if (active) engine_->noteShown();
    else engine_->noteHidden();
    if (!wasActive && activeInHierarchy()) onBecameActive();
    tellParent();
}

// Stops at children whose own flag is off; their setActive(true) comes back here later. Hiding and
// showing again passes the same behaviours to registerBehaviour() once more.
void SceneObject::onBecameActive() {
    for (const auto& c : components_)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) engine_->registerBehaviour(*behaviour);
    for (const auto& c : children_)
        if (c->active_) c->onBecameActive();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // Both back pointers are set before the behaviour is registered below, and activeInHierarchy()
    // and the recount rely on the component being in place.
    component->object_ = this;
    component->engine_ = engine_;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    markChanged();
    // Noted even when the subtree has no taker yet, a case in which markChanged() leaves hit
    // testing alone.
    engine_->noteHitChange();
    if (dynamic_cast<const Mask*>(raw)) hasMask_ = true;
    if (const auto* image = dynamic_cast<const Image*>(raw)) images_.push_back(image);
    else if (auto* handler = dynamic_cast<PointerHandler*>(raw)) pointerHandlers_.push_back(handler);
    recountPointerTaker();
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        if (activeInHierarchy()) engine_->registerBehaviour(*behaviour);
    }
}

// Through placement(): one climb to the root, where each level asking its parent's position,
// scale and turn apart climbed again from there.
Vec3 SceneObject::position() const { return placement().position; }

void SceneObject::setPosition(Vec3 worldPosition) {
    if (!parent_) {
        setLocalPosition(worldPosition);
        return;
    }
    // Undoes the parent's placement: with the parent at x 100, scale 2 and no turn, world x 300
    // becomes local x 100. An axis the parent scales to zero gets local 0 instead of a division by
    // zero.
    setPositionUnder(parent_->placement(), worldPosition);
}

void SceneObject::setLocalEulerAngles(Vec3 euler) {
    if (euler == localEuler_) return;
    localEuler_ = euler;
    markChanged();
}

// Angles are summed axis by axis, not composed as rotations; placement() uses only z.
Vec3 SceneObject::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void SceneObject::rotate(Vec3 axis, float degrees) { setLocalEulerAngles(localEuler_ + axis * degrees); }

void SceneObject::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    markChanged();
}

Vec3 SceneObject::lossyScale() const {
    if (!parent_) return scale_;
    const Vec3 p = parent_->lossyScale();
    return {p.x * scale_.x, p.y * scale_.y, p.z * scale_.z};
}

bool SceneObject::containsPoint(Vec2 point) const {
    // Grouping objects have no size; skip the walk up to the root for them.
    if (size_.x == 0.0f || size_.y == 0.0f) return false;
    return containsPoint(point, placement());
}

WorldPlacement SceneObject::placement() const {
    return parent_ ? placementUnder(parent_->placement()) : WorldPlacement{localPosition_, scale_, localEuler_.z};
}

void SceneObject::countTakers(std::ptrdiff_t change) {
    engine_->noteHitChange();
    // The signed casts let a change of -1 apply to an unsigned count.
    for (SceneObject* o = this; o; o = o->parent_)
        o->pointerTakers_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(o->pointerTakers_) + change);
}

void SceneObject::recountPointerTaker() {
    const bool takes = takesPointer();
    // countedAsTaker_ holds what this object last added to the counts, so a second handler on it
    // adds nothing and repeated calls are harmless.
    if (takes == countedAsTaker_) return;
    countedAsTaker_ = takes;
    countTakers(takes ? 1 : -1);
}

bool SceneObject::takesPointer() const {
    if (!pointerHandlers_.empty()) return true;
    for (const Image* image : images_)
        if (image->raycastTarget()) return true;
    return false;
}

void SceneObject::markChanged() const {
    engine_->markChanged();
    // Only a subtree with something that takes the pointer can change what a hit test finds.
    if (pointerTakers_ > 0) engine_->noteHitChange();
}

} // namespace glim
