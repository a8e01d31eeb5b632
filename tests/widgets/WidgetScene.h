#pragma once
// A bare engine with an in-memory save, for scenes of one or two widgets.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/MemoryPrefs.h"
#include "platform/Random.h"

namespace glim::test {

class WidgetScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }
    // Runs frames until the play time has moved on by at least seconds.
    void advance(double seconds, float dt = kFrame) {
        const double end = engine.time() + seconds;
        while (engine.time() < end) engine.frame(dt);
    }

    MemoryPrefs prefs;
    SeededRandom random;
    Engine engine{Services{&prefs, &random, nullptr, nullptr}};
};

} // namespace glim::test
