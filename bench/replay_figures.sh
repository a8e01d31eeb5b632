#!/usr/bin/env bash
# The replay's figures, from whole runs of the real program:
# - an hour of autoplay played headless through the protocol (mana topped up, the star rewards
#   marked taken, whatever opens over the reels closed and the spin button pressed again every
#   half minute), once plain and
#   once with --record: the spins played, the wall time of each, the recording's size;
# - the replay of that hour on one core (taskset -c 0): its wall time and its one line.
# - the window under Xvfb, ten spins in real time, as bench/window_figures.sh measures them: the
#   main thread's CPU per animated frame without any recording and with --record, and the
#   window's recording per hour at that pace.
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

# Ten spins in the window; extra flags in $1. Prints "mean-ms p99-ms frames".
window_spins() {
    local extra="$1" stats="$work/frames$RANDOM.txt" fifo="$work/spins$RANDOM"
    mkfifo "$fifo"
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$work/window$RANDOM" --seed 1 \
        --no-ads --automation --live-clock --frame-stats "$stats" $extra < "$fifo" > /dev/null 2>&1 &
    local pid=$!
    exec 8> "$fifo"
    sleep 2
    for _ in $(seq 10); do echo "tap spinButton" >&8; sleep 2.6; done
    echo quit >&8
    exec 8>&-
    wait "$pid" || true
    sort -n "$stats" | awk '{ v[NR] = $1; s += $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; printf "%.4f %.3f %d\n", s / NR, v[i], NR }'
}

read -r plainMean plainP99 plainFrames < <(window_spins "--no-flight-recorder")
w0=$(now)
read -r recMean recP99 recFrames < <(window_spins "--record $work/window.replay")
w1=$(now)
windowBytes=$(stat -c %s "$work/window.replay")
windowSeconds=$(awk -v a="$w0" -v b="$w1" 'BEGIN{printf "%d", b-a}')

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
printf "window frame CPU during spins, mean / p99: %.4f / %s ms (%d frames) without recording, %.4f / %s ms (%d frames) recording\n" \
    "$plainMean" "$plainP99" "$plainFrames" "$recMean" "$recP99" "$recFrames"
printf "window recording: %.1f KB in about %d s (%.1f MB per hour)\n" "$(awk -v b="$windowBytes" 'BEGIN{print b/1024}')" \
    "$windowSeconds" "$(awk -v b="$windowBytes" -v s="$windowSeconds" 'BEGIN{print b/s*3600/1048576}')"
