#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop and a player get from it:
#   install_check.sh CMAKE BUILD_DIR VERSION
# The installed files are validated with the desktop's own tools; the installed program is
# run from another working directory against a new player's data directory, which it fills
# from the installed data alone; a copy of it without that data says where it looked. All
# of it happens outside the build folder, whose programs may take the source tree's data; a
# failed check leaves its files for a look.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 CMAKE BUILD_DIR VERSION" >&2
  exit 2
fi
cmake=$1
build=$2
version=$3
workdir=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/velk-install-XXXXXX")")
prefix=$workdir/prefix
fail() {
  echo "install check: $* (files kept in $workdir)" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for file in bin/velk share/velk/op.dat share/velk/country.dat share/velk/condex/condex.jan \
            share/applications/velk.desktop share/metainfo/velk.metainfo.xml \
            share/icons/hicolor/scalable/apps/velk.svg share/icons/hicolor/48x48/apps/velk.png \
            share/icons/hicolor/256x256/apps/velk.png share/man/man6/velk.6 share/doc/velk/README.md; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done

# Hints are advice only; warnings and errors are faults.
report=$(desktop-file-validate "$prefix/share/applications/velk.desktop") ||
  fail "desktop-file-validate: $report"
if grep -v ': hint: ' <<<"$report" | grep -q .; then fail "desktop-file-validate: $report"; fi
# The component keeps the plain id its desktop file is named after: no domain of its own
# to reverse, which the validator reports as its one warning.
report=$(appstreamcli validate --no-net --format text "$prefix/share/metainfo/velk.metainfo.xml" 2>&1) || true
if grep -E '^[EW]:' <<<"$report" | grep -v 'cid-desktopapp-is-not-rdns' | grep -q .; then
  fail "appstreamcli validate: $report"
fi
report=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$prefix/share/man/man6/velk.6" 2>&1)
[ -z "$report" ] || fail "the manual page: $report"
grep -q "\"velk $version\"" "$prefix/share/man/man6/velk.6" || fail "the manual page does not name velk $version"

[ "$("$prefix/bin/velk" --version)" = "velk $version" ] || fail "velk --version is not \"velk $version\""

# A new player, started from a directory that has nothing to do with the game.
mkdir -p "$workdir/home" "$workdir/elsewhere"
cat >"$workdir/first.velk" <<'SCRIPT'
until screen "現在の月日時間で設定しますか (Y/N)"
press Y
until screen "あなたのコールサインを入力してください" timeout 15
type "JA1XYZ\n"
until screen "OP: JA1XYZ"
expect screen "Band 14  MHz"
SCRIPT
cd "$workdir/elsewhere"
env -u XDG_DATA_HOME -u VELK_SHIPPED_DATA -u LC_ALL -u LC_MESSAGES -u LANG HOME="$workdir/home" \
  "$prefix/bin/velk" --headless \
  --start "2026-12-20 10:15:00" --script "$workdir/first.velk" --transcript "$workdir/first.txt" ||
  { cat "$workdir/first.txt" >&2; fail "the installed velk did not play the script"; }
data=$workdir/home/.local/share/velk
# op.dat now holds the new call sign.
for file in temp.qso country.dat dxcc.dat wabun.dat condex/condex.dec; do
  cmp -s "$prefix/share/velk/$file" "$data/$file" || fail "the data directory lacks the installed $file"
done
[ -f "$data/JA1XYZ.QSO" ] || fail "no record JA1XYZ.QSO was saved in the data directory"

# The manual page names the options `velk --help` shows, no more and no fewer: each tag at
# the page's first indent (an option named inside a text is indented further).
help_options=$("$prefix/bin/velk" --help | grep -oE '^  --[a-z-]+' | tr -d ' ' | sort -u)
man_options=$(LC_ALL=C.UTF-8 groff -man -Tascii -P-cbou "$prefix/share/man/man6/velk.6" |
  sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -oE '^ {7}--[a-z-]+' | tr -d ' ' | sort -u)
[ -n "$help_options" ] || fail "velk --help shows no options"
[ "$help_options" = "$man_options" ] ||
  fail "the manual page's options differ from velk --help's: $(diff <(echo "$help_options") <(echo "$man_options") | tr '\n' ' ')"

# A new player on an English desktop is asked in English.
cat >"$workdir/english.velk" <<'SCRIPT'
until screen "Play on this date and hour? (Y/N)"
SCRIPT
env -u XDG_DATA_HOME -u VELK_SHIPPED_DATA -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 HOME="$workdir/english-home" \
  "$prefix/bin/velk" --headless --script "$workdir/english.velk" --transcript "$workdir/english.txt" ||
  { cat "$workdir/english.txt" >&2; fail "the installed velk did not start in English on an English locale"; }

# The program alone, with no shipped data beside it: a clear message, and the variable helps.
mkdir -p "$workdir/lone/bin"
cp "$prefix/bin/velk" "$workdir/lone/bin/"
echo end >"$workdir/end.velk"
status=0
message=$(env -u VELK_SHIPPED_DATA HOME="$workdir/home" "$workdir/lone/bin/velk" --headless \
  --script "$workdir/end.velk" --data-dir "$workdir/lone-data" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "without shipped data velk exited with $status, not 1"
grep -qF "$workdir/lone/share/velk" <<<"$message" || fail "the message does not name where it looked: $message"
VELK_SHIPPED_DATA="$prefix/share/velk" HOME="$workdir/home" "$workdir/lone/bin/velk" --headless \
  --script "$workdir/end.velk" --data-dir "$workdir/lone-data" || fail "VELK_SHIPPED_DATA was not followed"
[ -f "$workdir/lone-data/op.dat" ] || fail "VELK_SHIPPED_DATA did not fill the data directory"
rm -rf "$workdir"
