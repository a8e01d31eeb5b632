// An idle screen costs nothing: over an idle minute of the whole scene, a frame is marked
// changed only when something visible changed (a countdown's text), never by a setter that
// set what was already there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameHarness.h"

namespace glim {
namespace {

void collectTexts(const SceneObject& object, std::vector<std::string>& texts) {
    if (!object.activeInHierarchy()) return;
    if (const Text* text = object.getComponent<Text>()) texts.push_back(text->text());
    for (const auto& child : object.children()) collectTexts(*child, texts);
}

std::vector<std::string> visibleTexts(Engine& engine) {
    std::vector<std::string> texts;
    collectTexts(engine.root(), texts);
    return texts;
}

TEST(IdleScene, AnIdleMinuteRedrawsOnlyWhenAVisibleTextChanges) {
    struct Case {
        const char* name;
        std::int32_t mana;
        int fewestChanged, mostChanged;
    };
    const Case cases[] = {
        // Full mana and every launcher saying "Collect": nothing on screen moves.
        {"nothing counts down", 100, 0, 0},
        // Below the cap the refill counts down every second, and only that is drawn.
        {"the refill counts down", 40, 59, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::GameHarness game;
        game.clock().setNow(DateTime::fromUnixMilliseconds(1'718'000'000'000));
        game.prefs().setString("hasInited", "true");
        game.prefs().setInt("spins", c.mana);
        game.launch();
        ASSERT_TRUE(game.answerTime(R"({"serverTime":"1718000000000"})"));
        game.advance(6.0);
        game.slotMachine().hideDailyModal();
        game.advance(2.0);
        (void)game.engine().consumeChanged();

        int changedFrames = 0;
        std::vector<std::string> before = visibleTexts(game.engine());
        for (int i = 0; i < 60 * 60; ++i) {
            game.frame();
            if (!game.engine().consumeChanged()) continue;
            ++changedFrames;
            if (game.engine().isAnimating()) continue;
            const std::vector<std::string> after = visibleTexts(game.engine());
            EXPECT_NE(after, before) << "frame " << i << " was marked changed with nothing new to show";
            before = after;
        }
        EXPECT_GE(changedFrames, c.fewestChanged);
        EXPECT_LE(changedFrames, c.mostChanged);
    }
}

} // namespace
} // namespace glim
