#!/usr/bin/env bash
# Installs the Debian packages that are missing, saying first which and why
# (one line for each group). Quiet and fast when all are there.
#   scripts/deps.sh --game   what the game needs to build and run (./play)
#   scripts/deps.sh          that and what the tests, the clear-number
#                            service, the package checks and the fuzzers need (./test)
set -euo pipefail

# To build and run the game.
game_packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev        # the save store
  libyaml-cpp-dev       # scene files and configuration
  libfmt-dev            # text formatting
  libcli11-dev          # the command line
  libssl-dev            # HMAC-SHA256 (libcrypto)
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev  # window, pictures, text, sound
  libfontconfig-dev fonts-noto-cjk   # finding a font that covers Japanese and Latin
  libcurl4-openssl-dev  # the game's side of the clear-number service
  nlohmann-json3-dev    # JSON: the room checker's report (./play --check-room), the service's access log, the web bridge
)
game_why="to build and run the game"

# To test it, and to build the rest.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev   # tests and benchmarks
  xvfb xauth            # a display for window tests on machines without one
  dpkg-dev lintian      # the Debian package: dpkg-shlibdeps finds its dependencies, lintian checks it
  desktop-file-utils appstream man-db   # checking the desktop entry, metainfo and manual pages
  libboost-dev libpqxx-dev postgresql  # the clear-number service (Boost.Beast on Asio) and its PostgreSQL tests
  wrk                   # the clear-number service's benchmark
  clang libclang-rt-14-dev  # the fuzzers: libFuzzer with ASan and UBSan
)
test_why="for the tests (GoogleTest, Xvfb), the clear-number service (and a PostgreSQL server for its tests), the package checks (lintian, appstream) and the fuzzers (clang)"

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

mapfile -t missing < <(missing_of "${game_packages[@]}")
[ ${#missing[@]} -eq 0 ] || echo "Installing ${missing[*]}: $game_why." >&2
if [ "${1:-}" != "--game" ]; then
  mapfile -t more < <(missing_of "${test_packages[@]}")
  [ ${#more[@]} -eq 0 ] || echo "Installing ${more[*]}: $test_why." >&2
  missing+=("${more[@]}")
fi
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold apt's lock for a while.
for try in 1 2 3 4 5 6; do
  $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" && exit 0
  [ $try -eq 6 ] && exit 1
  echo "apt-get failed (another install running?); trying again" >&2
  sleep 20
done
