#!/usr/bin/env bash
# The replay's figures, from whole runs of the real program:
# - an hour of autoplay played headless through the protocol (mana topped up, the star rewards
#   marked taken, whatever opens over the reels closed and the spin button pressed again every
#   half minute), once plain and
#   once with --record: the spins played, the wall time of each, the recording's size;
# - the replay of that hour on one core (taskset -c 0): its wall time and its one line.
# Usage: bench/replay_figures.sh [path/to/glimmerhold] [minutes]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-${GLIM_BUILD_DIR:-$root/build}/app/glimmerhold}"
minutes="${2:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

# Plays the hour; extra flags in $1. Prints "spins wall-seconds".
play() {
    local extra="$1" data="$2"
    coproc GAME { exec "$game" --headless --no-ads --seed 1 --data-dir "$data" $extra 2> "$work/stderr.txt"; }
    local answer=""
    ask() {
        printf '%s\n' "$1" >&"${GAME[1]}"
        IFS= read -r answer <&"${GAME[0]}"
    }
    # The buttons that take a reward or close a window over the reels, active now, from a
    # `tree` listing: the rewards first.
    open_buttons() {
        printf 'tree\n' >&"${GAME[1]}"
        local head n line collect=() close=()
        IFS= read -r head <&"${GAME[0]}"
        n="${head#ok }"
        for ((i = 0; i < n; i++)); do
            IFS= read -r line <&"${GAME[0]}"
            if [[ "$line" =~ ^(modals/[^\ ]*/collectButton)\ .*\ true$ ]]; then collect+=("${BASH_REMATCH[1]}"); fi
            if [[ "$line" =~ ^(modals/[^\ ]*/closeButton)\ .*\ true$ ]]; then close+=("${BASH_REMATCH[1]}"); fi
        done
        printf '%s\n' "${collect[@]}" "${close[@]}"
    }
    local t0; t0=$(now)
    ask "advance 1"
    # The star rewards taken, so the album does not open over the reels at every spin.
    for coin in Shiba Dogecoin Cardano Litecoin Tether Etherium Bitcoin Moreno; do
        for star in 1 2 3; do ask "prefs set-int hasCollectedReward${star}Star$coin 1"; done
    done
    for ((half = 0; half < minutes * 2; half++)); do
        ask "prefs set-int spins 2000000000"
        for button in $(open_buttons); do
            ask "tap $button"
            ask "advance 0.5"
        done
        ask "press spinButton"
        ask "advance 29"
        ask "release spinButton"
        ask "advance 0.5"
    done
    ask "prefs get numberOfSpins"
    local spins="${answer#ok int }"
    printf 'quit\n' >&"${GAME[1]}"
    wait "$GAME_PID" || true
    local t1; t1=$(now)
    echo "$spins $(awk -v a="$t0" -v b="$t1" 'BEGIN{print b-a}')"
}

read -r plainSpins plainWall < <(play "" "$work/plain")
read -r spins wall < <(play "--record $work/hour.replay" "$work/recorded")
bytes=$(stat -c %s "$work/hour.replay")
lines=$(wc -l < "$work/hour.replay")
t0=$(now)
verdict=$(taskset -c 0 "$game" --replay "$work/hour.replay" 2> /dev/null || true)
t1=$(now)

printf "%d minutes of autoplay: %s spins, played in %.2f s (%.2f s recording, %s spins)\n" "$minutes" "$plainSpins" \
    "$plainWall" "$wall" "$spins"
printf "recording: %.1f KB, %d lines (%.1f KB per hour)\n" "$(awk -v b="$bytes" 'BEGIN{print b/1024}')" "$lines" \
    "$(awk -v b="$bytes" -v m="$minutes" 'BEGIN{print b/1024*60/m}')"
printf "replay on one core: %.2f s: %s\n" "$(awk -v a="$t0" -v b="$t1" 'BEGIN{print b-a}')" "$verdict"
