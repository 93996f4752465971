#!/usr/bin/env bash
# Installs every Debian package the trainer, its tests and its tools need.
# Safe to run again: it only asks apt-get for what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev qt6-webengine-dev qt6-charts-dev
  libsqlite3-dev
  libpq-dev postgresql-15
  fonts-noto-cjk
  xvfb xauth xdotool imagemagick libgl1-mesa-dri
  libxcb1-dev libxcb-damage0-dev
  python3 python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
