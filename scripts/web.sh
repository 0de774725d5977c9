#!/usr/bin/env bash
# Installs what is missing, builds the web edition with Debian's Emscripten and serves it on
# http://localhost:8000 with Python's plain static server (Ctrl+C stops it). The build's
# web/ folder holds static files any web server can host.
#   bash scripts/web.sh           build and serve
#   bash scripts/web.sh --build   build only
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Debian's emcc runs a node that may not look in Debian's own modules for its optimiser's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web
[ "${1:-}" = "--build" ] && exit 0
echo "VELK in a browser: http://localhost:8000 (Ctrl+C stops the server)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/web
