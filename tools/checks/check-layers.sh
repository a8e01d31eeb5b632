#!/usr/bin/env bash
# Checks the include and link graphs against the layers of DESIGN.md and prints each violation
# as file:line; exits 1 if there is any. The rules:
# - no file includes, and no CMakeLists.txt links, a folder of a higher layer, and no include
#   reaches up with "../";
# - folders of one layer may use each other, but never in a cycle;
# - the game folders (rules/ to core/, and scene/) never include a backend nor SDL, SQLite,
#   curl, Boost or fontconfig headers, nor link those libraries. scene/ sits above backends/ in
#   the picture only because the programs wire the two together: it builds the game's objects
#   on platform/'s interfaces, which the backends implement.
# Usage: tools/checks/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root"

# Folder -> layer, bottom first.
declare -A layer=(
    [common]=0 [platform]=1 [rules]=2 [timed]=3 [services]=4 [widgets]=5
    [progression]=6 [challenges]=6 [devtools]=6 [core]=7
    [backends/sdl]=8 [backends/sqlite]=8 [backends/curl]=8 [backends/http]=8 [backends/desktop]=8
    [scene]=9 [automation]=10 [replay]=11 [session]=12
    [app]=13 [tools/sim]=13 [tools/timeserver]=13 [tools/artpreview]=13 [tools/checks]=13
)
game_folders=(common platform rules timed services widgets progression challenges devtools core scene)
# Headers of the libraries the game folders must not see.
banned_header='^(SDL[^/]*\.h|SDL2/|sqlite3|curl/|boost/|fontconfig/)'
# Their CMake targets and variables.
banned_link='SDL2::|SDL2_[a-z]+::|SQLite::|SQLite3|CURL::|Boost::|FONTCONFIG|PkgConfig::FONTCONFIG'

# The folder of a path, in REPLY: the two-part name of a backend or tool, else the first part,
# else empty.
folder_of() {
    local rest="${1#*/}"
    case "$1" in
        backends/*/* | tools/*/*) REPLY="${1%%/*}/${rest%%/*}" ;;
        */*) REPLY="${1%%/*}" ;;
        *) REPLY="" ;;
    esac
}

is_game_folder() {
    local f
    for f in "${game_folders[@]}"; do [[ "$1" == "$f" ]] && return 0; done
    return 1
}

problems=0
report() {
    echo "$1: $2"
    problems=$((problems + 1))
}

# Uses between folders of one layer, for the cycle check: "from to" -> the first file:line.
declare -A same_layer_use=()

# One use of folder `to` by folder `from`, seen at `where` as `what`; `verb` is "includes" or
# "links".
check_use() {
    local from="$1" to="$2" where="$3" verb="$4" what="$5"
    [[ "$from" == "$to" ]] && return 0
    if is_game_folder "$from" && [[ "$to" == backends/* ]]; then
        report "$where" "game folder $from/ $verb $what of $to/; the game reaches backends only through platform/ interfaces"
    elif ((layer[$to] > layer[$from])); then
        report "$where" "$from/ (layer ${layer[$from]}) $verb $what of $to/ (layer ${layer[$to]})"
    elif ((layer[$to] == layer[$from])) && [[ -z "${same_layer_use["$from $to"]+set}" ]]; then
        same_layer_use["$from $to"]="$where"
    fi
}

# A folder of sources that the table does not know would go unchecked.
while read -r source; do
    folder_of "${source#./}"
    folder="$REPLY"
    if [[ -z "$folder" ]]; then
        report "${source#./}" "a source file at the top of the tree has no layer"
        continue
    fi
    [[ -n "${layer[$folder]+set}" ]] || report "${source#./}" "folder $folder/ has no layer here; add it to the table"
done < <(find . -path ./.git -prune -o \( -path './build*' -o -path ./tests -o -path ./bench -o -path ./fuzz \) -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print | sort)

mapfile -t files < <(find "${!layer[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) 2>/dev/null | sort)
for file in "${files[@]}"; do
    folder_of "$file"
    from="$REPLY"
    while IFS=: read -r line target; do
        [[ -z "$target" ]] && continue
        if [[ "$target" == ../* || "$target" == */../* ]]; then
            report "$file:$line" "includes \"$target\" through \"..\"; name it from the source root"
            continue
        fi
        if is_game_folder "$from" && [[ "$target" =~ $banned_header ]]; then
            report "$file:$line" "game folder $from/ includes <$target>"
            continue
        fi
        folder_of "$target"
        to="$REPLY"
        [[ -z "$to" || -z "${layer[$to]+set}" ]] && continue
        check_use "$from" "$to" "$file:$line" includes "$target"
    done < <(sed -nE 's@^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*@\1@p;t;s@.*@@p' "$file" |
        awk '{ if ($0 != "") print NR ":" $0 }')
done

# The CMake targets each folder declares, so a link names the folder it reaches.
cmake_files=()
for folder in "${!layer[@]}"; do
    [[ -f "$folder/CMakeLists.txt" ]] && cmake_files+=("$folder/CMakeLists.txt")
done
mapfile -t cmake_files < <(printf '%s\n' "${cmake_files[@]}" | sort)
# A CMakeLists.txt without its comments, as "line:text".
cmake_lines() { sed -E 's/#.*//' "$1" | awk '{ print NR ":" $0 }'; }
declare -A target_folder=()
for cmake_file in "${cmake_files[@]}"; do
    folder="${cmake_file%/CMakeLists.txt}"
    while read -r target; do
        target_folder[$target]="$folder"
    done < <(cmake_lines "$cmake_file" | grep -oE '(glim_library|add_library|add_executable)\([[:space:]]*[A-Za-z0-9_.+-]+' |
        sed -E 's/.*\([[:space:]]*//')
