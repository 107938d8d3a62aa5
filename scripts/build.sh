#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything in build/.
# BUILD_TYPE chooses the CMake build type (RelWithDebInfo unless told; CI builds Release).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" "$@"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$top/build" --parallel "$(nproc)"
