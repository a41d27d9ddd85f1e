#!/usr/bin/env bash
# Measures the game against anchors taken in the same run, on a display of
# its own (Xvfb), and prints each beside its anchor:
#   - CPU of the window, in % of one core (the kernel's run time of all the
#     process's threads): the room still, without a sound device and with
#     music mixed on SDL's silent one; the clock's pendulum; the loading
#     spinner. Anchors: a bare SDL2 loop redrawing at 60 fps, and a bare one
#     asleep in its event wait (the floor).
#   - peak memory in the window and of a start-up run;
#   - process start to first picture, of the loading scene and of the room
#     (--scene main), against a bare SDL window with the same font (medians
#     of interleaved runs, the scenes' parsed files kept from a first run);
#   - the room's scene loaded again, against parsing its files (hk_bench);
#   - a scene file of 36.7 MB and 1.8 million objects, refused at its
#     bounds, against a headless start of a one-object scene;
#   - the whole walkthrough headless, against its scene loads alone;
#   - the save (hk_bench's Save and Raw benchmarks);
#   - texture eviction: the cost of each texture evicted, with 256 and with
#     4096 kept.
# Usage: scripts/measure.sh [SECONDS]   (default 10; the spinner shows 4)
# HK_BUILD_DIR names a build to measure instead of the one in build/;
# HK_STARTS the number of start-up runs of each (default 9);
# HK_OTHER_BUILD_DIR a second build (one linked with other flags, such as
# -Wl,-z,now) whose start is measured in the same interleaved runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
starts="${HK_STARTS:-9}"
dir="${HK_BUILD_DIR:-}"
[ -n "$dir" ] || dir="$("$root/scripts/build.sh" | tail -n 1)"
cmake --build "$dir" --target hk_bare_loop hk_bare_start hk_bench > /dev/null
game="$dir/hollowkey"
other=""
[ -z "${HK_OTHER_BUILD_DIR:-}" ] || other="$HK_OTHER_BUILD_DIR/hollowkey"
source "$root/scripts/xvfb.sh"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
tick="$(getconf CLK_TCK)"

