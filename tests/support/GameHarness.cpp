#include "support/GameHarness.h"

#include <string>

#include <gtest/gtest.h>

namespace glim::testing {

GameHarness::GameHarness(MainScreenSettings settings) : settings_(settings) {}

GameHarness::~GameHarness() { engine_.reset(); }

void GameHarness::launch() {
    engine_ = std::make_unique<Engine>(Services{&prefs_, &random_, &clock_, &audio_, &analytics_, &notifications_, &http_});
    screen_ = buildMainScreen(*engine_, settings_);
    driver_ = std::make_unique<GameDriver>(*engine_);
    engine_->frame(0.0f);
}

SceneObject& GameHarness::object(std::string_view path) {
    SceneObject* found = driver_->find(path);
    if (!found) {
        ADD_FAILURE() << "no object at " << path;
        return engine_->root();
    }
    return *found;
}

void GameHarness::tap(std::string_view path) { driver_->tap(object(path)); }

void GameHarness::press(std::string_view path) { driver_->press(object(path)); }

void GameHarness::release(std::string_view path) { driver_->release(object(path)); }

void GameHarness::swipe(Vec2 from, Vec2 to, double seconds) {
    ASSERT_TRUE(driver_->swipe(from, to, seconds).ok()) << "the pointer is already down";
    frame();
}

void GameHarness::advance(double seconds) { driver_->advance(seconds); }

bool GameHarness::answerTime(const std::string& body) {
    if (!http_.answer(HttpReply(body))) return false;
    for (int round = 0; round < 3; ++round) {
        // Delivered at the second poll that sees it.
        frame();
        frame();
        if (http_.unanswered() == 0 || !http_.answer(HttpReply(body))) break;
    }
    return true;
}

} // namespace glim::testing
