#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it with the shipped data.
# Options are passed on to the game (for example --key-serial /dev/ttyUSB0).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target velk
exec build/velk "$@"
