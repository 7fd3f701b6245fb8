#!/bin/bash
# Where no platform plugin can be loaded, the program must say so in one
# plain line that names each windowing system's reason, and fail, not abort
# with a core dump.
set -u
program="$1"

source "$(dirname "$0")/failure_line_lib.sh"
# Each case: the one line expected, then the environment, no display's.
check() {
  local line="$1"
  shift
  fails_with "$line" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@"
}

check "zelmar2003: cannot open a display (xcb: could not connect to display)"
check "zelmar2003: cannot open a display (xcb: could not connect to display :65000)" DISPLAY=:65000
# A Wayland session whose compositor has gone: Qt tries Wayland, then X11.
check "zelmar2003: cannot open a display (wayland: Failed to create wl_display (No such file or directory); xcb: could not connect to display)" \
  WAYLAND_DISPLAY=zelmar-no-compositor
# Under a locale that is not UTF-8 (a bare system's C locale, or one that is
# not installed) Qt 6.8 warns that it switches to C.UTF-8: no reason of the
# display's, and the line stays the same.
check "zelmar2003: cannot open a display (xcb: could not connect to display)" LC_ALL=C
check "zelmar2003: cannot open a display (xcb: could not connect to display)" -u LANG -u LC_ALL
check "zelmar2003: cannot open a display (xcb: could not connect to display)" LC_ALL=zz_ZZ.UTF-8
# A platform whose plugin is not installed, as Wayland's is without qt6-wayland.
check "zelmar2003: cannot open a display (zelmar-missing: no such platform plugin is installed)" \
  QT_QPA_PLATFORM=zelmar-missing
# A platform plugin that starts but finds no screen: linuxfb without its
# framebuffer device, whose reasons came as three lines of Qt's before the
# table was refused for a screen of 0x0 pixels.
check "zelmar2003: cannot open a display (linuxfb: Failed to open framebuffer /dev/nonexistent (No such file or directory), Failed to initialize screen)" \
  QT_QPA_PLATFORM=linuxfb:fb=/dev/nonexistent
# Qt's plugin for Vulkan on a bare display starts, and makes the window a
# Vulkan surface that nothing is drawn on: the game showed nothing and did
# not end.
check "zelmar2003: cannot open a display (vkkhrdisplay: the platform draws only Vulkan surfaces)" \
  QT_QPA_PLATFORM=vkkhrdisplay
exit $failed
