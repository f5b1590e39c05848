#!/usr/bin/env bash
# Installs what is missing, builds the game with its assets and starts it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_TESTS=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)"
# The game reads its assets from its working directory.
cd "$top/build/assets"
exec "$top/build/rivalsnake"
