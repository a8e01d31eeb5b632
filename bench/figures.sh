#!/usr/bin/env bash
# Every speed and memory figure of README's table from one run of the bench scripts, side by
# side on one machine, printed as a Markdown table (figure, game, reference, ratio, goal, how
# measured) on stdout; each script's own output goes to stderr as it runs.
# - bench/window_figures.sh: idle CPU, start to first frame and resident memory against the
#   minimal SDL window;
# - bench/spin_figures.sh: whole-game spins a second on one core and instructions a spin;
# - glim_bench (Google Benchmark): the spin draw on one core;
# - glimmer-sim montecarlo: the Monte Carlo run's wall time on every core;
# - bench/timeserver_figures.sh: the time server against nginx.
# Usage: bench/figures.sh [build folder]   (default: GLIM_BUILD_DIR, else build/)
# Environment: MC_SPINS (Monte Carlo spins, default 10^10), PLAY_SPINS (whole-game spins,
# default 200000), IDLE (idle seconds, passed to window_figures.sh), SKIP (names of parts to
# leave out, space-separated: window play draw montecarlo timeserver).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-${GLIM_BUILD_DIR:-$root/build}}" && pwd)"
export GLIM_BUILD_DIR="$build"
mc_spins="${MC_SPINS:-10000000000}"
play_spins="${PLAY_SPINS:-200000}"
skip=" ${SKIP:-} "
cores="$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

game="$build/app/glimmerhold"
sim="$build/tools/sim/glimmer-sim"
bench="$build/bench/glim_bench"
rows="$work/rows.md"
: > "$rows"

say() { echo "figures: $*" >&2; }
wanted() { [[ "$skip" != *" $1 "* ]]; }
# A table row: figure, game, reference, ratio, goal, how measured.
row() { printf '| %s | %s | %s | %s | %s | %s |\n' "$@" >> "$rows"; }
# The first number after a pattern (a sed regex) in a file; empty when absent.
number_after() { sed -n "s/.*$1 *\([0-9][0-9.]*\).*/\1/p" "$2" | head -n 1; }
# a / b to two places; "—" when either is missing or b is zero.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b + 0 == 0) print "—"; else printf "%.2f×", a / b }'; }
# Runs a part, its output to $work/NAME.txt and to stderr; a failed part is reported, not fatal.
part() {
    local name="$1"
    shift
    say "$name: $*"
    if ! "$@" > "$work/$name.txt" 2>&1; then
        cat "$work/$name.txt" >&2
        say "$name failed"
        row "$name" "failed" "—" "—" "—" "\`$*\` failed; see its output"
        return 1
    fi
    cat "$work/$name.txt" >&2
}

if wanted window && part window "$root/bench/window_figures.sh" "$game" ${IDLE:+"$IDLE"}; then
    f="$work/window.txt"
    idle_seconds="$(number_after 'of a core over' "$f")"
    demand="$(number_after 'render on demand' "$f")"
    always="$(number_after 'redraw every frame' "$f")"
    less="$(awk -v d="$demand" -v a="$always" 'BEGIN { if (d + 0 <= 0) printf "> %.0f× less", a / 0.001; else printf "%.0f× less", a / d }')"
    row "Idle CPU, window on screen, nothing moving" "$demand % of a core" "$always % redrawing every frame" \
        "$less" "≤ 0.1 %, ≥ 1,000× less than redrawing" \
        "window_figures.sh: utime + stime from /proc over ${idle_seconds} s idle under Xvfb, before the first timed ad"
    start="$(number_after 'start to first frame' "$f")"
    minimal_start="$(sed -n '/start to first frame/{n;s/.*minimal SDL window *\([0-9.]*\) ms.*/\1/p}' "$f")"
    row "Start to first frame" "$start ms" "$minimal_start ms, minimal SDL window" "$(ratio "$start" "$minimal_start")" \
        "≤ 1.1×" "window_figures.sh: median of 5 alternating runs under Xvfb, each from the top of main"
    cold="$(number_after 'a first start' "$f")"
    row "Start to first frame, a first start" "$cold ms" "$minimal_start ms, minimal SDL window" "$(ratio "$cold" "$minimal_start")" \
        "—" "the same, each run on a data folder of its own (no art kept from an earlier start)"
    rss="$(number_after 'resident memory, idle' "$f")"
    floor="$(sed -n '/resident memory, idle/{n;s/.*minimal SDL window *\([0-9.]*\) MB.*/\1/p}' "$f")"
    row "Resident memory, idle" "$rss MB" "$floor MB, minimal SDL window with one full-window texture" \
        "$(ratio "$rss" "$floor")" "≤ 1.05×" "window_figures.sh: VmRSS after the idle window; the minimal window's after 5 s"
    p99="$(number_after 'frame CPU during spins, p99' "$f")"
    row "Frame CPU while the reels spin, p99" "$p99 ms" "—" "—" "—" "window_figures.sh: ten spins in real time, main-thread CPU per animated frame"
fi

if wanted play && part play "$root/bench/spin_figures.sh" "$sim" "$play_spins" 5; then
    spins="$(sed -n 's/^whole spins a second.*: *\([0-9][0-9]*\).*/\1/p' "$work/play.txt" | head -n 1)"
    instructions="$(sed -n 's/^instructions a whole spin.*: *\([0-9][0-9]*\).*/\1/p' "$work/play.txt" | head -n 1)"
    row "Whole-game spins on one core" "$spins /s (${instructions:-?} instructions a spin)" "200,000 /s (goal)" \
        "$(ratio "$spins" 200000)" "≥ 200,000 /s" \
        "bench/spin_figures.sh: \`glimmer-sim play\` pinned to one core, best of 5 × $play_spins spins; instructions under callgrind"
