#pragma once
// The chart of a glimmer-sim economy run, drawn by gnuplot: the mean level against the day for
// each policy run, and under it, per policy, the day's mana by source as a stacked area.
#include <string>

#include "common/Result.h"
#include "tools/sim/EconomyRun.h"

namespace glim::sim {

// gnuplot on the PATH, or empty.
[[nodiscard]] std::string findGnuplot();

// Writes the PNG to path. An error says why (gnuplot missing or failing, the file not written);
// nothing is left at path then.
[[nodiscard]] Result<void> writeEconomyChart(const EconomyResult& result, const std::string& path);

} // namespace glim::sim
