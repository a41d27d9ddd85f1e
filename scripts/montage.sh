#!/usr/bin/env bash
# Draws every frame of the room headless and lays them out on one picture,
# docs/room-montage.png (docs/room-montage-ja.png with --lang ja), so anyone
# can see the whole room at a glance.
#
#   scripts/montage.sh [--lang ja] [--stage N]
#
# With --stage N the frames show the room as the walkthrough
# (tests/scripts/walkthrough.play) leaves it after its step N, and the
# picture goes to build/montage-LANG-stageN/montage.png instead: run it for
# the stages around a change to see every view of every state it touches.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lang=en
stage=""
while [ $# -gt 0 ]; do
  case "$1" in
    --lang) lang="$2"; shift 2 ;;
    --stage) stage="$2"; shift 2 ;;
    *) echo "usage: scripts/montage.sh [--lang ja] [--stage N]" >&2; exit 2 ;;
  esac
done
dir="$("$root/scripts/build.sh" | tail -n 1)"
cmake --build "$dir" --target hk_frame_shots > /dev/null
if ! command -v montage > /dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends imagemagick
fi
shots="$dir/montage-$lang${stage:+-stage$stage}"
rm -rf "$shots"
mkdir -p "$shots"
store=()
if [ -n "$stage" ]; then
  # The walkthrough up to the start of step N + 1, over a store of its own.
  awk -v next_step="$((stage + 1))" '$0 ~ "^# " next_step "\\. " { exit } { print }' \
    "$root/tests/scripts/walkthrough.play" > "$shots/stage.play"
  # Its first line "#! OPTIONS" holds the options it runs with.
  read -r -a options < <(sed -n '1s/^#! //p' "$shots/stage.play")
  (cd "$shots" && XDG_CONFIG_HOME="$shots/config" XDG_STATE_HOME="$shots/state" \
    "$dir/hollowkey" --headless "${options[@]}" --lang "$lang" --store "$shots/stage.db" \
    --script "$shots/stage.play" > "$shots/stage.log" 2>&1) || true
  store=(--store "$shots/stage.db")
fi
"$dir/tools/hk_frame_shots" main "$shots" --lang "$lang" "${store[@]}"
rm -f "$shots"/progress.db*
suffix=""; [ "$lang" = "ja" ] && suffix="-ja"
montage "$shots"/*.png -label '%t' -pointsize 18 -geometry 180x320+5+5 -tile 11x -background '#1E1A18' \
  -fill '#FAF6EE' "$shots/montage.png"
if [ -n "$stage" ]; then
  echo "$shots/montage.png"
  exit 0
fi
# Flatten and keep 256 colours so the picture stays small in the repository.
convert "$shots/montage.png" -alpha remove -alpha off -dither FloydSteinberg -colors 256 \
  "PNG8:$root/docs/room-montage$suffix.png"
echo "$root/docs/room-montage$suffix.png"
