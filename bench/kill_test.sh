#!/usr/bin/env bash
# The kill test at length: the headless game under autoplay killed at 1,000 random moments,
# each restart checked, and the counts reported. Usage: bench/kill_test.sh [kills] [seed]
# (a seed printed by an earlier run replays its kill moments).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tests="${GLIM_BUILD_DIR:-$root/build}/tests/app/test_app"
kills="${1:-1000}"
if [ ! -x "$tests" ]; then echo "no $tests: build first" >&2; exit 2; fi

start=$(date +%s.%N)
status=0
output=$(env GLIM_KILL_TEST_KILLS="$kills" ${2:+GLIM_KILL_TEST_SEED="$2"} \
    "$tests" --gtest_filter='KillTest.*' 2>&1) || status=$?
end=$(date +%s.%N)
grep -E '^kill test' <<< "$output" || true
if [ "$status" -ne 0 ]; then
    grep -E 'Failure|Which is|Expected|paid ' <<< "$output" | head -40 >&2
    echo "the kill test failed" >&2
    exit "$status"
fi
awk -v a="$start" -v b="$end" -v n="$kills" 'BEGIN { printf "%d kills in %.1f s (%.0f ms a kill and restart)\n", n, b - a, (b - a) * 1000 / n }'
