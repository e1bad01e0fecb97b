#!/usr/bin/env bash
# Fails, naming file and line, when clang-tidy (.clang-tidy) finds something in the project's C++ sources.
# usage: tools/check-tidy.sh [BUILD_DIR [JOBS]]   (a configured build with compile_commands.json; default build/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
jobs=${2:-$(nproc)}
database="$build/compile_commands.json"
if ! [ -r "$database" ]; then
    echo "tidy: no $database (configure with CMAKE_EXPORT_COMPILE_COMMANDS, as the presets do)" >&2
    exit 1
fi
# Every translation unit of ours once; headers are checked inside the units that include them.
ours="^$(printf %s "$top" | sed 's/[].[\*^$()+?{}|]/\\&/g')/(src|tests|tools|bench|fuzz)/"
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | grep -E "$ours" | sort -u)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
start=$SECONDS
# One log per unit, so that parallel runs do not interleave their lines.
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
    'log="$3/$(printf %s "$2" | tr / _).log"; clang-tidy -p "$1" --quiet "$2" >"$log" 2>&1 || echo "$2" >>"$3/failed"' \
    _ "$build" {} "$logs"
if [ -s "$logs/failed" ]; then
    # A header's finding comes once from every unit that includes it: name each place once.
    cat "$logs"/*.log | sed "s#^$top/##" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (error|warning):' | sort -t: -k1,1 -k2,2n -k3,3n |
        uniq >"$logs/findings" || true
    if [ -s "$logs/findings" ]; then
        cat "$logs/findings" >&2
        echo "tidy: $(wc -l <"$logs/findings") findings in $(wc -l <"$logs/failed") of ${#files[@]} units" >&2
    else
        # clang-tidy failed without a finding of its own (a unit that does not compile for clang, say).
        while read -r unit; do cat "$logs/$(printf %s "$unit" | tr / _).log" >&2; done <"$logs/failed"
        echo "tidy: clang-tidy failed on $(wc -l <"$logs/failed") of ${#files[@]} units" >&2
    fi
    exit 1
fi
echo "tidy: ${#files[@]} units clean under .clang-tidy ($((SECONDS - start)) s on $jobs jobs)"
