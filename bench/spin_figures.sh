#!/usr/bin/env bash
# Whole-game spins (glimmer-sim play: the headless game, a tap of the spin button and every frame
# until it takes the next) on one core: instructions a spin under callgrind, the cost of starting
# the game taken off, and spins a second as the best of a few runs pinned to one core.
# Usage: bench/spin_figures.sh [path/to/glimmer-sim] [spins timed] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sim="${1:-${GLIM_BUILD_DIR:-$root/build}/tools/sim/glimmer-sim}"
spins="${2:-200000}"
runs="${3:-3}"
core="$(( $(nproc) - 1 ))"
command -v valgrind > /dev/null || { echo "spin_figures: valgrind is needed for the instruction count" >&2; exit 2; }

# Instructions of a whole run of glimmer-sim play with this many spins.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$sim" play --spins "$1" --seed 1 2>&1 >/dev/null |
        awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}

counted=10000
many=$(instructions "$counted")
few=$(instructions 2)
per_spin=$(( (many - few) / (counted - 2) ))

best=0
for _ in $(seq "$runs"); do
    rate=$(taskset -c "$core" "$sim" play --spins "$spins" --seed 1 --json 2>/dev/null |
        awk -F': ' '/"spinsPerSecond"/ { gsub(",", "", $2); printf "%d", $2 }')
    [ "$rate" -gt "$best" ] && best="$rate"
done

echo "instructions a whole spin (callgrind, ${counted} spins less 2):  ${per_spin}"
echo "whole spins a second, one core (best of ${runs} x ${spins}):   ${best}"
