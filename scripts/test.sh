#!/usr/bin/env bash
# Sets up the machine, builds with sanitizers and warnings as errors, and runs
# every test. Exits non-zero when any step or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"
