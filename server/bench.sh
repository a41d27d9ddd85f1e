#!/usr/bin/env bash
# The clear-number service under load, on loopback, all in one run (wrk,
# keep-alive): requests a second and the 99th percentile of latency at 1, 8,
# 32, 128 and 256 concurrent clients, for
#   bare      the service's own HTTP layer, set up alike, answering "0" and doing nothing else
#   nginx     nginx serving a static file, with as many workers as the service has threads
#   sqlite    hollowkey-server on a SQLite file, durable clears (update=1; access log to a file)
#   read      the same process, the current count (update=0): the service without the disk
#   postgres  hollowkey-server on a throwaway PostgreSQL cluster, durable clears
#   python    the old development script, taken from git history for the run (to 128 clients)
# and, for each run of durable clears, whether every number answered was
# stored and none was given twice. Then 10,000 idle connections held open
# to the service on SQLite: its resident memory, and the latency of a real
# client meanwhile. The goals at the end are ratios within this run.
#
#   server/bench.sh [SECONDS]     each run lasts SECONDS (default 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
python_script_commit=e3a251f

# Set-up: the build, nginx for its baseline, and a PostgreSQL cluster that
# lives as long as the whole run.
if [ -z "${HKS_TEST_DB:-}" ]; then
  "$root/scripts/build.sh" > /dev/null
  if ! command -v nginx > /dev/null && [ ! -x /usr/sbin/nginx ]; then
    echo "bench.sh: installing nginx-light (the static-file baseline)" >&2
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nginx-light > /dev/null
  fi
  exec "$root/server/tests/with_postgres.sh" "$0" "$@"
fi
nginx=$(command -v nginx || echo /usr/sbin/nginx)
# Room for 10,000 idle connections and their clients.
ulimit -n "$(ulimit -Hn)" 2> /dev/null || true

bin="$root/build/server"
work="$(mktemp -d "${TMPDIR:-/tmp}/hks-bench.XXXXXX")"
chmod 755 "$work"  # nginx's workers read its file
threads=$(nproc)
[ "$threads" -gt 8 ] && threads=8
# wrk's connections all come from one address, and each is made again after
# keep_alive_max requests: room for those still closing.
common=(--threads "$threads" --max-connections-per-client 4096)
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

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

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

resident_kib() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status"; }

# Each starts its server in the background; `port` is where it listens.
start_bare() {
  "$bin/hks_bare_server" "$work/bare.port" "${common[@]}" > /dev/null 2>&1 &
  pids+=($!)
  port=$(await_port "$work/bare.port" '^\([0-9][0-9]*\)$')
}

start_nginx() {
  port=$(free_port)
  mkdir -p "$work/www"
  printf 0 > "$work/www/getclearno.php"
  chmod 644 "$work/www/getclearno.php"
  cat > "$work/nginx.conf" <<CONF
worker_processes $threads;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log $work/nginx-access.log;
  keepalive_requests 100;
  keepalive_timeout 2s;
  default_type text/plain;
  server { listen 127.0.0.1:$port; root $work/www; }
}
CONF
  "$nginx" -p "$work" -c "$work/nginx.conf" > /dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2> /dev/null && return 0
    sleep 0.1
  done
  echo "bench.sh: nginx did not start:" >&2
  cat "$work/nginx-error.log" >&2
  return 1
}

start_service() {
  local name=$1 db=$2
  shift 2
  "$bin/hollowkey-server" --listen 127.0.0.1:0 --db "$db" --access-log "$work/$name-access.log" "${common[@]}" "$@" \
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

stop_last() {
  kill "${pids[-1]}" 2>/dev/null || true
  wait "${pids[-1]}" 2>/dev/null || true
}

# One wrk run; prints its RESULT fields.
load() {
  local port=$1 clients=$2 mode=$3 secs=$4
  wrk -t "$((clients < 4 ? clients : 4))" -c "$clients" -d "${secs}s" --timeout 10s \
    -s "$root/server/bench.lua" "http://127.0.0.1:$port/getclearno.php" -- "$mode" | grep '^RESULT'
}

declare -A rps p99s
printf '%-9s %7s %10s %9s  %s\n' target clients "req/s" "p99 ms" numbers
for target in bare nginx sqlite read postgres python; do
  case $target in
    bare) start_bare; mode=clear ;;
    nginx) start_nginx; mode=get ;;
    sqlite) start_service sqlite "$work/clear-numbers.db"; mode=check ;;
    read) mode=read ;;  # the sqlite process goes on
    postgres) start_service postgres "$HKS_TEST_DB"; mode=check ;;
    python) start_python; mode=check ;;
  esac
  counts="1 8 32 128 256"
  [ "$target" = python ] && counts="1 8 32 128"
  for clients in $counts; do
    before=0
    [ "$mode" = check ] && before=$(stored "$port")
    read -r _ r p99 answers twice low high errors <<< "$(load "$port" "$clients" "$mode" "$seconds")"
    verdict="-"
    if [ "$mode" = check ]; then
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
    p99s[$target.$clients]=$p99
    printf '%-9s %7s %10s %9s  %s\n' "$target" "$clients" "$r" "$p99" "$verdict"
  done
  [ "$target" != sqlite ] && stop_last
