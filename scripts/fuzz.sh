#!/usr/bin/env bash
# Builds the fuzzers with clang's libFuzzer (ASan and UBSan, build-fuzz/) and
# runs each of them at once for SECONDS (default 60), seeded from the real
# files of its kind, its corpus kept in build-fuzz/corpus/NAME between runs.
# An input that crashes a fuzzer fails the run; keep it as a regression case
# for the normal tests in tests/fuzz/NAME/.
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
pids=()
for name in "${names[@]}"; do
  mkdir -p "$dir/corpus/$name" "$dir/crashes/$name"
  mapfile -t seeds < <(seeds_of "$name")
  [ -d "$root/tests/fuzz/$name" ] && seeds+=("$root/tests/fuzz/$name")
  "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=40000 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$name/" "$dir/corpus/$name" "${seeds[@]}" > "$dir/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/$name.log")"
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, no fault"
  else
    failed=1
    echo "fuzz $name: FAILED (log: $dir/$name.log)"
    grep -E "^==[0-9]+==ERROR|SUMMARY|Test unit written" "$dir/$name.log" | head -5 || true
    for crash in "$dir/crashes/$name"/*; do
      [ -f "$crash" ] && echo "  keep it as a regression case: cp '$crash' '$root/tests/fuzz/$name/'"
    done
  fi
done
exit "$failed"
