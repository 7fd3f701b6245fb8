#!/bin/bash
# Builds the Debian package from the build tree into a scratch folder and
# checks it as Debian and a software centre would: its control fields, its
# exact contents, lintian (no error, no warning), the AppStream validator
# and appstreamcli compose, which must accept the component with its icons.
# Usage: check_package.sh BUILD_DIR WORK_DIR
set -euo pipefail
build_dir="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb="$work/cpack/zelmar2003_1.00_amd64.deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work/cpack")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelmar2003 ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.00 ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
echo "Depends: $(field Depends)"
echo "Recommends: $(field Recommends)"
# The fonts the window asks for, and the libraries dpkg-shlibdeps found.
for package in fonts-ebgaramond fonts-urw-base35 fonts-dejavu-core libqt6widgets6 libqt6gui6 \
    libqt6core6 libstdc++6 libc6; do
  field Depends | tr ',' '\n' | grep -q "^ *$package\b" || fail "Depends lacks $package"
done
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"

# Exactly these files, all owned by root.
dpkg-deb -c "$deb" >"$work/contents"
awk '$1 !~ /^d/ { sub("^\\./", "/", $6); print $6 }' "$work/contents" | sort >"$work/files"
{
  echo /usr/games/zelmar2003
  echo /usr/share/applications/io.github.zelmar.Zelmar2003.desktop
  echo /usr/share/doc/zelmar2003/changelog.gz
  echo /usr/share/doc/zelmar2003/copyright
  for size in 16 32 48 64 128 256; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/zelmar2003.png"; done
  echo /usr/share/icons/hicolor/scalable/apps/zelmar2003.svg
  echo /usr/share/man/man6/zelmar2003.6.gz
  echo /usr/share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package holds other files than expected"
awk '$2 != "root/root" { print }' "$work/contents" | grep . && fail "files not owned by root"

# lintian: informational tags may stand, errors and warnings may not.
lintian --display-info --fail-on error,warning --color never "$deb" >"$work/lintian.log" 2>&1 || true
{ grep -v 'running with root privileges is not recommended' "$work/lintian.log" || true; } |
  sed 's/^/lintian: /'
grep -qE '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"

root="$work/root"
dpkg-deb -x "$deb" "$root"
# The id keeps its capital letters: renaming it would lose the installed
# base's settings and the Wayland app id docks know, so the one pedantic
# note about them is lowered to an info.
appstreamcli validate-tree --pedantic --no-net --no-color \
  --override=cid-contains-uppercase-letter=info "$root" >"$work/validate.log" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/validate.log")"
grep -qE '^ *[EWP]: ' "$work/validate.log" && fail "appstreamcli validate-tree: $(cat "$work/validate.log")"

appstreamcli compose --no-net --no-color --origin=zelmar2003 --result-root="$work/compose" \
  --hints-dir="$work/hints" "$root" >"$work/compose.log" 2>&1 ||
  fail "appstreamcli compose: $(cat "$work/compose.log")"
catalog="$work/compose/usr/share/swcatalog/xml/zelmar2003.xml.gz"
[ -f "$catalog" ] || fail "compose wrote no catalog: $(cat "$work/compose.log")"
zgrep -q '<id>io.github.zelmar.Zelmar2003</id>' "$catalog" || fail "compose dropped the component"
for size in 64 128; do
  zgrep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">" "$catalog" ||
    fail "no cached ${size}x${size} icon in the catalog"
  [ -f "$work/compose/usr/share/swcatalog/icons/zelmar2003/${size}x${size}/io.github.zelmar.Zelmar2003.png" ] ||
    fail "compose stored no ${size}x${size} icon"
done
# The hints for this package (after the list of every known tag) may name
# only the capital letters of the id.
hints=$(sed -n '/^- Unit:/,$p' "$work/hints/zelmar2003.hints.yaml" | grep -- '- tag:' | sort -u || true)
[ -z "$hints" ] || [ "$hints" = "    - tag: asv-cid-contains-uppercase-letter" ] ||
  fail "compose hints: $hints"
echo "appstreamcli compose: component io.github.zelmar.Zelmar2003 accepted, icons 64 and 128 cached"
echo "package $deb passed"
