#!/usr/bin/env bash
# Monte Carlo scaling: the same seeded run on one thread and on every core, timed as a whole
# program. Usage: bench/sim_scaling.sh [path/to/glimmer-sim] [spins]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sim="${1:-${GLIM_BUILD_DIR:-$root/build}/tools/sim/glimmer-sim}"
spins="${2:-200000000}"
cores="$(nproc)"

seconds() {
    local threads="$1" start end status=0
    start=$(date +%s.%N)
    "$sim" montecarlo --spins "$spins" --threads "$threads" --seed 1 > /dev/null || status=$?
    end=$(date +%s.%N)
    # 1 only says a figure fell outside its interval; anything else is a failed run.
    if [ "$status" -gt 1 ]; then echo "glimmer-sim failed with $status" >&2; exit "$status"; fi
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

one=$(seconds 1)
all=$(seconds "$cores")
awk -v n="$spins" -v one="$one" -v all="$all" -v cores="$cores" 'BEGIN {
    printf "spins      %d\n", n
    printf "1 thread   %8.3f s  %7.2f M spins/s\n", one, n / one / 1e6
    printf "%-2d threads %8.3f s  %7.2f M spins/s\n", cores, all, n / all / 1e6
    printf "speed-up   %8.2f x on %d cores\n", one / all, cores
}'
