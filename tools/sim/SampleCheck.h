#pragma once
// When a sampling run fails. A run sets several sampled means against their exact figures at
// once, and at 95 % each a correct game misses one of four in about one run in seven. So the
// 95 % intervals are shown for reading, and a run fails only when a mean lies more than five
// standard errors from its exact figure, the standard error being the exact spread over
// sqrt(N): by the Bonferroni bound a correct game does that on one of six figures in under one
// run in 10^5 once the run is long enough for its mean to be near normal (10^5 spins; at 10^4
// the rare big pays still fatten the coins' tail), while a fault in the draws or the pay moves
// the mean further out the longer the run.
#include <algorithm>
#include <cmath>
#include <limits>

namespace glim::sim {

inline constexpr double kFailingStandardErrors = 5.0;

// (estimate - exact) in standard errors: 0 when they agree to rounding, infinite when they
// differ and the sample has no spread.
[[nodiscard]] inline double standardErrorsOff(double estimate, double standardError, double exact) {
    const double gap = estimate - exact;
    if (std::fabs(gap) <= 1e-9 * std::max(1.0, std::fabs(exact))) return 0.0;
    if (standardError <= 0.0) return std::copysign(std::numeric_limits<double>::infinity(), gap);
    return gap / standardError;
}

[[nodiscard]] inline bool agreesWithExact(double estimate, double standardError, double exact) {
    return std::fabs(standardErrorsOff(estimate, standardError, exact)) <= kFailingStandardErrors;
}

} // namespace glim::sim
