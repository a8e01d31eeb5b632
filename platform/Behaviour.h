#pragma once
// A game class living on a scene object. The engine calls awake when the object is first
// active, start before its first update, update once a frame while it is active, and
// onDestroy when the object goes away. Delayed calls made through invoke belong to the
// behaviour and are cancelled with it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace glim {

class Behaviour : public Component {
public:
    [[nodiscard]] std::string_view typeName() const override { return "Behaviour"; }

    virtual void awake() {}
    virtual void start() {}
    // A behaviour that does not override update is skipped by the frame loop after its first
    // frame: the base version marks it so.
    virtual void update() { updatesNothing_ = true; }
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onDestroy() {}

    // Runs fn after delaySeconds of play time, under a name that cancelInvoke can use: a string
    // literal, since the scheduler keeps only a view of it.
    void invoke(std::string_view name, float delaySeconds, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    [[nodiscard]] bool isInvoking(std::string_view name) const;

    [[nodiscard]] bool hasStarted() const { return started_; }

private:
    friend class Engine;
    bool awoken_ = false;
    bool started_ = false;
    bool updatesNothing_ = false;
    // Place in creation order, for the frame loop's list of started behaviours.
    std::uint64_t order_ = 0;
    // The object (this one's or one above) found hidden when the frame loop last looked: while
    // it stays hidden the behaviour neither starts nor updates, and no climb to the root is needed.
    const SceneObject* hiddenBy_ = nullptr;
    // The engine's count of visibility changes when hiddenBy_ was found.
    std::uint64_t visibilityChecked_ = 0;
};

} // namespace glim
