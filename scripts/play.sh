#!/usr/bin/env bash
# Sets up the machine, builds the release build and starts the game.
# Until the game's own scenes exist this opens the demo scene of the engine's
# desktop front end (text, a picture, turning reel drums, fireworks, sound).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/app/demo/tomira-demo "$@"
