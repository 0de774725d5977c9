#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
# librsvg2-bin renders the icon's sizes; dpkg-dev and file make the Debian package;
# desktop-file-utils, appstream and groff-base check the installed desktop files and manual;
# emscripten builds the web edition, which the tests play in chromium through nodejs, and
# brotli compresses its files;
# kakasi, iso-codes and npm serve the test command's rebuild of the stations' name and town
# table (scripts/test.sh fetches its pinned npm packages; playing needs none of them).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libasound2-dev libpng-dev libgtest-dev
          libgmock-dev unifont hamradio-files clang-format librsvg2-bin dpkg-dev file
          desktop-file-utils appstream groff-base emscripten nodejs chromium kakasi iso-codes
          libspeechd-dev speech-dispatcher brotli)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Some builds of nodejs carry npm; Debian's own comes as a package of its own.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
