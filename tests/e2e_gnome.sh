#!/bin/bash
# End to end: the real program under GNOME's settings as a GNOME session
# serves them. On X11 xsettingsd stands in for GNOME's settings daemon,
# serving the interface font (Gtk/FontName) and the text scaling (Xft/DPI)
# over XSETTINGS, and the X resources carry Xft.dpi as the daemon sets it; on
# Wayland GTK reads the interface font from GSettings, here written by
# gsettings to GIO's key-file store. Qt picks its GTK platform theme by
# itself on GNOME and takes the interface font from it; the table grows by
# the same one factor as under qt6ct's font setting, and GNOME's "Large
# Text" on X11 grows the whole window with it.
# Usage: e2e_gnome.sh PROGRAM CLOSE_WINDOW_PROGRAM SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
CLOSE_WINDOW="$2"
SHOTS="$3"
source "$(dirname "$0")/e2e_lib.sh"

# Under the sanitizers: GTK, which the platform theme starts, keeps memory
# that lsan.supp names by the GTK function that took it, and GLib, built
# without frame pointers, hides that function from LeakSanitizer's fast
# unwinder.
[ -z "${LSAN_OPTIONS:-}" ] || export LSAN_OPTIONS="$LSAN_OPTIONS:fast_unwind_on_malloc=0"

compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null ||
  fail "Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed"

# Serves the XSETTINGS given as lines "Name value" until the next call, and
# waits until xsettingsd owns the screen's settings selection.
XSETTINGSD_PID=""
serve_settings() {
  [ -z "$XSETTINGSD_PID" ] || { kill "$XSETTINGSD_PID" && wait "$XSETTINGSD_PID" || true; }
  printf '%s\n' "$@" >"$SHOTS/xsettingsd.conf"
  xsettingsd -c "$SHOTS/xsettingsd.conf" >"$SHOTS/xsettingsd.log" 2>&1 &
  XSETTINGSD_PID=$!
  OTHER_PIDS+=("$XSETTINGSD_PID")
  for _ in $(seq 100); do
    grep -q 'Took ownership of selection' "$SHOTS/xsettingsd.log" && return 0
    sleep 0.05
  done
  fail "xsettingsd did not start: $(cat "$SHOTS/xsettingsd.log")"
}

# GNOME's session as the program sees it: the desktop named, no platform
# theme asked for, so that Qt chooses the one for GNOME.
gnome_program() { start_program -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP=GNOME; }

start_x

# A 16-point interface font at the normal text size (Xft/DPI is 96 dots per
# inch, in 1024ths): the table grown to 27/16, as under qt6ct's 16-point
# font.
serve_settings 'Gtk/FontName "DejaVu Sans 16"' 'Xft/DPI 98304'
gnome_program
[ "${WIN_W}x${WIN_H}" = "891x311" ] || fail "with GNOME's 16-point font the client area is ${WIN_W}x${WIN_H}"
shot 1-gnome-16pt
close_program

# "Large Text": GNOME's own 11-point font with the text scaled by 1.25,
# which the settings daemon gives as 120 dots per inch both over XSETTINGS
# and in the X resources. Qt scales the whole window by 1.25 for the
# resources' dpi, and 11 points need the table at 19/16: 627x219 at 96 dots
# per inch, 784x274 on the screen.
serve_settings 'Gtk/FontName "DejaVu Sans 11"' 'Xft/DPI 122880'
echo 'Xft.dpi: 120' | xrdb -merge
gnome_program
[ "${WIN_W}x${WIN_H}" = "784x274" ] || fail "under Large Text the client area is ${WIN_W}x${WIN_H}"
shot 2-gnome-large-text
close_program

# Wayland: the same 16-point interface font, from GSettings.
export GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$SHOTS/config"
rm -rf "$XDG_CONFIG_HOME"
gsettings set org.gnome.desktop.interface font-name 'DejaVu Sans 16'
start_weston
start_wayland_program -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP=GNOME
wayland_shot 3-wayland-output
[ "${WAYLAND_BOX%%+*}" = 891x311 ] ||
  fail "on Wayland with GNOME's 16-point font the window is ${WAYLAND_BOX%%+*}"
convert "$SHOTS/3-wayland-output.png" -crop "$WAYLAND_BOX" +repage "$SHOTS/3-wayland-16pt.png"
stop_program

echo "end-to-end GNOME settings passed; screenshots in $SHOTS"
