#!/usr/bin/env bash
# Builds the pack for browsers (tools/setup.sh web, into build-web/) and serves its page on
# http://127.0.0.1:PORT/ until Ctrl-C. Usage: tools/web.sh [PORT]   (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8000}"
tools/setup.sh web
echo "The pack plays on http://127.0.0.1:$port/ (Ctrl-C stops serving it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/page
