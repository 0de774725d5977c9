#!/usr/bin/env bash
# Makes sure the npm packages that tools/gen_stations.mjs reads are installed, at the versions
# tools/stations/package-lock.json pins, and prints the folder that holds their node_modules.
# They live outside the work tree, one folder per lock file, so every checkout and build shares
# them; once there, nothing is fetched again (the registry is asked only the first time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lock="$root/tools/stations/package-lock.json"
cache="${VELK_TOOLS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velk}"
dir="$cache/station-tables-$(sha256sum "$lock" | cut -c1-16)"
if [ ! -d "$dir/node_modules" ]; then
  command -v npm >/dev/null || { echo "npm is missing: run scripts/setup.sh (package nodejs)" >&2; exit 1; }
  mkdir -p "$cache"
  scratch="$(mktemp -d "$dir.XXXXXX")"
  cp "$root/tools/stations/package.json" "$lock" "$scratch/"
  (cd "$scratch" && npm ci --prefer-offline --ignore-scripts --no-audit --no-fund >/dev/null)
  # Another run may have finished first: keep its folder.
  mv -T "$scratch" "$dir" 2>/dev/null || rm -rf "$scratch"
fi
echo "$dir"
