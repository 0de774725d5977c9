#!/usr/bin/env bash
# Rebuilds the data files the game ships from their generators, byte for byte:
#   data/country.dat     gen_country_list  cty.dat and MASTER.SCP (Debian hamradio-files)
#                                          + tools/country_records.txt
#   data/condex/condex.* gen_condex        the propagation model in tools/gen_condex.cpp
#   data/wabun.dat       gen_wabun         tools/wabun_conversations.txt
#   data/dxcc.dat        gen_dxcc_codes    cty.csv (Debian hamradio-files) + tools/country_records.txt
#   data/stations.dat    gen_stations.mjs  country.dat, cty.dat, iso-codes, kakasi (Debian), the npm
#                                          packages of tools/stations/package-lock.json
#                                          (tools/station_modules.sh) + tools/station_regions.txt
#
#   tools/regenerate-data.sh                  build the generators in build-data/, rewrite data/
#   tools/regenerate-data.sh --check          the same into a scratch folder, compared with data/
#   ... --tools-dir DIR                       use generators already built in DIR
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cty=/usr/share/hamradio-files/cty.dat
scp=/usr/share/hamradio-files/MASTER.SCP
cty_csv=/usr/share/hamradio-files/cty.csv
check=false
tools_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=true ;;
    --tools-dir) tools_dir="$2"; shift ;;
    *) echo "usage: $0 [--check] [--tools-dir DIR]" >&2; exit 2 ;;
  esac
  shift
done

[ -r "$cty" ] && [ -r "$scp" ] || { echo "$cty or $scp is missing: run scripts/setup.sh (package hamradio-files)" >&2; exit 1; }
command -v kakasi >/dev/null && command -v node >/dev/null ||
  { echo "kakasi or node is missing: run scripts/setup.sh (packages kakasi, nodejs)" >&2; exit 1; }
modules="$(bash "$root/tools/station_modules.sh")"

if [ -z "$tools_dir" ]; then
  build="$root/build-data"
  [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" --target gen_country_list gen_condex gen_wabun gen_dxcc_codes >/dev/null
  tools_dir="$build/tools"
fi

if $check; then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
else
  out="$root/data"
fi

mkdir -p "$out"
"$tools_dir/gen_country_list" "$cty" "$scp" "$root/tools/country_records.txt" "$out/country.dat"
"$tools_dir/gen_condex" "$out"
"$tools_dir/gen_wabun" "$root/tools/wabun_conversations.txt" "$out/wabun.dat"
"$tools_dir/gen_dxcc_codes" "$cty_csv" "$root/tools/country_records.txt" "$out/dxcc.dat"
node "$root/tools/gen_stations.mjs" "$modules" "$out/country.dat" "$root/tools/country_records.txt" "$cty" \
  "$root/tools/station_regions.txt" "$out/stations.dat"

if $check; then
  status=0
  for f in country.dat wabun.dat dxcc.dat stations.dat condex/condex.{jan,feb,mar,apr,may,jun,jly,aug,sep,oct,nov,dec}; do
    cmp "$out/$f" "$root/data/$f" || status=1
  done
  [ $status -eq 0 ] && echo "data/ is exactly what the generators make"
  exit $status
fi