# Nanoseconds process $1 has run, all threads (clock ticks where the kernel
# keeps no schedstat).
run_ns() {
  local t=0 a
  if [ -r "/proc/$1/schedstat" ]; then
    for f in /proc/"$1"/task/*/schedstat; do read -r a _ < "$f" 2>/dev/null && t=$((t + a)); done
  else
    t=$(awk -v k="$tick" '{ printf "%d", ($14 + $15) * 1e9 / k }' "/proc/$1/stat")
  fi
  echo "$t"
}
# CPU of process $1 over $2 seconds, in percent of one core.
cpu_percent() {
  local a b
  a="$(run_ns "$1")"
  sleep "$2"
  b="$(run_ns "$1")"
  awk -v d="$((b - a))" -v s="$2" 'BEGIN { printf "%.2f", d / 1e7 / s }'
}
wait_for_line() {
  for _ in $(seq 200); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "measure: '$2' never appeared in $1" >&2
  return 1
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The game in its window for a sample: NAME, SECONDS, WARM-UP, then options.
sample() {
  local name=$1 secs=$2 warm=$3 log="$work/$1.log"
  shift 3
  "$game" --verbose "$@" 2>"$log" &
  local p=$!
  pids+=($p)
  wait_for_line "$log" "First frame drawn"
  sleep "$warm"
  local cpu peak
  cpu="$(cpu_percent "$p" "$secs")"
  peak="$(awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$p/status")"
  kill -TERM "$p"
  wait "$p" || true
  echo "$cpu $peak $(grep -o '[0-9]* frames; [0-9]* pictures drawn' "$log" || echo '?')"
}

# CPU of a bare SDL2 program (its options given) once it has settled.
bare_cpu() {
  "$dir/bench/hk_bare_loop" "$@" &
  local p=$!
  pids+=($p)
  sleep 2
  cpu_percent "$p" "$seconds"
  kill -TERM "$p" 2>/dev/null || true
  wait "$p" 2>/dev/null || true
}

echo "== CPU in the window, % of one core (${seconds} s samples)"
echo "anchor: bare SDL2 loop redrawing at 60 fps      $(bare_cpu)%"
echo "anchor: bare SDL2 window asleep in its event wait $(bare_cpu --wait)%"

# The clock's view: a store saved there by a headless tap.
printf 'scene main\ntap /Frames/walls/N/hsClock\nexpect active /Frames/north/Clock\n' > "$work/clock.play"
"$game" --headless --store "$work/clock.db" --script "$work/clock.play" 2>/dev/null

read -r still peak rest < <(SDL_AUDIODRIVER=none sample still "$seconds" 2 --scene main --store "$work/still.db")
echo "room still, no sound device                      ${still}%  ($rest; peak ${peak} MiB)"
read -r music _ rest < <(SDL_AUDIODRIVER=dummy sample music "$seconds" 2 --scene main --store "$work/music.db")
echo "room still, music on SDL's silent device          ${music}%  ($rest)"
read -r clock _ rest < <(SDL_AUDIODRIVER=none sample clock "$seconds" 2 --scene main --store "$work/clock.db")
echo "clock view, pendulum at 12 poses a second         ${clock}%  ($rest)"
read -r spin _ rest < <(SDL_AUDIODRIVER=none sample spinner 4 0.3 --scene loading --store "$work/spin.db")
echo "loading spinner (before the title at 5 s)         ${spin}%  ($rest)"

# A game's start to its first picture, in ms, over the store in first.db:
# the program ($1) and its options.
game_start() {
  local bin=$1
  shift
  SDL_AUDIODRIVER=none "$bin" --verbose --store "$work/first.db" "$@" 2>"$work/first.log" &
  local p=$!
  pids+=($p)
  wait_for_line "$work/first.log" "First frame drawn"
  kill -TERM "$p"
  wait "$p" || true
  grep -o 'First frame drawn [0-9]*' "$work/first.log" | grep -o '[0-9]*$'
}
list() { printf '%s\n' "$@" | sort -n | tr '\n' ' '; }

echo "== Start: process start to first picture, ms (medians of $starts interleaved runs)"
# A player's store and the parsed scenes kept between runs, made by first runs.
game_start "$game" > /dev/null
game_start "$game" --scene main > /dev/null
[ -z "$other" ] || game_start "$other" --scene main > /dev/null
bare_ms=() game_ms=() main_ms=() other_ms=() other_main_ms=()
for _ in $(seq "$starts"); do
  bare_ms+=("$("$dir/bench/hk_bare_start" | grep -o '[0-9]* ms' | grep -o '[0-9]*')")
  game_ms+=("$(game_start "$game")")
  main_ms+=("$(game_start "$game" --scene main)")
  if [ -n "$other" ]; then
    other_ms+=("$(game_start "$other")")
    other_main_ms+=("$(game_start "$other" --scene main)")
  fi
done
b="$(printf '%s\n' "${bare_ms[@]}" | median)"
echo "anchor: bare SDL window with the game's font      ${b} ms  ($(list "${bare_ms[@]}"))"
start_line() {  # LABEL, then the runs
  local label=$1 m
  shift
  m="$(printf '%s\n' "$@" | median)"
  printf '%-49s %s ms  %.2f x  (%s)\n' "$label" "$m" "$(awk -v g="$m" -v b="$b" 'BEGIN { print g / b }')" "$(list "$@")"
}
start_line "game, loading scene" "${game_ms[@]}"
start_line "game, --scene main" "${main_ms[@]}"
if [ -n "$other" ]; then
  start_line "HK_OTHER_BUILD_DIR, loading scene" "${other_ms[@]}"
  start_line "HK_OTHER_BUILD_DIR, --scene main" "${other_main_ms[@]}"
fi
# A player's very first start, before any parsed scene is kept.
cold_ms=()
for i in $(seq "$starts"); do cold_ms+=("$(XDG_CACHE_HOME="$work/cold-$i" game_start "$game" --scene main)"); done
start_line "game, --scene main, a first start (no cache)" "${cold_ms[@]}"
printf 'scene loading\n' > "$work/first.play"
SDL_AUDIODRIVER=dummy /usr/bin/time -v "$game" --store "$work/first.db" --script "$work/first.play" 2>"$work/time.log" || true
echo "peak memory of a start-up run (/usr/bin/time -v): $(awk -F': ' '/Maximum resident/ { printf "%.1f MiB", $2 / 1024 }' "$work/time.log")"

echo "== Scene loads (hk_bench, ms)"
"$dir/bench/hk_bench" --benchmark_filter='LoadMain|ParseMainFiles' 2>/dev/null | awk '/^BM_/ { printf "%-44s %s %s\n", $1, $2, $3 }'

echo "== A scene file far larger than any room: 36.7 MB, 1.8 million objects (wall s, peak MiB)"
# An assets folder of the game's own, with the big file beside its scenes.
big="$work/big"
mkdir -p "$big/scenes"
for f in "$root"/assets/*; do [ "$(basename "$f")" = scenes ] || ln -s "$f" "$big/"; done
for f in "$root"/assets/scenes/*; do ln -s "$f" "$big/scenes/"; done
awk 'BEGIN { print "objects:"; for (i = 0; i < 1800000; ++i) printf "  - {name: o%d}\n", i }' > "$big/scenes/big.yaml"
printf 'objects:\n  - {name: a}\n' > "$big/scenes/tiny.yaml"
printf 'scenes:\n  max_file_mb: 64\n' > "$work/big-limit.yaml"
: > "$work/none.play"  # the start scene, then the end
bounded() {  # SCENE, then options
  local scene=$1
  shift
  HOLLOWKEY_ASSETS="$big" /usr/bin/time -f "%e %M" -o "$work/t" "$game" --headless --scene "$scene" \
    --store "$work/big.db" --script "$work/none.play" "$@" 2>"$work/big.log" >/dev/null || true
  # (time's last line: before it, a line on the exit status)
  printf '%s s, %s MiB' "$(tail -n 1 "$work/t" | awk '{ print $1 }')" "$(tail -n 1 "$work/t" | awk '{ printf "%.0f", $2 / 1024 }')"
  local said
  said="$(grep -o 'scenes/big.yaml.*' "$work/big.log" | head -n 1 | cut -c1-70)"
  [ -z "$said" ] || printf '  (%s)' "$said"
}
echo "anchor: a headless start of a one-object scene   $(bounded tiny)"
echo "refused before it is read (scenes.max_file_mb 4) $(bounded big)"
echo "with scenes.max_file_mb 64: its object bound     $(bounded big --config "$work/big-limit.yaml")"

echo "== Walkthrough headless: wall and CPU seconds (every save is an fsync: the wall follows the disk)"
walk="$root/tests/scripts/walkthrough.play"
# Its first line's "#! OPTIONS" (which the game applies) kept for the anchor too.
{ sed -n '1{/^#!/p}' "$walk"; grep -E '^(scene|restart)( |$)' "$walk"; } > "$work/loads.play"
timed() {
  /usr/bin/time -f "%e %U %S" -o "$work/t" "$game" --headless --store "$1" --script "$2" >/dev/null 2>&1 ||
    echo "measure: $2 failed" >&2
  tail -n 1 "$work/t" | awk '{ printf "wall %.2f s, CPU %.2f s", $1, $2 + $3 }'
}
echo "anchor: its $(grep -cv "^#!" "$work/loads.play") scene and restart lines alone        $(timed "$work/loads.db" "$work/loads.play")"
echo "whole walkthrough                                 $(timed "$work/walk.db" "$walk")"

echo "== Save (hk_bench: the room's save against a raw transaction of the same shape, interleaved)"
"$dir/bench/hk_bench" --benchmark_filter='^BM_Save' 2>/dev/null |
  awk '/^BM_Save/ { for (i = 1; i <= NF; ++i) if ($i ~ /=/) { split($i, kv, "="); printf "%-24s %s\n", kv[1], kv[2] } }'

echo "== Texture eviction (hk_bench)"
"$dir/bench/hk_bench" --benchmark_filter='TextureEviction' 2>/dev/null | awk '/^BM_/ { for (i = 1; i <= NF; ++i) if ($i ~ /^per_eviction=/) print $1, $i }'
