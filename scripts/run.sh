#!/usr/bin/env bash
# Sets up, builds, and starts the trainer on the bundled question bank.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/trainer/drivetest
