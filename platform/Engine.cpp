#include "platform/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/HttpClient.h"

namespace glim {
namespace {

// How often a loop that sleeps while idle looks for an HTTP reply.
constexpr double kHttpPollSeconds = 0.05;

void collectSubtree(SceneObject& object, std::unordered_set<const void*>& components) {
    for (const auto& c : object.components()) components.insert(c.get());
    for (const auto& child : object.children()) collectSubtree(*child, components);
}

bool hasDestroyedAncestor(const SceneObject& object) {
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (o->isDestroyed()) return true;
    return false;
}

} // namespace

Engine::Engine(Services services, Vec2 screenSize)
    : services_(services), screenSize_(screenSize), root_(std::make_unique<SceneObject>(*this, "", nullptr)) {}

Engine::~Engine() {
    // Tear the scene down while the scheduler, tweens and audio it reaches are still alive.
    root_.reset();
}

void Engine::registerBehaviour(Behaviour& behaviour) {
    if (behaviour.awoken_) return;
    behaviour.awoken_ = true;
    behaviour.order_ = nextBehaviourOrder_++;
    behaviours_.push_back(&behaviour);
    unstarted_.push_back(&behaviour);
    startsMayBeDue_ = true;
    behaviour.awake();
}

void Engine::registerAnimator(Animator& animator) { animators_.push_back(&animator); }

void Engine::forgetAnimator(Animator& animator) {
    std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
}

void Engine::queueDestroy(SceneObject& object) { destroyQueue_.push_back(&object); }

void Engine::frame(float dt) {
    if (observer_) observer_->stepStarting(EngineObserver::Step::Frame, dt);
    const bool held = isPlayTimeHeld();
    unscaledDeltaTime_ = dt;
    deltaTime_ = held ? 0.0f : dt;
    time_ += static_cast<double>(deltaTime_);
    monotonicTime_ += static_cast<double>(dt);
    ++frameCount_;
    std::erase_if(requestedWakes_, [this](double wake) { return wake <= time_; });

    if (HttpClient* http = services_.http) {
        http->poll();
        // A reply can come at any moment: a loop that sleeps while idle must keep polling.
        if (http->inFlight() > 0) requestWakeAt(time_ + kHttpPollSeconds);
    }

    if (input_.hasPending()) input_.dispatch(*root_);
    startAndUpdate();
    if (!held) {
        scheduler_.runDue(time_);
        tweens_.step(dt);
        stepAnimators(dt);
    }
    removeDestroyed();
    onEndOfFrame.invoke();
    if (observer_) observer_->stepEnded();
}

// Whether the behaviour's object is active in the hierarchy. While no object was shown, hidden
// or destroyed since the last look, the answer stands; while the object that hid it last time
// stays hidden, no climb to the root is needed.
bool Engine::shown(Behaviour& b) const {
    if (b.visibilityChecked_ == visibilityVersion_) return b.hiddenBy_ == nullptr;
    b.visibilityChecked_ = visibilityVersion_;
    if (b.hiddenBy_ && b.hiddenBy_->hidesItself()) return false;
    b.hiddenBy_ = b.object().hiddenBy();
    return b.hiddenBy_ == nullptr;
}

void Engine::startAndUpdate() {
    // Behaviours made during this frame start on the next one; one on an inactive object waits.
    const std::size_t unstarted = startsMayBeDue_ ? unstarted_.size() : 0;
    startsMayBeDue_ = false;
    bool startedAny = false;
    for (std::size_t i = 0; i < unstarted; ++i) {
        Behaviour* b = unstarted_[i];
        if (!b || !shown(*b)) continue;
        b->started_ = true;
        startedAny = true;
        // Updates go in creation order: a late start takes its place among the others.
        std::erase(updating_, nullptr);
        const auto at = std::upper_bound(updating_.begin(), updating_.end(), b->order_,
                                         [](std::uint64_t order, const Behaviour* other) { return order < other->order_; });
        updating_.insert(at, b);
        b->start();
    }
    if (startedAny) std::erase_if(unstarted_, [](const Behaviour* b) { return b && b->started_; });
    const std::size_t updating = updating_.size();
    bool foundIdle = false;
    for (std::size_t i = 0; i < updating; ++i) {
        Behaviour* b = updating_[i];
        if (!b || b->updatesNothing_) {
            foundIdle = true;
            continue;
        }
        if (shown(*b)) b->update();
        foundIdle = foundIdle || b->updatesNothing_;
    }
    if (foundIdle) std::erase_if(updating_, [](const Behaviour* b) { return !b || b->updatesNothing_; });
}

void Engine::stepAnimators(float dt) {
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->step(dt);
}

void Engine::removeDestroyed() {
    if (destroyQueue_.empty()) return;
    // onDestroy may destroy more objects; keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> queue;
        queue.swap(destroyQueue_);
        std::vector<SceneObject*> roots;
        for (SceneObject* o : queue)
            if (!hasDestroyedAncestor(*o)) roots.push_back(o);
        for (SceneObject* o : roots) o->callOnDestroy();
        // Work asked of these objects since destroy(), onDestroy's included, must not outlive them.
        for (SceneObject* o : roots) o->cancelOwnedWork();
        std::unordered_set<const void*> gone;
        for (SceneObject* o : roots) collectSubtree(*o, gone);
        for (auto& b : behaviours_)
            if (b && gone.count(b)) b = nullptr;
        for (auto& b : updating_)
            if (b && gone.count(b)) b = nullptr;
        for (auto& b : unstarted_)
            if (b && gone.count(b)) b = nullptr;
        for (auto& a : animators_)
            if (a && gone.count(a)) a = nullptr;
        for (SceneObject* o : roots) {
            input_.forget(*o);
            o->parent_->countTakers(-static_cast<std::ptrdiff_t>(o->pointerTakers_));
            auto& siblings = o->parent_->children_;
            std::erase_if(siblings, [o](const std::unique_ptr<SceneObject>& c) { return c.get() == o; });
        }
    }
    std::erase(behaviours_, nullptr);
    std::erase(updating_, nullptr);
    std::erase(unstarted_, nullptr);
    std::erase(animators_, nullptr);
}

void Engine::pause() {
    if (paused_) return;
    if (observer_) observer_->stepStarting(EngineObserver::Step::Pause, 0.0f);
    paused_ = true;
    for (Behaviour* b : std::vector<Behaviour*>(behaviours_))
        if (b && b->object().activeInHierarchy()) b->onApplicationPause(true);
    if (observer_) observer_->stepEnded();
}

void Engine::resume() {
    if (!paused_) return;
    if (observer_) observer_->stepStarting(EngineObserver::Step::Resume, 0.0f);
    paused_ = false;
    for (Behaviour* b : std::vector<Behaviour*>(behaviours_))
        if (b && b->object().activeInHierarchy()) b->onApplicationPause(false);
    if (observer_) observer_->stepEnded();
}

bool Engine::isAnimating() const {
    if (tweens_.activeCount() > 0) return true;
    for (const Animator* a : animators_)
        if (a && a->isPlaying() && a->object().activeInHierarchy()) return true;
    return false;
}

std::optional<double> Engine::nextWakeTime() const {
    std::optional<double> next = scheduler_.nextDueTime();
    for (double wake : requestedWakes_)
        if (!next || wake < *next) next = wake;
    return next;
}

} // namespace glim
