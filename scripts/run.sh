#!/usr/bin/env bash
# Builds and starts the main program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/main/shell/Brenvo_Gestion_TVA" "$@"
