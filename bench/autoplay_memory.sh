#!/usr/bin/env bash
# Resident memory of the headless game over a week of autoplay: the spin button pressed and held,
# then play time advanced a day at a time, a minute a step. Mana is topped up, and each minute what
# came over the reels is closed and the button pressed again: autoplay waits under an ad or the
# album a star reward opens and stops at the popups that ask the player to act. Prints
# the resident memory (VmRSS) at the start and after each day, the spins played and the wall
# time each day took.
# Usage: bench/autoplay_memory.sh [path/to/glimmerhold] [days]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-${GLIM_BUILD_DIR:-$root/build}/app/glimmerhold}"
days="${2:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rss_kb() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }

coproc GAME { exec "$game" --headless --seed 1 --no-ads --data-dir "$work/data" 2> "$work/stderr.txt"; }
pid=$GAME_PID
# Sends one command and leaves its one-line answer in $answer. (The game's pipes are not
# open in a subshell, so this never runs inside $(...).)
answer=""
ask() {
    printf '%s\n' "$1" >&"${GAME[1]}"
    IFS= read -r answer <&"${GAME[0]}"
    [[ "$answer" == ok* ]] || { echo "'$1' answered: $answer" >&2; exit 1; }
}
# The same, but any answer will do (a key with nothing open, a release of a button not held).
tell() {
    printf '%s\n' "$1" >&"${GAME[1]}"
    IFS= read -r answer <&"${GAME[0]}"
}
# Closes what is up and holds the spin button again.
spin_again() {
    for _ in 1 2 3; do tell "key escape"; done
    tell "release spinButton"
    ask "press spinButton"
    ask "advance 1"
}
spins() {
    ask "prefs get numberOfSpins"
    played="${answer#ok int }"
    if [[ "$played" == "ok missing" ]]; then played=0; fi
}

ask "advance 1"
ask "prefs set-int spins 2000000000"
# No unlock guidance or rating prompt to stop it.
ask "prefs set-string instructedUnlock true"
ask "prefs set-string hasRated true"
spin_again
start=$(rss_kb "$pid")
spins
printf "%-6s %10s %12s %8s\n" day "RSS MB" spins "wall s"
printf "%-6s %10.1f %12s %8s\n" start "$(awk -v k="$start" 'BEGIN{print k/1024}')" "$played" -
for day in $(seq "$days"); do
    t0=$(date +%s.%N)
    for _ in $(seq 1440); do
        ask "advance 59"
        spin_again
    done
    t1=$(date +%s.%N)
    ask "prefs set-int spins 2000000000"
    spins
    printf "%-6s %10.1f %12s %8.1f\n" "$day" "$(awk -v k="$(rss_kb "$pid")" 'BEGIN{print k/1024}')" "$played" \
        "$(awk -v a="$t0" -v b="$t1" 'BEGIN{print b-a}')"
done
end=$(rss_kb "$pid")
ask "release spinButton"
printf 'quit\n' >&"${GAME[1]}"
wait "$pid" || true
printf "resident memory: %.1f MB at the start, %.1f MB after %d days of autoplay (%+.1f MB)\n" \
    "$(awk -v k="$start" 'BEGIN{print k/1024}')" "$(awk -v k="$end" 'BEGIN{print k/1024}')" "$days" \
    "$(awk -v a="$start" -v b="$end" 'BEGIN{print (b-a)/1024}')"
