#pragma once
// A returning player's save: past the first run's seeding and the scripted early spins, so draws
// are random unless a test sets them.
#include <cstdint>
#include <optional>

#include "support/GameHarness.h"

namespace glim::testing {

struct ReturningPlayer {
    std::int32_t coins = 50000;
    std::int32_t mana = 100;
    std::int32_t spinsDone = 1000;
    // Left out of the save unless given: the first level, with one bet open.
    std::optional<std::int32_t> level = std::nullopt;
};

// Seeds the save with the player, on top of what the test put there, and launches the game.
void launchPlayer(GameHarness& game, const ReturningPlayer& player = {});
// Marks the first currency's three star rewards collected, so none is offered before the unlock
// guidance.
void starRewardsCollected(GameHarness& game);

} // namespace glim::testing
