#!/usr/bin/env bash
# The web version's measures: the site's transfer size (each file gzipped,
# as a server would send it), then the browser test, which prints the time
# from navigation to the first frame and the wasm heap after its walk.
#   web/measure.sh   (after scripts/web.sh has built the site)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$root/build-web/site"
total=0
while read -r f; do
  gz=$(gzip -9c "$site/$f" | wc -c)
  total=$((total + gz))
  printf '%-30s %9d bytes, %9d gzipped\n' "$f" "$(stat -c%s "$site/$f")" "$gz"
done < <(cd "$site" && find . -type f ! -name '.*' | sed 's|^\./||' | sort)
awk -v t="$total" 'BEGIN { printf "site, gzipped: %.2f MB\n", t / 1e6 }'
ctest --test-dir "$root/build-web/game" -R '^web\.browser$' -V | grep 'measure:' || true
"$root/web/measure_saves.sh"