done

for cmake_file in "${cmake_files[@]}"; do
    from="${cmake_file%/CMakeLists.txt}"
    while IFS=: read -r line text; do
        if is_game_folder "$from" && [[ "$text" =~ $banned_link ]]; then
            report "$cmake_file:$line" "game folder $from/ links ${BASH_REMATCH[0]}"
        fi
        for word in $(grep -oE '[A-Za-z0-9_.+:-]+' <<<"$text"); do
            to="${target_folder[$word]:-}"
            [[ -n "$to" ]] && check_use "$from" "$to" "$cmake_file:$line" links "$word"
        done
    done < <(cmake_lines "$cmake_file")
done

# Cycles among folders of one layer: a depth-first walk of their uses, where a use that leads
# back to a folder still being walked closes a cycle.
declare -A state=()
path=()
walk() {
    local from="$1" pair to i j cycle evidence
    state[$from]=walking
    path+=("$from")
    for pair in "${!same_layer_use[@]}"; do
        [[ "${pair%% *}" == "$from" ]] || continue
        to="${pair#* }"
        if [[ "${state[$to]:-}" == walking ]]; then
            for ((j = ${#path[@]} - 1; j >= 0; j--)); do [[ "${path[j]}" == "$to" ]] && break; done
            cycle="" evidence=""
            for ((i = j; i < ${#path[@]}; i++)); do
                cycle+="${path[i]}/ -> "
                if ((i + 1 < ${#path[@]})); then
                    evidence+="${same_layer_use["${path[i]} ${path[i + 1]}"]}, "
                fi
            done
            evidence+="${same_layer_use[$pair]}"
            report "${same_layer_use[$pair]}" "folders of layer ${layer[$to]} use each other in a cycle: $cycle$to/ ($evidence)"
        elif [[ -z "${state[$to]:-}" ]]; then
            walk "$to"
        fi
    done
    unset 'path[${#path[@]}-1]'
    state[$from]=done
}
for folder in $(printf '%s\n' "${!layer[@]}" | sort); do
    [[ -z "${state[$folder]:-}" ]] && walk "$folder"
done

if ((problems)); then
    echo "check-layers: $problems violation(s) of the layer rules" >&2
    exit 1
fi
echo "check-layers: ${#files[@]} files and ${#cmake_files[@]} CMakeLists.txt, no violation"
