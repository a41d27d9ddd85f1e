#!/usr/bin/env bash
# Builds and runs the benchmarks. Extra arguments go to Google Benchmark,
# e.g. --benchmark_filter=SettingsSave
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$("$root/scripts/build.sh" | tail -n 1)"
cmake --build "$dir" --target hk_bench > /dev/null
"$dir/bench/hk_bench" "$@"