done

# 10,000 idle connections (from 200 loopback addresses, as many clients
# would), held open while one real client makes clears.
idle=10000
echo
if [ "$(ulimit -n)" -lt $((idle + 500)) ]; then
  echo "idle: skipped: the open-file limit ($(ulimit -n)) is below $((idle + 500))"
  idle_kib="" idle_p99=""
else
  start_service idle "$work/idle.db" --read-timeout 120 --max-connections 20000 --max-connections-per-client 20000
  service_pid=${pids[-1]}
  alone_kib=$(resident_kib "$service_pid")
  files_before=$(ls "/proc/$service_pid/fd" | wc -l)
  python3 -c '
import socket, sys, time
port, n = int(sys.argv[1]), int(sys.argv[2])
held = []
for i in range(n):
    s = socket.socket()
    s.bind(("127.0.1.%d" % (1 + i % 200), 0))
    s.connect(("127.0.0.1", port))
    held.append(s)
print("open", flush=True)
time.sleep(3600)
' "$port" "$idle" > "$work/idle.out" &
  pids+=($!)
  for _ in $(seq 1 600); do
    [ "$(ls "/proc/$service_pid/fd" | wc -l)" -ge $((files_before + idle)) ] && break
    sleep 0.05
  done
  held=$(( $(ls "/proc/$service_pid/fd" | wc -l) - files_before ))
  read -r _ r idle_p99 answers twice _ _ errors <<< "$(load "$port" 1 check 3)"
  idle_kib=$(resident_kib "$service_pid")
  printf 'idle: %d connections held; resident %d KiB (%d KiB before them); a real client meanwhile: %s req/s, p99 %s ms, %d errors\n' \
    "$held" "$idle_kib" "$alone_kib" "$r" "$idle_p99" "$errors"
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
goal() {  # goal TEXT VALUE OP LIMIT
  local verdict
  verdict=$(awk -v v="$2" -v l="$4" -v op="$3" 'BEGIN { ok = (op == "<=" ? v <= l : v >= l); print (ok ? "met" : "MISSED") }')
  printf '  %-62s %8s  %s\n' "$1" "$2" "$verdict"
}
echo
echo "goals, in this run:"
goal "sqlite p99 at 256 clients (ms) <= 20" "${p99s[sqlite.256]}" "<=" 20
for c in 32 256; do
  goal "read/bare at $c clients >= 0.8" "$(ratio "${rps[read.$c]}" "${rps[bare.$c]}")" ">=" 0.8
done
goal "read/nginx at 32 clients >= 0.3" "$(ratio "${rps[read.32]}" "${rps[nginx.32]}")" ">=" 0.3
if [ -n "$idle_kib" ]; then
  goal "10,000 idle connections: resident MiB <= 64" "$(awk -v k="$idle_kib" 'BEGIN { printf "%.1f", k / 1024 }')" "<=" 64
  goal "a real client among them: p99 ms <= 50" "$idle_p99" "<=" 50
fi
echo
echo "durable clears beside the baselines: sqlite/bare $(ratio "${rps[sqlite.32]}" "${rps[bare.32]}") at 32 clients," \
  "$(ratio "${rps[sqlite.256]}" "${rps[bare.256]}") at 256; sqlite/nginx $(ratio "${rps[sqlite.32]}" "${rps[nginx.32]}") at 32;" \
  "sqlite/python $(ratio "${rps[sqlite.32]}" "${rps[python.32]}") at 32; postgres/bare $(ratio "${rps[postgres.32]}" "${rps[bare.32]}") at 32"
