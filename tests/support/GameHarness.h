#pragma once
// The whole game screen built headless for tests, made by GameSession as the programs make
// theirs: an in-memory save, a scripted random source, a fake device clock and HTTP, silence,
// and in-memory analytics and notifications, plus the driver's helpers to touch the screen and
// let time pass.
#include <memory>
#include <string>
#include <string_view>

#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/FakeDeviceClock.h"
#include "platform/FakeHttpClient.h"
#include "platform/MemoryAnalytics.h"
#include "platform/MemoryNotifications.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"
#include "scene/GameDriver.h"
#include "scene/MainScreen.h"
#include "session/GameServices.h"
#include "session/GameSession.h"

namespace glim::testing {

class GameHarness {
public:
    explicit GameHarness(MainScreenSettings settings = {});
    ~GameHarness();

    // Builds the screen and runs its first frame, so every behaviour has started. The fakes are
    // there before, so a test can set up the save, the clock and the draws an earlier launch
    // would have left.
    void launch();
    [[nodiscard]] bool launched() const { return session_ != nullptr; }

    [[nodiscard]] GameSession& session() { return *session_; }
    [[nodiscard]] Engine& engine() { return session_->engine(); }
    [[nodiscard]] MemoryPrefs& prefs() { return *prefs_; }
    [[nodiscard]] ScriptedRandom& random() { return *random_; }
    [[nodiscard]] FakeDeviceClock& clock() { return *clock_; }
    [[nodiscard]] NullAudioBackend& audio() { return *audio_; }
    [[nodiscard]] MemoryAnalytics& analytics() { return *analytics_; }
    [[nodiscard]] MemoryNotifications& notifications() { return *notifications_; }
    // Answers nothing until a test does (answer() or setResponder()).
    [[nodiscard]] FakeHttpClient& http() { return *http_; }
    [[nodiscard]] MainScreen& screen() { return session_->screen(); }
    [[nodiscard]] SlotMachine& slotMachine() { return *session_->screen().slotMachine; }
    [[nodiscard]] MainScreenSettings& settings() { return settings_; }

    // What the helpers below play the game with, as the automation protocol does.
    [[nodiscard]] GameDriver& driver() { return session_->driver(); }
    // The object at an automation path; fails the test when there is none.
    SceneObject& object(std::string_view path);
    // Pointer down and up at the object's centre, handed out at once, whether or not the object
    // is active: whatever lies on top gets the touch.
    void tap(std::string_view path);
    void press(std::string_view path);
    void release(std::string_view path);
    // The automation protocol's swipe: a press at from, moved to and released at to over
    // seconds of play; then one more frame runs.
    void swipe(Vec2 from, Vec2 to, double seconds);
    // Play time in frames of 1/60 s, as the protocol's advance.
    void advance(double seconds);
    // The time server answers body to the request waiting, and again to each request the game
    // sends right after (the device's clock here is far from the tests' server times, so the
    // game asks twice before it trusts an answer). False when no request was waiting.
    bool answerTime(const std::string& body);
    void frame() { engine().frame(1.0f / 60.0f); }

private:
    MainScreenSettings settings_;
    // Handed to the session at launch; the fakes below stay reachable through these.
    GameServices services_;
    MemoryPrefs* prefs_ = nullptr;
    ScriptedRandom* random_ = nullptr;
    FakeDeviceClock* clock_ = nullptr;
    NullAudioBackend* audio_ = nullptr;
    MemoryAnalytics* analytics_ = nullptr;
    MemoryNotifications* notifications_ = nullptr;
    FakeHttpClient* http_ = nullptr;
    std::unique_ptr<GameSession> session_;
};

} // namespace glim::testing
