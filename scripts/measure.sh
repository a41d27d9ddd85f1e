#!/usr/bin/env bash
# Measures the window on a display of its own (Xvfb): the CPU a still scene
# takes, against a bare SDL2 loop that redraws 60 times a second; the peak
# memory with the font loaded; and the time from process start to the
# first frame drawn. Usage: scripts/measure.sh [SECONDS]   (default 10)
# HK_BUILD_DIR names a build to measure instead of the one in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
dir="${HK_BUILD_DIR:-}"
[ -n "$dir" ] || dir="$("$root/scripts/build.sh" | tail -n 1)"
cmake --build "$dir" --target hk_bare_loop > /dev/null
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
tick="$(getconf CLK_TCK)"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# CPU of process $1 over $seconds, in percent of one core.
cpu_percent() {
  local a b
  a="$(cpu_ticks "$1")"
  sleep "$seconds"
  b="$(cpu_ticks "$1")"
  awk -v d="$((b - a))" -v t="$tick" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}
wait_for_line() {
  for _ in $(seq 200); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "measure: '$2' never appeared in $1" >&2
  return 1
}

# A still scene in the window, without a sound device and with SDL's silent
# one (which mixes the looping music just as a real device would).
for sound in none dummy; do
  log="$work/game-$sound.log"
  SDL_AUDIODRIVER="$sound" "$dir/hollowkey" --scene demo --store "$work/save-$sound.db" 2>"$log" &
  game=$!
  pids+=($game)
  wait_for_line "$log" "First frame drawn"
  sleep 2
  idle="$(cpu_percent "$game")"
  peak="$(awk '/VmHWM/ { print $2 / 1024 }' "/proc/$game/status")"
  kill -TERM "$game"
  wait "$game" || true
  drawn="$(grep -o '[0-9]* pictures drawn' "$log" || true)"
  echo "still scene, sound device '$sound': ${idle}% of one core; peak memory ${peak} MiB; ${drawn:-?}"
done

"$dir/bench/hk_bare_loop" &
bare=$!
pids+=($bare)
sleep 2
echo "bare SDL2 loop redrawing at 60 fps: $(cpu_percent "$bare")% of one core"
kill -TERM "$bare" 2>/dev/null || true
wait "$bare" 2>/dev/null || true

# Start-up: five runs of a script that ends after the first scene.
printf 'scene demo\n' > "$work/first.play"
times=()
for i in 1 2 3 4 5; do
  SDL_AUDIODRIVER=none "$dir/hollowkey" --store "$work/first.db" --script "$work/first.play" 2>"$work/first.log"
  times+=("$(grep -o 'First frame drawn [0-9]*' "$work/first.log" | grep -o '[0-9]*$')")
done
sorted="$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')"
echo "process start to first frame: ${sorted}ms (median $(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p) ms)"
SDL_AUDIODRIVER=dummy /usr/bin/time -v "$dir/hollowkey" --store "$work/first.db" --script "$work/first.play" 2>"$work/time.log" || true
echo "peak memory of a start-up run (/usr/bin/time -v): $(awk -F': ' '/Maximum resident/ { printf "%.1f MiB", $2 / 1024 }' "$work/time.log")"
