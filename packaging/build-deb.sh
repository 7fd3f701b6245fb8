#!/bin/sh
# Builds the Debian packages of the tree this script is in as Debian builds
# them, with dpkg-buildpackage (unsigned; binary only unless told), in
# OUT_DIR: the tree is copied to OUT_DIR/src without its build folders and
# git's, so that the packages land in OUT_DIR and nothing is written into the
# checkout. The build's output goes to stderr; the one line on stdout is the
# path of the game's .deb. DPKG_BUILDPACKAGE_ARGS replace -b.
# Usage: packaging/build-deb.sh OUT_DIR [DPKG_BUILDPACKAGE_ARGS...]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out="${1:?usage: build-deb.sh OUT_DIR [DPKG_BUILDPACKAGE_ARGS...]}"
shift
[ $# -gt 0 ] || set -- -b
rm -rf "$out"
mkdir -p "$out/src"
out=$(cd "$out" && pwd)
tar -C "$top" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -C "$out/src" -xf -
# The members' modes are those the build gives under the usual umask,
# whoever builds.
(cd "$out/src" && umask 022 && dpkg-buildpackage -us -uc "$@") >&2
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
echo "$out/zelmar2003_${version}_$(dpkg --print-architecture).deb"
