#!/usr/bin/env bash
# Renders the pack's icon (packaging/minigames.svg) into the PNGs beside it, one per size of the
# icon theme and of the page's manifest: packaging/icons/minigames-SIZE.png. Run it after the
# drawing changes, and commit the PNGs. Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging"
for size in 16 22 24 32 48 64 128 192 256 512; do
  rsvg-convert --width "$size" --height "$size" --output "icons/minigames-$size.png" minigames.svg
done
