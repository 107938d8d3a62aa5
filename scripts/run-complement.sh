#!/usr/bin/env bash
# Builds and starts the add-on of the personal services, on the main program's database.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/addon/app/Ombrix_TVA_SAP" "$@"
