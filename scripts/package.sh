#!/usr/bin/env bash
# Installs what is missing, builds the game and makes its Debian package,
# build/velk_<version>_<arch>.deb, to install with `sudo apt install ./build/velk_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build
cpack --config build/CPackConfig.cmake -B build
