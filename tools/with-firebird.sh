#!/usr/bin/env bash
# with-firebird.sh COMMAND [ARG...]
# Runs COMMAND beside a private Firebird server made for it, as
# with-mariadb.sh does for MariaDB: its own configuration, security database,
# lock folder and one test database (alias dvtest) in a temporary folder,
# the server on a free port of 127.0.0.1. The server and its folder are
# removed when the command ends, also when it fails or is interrupted.
# COMMAND sees
#   DV_FIREBIRD_URL       firebird://SYSDBA:PASSWORD@127.0.0.1:PORT/dvtest
#   DV_FIREBIRD_HOST DV_FIREBIRD_PORT DV_FIREBIRD_USER DV_FIREBIRD_PASSWORD
#   DV_FIREBIRD_DIR       the server's folder, where tests may create databases
#   DV_REQUIRE_FIREBIRD=1 (tests that need the server fail rather than skip)
# and the command's exit status is this script's.
set -euo pipefail
usage() { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; }
if [ $# -eq 0 ]; then usage >&2; exit 2; fi
if [ "$1" = "--help" ] || [ "$1" = "-h" ]; then usage; exit 0; fi
server=/usr/sbin/firebird
for tool in "$server" isql-fb; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "with-firebird: $tool not found (install firebird3.0-server and firebird3.0-utils, see tools/deps.sh)" >&2
    exit 2
  }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/dv-firebird.XXXXXX")
pid=""
stop() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    # Never wait without a bound.
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

# The server, and the embedded engine that makes its security database,
# read their configuration from $FIREBIRD and keep their locks apart from
# every other Firebird on the machine.
mkdir -p "$dir/lock"
chmod 755 "$dir"
private=(env "FIREBIRD=$dir" "FIREBIRD_LOCK=$dir/lock" "FIREBIRD_TMP=$dir")
password="dv$RANDOM$RANDOM"
configure() {
  cat >"$dir/firebird.conf" <<EOF
RemoteServicePort = $1
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
ServerMode = Super
EOF
  printf 'dvtest = %s/dvtest.fdb\n' "$dir" >"$dir/databases.conf"
}
configure 3050
if ! "${private[@]}" isql-fb -q >"$dir/install.log" 2>&1 <<EOF
create database '$dir/security3.fdb';
create user SYSDBA password '$password' using plugin Srp;
commit;
EOF
then
  cat "$dir/install.log" >&2
  echo "with-firebird: the security database could not be made" >&2
  exit 2
fi

started=""
# A random port may be taken by another run; try a few.
for _ in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 20000))
  configure "$port"
  "${private[@]}" "$server" >"$dir/server.log" 2>&1 &
  pid=$!
  # Up to 30 s for the server to take connections.
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then started=1; break; fi
    sleep 0.1
  done
  [ -n "$started" ] && break
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
done
if [ -z "$started" ]; then
  cat "$dir/server.log" >&2 2>/dev/null || true
  echo "with-firebird: the server did not start" >&2
  exit 2
fi

if ! isql-fb -q -user SYSDBA -password "$password" >"$dir/create.log" 2>&1 <<EOF
create database '127.0.0.1/$port:dvtest' default character set utf8;
EOF
then
  cat "$dir/create.log" >&2
  echo "with-firebird: the test database could not be made" >&2
  exit 2
fi

export DV_FIREBIRD_HOST=127.0.0.1 DV_FIREBIRD_PORT=$port DV_FIREBIRD_USER=SYSDBA DV_FIREBIRD_PASSWORD=$password
export DV_FIREBIRD_DIR=$dir
export DV_FIREBIRD_URL="firebird://SYSDBA:$password@127.0.0.1:$port/dvtest"
export DV_REQUIRE_FIREBIRD=1
set +e
"$@"
status=$?
set -e
exit $status
