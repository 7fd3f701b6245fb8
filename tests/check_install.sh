#!/bin/sh
# Installs the build into a scratch prefix and checks what a desktop gets:
# the program, the desktop entry, the AppStream metainfo and the icons.
set -eu
build_dir="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for file in \
    bin/zelmar2003 \
    share/applications/io.github.zelmar.Zelmar2003.desktop \
    share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml \
    share/icons/hicolor/16x16/apps/zelmar2003.png \
    share/icons/hicolor/32x32/apps/zelmar2003.png; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/bin/zelmar2003" ] || { echo "bin/zelmar2003 is not executable"; exit 1; }
for size in 16 32; do
  identify -format '%wx%h\n' "$prefix/share/icons/hicolor/${size}x${size}/apps/zelmar2003.png" |
    grep -qx "${size}x${size}" || { echo "the ${size}x${size} icon has the wrong size"; exit 1; }
done

desktop-file-validate "$prefix/share/applications/io.github.zelmar.Zelmar2003.desktop"
grep -qx 'Name=Zelmar 2003' "$prefix/share/applications/io.github.zelmar.Zelmar2003.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml"
grep -q '<release version="1.00"' "$prefix/share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml"
echo "install layout and desktop data are valid"
