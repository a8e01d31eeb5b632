#pragma once
// The spin tests' game: launchPlayer(game) starts it, spinLine(game, line) spins it onto a pay line
// the test chooses, and these read what the spin left.
#include <gtest/gtest.h>

#include <array>

#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "support/ForcedSpin.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"

namespace glim {

class SpinFixture : public ::testing::Test {
protected:
    SlotMachine& machine() { return game.slotMachine(); }

    // A tap as the window hands it over: queued, then dispatched by the next frame before the
    // frame's updates run.
    void tapInAFrame(std::string_view path) {
        const Vec3 at = game.object(path).position();
        game.engine().input().pointerDown({at.x, at.y});
        game.engine().input().pointerUp({at.x, at.y});
        game.frame();
    }
    // Whether the spin button shows as unavailable.
    bool spinButtonGreyed() { return game.object("spinButton").getComponent<Image>()->color().r < 1.0f; }

    std::array<int, 3> visibleLine() { return machine().payLine(); }
    std::int32_t pref(std::string_view key) { return game.prefs().getInt(key); }

    testing::GameHarness game;
};

} // namespace glim
