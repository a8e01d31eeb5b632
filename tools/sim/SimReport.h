#pragma once
// What glimmer-sim prints: a readable table, or one JSON document for scripts.
#include <iosfwd>

#include "tools/sim/MonteCarlo.h"
#include "tools/sim/SpinEnumeration.h"
#include "tools/sim/WheelOdds.h"

namespace glim::sim {

// The exact figures for every bet and currency, the draw shares and the pattern odds, how often
// the win banner shows each star group, and the fortune wheel's prizes.
void printReport(std::ostream& out, const SpinEnumeration& enumeration, bool json);

void printWheelSample(std::ostream& out, const WheelSampleOptions& options, const WheelSampleResult& result,
                      bool json);

void printMonteCarlo(std::ostream& out, const MonteCarloOptions& options, const char* currency,
                     const MonteCarloResult& result, bool json);

} // namespace glim::sim
