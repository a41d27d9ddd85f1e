#!/bin/sh
# The Debian package as a player's system gets it: made with CPack from the
# build, its dependencies and files checked, unpacked into a throwaway root
# and played there headless, from another working folder, with the
# installed assets and configuration only.
# Usage: test_deb.sh BUILD_DIR SOURCE_DIR APP_ID WORK_DIR
set -eu
build=$1
src=$2
id=$3
work=$4
fail() {
  echo "test_deb: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/hollowkey_*.deb)

# Dependencies: those of the libraries the game links, and a Japanese font.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libyaml-cpp \
  libcurl4 libfontconfig1 libstdc++6 libc6 fonts-noto-cjk; do
  case "$depends" in *"$p"*) ;; *) fail "Depends lacks $p: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

dpkg-deb -c "$deb" | awk '{ print $NF }' > "$work/contents"
for f in ./usr/bin/hollowkey ./usr/share/hollowkey/assets/scenes/loading.yaml \
  ./usr/share/hollowkey/config/hollowkey.yaml ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
  ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/icons/hicolor/256x256/apps/$id.png \
  ./usr/share/man/man6/hollowkey.6.gz ./usr/share/doc/hollowkey/copyright; do
  grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done
! grep -q fixture "$work/contents" || fail "the package holds the test fixture"
! grep -q hollowkey-server "$work/contents" || fail "the package holds the clear-number service"

dpkg -x "$deb" "$work/root"
root=$work/root
! grep -aq "$src" "$root/usr/bin/hollowkey" || fail "the installed binary holds the build's path $src"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "the installed metainfo does not validate"; }

# Played from elsewhere: nothing of the build or source tree is reachable.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
env -u HOLLOWKEY_ASSETS XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" \
  "$root/usr/bin/hollowkey" --headless --script "$src/packaging/installed.play" > "$work/play.log" 2>&1 ||
  { cat "$work/play.log" >&2; fail "the installed game did not play its script"; }
[ -s "$work/data/hollowkey/save.db" ] || fail "no save in \$XDG_DATA_HOME/hollowkey"
grep -q "Settings Awake" "$work/state/hollowkey/hollowkey.log" || fail "no log in \$XDG_STATE_HOME/hollowkey"
grep -q "^language: en" "$work/config/hollowkey/config.yaml" || fail "the language switch was not kept"
[ -s room.png ] || fail "no screenshot"
"$root/usr/bin/hollowkey" --version | grep -q "^hollowkey " || fail "--version"
