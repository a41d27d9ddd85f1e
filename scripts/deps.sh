#!/usr/bin/env bash
# Installs the Debian packages that the game needs to build, run and test,
# when any is missing. Quiet and fast when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev        # the save store
  libyaml-cpp-dev       # scene files and configuration
  libfmt-dev            # text formatting
  libcli11-dev          # the command line
  libssl-dev            # HMAC-SHA256 (libcrypto)
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev  # window, pictures, text, sound
  libfontconfig-dev fonts-noto-cjk   # finding a font that covers Japanese and Latin
  libcurl4-openssl-dev  # the clear-number service
  xvfb xauth            # a display for window tests on machines without one
  dpkg-dev              # the Debian package: dpkg-shlibdeps finds its dependencies
  desktop-file-utils appstream man-db   # checking the desktop entry, metainfo and manual page
  libcpp-httplib-dev libpqxx-dev postgresql  # the clear-number service and its PostgreSQL tests
  wrk                   # the clear-number service's benchmark
  clang libclang-rt-14-dev  # the fuzzers: libFuzzer with ASan and UBSan
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
