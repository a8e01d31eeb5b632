/*
 * Builds a game on fakes that a test can still reach after handing them over. The constructor puts
 * each fake in a service slot and keeps a raw pointer to it; launch() moves the slots into the
 * session. Touches, swipes and advance() go through the session's driver, so they need launch()
 * first.
 */
#include "support/GameHarness.h"

#include <string>

#include <gtest/gtest.h>

namespace glim::testing {

namespace {

template <class T>
T* keep(std::unique_ptr<T> made, auto& slot) {
    // Read before the move, which empties made; the object itself stays at the same address.
    T* kept = made.get();
    slot = std::move(made);
    return kept;
}

} // namespace

GameHarness::GameHarness(MainScreenSettings settings) : settings_(settings) {
    prefs_ = keep(std::make_unique<MemoryPrefs>(), services_.prefs);
    random_ = keep(std::make_unique<ScriptedRandom>(), services_.random);
    clock_ = keep(std::make_unique<FakeDeviceClock>(), services_.deviceClock);
    audio_ = keep(std::make_unique<NullAudioBackend>(), services_.audio);
    analytics_ = keep(std::make_unique<MemoryAnalytics>(), services_.analytics);
    notifications_ = keep(std::make_unique<MemoryNotifications>(), services_.notifications);
    http_ = keep(std::make_unique<FakeHttpClient>(), services_.http);
}

GameHarness::~GameHarness() = default;

void GameHarness::launch() {
    session_ = std::make_unique<GameSession>(std::move(services_), settings_);
    engine().frame(0.0f);
}

SceneObject& GameHarness::object(std::string_view path) {
    SceneObject* found = driver().find(path);
    if (!found) {
        ADD_FAILURE() << "no object at " << path;
        // ADD_FAILURE doesn't stop the test, so the root stands in and a tap on a missing path
        // lands there.
        return engine().root();
    }
    return *found;
}

void GameHarness::tap(std::string_view path) { driver().tap(object(path)); }

void GameHarness::press(std::string_view path) { driver().press(object(path)); }

void GameHarness::release(std::string_view path) { driver().release(object(path)); }

void GameHarness::swipe(Vec2 from, Vec2 to, double seconds) {
    // A failed ASSERT leaves only swipe(), skipping the frame; the calling test runs on.
    ASSERT_TRUE(driver().swipe(from, to, seconds).ok()) << "the pointer is already down";
    frame();
}

void GameHarness::advance(double seconds) { driver().advance(seconds); }

bool GameHarness::answerTime(const std::string& body) {
    if (!http_->answer(HttpReply(body))) return false;
    // One answer above plus one per round: four at most.
    for (int round = 0; round < 3; ++round) {
        // Delivered at the second poll that sees it.
        frame();
        frame();
        if (http_->unanswered() == 0 || !http_->answer(HttpReply(body))) break;
    }
    return true;
}

} // namespace glim::testing
