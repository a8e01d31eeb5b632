#pragma once
// The frame loop and everything it owns: the scene, behaviours, delayed calls, tweens, input
// and play time. One frame: input -> start/update of active behaviours in creation order ->
// due delayed calls -> tween steps -> animators -> end of frame (removals, save flush) and
// then the front end draws.
#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Event.h"
#include "platform/EngineObserver.h"
#include "platform/Input.h"
#include "platform/Scheduler.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Tweens.h"

namespace glim {

class Behaviour;
class Animator;
class AudioBackend;
class Analytics;
class Notifications;
class HttpClient;
class AdsSdk;
class Share;
class Prefs;
class Random;
class DeviceClock;

class Engine {
public:
    static constexpr Vec2 kCanvasSize{1080.0f, 1920.0f};

    explicit Engine(Services services, Vec2 screenSize = kCanvasSize);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] SceneObject& root() { return *root_; }
    [[nodiscard]] SceneObject* find(std::string_view path) const { return root_->find(path); }

    // The services are the program's choice (GameSession fills in what a program leaves out);
    // the engine fills in none. Each is asserted where it is used, so a test of one part gives
    // only what that part reaches.
    [[nodiscard]] Prefs& prefs() const {
        assert(services_.prefs && "no Prefs given to the engine");
        return *services_.prefs;
    }
    [[nodiscard]] Random& random() const {
        assert(services_.random && "no Random given to the engine");
        return *services_.random;
    }
    [[nodiscard]] DeviceClock& deviceClock() const {
        assert(services_.deviceClock && "no DeviceClock given to the engine");
        return *services_.deviceClock;
    }
    [[nodiscard]] AudioBackend& audio() const {
        assert(services_.audio && "no AudioBackend given to the engine");
        return *services_.audio;
    }
    [[nodiscard]] Analytics& analytics() const {
        assert(services_.analytics && "no Analytics given to the engine");
        return *services_.analytics;
    }
    [[nodiscard]] Notifications& notifications() const {
        assert(services_.notifications && "no Notifications given to the engine");
        return *services_.notifications;
    }
    // Polled at the start of every frame, so replies arrive in a later frame than their request.
    [[nodiscard]] HttpClient& http() const {
        assert(services_.http && "no HttpClient given to the engine");
        return *services_.http;
    }
    [[nodiscard]] AdsSdk& ads() const {
        assert(services_.ads && "no AdsSdk given to the engine");
        return *services_.ads;
    }
    [[nodiscard]] Share& share() const {
        assert(services_.share && "no Share given to the engine");
        return *services_.share;
    }
    // The player's settings, when the program keeps any.
    [[nodiscard]] PlayerSettings* settings() const { return services_.settings; }
    [[nodiscard]] const Services& services() const { return services_; }

    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] Tweens& tweens() { return tweens_; }
    [[nodiscard]] Input& input() { return input_; }

    [[nodiscard]] double time() const { return time_; }
    // 0 while play time is held.
    [[nodiscard]] float deltaTime() const { return deltaTime_; }
    // The frame's length whether or not play time is held: for what runs over a held game.
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    [[nodiscard]] std::uint64_t frameCount() const { return frameCount_; }
    // Seconds passed in this run, held or not: what the game clock follows, since an ad holds
    // play but not time. The frames' lengths plus the time that passed without frames, so a
    // script replays exactly.
    [[nodiscard]] double monotonicTime() const { return monotonicTime_; }
    // Time that passed with no frame to show for it: the device slept, the window was
    // minimised, a slow frame was cut short. The front end measures it; nothing else runs.
    void addTimePassed(double seconds) {
        if (seconds <= 0.0) return;
        if (observer_) observer_->timePassed(seconds);
        monotonicTime_ += seconds;
    }
    // Screen size in pixels; the canvas when headless.
    [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    void frame(float dt);
    // name: a string literal (the scheduler keeps a view of it).
    void invoke(const void* owner, std::string_view name, float delaySeconds, std::function<void()> fn) {
        scheduler_.schedule(owner, name, time_ + static_cast<double>(delaySeconds), std::move(fn));
    }

    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }

    // Stops play time while something covers the game (an ad): the clock, delayed calls, tweens
    // and animations stand still, while input and updates go on. Unlike pause(), the game is
    // not told it went to the background. Holds nest; each hold is released once.
    void holdPlayTime() { ++playTimeHolds_; }
    void releasePlayTime() {
        if (playTimeHolds_ > 0) --playTimeHolds_;
    }
    [[nodiscard]] bool isPlayTimeHeld() const { return playTimeHolds_ > 0; }
    // Wakes asked for and not yet passed.
    [[nodiscard]] std::size_t pendingWakeCount() const { return requestedWakes_.size(); }

    // Whoever records the session sees every frame, input, pause and resume; nullptr for none.
    void setObserver(EngineObserver* observer) {
        observer_ = observer;
        input_.setObserver(observer);
    }

    // Raised at the end of every frame, after removals: the save flushes here.
    Event<> onEndOfFrame;

    // The last hit test, kept while nothing that takes the pointer (or lies above one) moved,
    // showed, hid or changed what it takes: a tap tests the same point for its press and its
    // release, and spins tap the same button.
    struct HitMemo {
        const SceneObject* root = nullptr;
        Vec2 point;
        std::uint64_t version = 0;
        SceneObject* hit = nullptr;
    };
    void noteHitChange() { ++hitVersion_; }
    [[nodiscard]] std::uint64_t hitVersion() const { return hitVersion_; }
    [[nodiscard]] HitMemo& hitMemo() { return hitMemo_; }

    // Render on demand. Something visible changed since the last draw.
    void markChanged() { changed_ = true; }
    [[nodiscard]] bool consumeChanged() { const bool was = changed_; changed_ = false; return was; }
    // Whether something already marked the frame since the last draw.
    [[nodiscard]] bool markedChanged() const { return changed_; }
    // Tweens or animation clips are moving things: draw every frame.
    [[nodiscard]] bool isAnimating() const;
    // The earliest play time something asked to run: a delayed call or a requested wake-up.
    [[nodiscard]] std::optional<double> nextWakeTime() const;
    // A behaviour that polls (a clock tick, a countdown) asks to be woken at a play time. Inline:
    // pollers ask again every frame, usually for the same time, and a few wakes are ahead at most.
    void requestWakeAt(double playTime) {
        for (const double wake : requestedWakes_)
            if (wake == playTime) return;
        requestedWakes_.push_back(playTime);
    }

    // Engine bookkeeping for components; game code does not call these.
    void registerBehaviour(Behaviour& behaviour);
    void registerAnimator(Animator& animator);
    void queueDestroy(SceneObject& object);
    void noteShown() {
        startsMayBeDue_ = true;
        ++visibilityVersion_;
    }
    void noteHidden() { ++visibilityVersion_; }
    // Changes whenever an object is shown, hidden or destroyed: what was found active in the
    // hierarchy stays so while it stays.
    [[nodiscard]] std::uint64_t visibilityVersion() const { return visibilityVersion_; }
    void forgetAnimator(Animator& animator);

