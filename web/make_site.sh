#!/usr/bin/env bash
# Assembles the static site from the web build: the page, the game's script,
# wasm and packed files, the web-app manifest, icons drawn from the game's
# own art (the door key on the title's wall, by headless Chromium), and the
# service worker with this version's list of files. The scripts, wasm and
# packed files are named after their contents (hollowkey.0123456789ab.wasm),
# so that a browser may keep them for ever and a new build never mixes
# with an old one; index.html names them. Then beside each file its brotli
# and gzip forms, for servers that send those as they are; files are
# replaced only when they changed, so that only those are compressed again.
#   web/make_site.sh SOURCE_ROOT GAME_BUILD_DIR SITE_DIR
set -euo pipefail
root="$1"
game="$2"
site="$3"
page="$root/web/page"
mkdir -p "$site/icons"
# Copies a file into the site, leaving it untouched when it is the same.
put() {
  cmp -s "$1" "$2" || cp "$1" "$2"
}
put "$page/manifest.webmanifest" "$site/manifest.webmanifest"

# The files named by content, and the names index.html and the runtime use.
hashed=("$page/hollowkey-saves.js" "$page/hollowkey-sound.js" "$page/hollowkey-page.js" "$game/web/hollowkey-data.js" "$game/web/hollowkey.js"
        "$game/web/hollowkey.wasm" "$game/web/hollowkey.data")
named=()
map=""
html="$(cat "$page/index.html")"
for f in "${hashed[@]}"; do
  base="$(basename "$f")"
  name="${base%.*}.$(sha256sum "$f" | cut -c1-12).${base##*.}"
  [ -f "$site/$name" ] || cp "$f" "$site/$name"
  named+=("$name")
  map="$map${map:+, }\"$base\": \"$name\""
  html="${html//src=\"$base\"/src=\"$name\"}"
done
# Files of earlier builds go.
find "$site" -maxdepth 1 -type f -regextype posix-extended -regex '.*\.[0-9a-f]{12}\.(js|wasm|data)(\.[a-z]+)?' |
  while read -r f; do
    keep=0
    for n in "${named[@]}"; do case "$(basename "$f")" in "$n" | "$n".*) keep=1 ;; esac; done
    [ $keep -eq 1 ] || rm -f "$f"
  done
rm -f "$site/hollowkey.js" "$site/hollowkey.wasm" "$site/hollowkey.data" "$site/hollowkey-data.js" "$site/hollowkey-page.js"
names="<script>window.hkFiles = {$map};</script>"
printf '%s\n' "${html/<\/title>/</title>$'\n'$names}" > "$site/.index.html"
put "$site/.index.html" "$site/index.html" && rm "$site/.index.html"

# Icons, drawn again only when their art changes.
art=("$root/assets/pictures/screens/title_bg.svg" "$root/assets/pictures/room/items/KeyDoor.svg")
icon_key="$(cat "${art[@]}" "$0" | sha256sum | cut -c1-16)"
if [ ! -f "$site/icons/.$icon_key" ]; then
  rm -f "$site"/icons/*.png "$site"/icons/.??*
  tmp="$(mktemp -d)"
  cp "${art[@]}" "$tmp/"
  sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium refuses root otherwise
  draw() {  # NAME SIZE KEY_PERCENT
    cat > "$tmp/$1.html" << HTML
<html><body style="margin:0"><div style="width:$2px;height:$2px;background:url(title_bg.svg) center/cover;
display:flex;align-items:center;justify-content:center"><img src="KeyDoor.svg" style="width:$3%;height:$3%;
object-fit:contain;transform:rotate(-30deg)"></div></body></html>
HTML
    chromium --headless "${sandbox[@]}" --disable-gpu --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync --hide-scrollbars --user-data-dir="$tmp/profile" \
      --window-size="$2,$2" --screenshot="$site/icons/$1.png" "file://$tmp/$1.html" > /dev/null 2>&1
    [ -s "$site/icons/$1.png" ] || { echo "web/make_site.sh: the icon $1 was not drawn" >&2; exit 1; }
  }
  draw icon-192 192 78
  draw icon-512 512 78
  draw icon-maskable-512 512 56
  rm -rf "$tmp"
  touch "$site/icons/.$icon_key"
fi

# The service worker caches exactly this version's files.
files=(./ index.html "${named[@]}" manifest.webmanifest icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
version="$(cd "$site" && cat "${files[@]:1}" | sha256sum | cut -c1-16)"
list="$(printf '"%s", ' "${files[@]}")"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[${list%, }]|" "$page/sw.js" > "$site/.sw.js"
put "$site/.sw.js" "$site/sw.js" && rm "$site/.sw.js"

# The compressed forms, made again when their file is newer (brotli's slow
# best beside gzip); a form no smaller than its file is of no use.
# Each form readable as its file is (brotli makes its own for the owner only).
compress() {  # FILE FORM
  if [ ! "$1.$2" -nt "$1" ]; then
    if [ "$2" = br ]; then brotli -q 11 -n -f -o "$1.br" "$1"; else gzip -9 -n -c "$1" > "$1.gz"; fi
    [ "$(stat -c%s "$1.$2")" -lt "$(stat -c%s "$1")" ] || { rm "$1.$2"; return 0; }
  fi
  [ ! -f "$1.$2" ] || chmod --reference="$1" "$1.$2"
}
while IFS= read -r -d '' f; do
  compress "$f" br &
  compress "$f" gz
  wait $!
done < <(find "$site" -type f ! -name '.*' ! -name '*.br' ! -name '*.gz' -print0)
# Forms of files that are gone.
while IFS= read -r -d '' c; do
  [ -f "${c%.*}" ] || rm "$c"
done < <(find "$site" -type f \( -name '*.br' -o -name '*.gz' \) -print0)
