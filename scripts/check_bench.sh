#!/usr/bin/env bash
# The room checker's speed on the real room, as ratios within one run: one
# process on one core against N processes on N cores (taskset; default 8),
# each as states a second; the speed-up is their ratio, and N cores' rate
# is given per core too. Both runs must find the same room (their reports'
# figures are compared). The machine's load average is printed before and
# after each run: other work on the machine takes its share of the cores.
# Usage: scripts/check_bench.sh [N]   HK_BENCH_CORES=FIRST picks the first core (default 0);
# HK_CHECKER=PROGRAM measures another build's hollowkey-check (an anchor).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
checker="${HK_CHECKER:-}"
[ -n "$checker" ] || checker="$("$root/scripts/build.sh" | tail -n 1)/hollowkey-check"
n="${1:-8}"
first="${HK_BENCH_CORES:-0}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
field() { grep -m1 "\"$1\":" "$2" | sed 's/.*: *\([0-9.]*\).*/\1/'; }

# run CORES JOBS: prints "STATES SECONDS"
run() {
  local cores=$1 jobs=$2
  echo "load average before $jobs on cores $cores: $(load)" >&2
  taskset -c "$cores" "$checker" --check-room --jobs "$jobs" --check-report "$work/$jobs.json" \
    > "$work/$jobs.txt" 2>/dev/null || { cat "$work/$jobs.txt" >&2; exit 1; }
  echo "load average after:  $(load)" >&2
  echo "$(field states "$work/$jobs.json") $(field seconds "$work/$jobs.json")"
}

read -r s1 t1 < <(run "$first" 1)
read -r sn tn < <(run "$first-$((first + n - 1))" "$n")
# The reports without what varies from run to run (their "run" part, last).
for j in 1 "$n"; do sed '/^  "run": {/,$d' "$work/$j.json" > "$work/$j.room"; done
same=yes
if ! cmp -s "$work/1.room" "$work/$n.room"; then
  same=no
  diff "$work/1.room" "$work/$n.room" | head -20 >&2
fi
awk -v s1="$s1" -v t1="$t1" -v sn="$sn" -v tn="$tn" -v n="$n" 'BEGIN {
  r1 = s1 / t1; rn = sn / tn;
  printf "anchor: 1 process on 1 core       %d states in %.1f s: %.0f states/s\n", s1, t1, r1;
  printf "%d processes on %d cores          %d states in %.1f s: %.0f states/s, %.0f per core\n", n, n, sn, tn, rn, rn / n;
  printf "speed-up on %d cores over 1       %.2f x\n", n, rn / r1;
}'
echo "the same room in both runs: $same"
[ "$same" = yes ]
