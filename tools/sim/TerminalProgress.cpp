/*
 * Redraws a single stderr line by returning to its start, and remembers the last percentage to
 * skip repeats.
 */
#include "tools/sim/TerminalProgress.h"

#include <unistd.h>

#include <cstdio>

namespace glim::sim {

TerminalProgress::TerminalProgress(std::string label)
    : label_(std::move(label)), enabled_(::isatty(STDERR_FILENO) == 1) {}

void TerminalProgress::operator()(std::int64_t done, std::int64_t total) {
    if (!enabled_ || total <= 0) return;
    // Rounds down, so 999 of 1000 shows 99 and 100 waits for the end. The initial -1 lets 0 %
    // print.
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    std::fprintf(stderr, "\r%s: %d %% (%lld / %lld)%s", label_.c_str(), percent, static_cast<long long>(done),
                 static_cast<long long>(total), done >= total ? "\n" : "");
    std::fflush(stderr);
}

} // namespace glim::sim
