// Swipe detection: the movement and time thresholds, both axes of a diagonal, a release seen
// twice, and a swipe given through the input system reaching the detector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "support/GameHarness.h"
#include "timed/SwipeDetector.h"

namespace glim {
namespace {

// A detector on its own object gets presses and releases, and the fixture records the names of the
// swipe events in the order they are raised. Most tests call the detector directly with chosen
// times; the last sends a swipe through the input system to check that it arrives. A swipe has to
// move more than 50 along an axis and take no longer than 0.3 seconds.
class SwipeDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();
        SceneObject& pad = game.engine().root().createChild("pad");
        detector = &pad.addComponent<SwipeDetector>();
        detector->OnSwipeLeft.addListener([this] { heard.push_back("left"); });
        detector->OnSwipeRight.addListener([this] { heard.push_back("right"); });
        detector->OnSwipeUp.addListener([this] { heard.push_back("up"); });
        detector->OnSwipeDown.addListener([this] { heard.push_back("down"); });
    }

    testing::GameHarness game;
    SwipeDetector* detector = nullptr;
    std::vector<std::string> heard;
};

struct SwipeCase {
    const char* name;
    Vec2 move;  // release minus press, canvas y up
    double seconds;
    std::vector<std::string> events;
};

TEST_F(SwipeDetectorTest, ThresholdsOfDistanceAndTime) {
    // Each axis is judged by itself, so a diagonal of 60 and -60 raises two events. The distance
    // limit is exclusive and the time limit inclusive: a move of exactly 50 raises nothing, while
    // 0.3 seconds still counts.
    const SwipeCase cases[] = {
        {"quick 60 down", {0.0f, -60.0f}, 0.25, {"down"}},
        {"too slow", {0.0f, -60.0f}, 0.35, {}},
        {"at the time limit", {0.0f, -60.0f}, 0.3, {"down"}},
        {"too short", {0.0f, -40.0f}, 0.1, {}},
        {"exactly the distance is not past it", {0.0f, -50.0f}, 0.1, {}},
        {"diagonal raises both", {60.0f, -60.0f}, 0.2, {"right", "down"}},
        {"up and left", {-70.0f, 80.0f}, 0.2, {"left", "up"}},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        detector->fingerPressed({500.0f, 1000.0f}, 10.0);
        detector->fingerReleased({500.0f + c.move.x, 1000.0f + c.move.y}, 10.0 + c.seconds);
        // Comparing whole lists also fixes the order: the horizontal event comes before the
        // vertical one.
        EXPECT_EQ(heard, c.events);
    }
}

TEST_F(SwipeDetectorTest, AReleaseSeenTwiceRaisesOnce) {
    detector->fingerPressed({500.0f, 1000.0f}, 1.0);
    detector->fingerReleased({500.0f, 900.0f}, 1.1);
    // This release alone would pass both limits, so a second event would show that the first
    // release had not used up the press.
    detector->fingerReleased({500.0f, 900.0f}, 1.1);
    EXPECT_EQ(heard, std::vector<std::string>{"down"});
}

TEST_F(SwipeDetectorTest, ASlowDragKeepsItsPressPositionAndRaisesNothing) {
    detector->fingerPressed({500.0f, 1000.0f}, 1.0);
    detector->fingerReleased({500.0f, 800.0f}, 2.0);
    EXPECT_TRUE(heard.empty());
    // After a drag that was too slow, fingerUp still holds where the press began and fingerDown
    // holds where the release came.
    EXPECT_EQ(detector->fingerUp, (Vec2{500.0f, 1000.0f}));
    EXPECT_EQ(detector->fingerDown, (Vec2{500.0f, 800.0f}));
}

TEST_F(SwipeDetectorTest, TheInputSystemDeliversSwipesOnItsObject) {
    SceneObject& pad = *game.engine().find("pad");
    // The pad is placed and sized to lie under the swipe, since the input system delivers it to
    // the object it touches.
    pad.setLocalPosition({540.0f, 960.0f, 0.0f});
    pad.setSize({400.0f, 400.0f});
    game.swipe({540.0f, 1050.0f}, {540.0f, 900.0f}, 0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"down"});
    heard.clear();
    // Timed on play time: the same swipe held too long is a drag.
    game.swipe({540.0f, 1050.0f}, {540.0f, 900.0f}, 0.5);
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace glim
