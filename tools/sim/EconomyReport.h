#pragma once
// What glimmer-sim economy prints: per policy, the day each currency opened (10th, 50th and
// 90th percentile over the players), coins, mana and crypto at the end of chosen days, where
// the mana came from, and the two checks; or the same, every day included, as one JSON document.
#include <iosfwd>

#include "tools/sim/EconomyRun.h"

namespace glim::sim {

void printEconomy(std::ostream& out, const EconomyOptions& options, const EconomyResult& result, bool json);

} // namespace glim::sim
