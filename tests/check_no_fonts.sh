#!/bin/bash
# Where no font can be found, the program must say so in one line and fail,
# not die of a signal or show a table of empty boxes: under a font set with
# no folder at all, and under the minimal platform, which has no font
# database.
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
exit $failed
