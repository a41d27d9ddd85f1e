#!/bin/sh
# The window (under Xvfb) and the headless runner draw the same picture of
# the same moment: one play script takes screenshots in both, at a window
# shape that needs bars, and each pair must match.
# Usage: matches_headless.sh HOLLOWKEY HK_IMGDIFF WORKDIR
set -eu
game=$1
imgdiff=$2
dir=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$dir"
mkdir -p "$dir/window" "$dir/headless"
printf 'window:\n  width: 600\n  height: 800\n' > "$dir/config.yaml"
export XDG_CONFIG_HOME="$dir/xdg" XDG_STATE_HOME="$dir/xdg-state" XDG_CACHE_HOME="$dir/xdg-cache"
(cd "$dir/window" &&
  xvfb-run -a -s "-screen 0 1024x900x24" "$game" --config "$dir/config.yaml" --store save.db --script "$here/match.play")
(cd "$dir/headless" &&
  "$game" --headless --config "$dir/config.yaml" --store save.db --script "$here/match.play")
status=0
for shot in north east-turned; do
  "$imgdiff" "$dir/window/$shot.png" "$dir/headless/$shot.png" || status=1
done
exit $status
