#!/usr/bin/env bash
# Starts and stops the system's Firebird server (package firebird3.0-server) for the server-mode
# tests, on 127.0.0.1:3050 with the system's own configuration.
#
#   eval "$(scripts/firebird-server.sh start)"   # installs the package if needed, starts the
#                                                # server, creates the test user, prints the
#                                                # export lines of BRENVO_FB_SERVER,
#                                                # BRENVO_FB_USER, BRENVO_FB_PASSWORD and
#                                                # BRENVO_FB_SERVER_DIR
#   scripts/firebird-server.sh stop              # stops the server it started
#
# Only the export lines go to standard output; progress and errors go to standard error.
# Run as root (or with sudo available). State (pid file, log) lives in $BRENVO_FB_STATE
# (default /tmp/brenvo-fb-server).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
state=${BRENVO_FB_STATE:-/tmp/brenvo-fb-server}
pidfile=$state/firebird.pid
host=127.0.0.1
port=3050
test_user=brenvo_test

say() { echo "firebird-server: $*" >&2; }
die() { say "$*"; exit 1; }

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

port_answers() { (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; }

our_pid() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && echo "$pid"
}

find_server_binary() {
  local b
  for b in /usr/sbin/firebird /usr/lib/x86_64-linux-gnu/firebird/3.0/bin/firebird /usr/lib/x86_64-linux-gnu/firebird/3.0/firebird \
           /opt/firebird/bin/firebird; do
    [ -x "$b" ] && { echo "$b"; return 0; }
  done
  b=$(dpkg -L firebird3.0-server 2>/dev/null | grep -E '/(s?bin/)?firebird$' | head -n1 || true)
  [ -n "$b" ] && [ -x "$b" ] && { echo "$b"; return 0; }
  return 1
}

sysdba_password() {
  local f line
  for f in /etc/firebird/3.0/SYSDBA.password /etc/firebird/SYSDBA.password /opt/firebird/SYSDBA.password; do
    [ -r "$f" ] || continue
    line=$(grep -E '^\s*ISC_PASSWORD=' "$f" | tail -n1 || true)
    line=${line#*=}
    line=${line%\"}; line=${line#\"}; line=${line%\'}; line=${line#\'}
    [ -n "$line" ] && { echo "$line"; return 0; }
  done
  return 1
}

find_isql() {
  local b
  for b in isql-fb /usr/bin/isql-fb /usr/lib/x86_64-linux-gnu/firebird/3.0/bin/isql /opt/firebird/bin/isql; do
    command -v "$b" >/dev/null 2>&1 && { command -v "$b"; return 0; }
  done
  return 1
}

start() {
  bash "$here/install-deps.sh" --server >&2
  local server isql pw
  server=$(find_server_binary) || die "the Firebird server program is not there (package firebird3.0-server)"
  isql=$(find_isql) || die "isql-fb is not there (package firebird3.0-utils)"
  pw=$(sysdba_password) || die "no SYSDBA.password file with ISC_PASSWORD (package firebird3.0-server)"
  id firebird >/dev/null 2>&1 || die "no firebird user (package firebird3.0-server)"

  $sudo mkdir -p "$state"
  if our_pid >/dev/null; then
    say "already running (pid $(our_pid))"
  elif port_answers; then
    say "something already answers on $host:$port: using it"
  else
    # A lock folder of its own, so that the server (user firebird) never meets lock files that
    # embedded runs as another user left in /tmp/firebird. The configuration stays the system's.
    $sudo mkdir -p "$state/lock"
    $sudo chown firebird:firebird "$state/lock"
    $sudo chmod 0770 "$state/lock"
    $sudo rm -f "$state/server.log"
    # setpriv execs the server itself (no intermediate process), so $! is the server's pid.
    $sudo env -u FIREBIRD FIREBIRD_LOCK="$state/lock" \
      setpriv --reuid=firebird --regid=firebird --init-groups -- "$server" \
      </dev/null >"$state/server.log" 2>&1 &
    local pid=$!
    echo "$pid" | $sudo tee "$pidfile" >/dev/null
    local i
    for i in $(seq 1 100); do
      port_answers && break
      kill -0 "$pid" 2>/dev/null || { cat "$state/server.log" >&2 || true; die "the server stopped at once"; }
      sleep 0.1
    done
    port_answers || die "the server does not answer on $host:$port"
    say "started $server (pid $pid) on $host:$port"
  fi

  # A fresh folder the server may write its databases into.
  local dir
  dir=$(mktemp -d /tmp/brenvo-fb-db.XXXXXX)
  $sudo chown firebird:firebird "$dir"
  $sudo chmod 0770 "$dir"
  echo "$dir" | $sudo tee -a "$state/dirs" >/dev/null

  # The test user, made (or reset) as SYSDBA through a scratch database of the server (the
  # security database itself does not accept remote connections), with the right to create
  # databases that Firebird 3 requires of users other than SYSDBA.
  local test_pw
  test_pw=${BRENVO_FB_PASSWORD:-$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 16 || true)}
  local admin="$dir/admin.fdb"
  env -u FIREBIRD "$isql" -q -b >&2 <<SQL || die "could not create the test user"
SET SQL DIALECT 3;
CREATE DATABASE '$host/$port:$admin' USER 'SYSDBA' PASSWORD '$pw';
CREATE OR ALTER USER $test_user PASSWORD '$test_pw';
COMMIT;
GRANT CREATE DATABASE TO USER $test_user;
COMMIT;
DROP DATABASE;
SQL
  say "user $test_user ready; databases go to $dir"

  echo "export BRENVO_FB_SERVER=$host/$port"
  echo "export BRENVO_FB_USER=$test_user"
  echo "export BRENVO_FB_PASSWORD=$test_pw"
  echo "export BRENVO_FB_SERVER_DIR=$dir"
}

stop() {
  local pid
  if pid=$(our_pid); then
    $sudo kill -TERM "$pid" 2>/dev/null || true
    local i
    for i in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      say "pid $pid still there after 10 s: killing it"
      $sudo kill -KILL "$pid" 2>/dev/null || true
    fi
    say "stopped (pid $pid)"
  else
    say "not running (no live pid in $pidfile)"
  fi
  $sudo rm -f "$pidfile"
  if [ -f "$state/dirs" ]; then
    local d
    while read -r d; do
      case "$d" in /tmp/brenvo-fb-db.*) $sudo rm -rf "$d" ;; esac
    done <"$state/dirs"
    $sudo rm -f "$state/dirs"
  fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
