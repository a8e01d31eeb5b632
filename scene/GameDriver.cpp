/*
 * Turns scripted taps, swipes and waits into pointer events and engine frames. Touches end in
 * pointer(), which dispatches them at once, while play time passes through frame(), which runs the
 * hook first. The calls that take a path check it and the pointer's state, then hand over to the
 * unchecked ones that take an object. Waiting steps from one scheduled call to the next instead of
 * running at a fixed rate.
 */
#include "scene/GameDriver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "scene/ScenePath.h"
#include "widgets/PressAbleButton.h"

namespace glim {

namespace {

Vec2 centre(const SceneObject& object) {
    const Vec3 p = object.position();
    return {p.x, p.y};
}

} // namespace

// A path that resolves to the root counts as not found, so the path calls refuse it with the same
// error as a missing object.
SceneObject* GameDriver::find(std::string_view path) const {
    SceneObject* object = ScenePath::find(engine_.root(), path);
    return object == &engine_.root() ? nullptr : object;
}

void GameDriver::pointer(bool down, Vec2 at) {
    Input& input = engine_.input();
    if (down) input.pointerDown(at);
    else input.pointerUp(at);
    input.dispatch(engine_.root());
}

// The centre is worked out again for the release. If the press moves the object, the pointer goes
// up at its new place; the object must also survive its own press.
void GameDriver::tap(const SceneObject& object) {
    press(object);
    release(object);
}

void GameDriver::press(const SceneObject& object) { pointer(true, centre(object)); }

void GameDriver::release(const SceneObject& object) { pointer(false, centre(object)); }

Result<void> GameDriver::tap(std::string_view path) {
    const SceneObject* object = find(path);
    if (!object) return fail("no object at " + std::string(path));
    if (!object->activeInHierarchy()) return fail(std::string(path) + " is not active");
    tap(*object);
    return {};
}

Result<void> GameDriver::press(std::string_view path) {
    const SceneObject* object = find(path);
    if (!object) return fail("no object at " + std::string(path));
    if (!object->activeInHierarchy()) return fail(std::string(path) + " is not active");
    if (engine_.input().isPointerDown()) return fail("the pointer is already down; release it first");
    press(*object);
    return {};
}

Result<void> GameDriver::release(std::string_view path) {
    // Released over whatever the finger ended on, seen or not.
    const SceneObject* object = find(path);
    if (!object) return fail("no object at " + std::string(path));
    if (!engine_.input().isPointerDown()) return fail("the pointer is not down");
    release(*object);
    return {};
}

Result<void> GameDriver::swipe(Vec2 from, Vec2 to, double seconds) {
    Input& input = engine_.input();
    if (input.isPointerDown()) return fail("the pointer is already down; release it first");
    pointer(true, from);
    // At least one step, so a swipe of no duration still moves. Half a second gives 30 steps, and
    // as i starts at 1 the last step has t = 1 and lands exactly on the end point.
    const auto frames = std::max<std::int64_t>(1, std::llround(seconds / kFrameSeconds));
    for (std::int64_t i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        input.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        if (seconds > 0.0) frame(kFrameSeconds);
        else input.dispatch(engine_.root());
    }
    pointer(false, to);
    return {};
}

void GameDriver::frame(double seconds) {
    if (beforeFrame_) beforeFrame_();
    engine_.frame(static_cast<float>(seconds));
}

double GameDriver::advance(double seconds, const Progress& progress) {
    const auto frames = static_cast<std::int64_t>(std::llround(seconds / kFrameSeconds));
    constexpr std::int64_t kFramesBetweenProgress = 60;
    for (std::int64_t i = 0; i < frames; ++i) {
        // Asked before frames 60, 120 and so on, never before the first or after the last. An
        // advance of 120 frames asks once, and a false there returns about 1 second.
        if (progress && i > 0 && i % kFramesBetweenProgress == 0 && !progress())
            return static_cast<double>(i) * kFrameSeconds;
        frame(kFrameSeconds);
    }
    return seconds;
}

bool GameDriver::idle(const SlotMachine& machine) {
    // A press waits out a delayed start before the reels move.
    return machine.isAbleToSpin && !machine.isInvoking("rigAndSpin") && !machine.isInvoking("autoSpin");
}

std::int64_t GameDriver::waitUntilIdle(const SlotMachine& machine, double longestFrame, std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (frames < maxFrames && !idle(machine)) {
        const auto due = engine_.scheduler().nextDueTime();
        // With nothing scheduled, further frames could not be sized and the machine has nothing to
        // wake it, so the loop gives up even though it is not idle.
        if (!due) break;
        // A hair past the due time, so float rounding of the step cannot land just before it.
        frame(std::min(longestFrame, std::max(*due - engine_.time(), 0.0) + 1e-6));
        ++frames;
    }
    return frames;
}

// The zero-length frame takes the tap without moving time on, and is the 1 in the result.
// maxFrames limits only the wait after it, so a limit of 10 can return 11.
std::int64_t GameDriver::spin(const SlotMachine& machine, double longestFrame, std::int64_t maxFrames) {
    tap(machine.spinButton->object());
    frame(0.0);
    return 1 + waitUntilIdle(machine, longestFrame, maxFrames);
}

} // namespace glim
