#include "support/GameHarness.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace glim::testing {

GameHarness::GameHarness(MainScreenSettings settings) : settings_(settings) {}

GameHarness::~GameHarness() { engine_.reset(); }

void GameHarness::launch() {
    engine_ = std::make_unique<Engine>(Services{&prefs_, &random_, &clock_, &audio_, &analytics_, &notifications_, &http_});
    screen_ = buildMainScreen(*engine_, settings_);
    engine_->frame(0.0f);
}

SceneObject& GameHarness::object(std::string_view path) {
    SceneObject* found = engine_->find(path);
    if (!found) {
        ADD_FAILURE() << "no object at " << path;
        return engine_->root();
    }
    return *found;
}

void GameHarness::tap(std::string_view path) {
    press(path);
    release(path);
}

void GameHarness::press(std::string_view path) {
    const Vec3 at = object(path).position();
    engine_->input().pointerDown({at.x, at.y});
    engine_->input().dispatch(engine_->root());
}

void GameHarness::release(std::string_view path) {
    const Vec3 at = object(path).position();
    engine_->input().pointerUp({at.x, at.y});
    engine_->input().dispatch(engine_->root());
}

void GameHarness::swipe(Vec2 from, Vec2 to, double seconds) {
    engine_->input().pointerDown(from);
    const auto frames = std::max<long long>(1, std::llround(seconds * 60.0));
    for (long long i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine_->input().pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frame();
    }
    engine_->input().pointerUp(to);
    frame();
}

void GameHarness::advance(double seconds) {
    const auto frames = std::llround(seconds * 60.0);
    for (long long i = 0; i < frames; ++i) frame();
}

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
