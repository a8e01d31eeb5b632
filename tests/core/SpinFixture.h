#pragma once
// The spin tests' game: launchPlayer(game) starts it, spinLine(game, line) spins it onto a pay line
// the test chooses, and these read what the spin left.
#include <gtest/gtest.h>

#include <array>

#include "core/Scroller.h"
#include "core/SexPosition.h"
#include "core/SlotMachine.h"
#include "support/ForcedSpin.h"
#include "support/GameHarness.h"
#include "support/ReturningPlayer.h"

namespace glim {

class SpinFixture : public ::testing::Test {
protected:
    SlotMachine& machine() { return game.slotMachine(); }

    std::array<int, 3> visibleLine() { return machine().payLine(); }
    std::int32_t pref(std::string_view key) { return game.prefs().getInt(key); }

    testing::GameHarness game;
};

} // namespace glim
