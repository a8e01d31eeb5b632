#pragma once
// A game with helpers to run a spin whose pay line the test chooses (launchPlayer(game) starts it).
#include <gtest/gtest.h>

#include <array>

#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"

namespace glim {

class SpinFixture : public ::testing::Test {
protected:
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

    std::array<int, 3> visibleLine() { return machine().payLine(); }
    std::int32_t pref(std::string_view key) { return game.prefs().getInt(key); }

    testing::GameHarness game;
};

} // namespace glim
