#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target lumivane
exec build/release/host/desktop/lumivane --resources Resources "$@"
