#!/usr/bin/env bash
# The clear-number service under load, on loopback, all in one run: requests
# a second and the 99th percentile of latency for durable clears at 1, 8, 32
# and 128 concurrent clients (wrk, keep-alive), for
#   bare      a handler of the same HTTP library, set up alike, that does nothing
#   sqlite    hollowkey-server on a SQLite file (access log to a file)
#   postgres  hollowkey-server on a throwaway PostgreSQL cluster (the same)
#   python    the old development script, taken from git history for the run
# and, for each run of the real services, whether every number answered was
# stored and none was given twice.
#
#   server/bench.sh [SECONDS]     each run lasts SECONDS (default 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
python_script_commit=e3a251f

# The PostgreSQL cluster lives as long as the whole run.
if [ -z "${HKS_TEST_DB:-}" ]; then
  "$root/scripts/build.sh" > /dev/null
  exec "$root/server/tests/with_postgres.sh" "$0" "$@"
fi

bin="$root/build/server"
work="$(mktemp -d "${TMPDIR:-/tmp}/hks-bench.XXXXXX")"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits for a line matching the pattern in the file; prints its first group.
await_port() {
  local file=$1 pattern=$2
  for _ in $(seq 1 300); do
    local port
    port=$(sed -n "s/$pattern/\\1/p" "$file" 2>/dev/null | head -n 1)
    if [ -n "$port" ]; then echo "$port"; return 0; fi
    sleep 0.1
  done
  echo "bench.sh: no port in $file:" >&2
  cat "$file" >&2
  return 1
}

# The current count, by the interface itself.
stored() {
  local port=$1 reply
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  local body="app=cellar07&process=out_num&update=0"
  printf 'POST /getclearno.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n\r\n%s' \
    "${#body}" "$body" >&3
  reply=$(cat <&3)
  exec 3<&-
  echo "${reply##*$'\r\n\r\n'}" | tr -dc '0-9'
}

# Each starts its server in the background; `port` is where it listens.
start_bare() {
  "$bin/hks_bare_server" "$work/bare.port" > /dev/null 2>&1 &
  pids+=($!)
  port=$(await_port "$work/bare.port" '^\([0-9][0-9]*\)$')
}

start_service() {
  local name=$1 db=$2
  "$bin/hollowkey-server" --listen 127.0.0.1:0 --db "$db" --access-log "$work/$name-access.log" \
    > /dev/null 2> "$work/$name.err" &
  pids+=($!)
  port=$(await_port "$work/$name.err" '.*listening on 127\.0\.0\.1:\([0-9]*\),.*')
}

start_python() {
  git -C "$root" show "$python_script_commit:scripts/clear_number_server.py" > "$work/clear_number_server.py"
  python3 "$work/clear_number_server.py" --port 0 --file "$work/python-counts.json" > "$work/python.out" 2>&1 &
  pids+=($!)
  port=$(await_port "$work/python.out" '.*http:\/\/127\.0\.0\.1:\([0-9]*\)\/.*')
}

declare -A rps
printf '%-9s %7s %10s %9s  %s\n' target clients "req/s" "p99 ms" numbers
for target in bare sqlite postgres python; do
  case $target in
    bare) start_bare; check="" ;;
    sqlite) start_service sqlite "$work/clear-numbers.db"; check=check ;;
    postgres) start_service postgres "$HKS_TEST_DB"; check=check ;;
    python) start_python; check=check ;;
  esac
  for clients in 1 8 32 128; do
    before=0
    [ -n "$check" ] && before=$(stored "$port")
    line=$(wrk -t "$((clients < 4 ? clients : 4))" -c "$clients" -d "${seconds}s" --timeout 10s \
      -s "$root/server/bench.lua" "http://127.0.0.1:$port/getclearno.php" -- $check | grep '^RESULT')
    read -r _ r p99 answers twice low high errors <<< "$line"
    verdict="-"
    if [ -n "$check" ]; then
      after=$(stored "$port")
      # Every number answered lies in this run's range of the stored count,
      # none twice; a count not answered is a request cut off at the end.
      if [ "$twice" -eq 0 ] && [ "$answers" -le $((after - before)) ] &&
         { [ "$answers" -eq 0 ] || { [ "$low" -gt "$before" ] && [ "$high" -le "$after" ]; }; }; then
        verdict="ok: $answers answered, none twice or lost"
      else
        verdict="FAULT: $answers answered, $twice twice, numbers $low..$high, stored $before..$after"
      fi
    fi
    [ "$errors" -gt 0 ] && verdict="$verdict; $errors errors"
    rps[$target.$clients]=$r
    printf '%-9s %7s %10s %9s  %s\n' "$target" "$clients" "$r" "$p99" "$verdict"
  done
  kill "${pids[-1]}" 2>/dev/null || true
  wait "${pids[-1]}" 2>/dev/null || true
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo
echo "at 32 clients: sqlite/bare $(ratio "${rps[sqlite.32]}" "${rps[bare.32]}")," \
  "sqlite/python $(ratio "${rps[sqlite.32]}" "${rps[python.32]}")," \
  "postgres/bare $(ratio "${rps[postgres.32]}" "${rps[bare.32]}")"
