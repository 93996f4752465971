#!/usr/bin/env bash
# Takes the README's screenshots: builds, then walks every main-menu path of the real trainer on the
# bundled bank in Xvfb and keeps a picture of every window in docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
shots=$(mktemp -d)
python3 tests/e2e/all_paths.py build/trainer/drivetest build/tests/make_fixture_bank build/tests/window_layout \
  "$shots" build/trainer
mkdir -p docs/screenshots
for f in "$shots"/*.png; do convert "$f" -strip "docs/screenshots/$(basename "$f")"; done
rm -rf "$shots"
echo "screenshots written to docs/screenshots/"
