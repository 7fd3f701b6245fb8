#!/bin/bash
# Installs the build into a scratch prefix and checks what a desktop gets:
# the game in games/, the desktop entry, the AppStream metainfo, the icons,
# the manual page; and that the metainfo, which carries the program's version
# record literally, carries the build's, which is the changelog's.
# Usage: check_install.sh BUILD_DIR VERSION NAME CHANGELOG
set -eu
build_dir="$1"
version="$2"
name="$3"
changelog="$4"
fail() {
  echo "$*"
  exit 1
}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

sizes="16 32 48 64 128 256"
for file in \
    games/zelmar2003 \
    share/applications/io.github.zelmar.Zelmar2003.desktop \
    share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml \
    share/icons/hicolor/scalable/apps/zelmar2003.svg \
    share/man/man6/zelmar2003.6.gz \
    $(for size in $sizes; do echo "share/icons/hicolor/${size}x${size}/apps/zelmar2003.png"; done); do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/games/zelmar2003" ] || { echo "games/zelmar2003 is not executable"; exit 1; }
[ ! -e "$prefix/bin" ] || { echo "something was installed in bin/: $(ls "$prefix/bin")"; exit 1; }
for size in $sizes; do
  identify -format '%wx%h\n' "$prefix/share/icons/hicolor/${size}x${size}/apps/zelmar2003.png" |
    grep -qx "${size}x${size}" || { echo "the ${size}x${size} icon has the wrong size"; exit 1; }
done

# The validators: any complaint fails, not only those they exit non-zero for
# (desktop-file-validate exits 0 for errors it will only make fatal later,
# such as an Icon= with a file extension).
desktop="$prefix/share/applications/io.github.zelmar.Zelmar2003.desktop"
complaints=$(desktop-file-validate "$desktop" 2>&1) || { echo "desktop-file-validate: $complaints"; exit 1; }
[ -z "$complaints" ] || { echo "desktop-file-validate: $complaints"; exit 1; }
grep -qx 'Name=Zelmar 2003' "$desktop"
grep -qx 'Exec=zelmar2003' "$desktop"
# X11 docks match the window to this entry through its WM_CLASS, which Qt
# takes from the application name (see e2e_desktop.sh).
grep -qx 'StartupWMClass=Zelmar 2003' "$desktop"
# AppStream's validator may give the notes appstream_lib.sh allows, each
# for its reason, and nothing else, not even an info.
source "$(dirname "$0")/appstream_lib.sh"
metainfo="$prefix/share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml"
status=0
appstreamcli validate --no-net --pedantic --no-color "$metainfo" >"$prefix/validate.log" 2>&1 ||
  status=$?
unexpected=$(appstream_unexpected "$prefix/validate.log")
if [ -n "$unexpected" ] || ! appstream_status_ok "$status" "$prefix/validate.log"; then
  echo "appstreamcli validate (status $status): $(cat "$prefix/validate.log")"
  exit 1
fi
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml" ||
  fail "the metainfo lists no release $version"
# The manual page formats without a warning from groff or man.
warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man6/zelmar2003.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "manual page: $warnings"; exit 1; }
head -n 1 "$changelog" | grep -q "^zelmar2003 ($version) " ||
  fail "the changelog's newest entry is not $version"
# The licence and the changelog are the package's to install, where Debian
# keeps them.
[ ! -e "$prefix/share/doc" ] || fail "something was installed in share/doc/: $(ls -R "$prefix/share/doc")"

# The version record: the build's name and version in the manual page's
# header, the build's name in the metainfo, and the metainfo's newest
# release, the first listed, the changelog's newest entry (the version
# checked above), of the same day.
header=$(zcat "$prefix/share/man/man6/zelmar2003.6.gz" | head -n 1)
[[ "$header" == ".TH ZELMAR2003 6 \""*"\" \"$name $version\" \"Games\"" ]] ||
  fail "manual page header: $header"
grep -qxF "  <name>$name</name>" "$metainfo" || fail "metainfo name: $(grep '<name>' "$metainfo")"
release=$(grep -m 1 -o '<release [^>]*>' "$metainfo")
attribute() { sed -n "s/.* $1=\"\([^\"]*\)\".*/\1/p" <<<"$release"; }
[ "$(attribute version)" = "$version" ] || fail "metainfo's newest release is not $version: $release"
trailer=$(grep -m 1 '^ -- ' "$changelog")
entry_date=$(date -u -d "${trailer##*>  }" +%F)
[ "$(attribute date)" = "$entry_date" ] ||
  fail "metainfo's release $version is dated $(attribute date), the changelog's $entry_date"
echo "install layout and desktop data are valid"
