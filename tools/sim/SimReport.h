#pragma once
// What glimmer-sim prints: a readable table, or one JSON document for scripts.
#include <iosfwd>

#include "tools/sim/MonteCarlo.h"
#include "tools/sim/SpinEnumeration.h"

namespace glim::sim {

// The exact figures for every bet and currency, the draw shares and the pattern odds.
void printReport(std::ostream& out, const SpinEnumeration& enumeration, bool json);

void printMonteCarlo(std::ostream& out, const MonteCarloOptions& options, const char* currency,
                     const MonteCarloResult& result, bool json);

} // namespace glim::sim
