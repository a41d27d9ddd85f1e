#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's own source
# packages (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, FreeType, HarfBuzz,
# SQLite, yaml-cpp, fmt) as static libraries into one prefix, and prints that
# prefix. The prefix is named after the source versions and this script,
# so it is built once and rebuilt only when either changes.
#
# Built for size, since a phone downloads all of it: -Oz, and LLVM bitcode
# (-flto) that the game's link optimises together with the game, keeping
# only what is called. SDL and SDL_image are compiled at -O2 outside the
# link-time optimisation (which would make them -Oz again): their blitting
# and SVG rasterising are what a new view waits for, twice as long at -Oz.
# What the game never uses is left out of each build: SDL's haptics,
# sensors, power, locale, file system, HID and shared-object parts and its
# OpenGL (the page draws in software into a 2D canvas), every FreeType
# driver but CFF (the game's fonts are CFF OpenType), the sound and picture
# formats but Ogg Vorbis, PNG and SVG, HarfBuzz's rarely used parts, and
# SQLite's interfaces that a store never calls.
#   web/deps.sh BUILD_WEB_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
jobs="$(nproc)"
# The emscripten compiler runs on the machine's Node, which must find Debian's JS modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype harfbuzz sqlite3 yaml-cpp fmtlib)
src="$out/src"
mkdir -p "$src"

# The source packages come through apt, which needs a deb-src entry.
if ! ls "$src"/libsdl2_*.dsc > /dev/null 2>&1 || [ "$(ls "$src"/*.dsc | wc -l)" -lt ${#sources[@]} ]; then
  if ! apt-get source --print-uris libsdl2 > /dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    list=/etc/apt/sources.list.d/hollowkey-web-src.sources
    # The running system's own release, so the sources match its packages.
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    [ -n "$suite" ] || { echo "web/deps.sh: /etc/os-release names no release (VERSION_CODENAME)" >&2; exit 1; }
    echo "Adding Debian's source packages of $suite to apt ($list), to build the web version's libraries from them" >&2
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $suite" "Components: main" \
      "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $sudo tee "$list" > /dev/null
    $sudo apt-get update -qq
  fi
  (cd "$src" && apt-get source --download-only "${sources[@]}" > /dev/null 2>&1) ||
    { echo "web/deps.sh: apt-get source failed for ${sources[*]}" >&2; exit 1; }
fi

key="$( (cd "$src" && ls ./*.dsc; cat "$here/deps.sh"; emcc --version | head -1) | sha256sum | cut -c1-12)"
prefix="$out/deps-$key"
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi
echo "Building the web libraries into $prefix (once)" >&2
rm -rf "$prefix" "$out/deps-work"
work="$out/deps-work"
mkdir -p "$work" "$prefix"

# Unpacks the upstream tarball of a source package; prints its folder.
unpack() {
  local pkg="$1" tarball
  tarball="$(ls "$src/${pkg}_"*.orig.tar.* | grep -v -- '-ft2\|-www\|\.asc$' | head -1)"
  mkdir -p "$work/$pkg"
  tar -xf "$tarball" -C "$work/$pkg"
  ls -d "$work/$pkg"/*/ | head -1
}

# -fno-use-cxa-atexit: this clang registers the destructor of a temporary
# bound to a static reference (yaml-cpp's emitter has two) straight with
# __cxa_atexit, and that destructor returns `this`; the exit handlers then
# call it through the wrong signature and the Node runs trap at exit. With
# plain atexit every destructor goes through a stub of the right type.
size=(-Oz -flto)
speed=(-O2)
# OPT="FLAGS" before it: another optimisation than for size.
cmake_build() {
  local dir="$1" opt
  shift
  opt="${OPT:-${size[*]}}"
  emcmake cmake -S "$dir" -B "$dir/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="-fno-use-cxa-atexit ${CXXFLAGS_EXTRA:-}" -DCMAKE_C_FLAGS="${CFLAGS_EXTRA:-}" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$dir/configure.log" 2>&1 ||
    { tail -30 "$dir/configure.log" >&2; exit 1; }
  cmake --build "$dir/build-wasm" -j "$jobs" > "$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; exit 1; }
  cmake --install "$dir/build-wasm" > /dev/null
}

# SQLite: the amalgamation made on the host, compiled once. One connection
# only, so WAL keeps its index in the heap (exclusive locking, no shared
# memory between processes in a browser). Left out: the interfaces and
# extensions that a store of keys and values never calls (JSON, window
# functions, EXPLAIN, ANALYZE, REINDEX, UTF-16, extensions, tracing,
# progress and authorisation callbacks, the deprecated ones); the language a
# store's file and its upgrades may speak stays (virtual tables such as
# pragma_table_info, ALTER TABLE, views, triggers). The options reach the
# generated parser too, which is why the amalgamation is made here. The web
# play scripts run the store's own SQL on this build.
build_sqlite() {
  local dir
  local omit=(-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE
              -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_JSON -DSQLITE_OMIT_COMPLETE
              -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE
              -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_EXPLAIN
              -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_TRACE)
  dir="$(unpack sqlite3)"
  (cd "$dir" && ./configure > configure.log 2>&1 && make OPTS="${omit[*]}" sqlite3.c > make.log 2>&1) ||
    { tail -20 "$dir/make.log" >&2; exit 1; }
  emcc "${size[@]}" -c "$dir/sqlite3.c" -o "$dir/sqlite3.o" -DSQLITE_THREADSAFE=0 "${omit[@]}" \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/"
}

build_sdl() {
  OPT="${speed[*]}" cmake_build "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_HAPTIC=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF -DSDL_HIDAPI=OFF -DSDL_LOADSO=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF
}

# The CFF driver with what it needs (SFNT tables, PostScript hinting and
# names) and the anti-aliasing renderer; the library's own list of modules
# is replaced, so the others are never linked.
build_freetype() {
  local dir
  dir="$(unpack freetype)"
  printf 'FT_USE_MODULE( %s )\n' "FT_Driver_ClassRec, cff_driver_class" "FT_Module_Class, psaux_module_class" \
    "FT_Module_Class, psnames_module_class" "FT_Module_Class, pshinter_module_class" \
    "FT_Module_Class, sfnt_module_class" "FT_Renderer_Class, ft_smooth_renderer_class" \
    > "$dir/include/freetype/config/ftmodule.h"
  cmake_build "$dir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# Text shaping, as the native SDL_ttf has it: kerning and the like, in
# HarfBuzz's smallest configuration (the OpenType layout stays).
build_harfbuzz() {
  CXXFLAGS_EXTRA=-DHB_TINY cmake_build "$(unpack harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_CAIRO=OFF
}

build_sdl_libs() {
  local sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
  OPT="${speed[*]}" cmake_build "$(unpack libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  cmake_build "$(unpack libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
  cmake_build "$(unpack libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON
}

build_yaml() {
  cmake_build "$(unpack yaml-cpp)" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF \
    -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_BUILD_SHARED_LIBS=OFF
}

build_fmt() {
  cmake_build "$(unpack fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
}

# SDL2's configure is the slow one; the others run beside it.
started=$(date +%s)
build_sdl &
sdl_job=$!
build_sqlite &
sqlite_job=$!
(build_yaml && build_fmt && build_freetype && build_harfbuzz) &
small_job=$!
wait $sdl_job
wait $sqlite_job
wait $small_job
build_sdl_libs
rm -rf "$work"
touch "$prefix/.done"
echo "Web libraries built in $(( $(date +%s) - started )) s." >&2
echo "$prefix"