private:
    void startAndUpdate();
    [[nodiscard]] bool shown(Behaviour& behaviour) const;
    void stepAnimators(float dt);
    void removeDestroyed();

    Services services_;
    EngineObserver* observer_ = nullptr;
    Vec2 screenSize_;
    std::unique_ptr<SceneObject> root_;
    std::vector<Behaviour*> behaviours_;
    // The started behaviours not yet known to update nothing, in creation order: most never
    // update, and the frame loop passes over only these.
    std::vector<Behaviour*> updating_;
    std::uint64_t nextBehaviourOrder_ = 0;
    std::vector<Animator*> animators_;
    std::vector<SceneObject*> destroyQueue_;
    Scheduler scheduler_;
    Tweens tweens_;
    Input input_;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double monotonicTime_ = 0.0;
    int playTimeHolds_ = 0;
    std::uint64_t frameCount_ = 0;
    // Every wake still ahead: an earlier one passing must not drop a later request.
    std::vector<double> requestedWakes_;
    bool changed_ = true;
    // Starts above the memo's version, so the first test walks.
    std::uint64_t hitVersion_ = 1;
    HitMemo hitMemo_;
    bool paused_ = false;
    // The behaviours not started yet, in creation order: the frame loop looks only at these for
    // starts, and only after one was added or an object was shown since it last looked (one
    // waiting on a hidden object cannot start before).
    std::vector<Behaviour*> unstarted_;
    bool startsMayBeDue_ = true;
    // Counts every object shown, hidden or destroyed: while it stays, whether a behaviour's
    // object is in view is what the frame loop found last.
    std::uint64_t visibilityVersion_ = 1;
};

} // namespace glim
