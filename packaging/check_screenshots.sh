#!/bin/sh
# Every screenshot that the metainfo names is one the game makes
# (screenshots.sh), at the size the metainfo gives.
# Usage: check_screenshots.sh HOLLOWKEY METAINFO WORK_DIR
set -eu
game=$1
metainfo=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
sh "$here/screenshots.sh" "$game" "$work"
status=0
grep '<image' "$metainfo" | while read -r line; do
  file=$(echo "$line" | sed 's|.*>\(.*\)</image>.*|\1|; s|.*/||')
  want="$(echo "$line" | sed 's|.*width="\([0-9]*\)".*|\1|') $(echo "$line" | sed 's|.*height="\([0-9]*\)".*|\1|')"
  [ -f "$work/$file" ] || { echo "check_screenshots: the game made no $file" >&2; exit 1; }
  # The PNG header: width and height, big-endian, at byte 16.
  got=$(od -An -tu1 -j16 -N8 "$work/$file" | awk '{ printf "%d %d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }')
  [ "$got" = "$want" ] || { echo "check_screenshots: $file is $got, the metainfo says $want" >&2; exit 1; }
done || status=1
exit $status
