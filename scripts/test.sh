#!/usr/bin/env bash
# Sets up, builds, and runs the whole test suite (the widget tests offscreen, one test in Xvfb; the school
# tests against a private PostgreSQL that the suite starts and stops itself, or skips with the reason).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
ctest --test-dir build --output-on-failure
