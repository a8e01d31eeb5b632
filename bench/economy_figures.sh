#!/usr/bin/env bash
# glimmer-sim economy timed as a whole program: a year of one engaged player on one core, then
# many players of every policy on one worker and on every core, with the tables compared (the
# same seed must give the same tables on any number of workers).
# Usage: bench/economy_figures.sh [path/to/glimmer-sim] [players]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sim="${1:-${GLIM_BUILD_DIR:-$root/build}/tools/sim/glimmer-sim}"
players="${2:-30}"
cores="$(nproc)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Runs glimmer-sim with the arguments, the tables to $scratch/$1; prints the wall seconds.
timed() {
    local name="$1" start end status=0
    shift
    start=$(date +%s.%N)
    "$sim" economy "$@" --json > "$scratch/$name.json" || status=$?
    end=$(date +%s.%N)
    # 1 only says a check missed its interval; anything else is a failed run.
    if [ "$status" -gt 1 ]; then echo "glimmer-sim failed with $status" >&2; exit "$status"; fi
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

year=$(timed year --policy engaged --days 365 --threads 1)
one=$(timed one --policy all --days 365 --players "$players" --threads 1)
all=$(timed all --policy all --days 365 --players "$players" --threads "$cores")
same=no
cmp -s "$scratch/one.json" "$scratch/all.json" && same=yes
echo "a year of one engaged player, one core:       ${year} s"
echo "a year of ${players} players x 3 policies, 1 worker:   ${one} s"
echo "the same on ${cores} workers:                        ${all} s ($(awk -v a="$one" -v b="$all" 'BEGIN { printf "%.1f", a / b }') x)"
echo "tables identical on 1 and ${cores} workers:          ${same}"
[ "$same" = yes ]
