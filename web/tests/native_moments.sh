#!/bin/sh
# The native game's headless pictures of the browser test's moments, at the
# phone's pixel size (390 x 844 at device scale 3), in English and Japanese.
# Usage: native_moments.sh HOLLOWKEY MOMENTS.play OUT_DIR
set -eu
game=$1
script=$2
out=$3
rm -rf "$out"
for lang in en ja; do
  mkdir -p "$out/$lang"
  printf 'window:\n  width: 1170\n  height: 2532\n' > "$out/config.yaml"
  # The ads load as in the page, whose browser is online (--ads finish: the
  # internet is there, whatever this machine's network).
  (cd "$out/$lang" && XDG_CONFIG_HOME="$out/xdg" "$game" --headless --lang "$lang" --config "$out/config.yaml" \
    --ads finish --store save.db --script "$script" > run.log 2>&1) || { cat "$out/$lang/run.log"; exit 1; }
done
