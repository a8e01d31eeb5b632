// The one way the protocol, the tests and the simulator play the game: a touch by path is
// refused unless a player could make it, a touch on an object goes to whatever lies on top,
// play time comes in whole frames, and a spin ends with the machine ready for the next press.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/SlotMachine.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "scene/GameDriver.h"
#include "support/GameHarness.h"

namespace glim {
namespace {

// A button at the canvas centre with a hidden one, and a cover over it that takes touches.
class GameDriverFixture : public ::testing::Test {
protected:
    GameDriverFixture() {
        SceneObject& button = engine_.root().createChild("button");
        button.setLocalPosition({540, 960, 0});
        button.setSize({200, 200});
        button.addComponent<Button>().onClick.addListener([this] { ++clicks_; });
        engine_.root().createChild("hidden").setActive(false);
        engine_.frame(0.0f);
    }

    Engine engine_{Services{}};
    GameDriver driver_{engine_};
    int clicks_ = 0;
};

TEST_F(GameDriverFixture, TouchesByPathAreRefusedUnlessAPlayerCouldMakeThem) {
    struct Case {
        const char* name;
        Result<void> (GameDriver::*touch)(std::string_view);
        const char* path;
        bool pointerDown;
        std::string refusal;
    };
    const Case cases[] = {
        {"no such object", &GameDriver::tap, "nothing", false, "no object at nothing"},
        {"a hidden object", &GameDriver::tap, "hidden", false, "hidden is not active"},
        {"a second press", &GameDriver::press, "button", true, "the pointer is already down; release it first"},
        {"a release with the pointer up", &GameDriver::release, "button", false, "the pointer is not down"},
        {"the root", &GameDriver::tap, "", false, "no object at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pointerDown) {
            ASSERT_TRUE(driver_.press("button").ok());
        }
        const int clicksBefore = clicks_;
        const Result<void> done = (driver_.*c.touch)(c.path);
        ASSERT_FALSE(done.ok());
        EXPECT_EQ(done.error(), c.refusal);
        EXPECT_EQ(clicks_, clicksBefore);
        EXPECT_EQ(engine_.input().isPointerDown(), c.pointerDown);
        if (c.pointerDown) {
            ASSERT_TRUE(driver_.release("button").ok());
        }
    }
    clicks_ = 0;
    EXPECT_TRUE(driver_.tap("button").ok());
    EXPECT_EQ(clicks_, 1);
}

TEST_F(GameDriverFixture, ATouchOnAnObjectGoesToWhateverLiesOnTop) {
    SceneObject& cover = engine_.root().createChild("cover");
    cover.setLocalPosition({540, 960, 0});
    cover.setSize({1080, 1920});
    int covered = 0;
    cover.addComponent<Button>().onClick.addListener([&] { ++covered; });
    driver_.tap(*driver_.find("button"));
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(covered, 1);
}

TEST_F(GameDriverFixture, PlayTimeComesInWholeFramesAndProgressMayStopIt) {
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    // Under half a frame left over is dropped, so a second is exactly 60 frames.
    for (const Case c : {Case{1.0, 60}, Case{0.0, 0}, Case{0.008, 0}, Case{0.009, 1}, Case{2.5, 150}}) {
        const std::uint64_t before = engine_.frameCount();
        EXPECT_EQ(driver_.advance(c.seconds), c.seconds);
        EXPECT_EQ(engine_.frameCount() - before, c.frames) << c.seconds;
    }
    int asked = 0;
    const double ran = driver_.advance(10.0, [&] { return ++asked < 3; });
    EXPECT_DOUBLE_EQ(ran, 180 * static_cast<double>(GameDriver::kFrameSeconds));
    int hooked = 0;
    driver_.beforeEachFrame([&] { ++hooked; });
    driver_.advance(0.5);
    EXPECT_EQ(hooked, 30);
}

TEST(GameDriver, ASpinEndsWithTheMachinePaidAndReadyForTheNextPress) {
    testing::GameHarness game;
    game.prefs().setString("hasInited", "true");
    game.prefs().setInt("numberOfSpins", 1000);
    game.prefs().setInt("spins", 10);
    // The second spin's ad would wait for its player to close it.
    game.settings().noAds = true;
    game.launch();
    const SlotMachine& machine = game.slotMachine();
    for (int spin = 1; spin <= 3; ++spin) {
        SCOPED_TRACE(spin);
        const double started = game.engine().time();
        const std::int64_t frames = game.driver().spin(machine);
        EXPECT_TRUE(GameDriver::idle(machine));
        // Jumping from one delayed call to the next: a few frames, not one per 1/60 s.
        EXPECT_GT(frames, 1);
        EXPECT_LT(frames, static_cast<std::int64_t>((game.engine().time() - started) * 60.0));
        EXPECT_EQ(game.prefs().getInt("numberOfSpins"), 1000 + spin);
    }
}

} // namespace
} // namespace glim
