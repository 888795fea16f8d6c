#!/usr/bin/env bash
# Sets up the machine, builds the release build and starts the game.
# Until the game window exists this evaluates one example spin.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/app/sim/tomira-sim eval --stops 0,19,19,0,0 --revive 1,0 "$@"
