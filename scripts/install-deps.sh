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
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# The tests run in the users' locale, which a fresh machine may not have generated.
french_locale() {
  locale -a 2>/dev/null | grep -qix 'fr_FR.utf8' && return 0
  $sudo localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
}
if [ ${#missing[@]} -eq 0 ]; then
  french_locale
  exit 0
fi
echo "Installation de : ${missing[*]}"
$sudo apt-get update
# The server package must not start its own service at install time: the tests start it themselves.
# Its postinst asks invoke-rc.d to start it; a policy-rc.d that answers 101 (as Docker images ship)
# makes that a no-op. Where none exists, one is put in place for the install and removed after.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\n# Temporary, from install-deps.sh: no service starts during the install.\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 0755 "$policy"
  trap '$sudo rm -f "$policy"' EXIT
fi
DEBIAN_FRONTEND=noninteractive RUNLEVEL=1 $sudo apt-get install -y --no-install-recommends \
  -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}" </dev/null
french_locale
