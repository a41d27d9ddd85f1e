#!/usr/bin/env bash
# Builds the fuzzers with clang's libFuzzer (ASan and UBSan, build-fuzz/) and
# runs each of them for SECONDS (default 60), seeded from the real files of
# its kind and the kept inputs, its corpus kept in build-fuzz/corpus/NAME
# between runs. As many run at once as there are cores, so that the time
# allowed for one input (10 s: a scene file of a few kilobytes taking
# seconds is a fault) is a core's time on a small machine too.
# An input that crashes a fuzzer, takes too long or too much memory fails
# the run. The log then holds the input itself (in base64, as a command that
# writes it back), since a CI machine is gone after the run: keep it as a
# regression case for the normal tests in tests/fuzz/NAME/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/deps.sh"

dir="$root/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHK_FUZZ=ON > /dev/null
fi
names=()
for source in "$root"/fuzz/*.cpp; do
  name="$(basename "$source" .cpp)"
  case "$name" in FuzzTarget|FuzzMain) continue ;; esac
  names+=("$name")
done
cmake --build "$dir" --target "${names[@]/#/fuzz_}"

# The seed folders, as each target names them.
seeds_of() {
  sed -n 's/^HK_FUZZ_TARGET([a-z_]*, {\(.*\)}).*/\1/p' "$root/fuzz/$1.cpp" | tr -d '"' | tr ',' '\n' |
    sed 's/^ *//; s/ *$//' | while read -r d; do [ -n "$d" ] && echo "$root/$d"; done
}

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stamp="$dir/fuzz-started"
touch "$stamp"
start() {
  local name="$1" seeds
  mkdir -p "$dir/corpus/$name" "$dir/crashes/$name"
  mapfile -t seeds < <(seeds_of "$name")
  [ -d "$root/tests/fuzz/$name" ] && seeds+=("$root/tests/fuzz/$name")
  # A fuzzer that does not end on its own (seen: one stuck in its report of
  # running out of memory) is ended, and fails the run.
  timeout -k 10 $((seconds + 120)) "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=40000 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$name/" "$dir/corpus/$name" "${seeds[@]}" > "$dir/$name.log" 2>&1
}

# What a failed fuzzer found in this run, shown whole (up to 64 KB) with the
# command that writes it back into the source tree.
show_inputs() {
  local name="$1" input base size limit=65536
  while IFS= read -r input; do
    base="$(basename "$input")"
    size="$(stat -c %s "$input")"
    echo "  the input, $size bytes (here: $input); to keep it as a regression case, run in the source folder:"
    [ "$size" -gt "$limit" ] && echo "  (only its first $limit bytes follow)"
    echo "base64 -d > tests/fuzz/$name/$base <<'INPUT'"
    head -c "$limit" "$input" | base64
    echo "INPUT"
  done < <(find "$dir/crashes/$name" -type f -newer "$stamp" | sort)
}

slots="$(nproc)"
failed=0
for ((first = 0; first < ${#names[@]}; first += slots)); do
  wave=("${names[@]:first:slots}")
  pids=()
  for name in "${wave[@]}"; do
    start "$name" &
    pids+=($!)
  done
  for i in "${!wave[@]}"; do
    name="${wave[$i]}"
    status=0
    wait "${pids[$i]}" || status=$?
    if [ "$status" -eq 0 ]; then
      runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/$name.log")"
      echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, no fault"
    else
      failed=1
      echo "fuzz $name: FAILED (log: $dir/$name.log)"
      if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "  it did not end within $((seconds + 120)) s and was stopped"
      fi
      grep -E "^==[0-9]+== ?ERROR|^SUMMARY|Test unit written" "$dir/$name.log" | head -5 || true
      show_inputs "$name"
    fi
  done
done
exit "$failed"
