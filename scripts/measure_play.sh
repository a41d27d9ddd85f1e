#!/usr/bin/env bash
# Times a newcomer's first ./play: from a fresh clone (the Debian packages
# already installed) to the game's first picture in its window, for two
# commits in the same run, on the same cores, in the order A B B A; prints
# each time and the ratio of the best of each. The title follows the first
# picture after the loading spinner's 5 s in both.
#   scripts/measure_play.sh [BASE [COMMIT]]   (default: main and HEAD)
# HK_CORES names the cores to run on (default 0,1: a small CI machine).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base="$(git -C "$root" rev-parse "${1:-main}")"
commit="$(git -C "$root" rev-parse "${2:-HEAD}")"
cores="${HK_CORES:-0,1}"
source "$root/scripts/xvfb.sh"
export SDL_AUDIODRIVER=dummy

# Seconds from a fresh clone of $1 to its first picture.
cold_play() {
  local run="$work/run-$2" start end
  rm -rf "$run"
  git clone --quiet --no-checkout "$root" "$run/clone"
  git -C "$run/clone" checkout --quiet "$1"
  start="$(date +%s.%N)"
  (cd "$run/clone" && XDG_DATA_HOME="$run/data" XDG_CONFIG_HOME="$run/config" XDG_STATE_HOME="$run/state" \
     exec taskset -c "$cores" ./play > "$run/play.log" 2>&1) &
  local p=$!
  pids+=($p)
  until grep -q "First frame drawn" "$run/state/hollowkey/hollowkey.log" 2>/dev/null; do
    kill -0 "$p" 2>/dev/null || { tail -20 "$run/play.log" >&2; echo "measure_play: ./play of $1 ended" >&2; exit 1; }
    sleep 0.2
  done
  end="$(date +%s.%N)"
  kill "$p" 2>/dev/null || true
  wait "$p" 2>/dev/null || true
  rm -rf "$run"
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", b - a }'
}

a=()
b=()
a+=("$(cold_play "$base" a1)")
b+=("$(cold_play "$commit" b1)")
b+=("$(cold_play "$commit" b2)")
a+=("$(cold_play "$base" a2)")
ma="$(printf '%s\n' "${a[@]}" | sort -n | head -1)"
mb="$(printf '%s\n' "${b[@]}" | sort -n | head -1)"
echo "cold ./play to the first picture, on cores $cores (A B B A)"
echo "anchor: ${base:0:10}   ${a[*]} s"
echo "        ${commit:0:10}   ${b[*]} s"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "ratio of the best runs      %.2f\n", b / a }'
