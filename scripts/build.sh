#!/usr/bin/env bash
# Installs what is missing, then builds out of tree: build/ normally,
# build-sanitize/ with --sanitize (AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors). A second run only rebuilds what changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"

dir="$root/build"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-sanitize"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DHK_SANITIZE=ON)
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" > /dev/null
fi
cmake --build "$dir"
echo "$dir"
