#!/usr/bin/env bash
# The saves' measures, in one run (after ./test, or scripts/build.sh and
# scripts/web.sh, have built the game and the site):
#  - the bytes each commit hands to the browser's storage over the whole
#    walkthrough (build/bench/hk_save_rows), beside the size of the store's
#    file and journal at its end (what the earlier page copied at each move);
#  - in the browser: tap to the end of the write, and bare transactions of
#    the same size from the same page; then the browser killed 50 ms after a
#    pickup TRIALS times, 20 ms after it and at once half as often
#    (web/measure_saves.mjs).
#   web/measure_saves.sh [TRIALS]   (default 20)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake --build "$root/build" --target hk_save_rows > /dev/null
"$root/build/bench/hk_save_rows"
HK_NODE_MODULES="$root/build-web/npm/node_modules" node "$root/web/measure_saves.mjs" "$root/build-web/site" \
  "$root/build-web/measure-saves" "${1:-20}"
