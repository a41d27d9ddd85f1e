#!/usr/bin/env bash
# The web version's measures, each figure beside its goal or an anchor
# taken in the same run (after scripts/web.sh has built the site):
#   transfer  what a first visit transfers, as served (compressed), and the wasm
#   cpu       the browser's CPU: the still room against a page drawn once and
#             idle, the clock and the loading spinner against a bare 60 fps
#             canvas loop
# and, run with no names, the browser test's time to the first frame and
# wasm heap. Each measure is a module in web/measures/ that exports `name`
# and `run`: a new measure is a new file there.
#   web/measure.sh [NAME...]
#   HK_MEASURE_SECONDS=N   the span each CPU figure is taken over (default 20)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$root/build-web/site"
[ -f "$site/index.html" ] || { echo "web/measure.sh: no site to measure; build it first: scripts/web.sh" >&2; exit 2; }
export HK_NODE_MODULES="$root/build-web/npm/node_modules"
node "$root/web/measures/run.mjs" "$site" "$@"
if [ $# -eq 0 ]; then
  echo "== startup"
  ctest --test-dir "$root/build-web/game" -R '^web\.browser$' -V | grep 'measure:' || true
fi
