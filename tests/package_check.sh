#!/usr/bin/env bash
# Makes the Debian package of the build in a fresh directory and checks its name, its files
# and that it depends on the libraries the program runs with:
#   package_check.sh CPACK BUILD_DIR VERSION
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 CPACK BUILD_DIR VERSION" >&2
  exit 2
fi
cpack=$1
build=$2
version=$3
workdir=$(mktemp -d "${TMPDIR:-/tmp}/velk-package-XXXXXX")
fail() {
  echo "package check: $* (files kept in $workdir)" >&2
  exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$workdir" >"$workdir/cpack.log" 2>&1 ||
  { cat "$workdir/cpack.log" >&2; fail "cpack failed"; }
deb=$workdir/velk_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") was made"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in usr/bin/velk usr/share/velk/op.dat usr/share/velk/temp.qso usr/share/velk/country.dat \
            usr/share/velk/dxcc.dat usr/share/velk/wabun.dat usr/share/velk/condex/condex.jan \
            usr/share/applications/velk.desktop usr/share/metainfo/velk.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/velk.svg usr/share/icons/hicolor/16x16/apps/velk.png \
            usr/share/icons/hicolor/256x256/apps/velk.png usr/share/man/man6/velk.6 \
            usr/share/doc/velk/README.md; do
  grep -qxF "./$file" <<<"$contents" || fail "the package lacks /$file"
done

[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for package in libsdl2-2.0-0 libasound2 libpng16-16 libstdc++6 unifont; do
  grep -qxF "$package" <<<"$names" || fail "the package does not depend on $package: $depends"
done
rm -rf "$workdir"
