#!/bin/bash
# Where no font can be found, the program must say so in one line and fail,
# not die of a signal or show a table of empty boxes: under a font set with
# no folder at all, under one with no face for letters, and under the
# minimal platform, which has no font database.
# Usage: check_no_fonts.sh PROGRAM FONTCONFIG_FILE_WITHOUT_FONTS
set -u
program="$1"
no_fonts="$2"

source "$(dirname "$0")/failure_line_lib.sh"
# Each case: the one line expected, then the environment.
check() {
  local line="$1"
  shift
  fails_with "$line" "$@" DBUS_SESSION_BUS_ADDRESS=disabled:
}

check "zelmar2003: no font to draw text in: the \"offscreen\" platform finds none (FONTCONFIG_FILE=$no_fonts)" \
  QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$no_fonts"
check 'zelmar2003: no font to draw text in: the "minimal" platform finds none' \
  QT_QPA_PLATFORM=minimal

# A font set whose only face is Symbol-encoded, URW's Standard Symbols PS:
# every font is that face, in which Qt would draw each letter as the Greek
# one of its code. Refused as a set with no font is.
symbols_only=$(mktemp -d)
trap 'rm -rf "$symbols_only"' EXIT
ln -s /usr/share/fonts/type1/urw-base35/StandardSymbolsPS.t1 "$symbols_only/"
cat >"$symbols_only/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$symbols_only</dir>
  <cachedir>$symbols_only/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
check "zelmar2003: no font to draw text in: the \"offscreen\" platform finds none with letters (FONTCONFIG_FILE=$symbols_only/fonts.conf)" \
  QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$symbols_only/fonts.conf"
exit $failed
