#!/usr/bin/env bash
# The web build: installs the toolchain (emscripten, chromium, fonttools and
# Debian's source packages of the libraries), builds the libraries once into
# a cache under build-web/ (web/deps.sh; rebuilt when their versions
# change), cuts the fonts, builds the game and assembles the static site in
# build-web/site/. Prints the site's folder.
#   scripts/web.sh            build the site
#   scripts/web.sh --serve [--port N] [--lan]
#                             build, then serve it on this machine (web/serve.py)
#   scripts/web.sh --test     build, then run the web tests (Node and Chromium)
# HK_WEB_CONFIG=FILE packs that configuration instead of config/hollowkey.yaml,
# in that build only (the next build without it packs the shipped one again).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
mode="${1:-}"
[ $# -gt 0 ] && shift
# The server's options are checked before the build, not minutes after.
[ "$mode" = --serve ] && /usr/bin/python3 "$root/web/serve.py" --check "$@"
[ "$mode" != --serve ] && [ $# -gt 0 ] && { echo "scripts/web.sh: $mode takes no options: $*" >&2; exit 2; }
mkdir -p "$out"

packages=(emscripten binaryen chromium fonttools python3-fonttools fonts-noto-cjk dpkg-dev tcl xz-utils nlohmann-json3-dev
          cmake ninja-build brotli qrencode libcli11-dev)
# A Node.js from elsewhere (with npm) will do.
command -v node > /dev/null && command -v npm > /dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]}: for the web build (the emscripten toolchain, Chromium for its browser test, fonttools to cut its fonts, brotli to compress the site, qrencode for the LAN address's QR code, and what builds its libraries from Debian's sources)." >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  for try in 1 2 3 4 5 6; do
    $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null && break
    [ $try -eq 6 ] && exit 1
    echo "apt-get failed (another install running?); trying again" >&2
    sleep 20
  done
fi
# The compiler runs on the machine's Node, which must find Debian's JS modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

deps="$("$root/web/deps.sh" "$out" | tail -n 1)"
/usr/bin/python3 "$root/web/cut_fonts.py" "$root" "$out/fonts" > /dev/null

# The browser driver, from the lockfile, kept while the lockfile is the same.
npm_dir="$out/npm"
lock_hash="$(cat "$root/web/package.json" "$root/web/package-lock.json" | sha256sum | cut -c1-16)"
if [ ! -f "$npm_dir/.lock-$lock_hash" ]; then
  rm -rf "$npm_dir" && mkdir -p "$npm_dir"
  cp "$root/web/package.json" "$root/web/package-lock.json" "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error > /dev/null)
  touch "$npm_dir/.lock-$lock_hash"
fi

game="$out/game"
# Configured again each time (quick once cached), so that the folders it names stay current.
emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHK_WEB_DEPS="$deps" \
    -DHK_WEB_FONTS="$out/fonts" -DHK_WEB_NODE_MODULES="$npm_dir/node_modules" -DHK_WEB_SITE="$out/site" \
    -DHK_NATIVE_BUILD="$root/build" -DHK_WEB_CONFIG="${HK_WEB_CONFIG:-$root/config/hollowkey.yaml}" > "$out/configure.log" 2>&1 || { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$game" > "$out/build.log" 2>&1 || { tail -40 "$out/build.log" >&2; exit 1; }

site="$out/site"
"$root/web/make_site.sh" "$root" "$game" "$site"

case "$mode" in
  --serve)
    exec /usr/bin/python3 "$root/web/serve.py" "$site" "$@"
    ;;
  --test)
    ctest --test-dir "$game" --output-on-failure -j "$(nproc)"
    ;;
  "")
    echo "$site"
    ;;
  *)
    echo "scripts/web.sh: unknown option $mode (--serve, --test)" >&2
    exit 2
    ;;
esac
