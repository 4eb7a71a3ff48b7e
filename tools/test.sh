#!/usr/bin/env bash
# Sets everything up and runs every test: the debug build, then the sanitizer build, then the web
# build (its unit tests under node, then the page in headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs=$(nproc 2>/dev/null || echo 2)
for preset in default sanitize web; do
  echo "== $preset build"
  tools/setup.sh "$preset"
  ctest --preset "$preset" -j "$jobs"
done
