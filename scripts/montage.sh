#!/usr/bin/env bash
# Draws every frame of the room headless and lays them out on one picture,
# docs/room-montage.png (docs/room-montage-ja.png with --lang ja), so anyone
# can see the whole room at a glance.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lang="${2:-en}"
[ "${1:-}" = "--lang" ] || lang=en
dir="$("$root/scripts/build.sh" | tail -n 1)"
cmake --build "$dir" --target hk_frame_shots > /dev/null
if ! command -v montage > /dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends imagemagick
fi
shots="$dir/montage-$lang"
rm -rf "$shots"
"$dir/tools/hk_frame_shots" main "$shots" --lang "$lang"
suffix=""; [ "$lang" = "ja" ] && suffix="-ja"
montage "$shots"/*.png -label '%t' -pointsize 18 -geometry 180x320+5+5 -tile 11x -background '#1E1A18' \
  -fill '#FAF6EE' "$shots/montage.png"
# Flatten and keep 256 colours so the picture stays small in the repository.
convert "$shots/montage.png" -alpha remove -alpha off -dither FloydSteinberg -colors 256 \
  "PNG8:$root/docs/room-montage$suffix.png"
echo "$root/docs/room-montage$suffix.png"
