#!/usr/bin/env bash
# Builds and runs every test. The server-mode tests run against a Firebird server that this
# script starts on 127.0.0.1 and stops at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" --server
server_env=$("$top/scripts/firebird-server.sh" start)
trap '"$top/scripts/firebird-server.sh" stop' EXIT
eval "$server_env"
export BRENVO_FB_SERVER BRENVO_FB_USER BRENVO_FB_PASSWORD BRENVO_FB_SERVER_DIR
cd "$top/build"
# In the users' locale: files the program writes must not depend on it.
unset LC_ALL LC_NUMERIC
LANG=fr_FR.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
