#!/usr/bin/env bash
# Installs the Debian packages the pack needs that are missing, then configures and builds one
# CMake preset. Usage: tools/setup.sh [PRESET]   (default: default, which builds into build/;
# web builds the pack for browsers into build-web/, see tools/setup_web.sh)
set -euo pipefail

preset="${1:-default}"
cd "$(dirname "$0")/.."
[ "$preset" = "web" ] && exec tools/setup_web.sh

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev libbullet-dev
  libsdl2-dev libstb-dev zlib1g-dev fonts-dejavu-core
  libgl1-mesa-dri libegl1 libgl-dev
  # installing and packaging it, and checking what is installed (see the README)
  dpkg-dev lintian desktop-file-utils appstream man-db librsvg2-bin
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
