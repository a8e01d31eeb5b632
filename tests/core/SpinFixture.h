#pragma once
// A launched game with helpers to run a spin whose pay line the test chooses.
#include <gtest/gtest.h>

#include <array>

#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "support/GameHarness.h"

namespace glim {

class SpinFixture : public ::testing::Test {
protected:
    // A player past the scripted early spins, so draws are random unless a test sets them.
    void launchPlayer(std::int32_t spinsDone = 1000) {
        game.prefs().setString("hasInited", "true");
        game.prefs().setInt("coins", 50000);
        game.prefs().setInt("spins", 100);
        game.prefs().setInt("numberOfSpins", spinsDone);
        game.launch();
    }

    SlotMachine& machine() { return game.slotMachine(); }

    // Starts a paid spin with the given pay line, as the developer panel's forced spin does.
    void startLine(std::array<int, 3> line) {
        SlotMachine& m = machine();
        if (m.hasRolledOnce) m.resetRollers();
        m.positionsLeftScroll->ChangeWinningSlot(line[0]);
        m.positionsMiddleScroll->ChangeWinningSlot(line[1]);
        m.positionsRightScroll->ChangeWinningSlot(line[2]);
        m.startRoll();
    }
    void spinLine(std::array<int, 3> line) {
        startLine(line);
        game.advance(2.5);
    }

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
