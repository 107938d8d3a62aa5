#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing; nothing when all are there.
# With --server, also the Firebird server package that the server-mode tests start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages.txt")
[ "${1:-}" = "--server" ] && wanted+=(firebird3.0-server)
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installation de : ${missing[*]}"
$sudo apt-get update
# The server package must not start its own service at install time: the tests start it themselves.
DEBIAN_FRONTEND=noninteractive RUNLEVEL=1 $sudo apt-get install -y --no-install-recommends "${missing[@]}"
