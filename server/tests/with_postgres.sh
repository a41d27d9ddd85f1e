#!/bin/sh
# Runs a command beside a throwaway PostgreSQL cluster: made in a temporary
# folder, on a free loopback port, and stopped and removed at the end, also
# when the command fails. HKS_TEST_DB names its database to the command.
#
#   with_postgres.sh COMMAND [ARGS...]
#
# PostgreSQL refuses to run as root; run as root, the cluster belongs to the
# postgres user (made by Debian's postgresql package).
set -eu

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "with_postgres.sh: no PostgreSQL server here (Debian's postgresql package)" >&2
  exit 1
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/hks-pg.XXXXXX")
as_owner=""
if [ "$(id -u)" -eq 0 ]; then
  if ! id postgres >/dev/null 2>&1; then
    echo "with_postgres.sh: running as root, and there is no postgres user to run the cluster" >&2
    rmdir "$dir"
    exit 1
  fi
  chown postgres "$dir"
  as_owner="runuser -u postgres --"
fi

cleanup() {
  $as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if ! $as_owner "$bindir/initdb" -D "$dir/data" -U hks -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
  cat "$dir/initdb.log" >&2
  exit 1
fi

# A free port: try one at random until the server starts on it.
port=""
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  try=$((20000 + $(od -An -N2 -tu2 /dev/urandom) % 40000))
  if $as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-p $try -k $dir -c listen_addresses=127.0.0.1 -c max_connections=100" start >/dev/null 2>&1; then
    port=$try
    break
  fi
done
if [ -z "$port" ]; then
  echo "with_postgres.sh: the cluster did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi

HKS_TEST_DB="postgresql://hks@127.0.0.1:$port/postgres"
export HKS_TEST_DB
echo "with_postgres.sh: a cluster on port $port" >&2
status=0
"$@" || status=$?
exit $status
