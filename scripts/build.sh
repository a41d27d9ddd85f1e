#!/usr/bin/env bash
# Installs what is missing, then builds out of tree, showing the build's
# progress on stderr, and prints the build folder as its last line:
#   scripts/build.sh             everything (the game, its tests, benchmarks
#                                and tools, the clear-number service): build/
#   scripts/build.sh --game [TARGET...]   the game alone (./play), and TARGETs: build/
#   scripts/build.sh --sanitize  everything with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, warnings as errors: build-sanitize/
# A second run only rebuilds what changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-}"

dir="$root/build"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
case "$mode" in
  --game)
    "$root/scripts/deps.sh" --game
    shift
    targets=(--target hollowkey "$@")
    ;;
  --sanitize)
    "$root/scripts/deps.sh"
    dir="$root/build-sanitize"
    flags=(-DCMAKE_BUILD_TYPE=Debug -DHK_SANITIZE=ON)
    ;;
  "")
    "$root/scripts/deps.sh"
    ;;
  *)
    echo "scripts/build.sh: unknown option $mode (--game, --sanitize)" >&2
    exit 2
    ;;
esac

# A new build folder for the game alone leaves out what it does not need;
# a build of everything turns that back on.
configure=no
[ -f "$dir/build.ninja" ] || configure=yes
if [ "$mode" = --game ]; then
  flags+=(-DHK_TESTS=OFF -DHK_SERVER=OFF)
elif [ "$mode" = "" ] && [ $configure = no ] && grep -qE '^HK_(TESTS|SERVER):BOOL=OFF' "$dir/CMakeCache.txt"; then
  configure=yes
  flags+=(-DHK_TESTS=ON -DHK_SERVER=ON)
fi
if [ $configure = yes ]; then
  echo "Configuring the build in $dir" >&2
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" > /dev/null
fi
cmake --build "$dir" "${targets[@]}" >&2
echo "$dir"
