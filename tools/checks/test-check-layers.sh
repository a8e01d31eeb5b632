#!/usr/bin/env bash
# Proves tools/checks/check-layers.sh on copies of this tree: the clean copy passes, and each
# planted violation fails the check with a line naming it. Prints one line a case; exits 1 if
# any case goes otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$root/tools/checks/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The sources the check reads, without builds and history.
clean="$work/clean"
mkdir "$clean"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$clean" -xf -

failed=0
case_number=0
# plant NAME CHANGE [PATTERN...]: makes the CHANGE (a shell command) in a fresh copy and runs the
# check there. With patterns, the check must fail and print a line matching each; without, it
# must pass.
plant() {
    local name="$1" change="$2" tree output status=0 pattern missing=()
    shift 2
    case_number=$((case_number + 1))
    tree="$work/case$case_number"
    cp -a "$clean" "$tree"
    (cd "$tree" && bash -c "$change")
    output="$("$check" "$tree" 2>&1)" || status=$?
    if (($# == 0)); then
        if ((status == 0)); then
            echo "ok: $name passes"
            return
        fi
        echo "FAILED: $name should pass; the check said:"
    else
        for pattern in "$@"; do grep -qE -- "$pattern" <<<"$output" || missing+=("$pattern"); done
        if ((status == 1 && ${#missing[@]} == 0)); then
            echo "ok: $name fails:"
            for pattern in "$@"; do grep -E -- "$pattern" <<<"$output" | head -n 1; done | awk '!seen[$0]++ { print "    " $0 }'
            return
        fi
        echo "FAILED: $name should fail (exit 1) naming it; exit $status, no line matching:"
        printf '    %s\n' "${missing[@]}"
        echo "  the check said:"
    fi
    sed 's/^/    /' <<<"$output"
    failed=$((failed + 1))
}

plant "the clean tree" true

plant "an upward link from rules/" \
    'sed -i "s/^glim_library(glim_rules DEPS .*)\$/glim_library(glim_rules DEPS glim_platform glim_common glim_core glim_sdl)/" rules/CMakeLists.txt' \
    '^rules/CMakeLists\.txt:1: rules/ \(layer 2\) links glim_core of core/ \(layer 7\)' \
    '^rules/CMakeLists\.txt:1: game folder rules/ links glim_sdl of backends/sdl/'

plant "scene/ including a backend" \
    'printf "#pragma once\n#include \"backends/sdl/SdlWindow.h\"\n" > scene/PlantedWindow.h' \
    '^scene/PlantedWindow\.h:2: game folder scene/ includes backends/sdl/SdlWindow\.h of backends/sdl/'

plant "scene/ linking a backend" \
    'sed -i "s/^glim_library(glim_scene DEPS glim_core)\$/glim_library(glim_scene DEPS glim_core glim_sqlite)/" scene/CMakeLists.txt' \
    '^scene/CMakeLists\.txt:1: game folder scene/ links glim_sqlite of backends/sqlite/'

plant "a cycle of includes on one layer" \
    'printf "#pragma once\n#include \"progression/CoinCounter.h\"\n" > challenges/PlantedUse.h &&
     printf "#pragma once\n#include \"challenges/DailyChallenges.h\"\n" > progression/PlantedUse.h' \
    'folders of layer 6 use each other in a cycle: (challenges/ -> progression/ -> challenges/|progression/ -> challenges/ -> progression/)' \
    'cycle: .*\((challenges/PlantedUse\.h:2, progression/PlantedUse\.h:2|progression/PlantedUse\.h:2, challenges/PlantedUse\.h:2)\)'

plant "a cycle of links on one layer" \
    'sed -i "s/^glim_library(glim_challenges DEPS /glim_library(glim_challenges DEPS glim_devtools /" challenges/CMakeLists.txt' \
    'folders of layer 6 use each other in a cycle: (challenges/ -> devtools/ -> challenges/|devtools/ -> challenges/ -> devtools/)' \
    'cycle: .*\(.*challenges/CMakeLists\.txt:1.*\)'

plant "an upward include" \
    'printf "#pragma once\n#include \"core/SlotMachine.h\"\n" > widgets/PlantedUse.h' \
    '^widgets/PlantedUse\.h:2: widgets/ \(layer 5\) includes core/SlotMachine\.h of core/ \(layer 7\)'

plant "an include through .." \
    'printf "#pragma once\n#include \"../core/SlotMachine.h\"\n" > widgets/PlantedUse.h' \
    '^widgets/PlantedUse\.h:2: includes "\.\./core/SlotMachine\.h" through "\.\."'

plant "an SDL header in a game folder" \
    'printf "#pragma once\n#include <SDL.h>\n" > timed/PlantedUse.h' \
    '^timed/PlantedUse\.h:2: game folder timed/ includes <SDL\.h>'

plant "a game folder linking SDL" \
    'sed -i "s/^glim_library(glim_widgets DEPS glim_rules)\$/glim_library(glim_widgets DEPS glim_rules SDL2::SDL2)/" widgets/CMakeLists.txt' \
    '^widgets/CMakeLists\.txt:1: game folder widgets/ links SDL2::'

plant "a folder without a layer" \
    'mkdir gadgets && printf "int planted;\n" > gadgets/Planted.cpp' \
    '^gadgets/Planted\.cpp: folder gadgets/ has no layer here'

if ((failed)); then
    echo "test-check-layers: $failed of $case_number cases went wrong" >&2
    exit 1
fi
echo "test-check-layers: $case_number cases, each as expected"
