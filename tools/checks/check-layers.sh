#!/usr/bin/env bash
# Checks the include graph against the layers of DESIGN.md: no file includes one of a higher
# layer (or reaches up with "../"), and the game folders include no SDL, SQLite, curl, Boost or
# fontconfig header nor link those libraries. Prints each violation as file:line and exits 1 if
# there is any. Usage: tools/checks/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root"

# Folder -> layer, bottom first. Folders on one layer may include each other.
declare -A layer=(
    [common]=0 [platform]=1 [rules]=2 [timed]=3 [services]=4 [widgets]=5
    [progression]=6 [challenges]=6 [devtools]=6 [core]=7
    [backends/sdl]=8 [backends/sqlite]=8 [backends/curl]=8 [backends/desktop]=8
    [scene]=9 [automation]=10 [session]=11
    [app]=12 [tools/sim]=12 [tools/timeserver]=12 [tools/artpreview]=12 [tools/checks]=12
)
game_folders=(common platform rules timed services widgets progression challenges devtools core)
# Headers of the libraries the game folders must not see.
banned_header='^(SDL[^/]*\.h|SDL2/|sqlite3|curl/|boost/|fontconfig/)'
# Their CMake targets and variables.
banned_link='SDL2::|SDL2_[a-z]+::|SQLite::|SQLite3|CURL::|Boost::|FONTCONFIG|PkgConfig::FONTCONFIG'

# The folder of a path: the two-part name of a backend or tool, else the first part.
folder_of() {
    case "$1" in
        backends/*/* | tools/*/*) echo "${1%%/*}/$(cut -d/ -f2 <<<"$1")" ;;
        */*) echo "${1%%/*}" ;;
        *) echo "" ;;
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

# A folder of sources that the table does not know would go unchecked.
while read -r source; do
    folder="$(folder_of "${source#./}")"
    if [[ -z "$folder" ]]; then
        report "${source#./}" "a source file at the top of the tree has no layer"
        continue
    fi
    [[ -n "${layer[$folder]+set}" ]] || report "${source#./}" "folder $folder/ has no layer here; add it to the table"
done < <(find . -path ./.git -prune -o \( -path './build*' -o -path ./tests -o -path ./bench -o -path ./fuzz \) -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print | sort)

mapfile -t files < <(find "${!layer[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) 2>/dev/null | sort)
for file in "${files[@]}"; do
    from="$(folder_of "$file")"
    from_layer="${layer[$from]}"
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
        to="$(folder_of "$target")"
        [[ -z "$to" || -z "${layer[$to]+set}" ]] && continue
        if ((layer[$to] > from_layer)); then
            report "$file:$line" "$from/ (layer $from_layer) includes $target of $to/ (layer ${layer[$to]})"
        fi
    done < <(sed -nE 's@^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*@\1@p;t;s@.*@@p' "$file" |
        awk '{ if ($0 != "") print NR ":" $0 }')
done

for folder in "${game_folders[@]}"; do
    cmake_file="$folder/CMakeLists.txt"
    [[ -f "$cmake_file" ]] || continue
    while IFS=: read -r line text; do
        report "$cmake_file:$line" "game folder $folder/ links ${text//[[:space:]]/ }"
    done < <(grep -nE "$banned_link" "$cmake_file" || true)
done

if ((problems)); then
    echo "check-layers: $problems violation(s) of the layer rules" >&2
    exit 1
fi
echo "check-layers: ${#files[@]} files, no violation"