fi

if wanted draw && part draw "$bench" --benchmark_filter='^BM_(SampleSpinsIntoSums|DrawAndEvaluateSpin|.*Ceiling.*)$' \
    --benchmark_format=csv --benchmark_repetitions=3 --benchmark_report_aggregates_only=true; then
    # items_per_second of a benchmark's median, in millions.
    rate() { awk -F, -v name="\"$1_median\"" '$1 == name { printf "%.1f", $7 / 1e6 }' "$work/draw.txt"; }
    loop="$(rate BM_SampleSpinsIntoSums)"
    one="$(rate BM_DrawAndEvaluateSpin)"
    ceiling_name="$(awk -F, '$1 ~ /Ceiling.*_median"$/ { gsub(/"|_median/, "", $1); print $1; exit }' "$work/draw.txt")"
    ceiling=""
    [[ -n "$ceiling_name" ]] && ceiling="$(rate "$ceiling_name")"
    row "Spin draw, the simulator's loop, one core" "$loop M spins/s" \
        "${ceiling:+$ceiling M spins/s, $ceiling_name}${ceiling:-30 M spins/s (goal; no ceiling benchmark in this build)}" \
        "$(ratio "$loop" "${ceiling:-30}")" "≥ 30 M spins/s" \
        "glim_bench BM_SampleSpinsIntoSums (one spin at a time: $one M/s), median of 3"
fi

if wanted montecarlo && part montecarlo bash -c 'start=$(date +%s.%N); "$1" montecarlo --spins "$2" --threads "$3" --seed 1 > /dev/null; s=$?; end=$(date +%s.%N); [ "$s" -le 1 ] || exit "$s"; awk -v a="$start" -v b="$end" "BEGIN { printf \"wall %.2f s\n\", b - a }"' \
    montecarlo "$sim" "$mc_spins" "$cores"; then
    wall="$(number_after 'wall' "$work/montecarlo.txt")"
    per_core="$(awk -v n="$mc_spins" -v s="$wall" -v c="$cores" 'BEGIN { printf "%.1f", n / s / c / 1e6 }')"
    # The goal is for 10^10 spins; a shorter run has no ratio to it.
    mc_ratio="—"
    [[ "$mc_spins" == 10000000000 ]] && mc_ratio="$(ratio "$wall" 30)"
    row "Monte Carlo, $(awk -v n="$mc_spins" 'BEGIN { e = log(n) / log(10); if (e == int(e)) printf "10^%d", e; else print n }') spins on $cores cores" \
        "$wall s ($per_core M spins/s a core)" "30 s (goal)" "$mc_ratio" "< 30 s for 10^10 on 15 cores" \
        "\`glimmer-sim montecarlo --spins $mc_spins --threads $cores --seed 1\` timed as a whole program"
fi

if wanted timeserver && part timeserver "$root/bench/timeserver_figures.sh" "$build/tools/timeserver/glimmer-timeserver"; then
    f="$work/timeserver.txt"
    # Lines "<case> timeserver N req/s p99 P ms ... | nginx N req/s p99 P ms ... | ratio R ...".
    awk '/^== (server|client)-bound/ { setup = $2 }
         /timeserver .* req\/s .*\| *nginx .* req\/s .*ratio/ {
            label = ""; for (i = 1; $i != "timeserver"; ++i) label = label (label == "" ? "" : " ") $i
            for (i = 1; i <= NF; ++i) {
                if ($i == "timeserver" && ts == "") ts = $(i + 1)
                if ($i == "nginx" && ng == "") ng = $(i + 1)
                if ($i == "p99" && tp == "") tp = $(i + 1); else if ($i == "p99" && np == "") np = $(i + 1)
                if ($i == "ratio") r = $(i + 1)
            }
            printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\n", label, ts, tp, ng, np, r, setup
            ts = ng = tp = np = r = ""
        }' "$f" > "$work/ts-rows.tsv"
    while IFS=$'\t' read -r label ts tp ng np r setup; do
        case "$label" in
            *-close) label="${label%-close} connections, a new one per request" ;;
            *[0-9]) label="$label kept-alive connections" ;;
        esac
        row "Time server, $label${setup:+ ($setup)}" "$ts req/s, p99 $tp ms" "nginx $ng req/s, p99 $np ms" "${r}×" "> 1× in every case" \
            "timeserver_figures.sh: wrk on loopback, servers pinned apart from the load, median of the rounds"
    done < "$work/ts-rows.tsv"
    # "<server> one client: ... | beside N slow clients (...) p50 A ms p99 B ms ...": lower is better.
    beside() { sed -n "s/^$1 .*beside \([0-9]*\) slow clients.* p99 \([0-9.]*\) ms.*/\1 \2/p" "$f" | head -n 1; }
    read -r holders ts_p99 <<< "$(beside timeserver)" || true
    read -r _ ng_p99 <<< "$(beside nginx)" || true
    if [[ -n "${ts_p99:-}" && -n "${ng_p99:-}" ]]; then
        row "Time server, one client's p99 beside $holders slow clients" "$ts_p99 ms" "nginx $ng_p99 ms" \
            "$(ratio "$ng_p99" "$ts_p99") (nginx / ours)" "> 1×" "timeserver_figures.sh: wrk with one connection while the slow clients hold theirs"
    fi
    if [[ ! -s "$work/ts-rows.tsv" ]]; then
        row "Time server against nginx" "see the script's output" "—" "—" "> 1× in every case" "timeserver_figures.sh (its lines were not recognised)"
    fi
fi

echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $cores cores ($(uname -m)), build $build."
echo
echo "| Figure | Game | Reference | Ratio | Goal | How measured |"
echo "|---|---|---|---|---|---|"
cat "$rows"
