#!/usr/bin/env bash
# Times the asset builder: a full run into an empty folder, then runs with nothing changed.
# usage: bench/assets_speed.sh [BUILD_DIR]     (default: build; the builder and the npm data must be built)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
tool=$build/quillpad-assets
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() { "$tool" --content "$top/content" --out "$out/assets" --npm "$build/npm/node_modules" 2>/dev/null; }
seconds() { local s e; s=$(date +%s.%N); run; e=$(date +%s.%N); awk -v s="$s" -v e="$e" 'BEGIN { print e - s }'; }
full=$(seconds)
files=$(find "$out/assets" -type f | wc -l)
best=999
for _ in 1 2 3 4 5; do
  t=$(seconds)
  best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (t < b ? t : b) }')
done
printf 'files made:            %d\n' "$files"
printf 'full run:              %.3f s on %d cores\n' "$full" "$(nproc)"
printf 'nothing changed (best of 5): %.3f s\n' "$best"
