#pragma once
// Plays the game as a player's finger and the passing of time would: touches at the centres of
// objects, handed to the input system at once so whatever lies on top gets them, and play time
// in frames. The automation protocol, the test harness and the simulator all drive the game
// through it, so a tap, an advance or a spin means the same to each of them.
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "common/Result.h"
#include "platform/Vec.h"

namespace glim {

class Engine;
class SceneObject;
class SlotMachine;

class GameDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Called about once a second of play time during an advance; false stops the advance there.
    using Progress = std::function<bool()>;
    static constexpr double kNoLongestFrame = std::numeric_limits<double>::infinity();
    static constexpr std::int64_t kNoFrameLimit = std::numeric_limits<std::int64_t>::max();

    explicit GameDriver(Engine& engine) : engine_(engine) {}

    [[nodiscard]] Engine& engine() const { return engine_; }
    // The object at an automation path (ScenePath), or nullptr; the root has no path.
    [[nodiscard]] SceneObject* find(std::string_view path) const;

    // Pointer down and up, down, or up at the object's centre, whether or not it can be seen.
    void tap(const SceneObject& object);
    void press(const SceneObject& object);
    void release(const SceneObject& object);
    // The same by path, refusing what a player could not do: an object that is not there or not
    // active, a press while the pointer is down, a release while it is up. A refusal does nothing.
    Result<void> tap(std::string_view path);
    Result<void> press(std::string_view path);
    Result<void> release(std::string_view path);
    // A press at from, moved to to in frames over seconds (none when 0) and released there.
    Result<void> swipe(Vec2 from, Vec2 to, double seconds);

    // Something to do before every frame the driver runs (the simulator closes the ads shown).
    void beforeEachFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    void frame(double seconds);
    // Play time in whole frames of kFrameSeconds (a remainder under half a frame is dropped, so
    // 1 second is exactly 60 frames); returns the play time run, less when progress stopped it.
    double advance(double seconds, const Progress& progress = {});

    // The machine has paid its last spin and takes the next press.
    [[nodiscard]] static bool idle(const SlotMachine& machine);
    // Frames that each end just past the next delayed call (and last no longer than
    // longestFrame) until the machine is idle or nothing more is due; returns the frames run.
    std::int64_t waitUntilIdle(const SlotMachine& machine, double longestFrame = kNoLongestFrame,
                               std::int64_t maxFrames = kNoFrameLimit);
    // Taps the spin button, runs the frame that takes the tap and waits until idle; returns the
    // frames run.
    std::int64_t spin(const SlotMachine& machine, double longestFrame = kNoLongestFrame,
                      std::int64_t maxFrames = kNoFrameLimit);

private:
    // Handed out at once, with no play time passing, so a tap between two advances lands exactly
    // where the script put it.
    void pointer(bool down, Vec2 at);

    Engine& engine_;
    std::function<void()> beforeFrame_;
};

} // namespace glim
