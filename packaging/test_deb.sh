#!/bin/sh
# The Debian package as a player's system gets it: made with CPack from the
# build, checked by lintian (no error, no warning), its dependencies and
# files checked, unpacked into a throwaway root and played there headless,
# from another working folder, with the installed assets and configuration
# only.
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

# Debian's own checks of a package.
lintian --fail-on error,warning --display-level ">=warning" --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian found errors or warnings"; }

# Dependencies: those of the libraries the game links, and a Japanese font.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libyaml-cpp \
  libcurl4 libssl3 libfontconfig1 libstdc++6 libc6 fonts-noto-cjk; do
  case "$depends" in *"$p"*) ;; *) fail "Depends lacks $p: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

dpkg-deb -c "$deb" | awk '{ print $NF }' > "$work/contents"
for f in ./usr/games/hollowkey ./usr/games/hollowkey-check ./usr/share/hollowkey/assets/scenes/loading.yaml \
  ./usr/share/hollowkey/config/hollowkey.yaml ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
  ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/icons/hicolor/256x256/apps/$id.png \
  ./usr/share/man/man6/hollowkey.6.gz ./usr/share/man/man6/hollowkey-check.6.gz \
  ./usr/share/doc/hollowkey/copyright ./usr/share/doc/hollowkey/changelog.Debian.gz; do
  grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done
! grep -q fixture "$work/contents" || fail "the package holds the test fixture"
! grep -q hollowkey-server "$work/contents" || fail "the package holds the clear-number service"

dpkg -x "$deb" "$work/root"
root=$work/root
for program in hollowkey hollowkey-check; do
  ! grep -aq "$src" "$root/usr/games/$program" || fail "the installed $program holds the build's path $src"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
grep -qx "Exec=/usr/games/hollowkey" "$root/usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not run /usr/games/hollowkey"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "the installed metainfo does not validate without a warning"; }

# Played from elsewhere: nothing of the build or source tree is reachable.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
env -u HOLLOWKEY_ASSETS XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" \
  "$root/usr/games/hollowkey" --headless --script "$src/packaging/installed.play" > "$work/play.log" 2>&1 ||
  { cat "$work/play.log" >&2; fail "the installed game did not play its script"; }
[ -s "$work/data/hollowkey/save.db" ] || fail "no save in \$XDG_DATA_HOME/hollowkey"
grep -q "Settings Awake" "$work/state/hollowkey/hollowkey.log" || fail "no log in \$XDG_STATE_HOME/hollowkey"
grep -q "^language: en" "$work/config/hollowkey/config.yaml" || fail "the language switch was not kept"
[ -s room.png ] || fail "no screenshot"
"$root/usr/games/hollowkey" --version | grep -q "^hollowkey " || fail "--version"
# What the help offers, the package holds: --check-room runs the installed
# room checker (here on a room that is not there, which it reports at once).
"$root/usr/games/hollowkey" --help | grep -q -- "--check-room" || fail "--help lacks --check-room"
"$root/usr/games/hollowkey" --check-room --scene nowhere > "$work/check.log" 2>&1 && fail "a missing room passed"
grep -q "^Room check of the scene nowhere" "$work/check.log" || { cat "$work/check.log" >&2; fail "--check-room did not run the checker"; }
