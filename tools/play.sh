#!/usr/bin/env bash
# Sets everything up, builds the pack and plays it. Options are passed on to build/minigames.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh default
exec build/minigames "$@"
