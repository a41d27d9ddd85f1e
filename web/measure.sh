#!/usr/bin/env bash
# The web version's measures, each figure beside its goal or an anchor
# taken in the same run (after ./test, or scripts/build.sh and
# scripts/web.sh, have built the game and the site):
#   transfer  what a first visit transfers, as served (compressed), and the wasm
#   cpu       the browser's CPU: the still room against a page drawn once and
#             idle, the clock and the loading spinner against a bare 60 fps
#             canvas loop
#   startup   the browser test's time to the first frame and wasm heap
#   saves     the saves' bytes and durability (web/measure_saves.sh)
# The first two are modules in web/measures/ that export `name` and `run`: a
# new measure of the page is a new file there.
#   web/measure.sh [NAME...]   (all of them without names)
#   HK_MEASURE_SECONDS=N       the span each CPU figure is taken over (default 20)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$root/build-web/site"
[ -f "$site/index.html" ] || { echo "web/measure.sh: no site to measure; build it first: scripts/web.sh" >&2; exit 2; }
wanted() { [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; }
modules=()
for name in "$@"; do [ "$name" = startup ] || [ "$name" = saves ] || modules+=("$name"); done
if [ $# -eq 0 ] || [ ${#modules[@]} -gt 0 ]; then
  HK_NODE_MODULES="$root/build-web/npm/node_modules" node "$root/web/measures/run.mjs" "$site" "${modules[@]}"
fi
name=startup
if wanted "$@"; then
  echo "== startup"
  ctest --test-dir "$root/build-web/game" -R '^web\.browser$' -V | grep 'measure:' || true
fi
name=saves
if wanted "$@"; then
  echo "== saves"
  "$root/web/measure_saves.sh"
fi
