#!/bin/sh
# The game's ending against the real clear-number service: starts
# hollowkey-server on a free loopback port over a fresh count in WORK, points
# the game at it through a user config there, and runs each play script
# headless in turn (a first line "#! OPTIONS" adds options to its run).
#
#   ending_with_service.sh GAME SERVER WORK SCRIPT...
set -eu
game=$1 server=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/config/hollowkey"

# The error file exists before the service starts, so the first look for
# its port line never fails (set -e would end the script on sed's error).
: >"$work/server.err"
"$server" --listen 127.0.0.1:0 --db "$work/clear-numbers.db" --access-log "$work/access.log" 2>"$work/server.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

tries=0
port=""
while [ -z "$port" ]; do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/server.err")
  [ -n "$port" ] && break
  tries=$((tries + 1))
  if ! kill -0 $pid 2>/dev/null || [ $tries -gt 600 ]; then
    echo "ending_with_service.sh: the service did not come up:" >&2
    cat "$work/server.err" >&2
    exit 1
  fi
  sleep 0.1
done
printf 'clearNumber:\n  url: http://127.0.0.1:%s/getclearno.php\n' "$port" >"$work/config/hollowkey/config.yaml"

for script in "$@"; do
  name=$(basename "$script" .play)
  options=$(sed -n '1s/^#! //p' "$script")
  echo "== $name"
  # Options are words; the script's own folder is where its screenshots go.
  # shellcheck disable=SC2086
  (cd "$work" && XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" "$game" --headless $options --store "$work/$name.db" --script "$script")
done

kill -TERM $pid
trap - EXIT
wait $pid
