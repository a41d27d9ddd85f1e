#!/bin/sh
# The service's install component: `cmake --install BUILD --component server`
# into a throwaway prefix installs exactly the service, its systemd unit and
# its example config; the unit's exposure by `systemd-analyze security` is
# at most 2.0 (where systemd-analyze is; said and skipped otherwise).
#
#   install_test.sh BUILD WORK
set -eu
build=$1 work=$2
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" --component server >/dev/null

found=$(cd "$work/prefix" && find . -type f -o -type l | sort)
expected="./bin/hollowkey-server
./lib/systemd/system/hollowkey-server.service
./share/doc/hollowkey-server/hollowkey-server.example.yaml"
if [ "$found" != "$expected" ]; then
  echo "install_test.sh: the component server installs:" >&2
  echo "$found" >&2
  echo "install_test.sh: expected:" >&2
  echo "$expected" >&2
  exit 1
fi
"$work/prefix/bin/hollowkey-server" --version >/dev/null
# The installed example config is one the service takes.
"$work/prefix/bin/hollowkey-server" --config "$work/prefix/share/doc/hollowkey-server/hollowkey-server.example.yaml" \
  --help >/dev/null

if ! command -v systemd-analyze >/dev/null 2>&1; then
  echo "install_test.sh: no systemd-analyze here: the unit's hardening is not checked"
  exit 0
fi
unit="$work/prefix/lib/systemd/system/hollowkey-server.service"
report=$(systemd-analyze security --offline=true "$unit" 2>&1) || true
level=$(printf '%s\n' "$report" | sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
if [ -z "$level" ]; then
  echo "install_test.sh: systemd-analyze gave no exposure level:" >&2
  printf '%s\n' "$report" >&2
  exit 1
fi
echo "install_test.sh: the unit's exposure level is $level"
if ! awk -v l="$level" 'BEGIN { exit !(l <= 2.0) }'; then
  printf '%s\n' "$report" >&2
  echo "install_test.sh: exposure $level is above 2.0" >&2
  exit 1
fi
