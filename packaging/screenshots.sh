#!/bin/sh
# Makes the screenshots that the metainfo names, with the game's own headless
# screenshots: packaging/screenshots.play in English (NAME.png) and in
# Japanese (NAME-ja.png), each over a fresh store of its own.
# Usage: screenshots.sh HOLLOWKEY OUT_DIR
set -eu
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in en ja; do
  mkdir -p "$work/$lang"
  (cd "$work/$lang" &&
    XDG_CONFIG_HOME="$work/$lang/config" XDG_STATE_HOME="$work/$lang/state" XDG_CACHE_HOME="$work/$lang/cache" \
      "$game" --headless --lang "$lang" --store "$work/$lang/save.db" --script "$here/screenshots.play" > /dev/null 2>&1) ||
    { echo "screenshots.sh: the play script failed in $lang" >&2; exit 1; }
  for shot in "$work/$lang"/*.png; do
    name=$(basename "$shot" .png)
    [ "$lang" = en ] && cp "$shot" "$out/$name.png" || cp "$shot" "$out/$name-$lang.png"
  done
done
