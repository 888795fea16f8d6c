#!/usr/bin/env bash
# Sets up the machine, builds the release build and starts the game: the boot
# screen, the scene bundles built beside the program, then the slot screen.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/app/game/tomira "$@"
