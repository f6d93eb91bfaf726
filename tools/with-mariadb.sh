#!/usr/bin/env bash
# with-mariadb.sh COMMAND [ARG...]
# Runs COMMAND beside a private MariaDB server made for it, as pg_virtualenv
# does for PostgreSQL: a fresh data folder in a temporary folder, mariadbd on
# a private socket and a free port of 127.0.0.1, one test database and one
# test user with a password. The server and its folder are removed when the
# command ends, also when it fails or is interrupted. COMMAND sees
#   DV_MARIADB_URL       mariadb://USER:PASSWORD@127.0.0.1:PORT/DATABASE
#   DV_MARIADB_HOST DV_MARIADB_PORT DV_MARIADB_SOCKET
#   DV_MARIADB_USER DV_MARIADB_PASSWORD DV_MARIADB_DATABASE
#   DV_REQUIRE_MARIADB=1 (tests that need the server fail rather than skip)
# and the command's exit status is this script's.
set -euo pipefail
usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; }
if [ $# -eq 0 ]; then usage >&2; exit 2; fi
if [ "$1" = "--help" ] || [ "$1" = "-h" ]; then usage; exit 0; fi
for tool in mariadb-install-db mariadbd mariadb-admin mariadb; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || {
    echo "with-mariadb: $tool not found (install mariadb-server, see tools/deps.sh)" >&2
    exit 2
  }
done
PATH=$PATH:/usr/sbin

dir=$(mktemp -d "${TMPDIR:-/tmp}/dv-mariadb.XXXXXX")
pid=""
stop() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    # A clean shutdown takes a second or two; never wait without a bound.
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(--user=root)
if ! mariadb-install-db --no-defaults "${as_user[@]}" --datadir="$dir/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1; then
  cat "$dir/install.log" >&2
  echo "with-mariadb: mariadb-install-db failed" >&2
  exit 2
fi

socket="$dir/mariadb.sock"
password="dv-$RANDOM$RANDOM"
started=""
# A random port may be taken by another run; try a few.
for _ in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 20000))
  mariadbd --no-defaults "${as_user[@]}" --datadir="$dir/data" --socket="$socket" \
    --port="$port" --bind-address=127.0.0.1 --pid-file="$dir/mariadbd.pid" \
    --log-error="$dir/error.log" --skip-name-resolve --skip-log-bin \
    --innodb-buffer-pool-size=32M --innodb-log-file-size=16M \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci &
  pid=$!
  # Up to 30 s for the server to answer on its socket.
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    if mariadb-admin --no-defaults --socket="$socket" -uroot ping >/dev/null 2>&1; then started=1; break; fi
    sleep 0.1
  done
  [ -n "$started" ] && break
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
done
if [ -z "$started" ]; then
  cat "$dir/error.log" >&2 2>/dev/null || true
  echo "with-mariadb: the server did not start" >&2
  exit 2
fi

mariadb --no-defaults --socket="$socket" -uroot -e "
  create database dvtest character set utf8mb4;
  create user 'dvtest'@'%' identified by '$password';
  create user 'dvtest'@'localhost' identified by '$password';
  grant all on *.* to 'dvtest'@'%';
  grant all on *.* to 'dvtest'@'localhost';"

export DV_MARIADB_HOST=127.0.0.1 DV_MARIADB_PORT=$port DV_MARIADB_SOCKET=$socket
export DV_MARIADB_USER=dvtest DV_MARIADB_PASSWORD=$password DV_MARIADB_DATABASE=dvtest
export DV_MARIADB_URL="mariadb://dvtest:$password@127.0.0.1:$port/dvtest"
export DV_REQUIRE_MARIADB=1
set +e
"$@"
status=$?
set -e
exit $status
