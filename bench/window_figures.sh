#!/usr/bin/env bash
# The window's figures, each from whole runs of the real program under Xvfb:
# - idle CPU over 55 s (render on demand) against the same run redrawing every frame: from 2 s
#   after the start to just before the first timed ad, which comes at 60 s of play;
# - start to first frame; resident memory; CPU per animated frame during a spin (99th percentile);
# - start to first frame and resident memory beside the floor under them: bench/minimal_window.cpp,
#   SDL alone opening the same window and renderer on the same display and drawing one
#   full-window texture, built here from the game's build folder and run between the game's runs.
# Usage: bench/window_figures.sh [path/to/glimmerhold] [idle seconds]
# The minimal program is built in GLIM_BUILD_DIR, else the build folder the game is in, else build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-${GLIM_BUILD_DIR:-$root/build}/app/glimmerhold}"
idle="${2:-55}"
build="${GLIM_BUILD_DIR:-$(cd "$(dirname "$game")/.." && pwd)}"
[[ -f "$build/CMakeCache.txt" ]] || build="$root/build"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ticks="$(getconf CLK_TCK)"

# Built before anything is measured (a second time under xvfb-run finds nothing to do).
cmake --build "$build" --target minimal_window > "$work/minimal-build.log" 2>&1 || {
    cat "$work/minimal-build.log" >&2
    echo "window_figures: cannot build the minimal window in $build" >&2
    exit 1
}
minimal="$build/bench/minimal_window"

# CPU seconds (user + system) of a process from /proc.
cpu_of() { awk -v t="$ticks" '{ printf "%.3f", ($14 + $15) / t }' "/proc/$1/stat"; }
rss_of() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }

# Starts the game beside Xvfb, leaves it for the given seconds, prints "cpu rss" and stops it.
idle_run() {
    local extra="$1" seconds="$2" fifo="$work/in$RANDOM"
    mkfifo "$fifo"
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --seed 1 --automation --live-clock $extra < "$fifo" > /dev/null 2> "$work/idle.err" &
    local pid=$!
    exec 7> "$fifo"
    sleep 2  # let it start and draw
    if [[ ! -e /proc/$pid ]]; then cat "$work/idle.err" >&2; return 1; fi
    local before; before=$(cpu_of "$pid")
    sleep "$seconds"
    local after; after=$(cpu_of "$pid")
    local rss; rss=$(rss_of "$pid")
    echo quit >&7
    exec 7>&-
    wait "$pid" || true
    awk -v a="$before" -v b="$after" -v s="$seconds" -v r="$rss" 'BEGIN { printf "%.4f %d\n", (b - a) / s, r }'
}

# The minimal window's resident memory once it has drawn and settled, in kB.
minimal_rss() {
    "$minimal" "$@" 2> "$work/minimal.err" &
    local pid=$!
    sleep 5
    if [[ ! -e /proc/$pid ]]; then cat "$work/minimal.err" >&2; return 1; fi
    rss_of "$pid"
    kill -TERM "$pid"
    wait "$pid" || true
}

first_frame_of() { sed -n 's/.*first frame after \([0-9.]*\) ms.*/\1/p'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run() {
    [[ -x "$minimal" ]] || { echo "window_figures: no minimal window at $minimal" >&2; return 1; }
    idle_run "" "$idle" > "$work/demand.txt"
    idle_run "--redraw-every-frame" "$idle" > "$work/always.txt"
    local demand rss always
    read -r demand rss < "$work/demand.txt"
    read -r always _ < "$work/always.txt"
    local floor bare
    floor=$(minimal_rss)
    bare=$(minimal_rss --no-texture)

    # Start to first frame, as each program reports it from the top of main (median of 5; the
    # minimal window's of all 10 runs); the two take turns, so a busy machine weighs on both alike.
    local starts=() floors=()
    for _ in 1 2 3 4 5; do
        starts+=("$(SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --screenshot "$work/first.png" --verbose 2>&1 | first_frame_of)")
        floors+=("$("$minimal" --first-frame-only 2>&1 | first_frame_of)")
    done
    # The same for a first start: a data folder of its own each time, so nothing the game keeps
    # from an earlier start (the first frame's rasterised art) is there.
    local colds=()
    for i in 1 2 3 4 5; do
        colds+=("$(SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/cold$i" --screenshot "$work/first.png" --verbose 2>&1 | first_frame_of)")
        floors+=("$("$minimal" --first-frame-only 2>&1 | first_frame_of)")
    done
    local start; start=$(printf '%s\n' "${starts[@]}" | median)
    local cold; cold=$(printf '%s\n' "${colds[@]}" | median)
    local minimalStart; minimalStart=$(printf '%s\n' "${floors[@]}" | median)

    # Frame CPU while the reels spin: ten spins in real time, timings written by the game.
    local stats="$work/frames.txt" fifo="$work/spins"
    mkfifo "$fifo"
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --automation --live-clock --frame-stats "$stats" < "$fifo" > /dev/null 2>&1 &
    local pid=$!
    exec 8> "$fifo"
    sleep 1
    for _ in $(seq 10); do echo "tap spinButton" >&8; sleep 2.6; done
    echo quit >&8
    exec 8>&-
    wait "$pid" || true
    local p99; p99=$(sort -n "$stats" | awk '{ v[NR] = $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; printf "%.3f", v[i] }')
    local frames; frames=$(wc -l < "$stats")

    printf "idle CPU, render on demand   %6.3f %% of a core over %d s\n" "$(awk -v v="$demand" 'BEGIN{print v*100}')" "$idle"
    printf "idle CPU, redraw every frame %6.2f %% of a core (ratio %.0f x)\n" "$(awk -v v="$always" 'BEGIN{print v*100}')" \
        "$(awk -v a="$always" -v d="$demand" 'BEGIN{ if (d <= 0) d = 0.0001; print a / d }')"
    printf "start to first frame         %6.1f ms (median of 5)\n" "$start"
    printf "  minimal SDL window         %6.1f ms: ratio %.2f x\n" "$minimalStart" \
        "$(awk -v g="$start" -v m="$minimalStart" 'BEGIN{ print g / m }')"
    printf "  a first start              %6.1f ms: ratio %.2f x\n" "$cold" \
        "$(awk -v g="$cold" -v m="$minimalStart" 'BEGIN{ print g / m }')"
    printf "resident memory, idle        %6.1f MB\n" "$(awk -v k="$rss" 'BEGIN{print k/1024}')"
    printf "  minimal SDL window         %6.1f MB (%.1f MB before its texture): ratio %.2f x\n" \
        "$(awk -v k="$floor" 'BEGIN{print k/1024}')" "$(awk -v k="$bare" 'BEGIN{print k/1024}')" \
        "$(awk -v g="$rss" -v m="$floor" 'BEGIN{ print g / m }')"
    printf "frame CPU during spins, p99  %6s ms over %d animated frames\n" "$p99" "$frames"
}

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
run
