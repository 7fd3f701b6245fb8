#!/bin/bash
# End to end: the real program under GNOME's settings as a GNOME session
# serves them. GSettings is dconf on a session bus of the run's own, written
# by gsettings as GNOME's Settings writes it. On X11 xsettingsd stands in for
# GNOME's settings daemon, serving the same interface font (Gtk/FontName)
# and the text scaling (Xft/DPI) over XSETTINGS, and the X resources carry
# Xft.dpi as the daemon sets it. Qt picks its GTK platform theme by itself on
# GNOME; the program takes the interface font from GSettings and follows its
# changes while it runs. The table grows by the same one factor as under
# qt6ct's font setting; GNOME's "Large Text" grows the whole window on X11
# and the font on Wayland; a change of either while the game runs lays the
# table out as a fresh start at the new settings does, and so does a change
# of the dots per inch alone. The other X11 desktops' font, which their
# daemons serve as XSETTINGS' Gtk/FontName alone, is followed the same way.
# Refused settings, at the start and live, are told in one line naming them,
# and a refused change costs no memory.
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

# GSettings as a GNOME session has it: dconf, on a session bus of the run's
# own, which starts dconf's service when gsettings first writes and offers
# no other service, so that nothing else of the machine's is started.
export XDG_CONFIG_HOME="$SHOTS/config"
rm -rf "$XDG_CONFIG_HOME" "$SHOTS/services"
mkdir -p "$XDG_CONFIG_HOME" "$SHOTS/services"
cp /usr/share/dbus-1/services/ca.desrt.dconf.service "$SHOTS/services/"
cat >"$SHOTS/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$SHOTS/runtime</listen>
  <servicedir>$SHOTS/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
unset GSETTINGS_BACKEND
# GTK, which the platform theme starts, looks for the accessibility bus on
# the session bus, which this one does not offer.
export NO_AT_BRIDGE=1
# A file left by an earlier run would be read before the new bus writes it.
rm -f "$SHOTS/bus-address"
dbus-daemon --config-file="$SHOTS/session.conf" --nofork --print-address=3 \
  3>"$SHOTS/bus-address" 2>"$SHOTS/dbus.log" &
OTHER_PIDS+=($!)
wait_until 10 test -s "$SHOTS/bus-address" || fail "the session bus did not start: $(cat "$SHOTS/dbus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$SHOTS/bus-address")
export DBUS_SESSION_BUS_ADDRESS

# Serves the XSETTINGS given as lines "Name value": the first call starts
# xsettingsd and waits until it owns the screen's settings selection, a later
# one has it read them again (a new owner would go unseen by Qt's own
# XSETTINGS reader) and waits until it has.
XSETTINGSD_PID=""
serve_settings() {
  printf '%s\n' "$@" >"$SHOTS/xsettingsd.conf"
  if [ -n "$XSETTINGSD_PID" ]; then
    local loads
    loads=$(grep -c 'Loaded' "$SHOTS/xsettingsd.log" || true)
    kill -HUP "$XSETTINGSD_PID"
    wait_until 10 loaded_more_than "$loads" || fail "xsettingsd did not reload: $(cat "$SHOTS/xsettingsd.log")"
    return 0
  fi
  rm -f "$SHOTS/xsettingsd.log"
  xsettingsd -c "$SHOTS/xsettingsd.conf" >"$SHOTS/xsettingsd.log" 2>&1 &
  XSETTINGSD_PID=$!
  OTHER_PIDS+=("$XSETTINGSD_PID")
  wait_until 10 grep -qs 'Took ownership of selection' "$SHOTS/xsettingsd.log" ||
    fail "xsettingsd did not start: $(cat "$SHOTS/xsettingsd.log")"
}
loaded_more_than() { [ "$(grep -c 'Loaded' "$SHOTS/xsettingsd.log" || true)" -gt "$1" ]; }

# GNOME's interface font $1 and text scaling factor $2, set as GNOME's
# settings daemon has them: in GSettings, and on X11 also over XSETTINGS
# (the font, and the scaling as Xft/DPI, 96 dots per inch times the factor,
# in 1024ths) and in the X resources' Xft.dpi.
gnome_settings() {
  gsettings set org.gnome.desktop.interface font-name "$1"
  gsettings set org.gnome.desktop.interface text-scaling-factor "$2"
  [ -n "${DISPLAY:-}" ] || return 0
  local dpi
  dpi=$(awk -v f="$2" 'BEGIN { printf "%d", 96 * f * 1024 + 0.5 }')
  serve_settings "Gtk/FontName \"$1\"" "Xft/DPI $dpi"
  echo "Xft.dpi: $((dpi / 1024))" | xrdb -merge
}

# GNOME's session as the program sees it: the desktop named, no platform
# theme asked for, so that Qt chooses the one for GNOME.
gnome_program() { start_program -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP=GNOME; }

# Waits until the window's client area is $1 (WxH), as it is once the
# table has been laid out again after a change of $2.
wait_window_size() {
  wait_until 10 window_sized "$1" || fail "after $2 the client area is ${WIN_W}x${WIN_H}, where a fresh start gives $1"
}
window_sized() {
  use_window "$MAIN_WINDOW"
  [ "${WIN_W}x${WIN_H}" = "$1" ]
}

# How many pixels below the frame differ between screenshots $1 and $2: the
# buttons and the status line, which a change lays out as a fresh start at
# the new settings does (the hands above differ).
differ_below_frame() {
  local height differ
  height=$(identify -format '%h' "$SHOTS/$2.png")
  convert "$SHOTS/$1.png" -crop "x$((height / 3 - 2))+0+$((height * 2 / 3 + 2))" +repage "$SHOTS/.changed.png"
  convert "$SHOTS/$2.png" -crop "x$((height / 3 - 2))+0+$((height * 2 / 3 + 2))" +repage "$SHOTS/.fresh.png"
  differ=$(pixels_differ "$SHOTS/.changed.png" "$SHOTS/.fresh.png")
  rm -f "$SHOTS/.changed.png" "$SHOTS/.fresh.png"
  echo "$differ"
}

# Takes screenshot $2 with $1 (shot, or wayland_window) until it shows below
# its frame what fresh-start screenshot $3 does, pixel for pixel: the window
# drawn whole at its new size. The window takes its new size before it is
# drawn again, which under the sanitizers may show for longer than a
# screenshot takes to settle.
wait_like_fresh() {
  wait_until 20 like_fresh "$@" || fail "below its frame $2 differs from the fresh start's $3 in $(differ_below_frame "$2" "$3") pixels"
}
like_fresh() {
  "$1" "$2"
  [ "$(differ_below_frame "$2" "$3")" = 0 ]
}

start_x

# A 16-point interface font at the normal text size: the table grown to
# 27/16, as under qt6ct's 16-point font.
gnome_settings 'DejaVu Sans 16' 1.0
gnome_program
[ "${WIN_W}x${WIN_H}" = "891x311" ] || fail "with GNOME's 16-point font the client area is ${WIN_W}x${WIN_H}"
shot 1-gnome-16pt
close_program

# Without the GTK platform theme (Qt's built-in GNOME theme, which reads no
# settings), the font is GNOME's all the same: the program reads it itself.
start_program -u QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME=gnome XDG_CURRENT_DESKTOP=GNOME
[ "${WIN_W}x${WIN_H}" = "891x311" ] ||
  fail "without Qt's GTK theme, with GNOME's 16-point font the client area is ${WIN_W}x${WIN_H}"
close_program

# Where GNOME's interface schema is not installed (no folder of
# XDG_DATA_DIRS holds it) GSettings has nothing to read: the program starts
# all the same, with the font Qt's theme takes from XSETTINGS.
mkdir -p "$SHOTS/no-schemas"
start_program -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP=GNOME \
  XDG_DATA_DIRS="$SHOTS/no-schemas"
[ "${WIN_W}x${WIN_H}" = "891x311" ] ||
  fail "without GNOME's schema, with its 16-point font the client area is ${WIN_W}x${WIN_H}"
close_program

# "Large Text": GNOME's own 11-point font with the text scaled by 1.25,
# which the settings daemon gives as 120 dots per inch both over XSETTINGS
# and in the X resources. Qt scales the whole window by 1.25 for that dpi,
# and 11 points need the table at 19/16: 627x219 at 96 dots per inch,
# 784x274 on the screen. The font keeps its 11 points: scaled by 1.25 too,
# the text would be counted twice.
gnome_settings 'DejaVu Sans 11' 1.25
gnome_program
[ "${WIN_W}x${WIN_H}" = "784x274" ] || fail "under Large Text the client area is ${WIN_W}x${WIN_H}"
shot 2-gnome-large-text
close_program

# Changes while the game runs: from the 11-point font at the normal size
# (627x219) to the 16-point one, and back to 11 points under Large Text,
# each time the size a fresh start at the new settings gives.
gnome_settings 'DejaVu Sans 11' 1.0
gnome_program
[ "${WIN_W}x${WIN_H}" = "627x219" ] || fail "with GNOME's 11-point font the client area is ${WIN_W}x${WIN_H}"
gnome_settings 'DejaVu Sans 16' 1.0
wait_window_size 891x311 "a change to GNOME's 16-point font"
wait_like_fresh shot 3-gnome-changed-16pt 1-gnome-16pt
gnome_settings 'DejaVu Sans 11' 1.25
wait_window_size 784x274 "a change to Large Text"
wait_like_fresh shot 4-gnome-changed-large-text 2-gnome-large-text
close_program

# The program's own lines since the start, each a line of program.log.
program_lines() { grep '^zelmar2003: ' "$SHOTS/program.log" || true; }

# Waits until the program has said $1 lines in all, the last of them $2.
said_lines() { [ "$(program_lines | wc -l)" -ge "$1" ]; }
wait_program_line() {
  wait_until 10 said_lines "$1" || true
  [ "$(program_lines | wc -l)" -eq "$1" ] && [ "$(program_lines | tail -n 1)" = "$2" ] ||
    fail "the program said: $(cat "$SHOTS/program.log"), where its line $1 was to be: $2"
}

# Checks that the program, started under desktop $1, is refused at once
# with status 1 and the one line naming setting $2 (as the program words
# it) as too small to read.
refused_as_too_small() {
  local status=0 output
  output=$(env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP="$1" \
    timeout 20 "$PROGRAM" 2>&1) || status=$?
  [ "$status" -eq 1 ] && [ "$(grep -c . <<<"$output")" -eq 1 ] &&
    grep -qxE "zelmar2003: $2 asks for text too small to read: the table's captions would be drawn [0-5]\.[0-9] pixels high" <<<"$output" ||
    fail "under $1 with $2: status $status: $output"
}

# GNOME's 4-point font is refused at the start in one line naming it.
gnome_settings 'DejaVu Sans 4' 1.0
refused_as_too_small GNOME "GNOME's font-name 'DejaVu Sans 4'"

# The program's peak memory so far (VmHWM), in KiB. A refused change keeps
# the window as it was, which costs nothing: what the changes below may add
# to the peak is a few MiB, or under the sanitizers what their bookkeeping
# of the new table's allocations takes.
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$APP_PID/status"; }
PEAK_GROWTH_KIB=$((16 * 1024))

# While the game runs, settings judged as at a start: 10,000 dots per inch,
# where the screen has no room for the table, refused in one line naming
# Xft.dpi with the window left at its size (not grown to the new ratio, nor
# its backing store);
# 400, at which the table is shrunk to the screen, said as at a start; and
# back at 96 the table as before, with nothing more said.
gnome_settings 'DejaVu Sans 11' 1.0
gnome_program
[ "${WIN_W}x${WIN_H}" = "627x219" ] || fail "with GNOME's 11-point font the client area is ${WIN_W}x${WIN_H}"
shot 11-before-live-changes
peak_before=$(peak_kib)
serve_settings 'Gtk/FontName "DejaVu Sans 11"' "Xft/DPI $((10000 * 1024))"
echo "Xft.dpi: 10000" | xrdb -merge
wait_program_line 1 "zelmar2003: Xft.dpi 10000 and GNOME's font-name 'DejaVu Sans 11' ask for text too large for this screen: the screen's 12x8 pixels have no room for the table"
# The window keeps its device pixels, or (Qt 6.4) the nearest whole number
# of pixels of the new ratio, 6x2 at 10000/96.
use_window "$MAIN_WINDOW"
[ "${WIN_W}x${WIN_H}" = "627x219" ] || [ "${WIN_W}x${WIN_H}" = "625x208" ] ||
  fail "after a refused change to 10000 dpi the window is ${WIN_W}x${WIN_H}"
serve_settings 'Gtk/FontName "DejaVu Sans 11"' "Xft/DPI $((400 * 1024))"
echo "Xft.dpi: 400" | xrdb -merge
wait_program_line 2 "zelmar2003: the table would be 627x219 pixels, larger than the screen's 307x192; it is drawn at 297x104, its captions smaller than the desktop's text"
gnome_settings 'DejaVu Sans 11' 1.0
wait_window_size 627x219 "a change back to 96 dpi"
[ "$(program_lines | wc -l)" -eq 2 ] || fail "back at 96 dpi the program said: $(cat "$SHOTS/program.log")"
shot 12-after-live-changes
cmp -s "$SHOTS/11-before-live-changes.png" "$SHOTS/12-after-live-changes.png" ||
  fail "back at 96 dpi the window is not drawn as before the changes (12-after-live-changes.png)"
peak_after=$(peak_kib)
echo "peak memory: ${peak_before} KiB at the start, ${peak_after} KiB after the changes"
[ "$((peak_after - peak_before))" -le "$PEAK_GROWTH_KIB" ] ||
  fail "the changes took the program's peak memory from ${peak_before} KiB to ${peak_after} KiB"
close_program

# A window grown while it runs stays on the screen: moved near the screen's
# corner, the 11-point table grown to 16 points (891x311) is moved back
# inside the 1280x800 screen, as far as it must and no further.
gnome_settings 'DejaVu Sans 11' 1.0
gnome_program
xdotool windowmove --sync "$MAIN_WINDOW" 900 600
use_window "$MAIN_WINDOW"
[ "$WIN_X,$WIN_Y" = "900,600" ] || fail "the window was not moved to 900,600 but to $WIN_X,$WIN_Y"
gnome_settings 'DejaVu Sans 16' 1.0
wait_window_size 891x311 "a change to GNOME's 16-point font near the screen's corner"
window_at() {
  use_window "$MAIN_WINDOW"
  [ "$WIN_X,$WIN_Y" = "$1" ]
}
wait_until 5 window_at 389,489 || fail "the grown window is at $WIN_X,$WIN_Y, not inside the screen at 389,489"
close_program

# A change of the screen's dots per inch alone (Xft/DPI, as Xfce's and
# GNOME's settings daemons send it) under qt6ct's 16-point font: the window
# a fresh start at the new dots per inch gives, both ways.
QT6CT_16=$(qt6ct_config config-16pt '[Appearance]' 'custom_palette=false' 'style=Fusion' '[Fonts]' \
  'general="DejaVu Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"')
xft_dpi() {
  serve_settings "Xft/DPI $(($1 * 1024))"
  echo "Xft.dpi: $1" | xrdb -merge
}
qt6ct_program() { start_program -u QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$QT6CT_16"; }
xft_dpi 120
qt6ct_program
[ "${WIN_W}x${WIN_H}" = "1114x389" ] || fail "at 120 dpi under qt6ct's 16-point font the client area is ${WIN_W}x${WIN_H}"
shot 15-qt6ct-16pt-120dpi
close_program
xft_dpi 96
qt6ct_program
[ "${WIN_W}x${WIN_H}" = "891x311" ] || fail "at 96 dpi under qt6ct's 16-point font the client area is ${WIN_W}x${WIN_H}"
shot 16-qt6ct-16pt-96dpi
xft_dpi 120
wait_window_size 1114x389 "a change from 96 to 120 dpi"
wait_like_fresh shot 17-qt6ct-changed-120dpi 15-qt6ct-16pt-120dpi
xft_dpi 96
wait_window_size 891x311 "a change from 120 back to 96 dpi"
wait_like_fresh shot 18-qt6ct-changed-96dpi 16-qt6ct-16pt-96dpi
close_program

# The other X11 desktops: their settings daemons serve the interface font
# as XSETTINGS' Gtk/FontName, which the program follows at the start and
# while it runs as it follows GNOME's (their sessions' GSettings are not
# read): the same sizes and the same window as under GNOME's font.
for desktop in XFCE MATE X-Cinnamon LXDE; do
  serve_settings 'Gtk/FontName "DejaVu Sans 16"' "Xft/DPI $((96 * 1024))"
  start_program -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE "XDG_CURRENT_DESKTOP=$desktop"
  [ "${WIN_W}x${WIN_H}" = "891x311" ] ||
    fail "under $desktop with a 16-point Gtk/FontName the client area is ${WIN_W}x${WIN_H}"
  wait_like_fresh shot "13-$desktop-16pt" 1-gnome-16pt
  serve_settings 'Gtk/FontName "DejaVu Sans 11"' "Xft/DPI $((96 * 1024))"
  wait_window_size 627x219 "a change of $desktop's Gtk/FontName to 11 points"
  wait_like_fresh shot "14-$desktop-changed-11pt" 11-before-live-changes
  if [ "$desktop" = XFCE ]; then
    # A font too large for any screen, refused in one line naming it, the
    # table kept.
    serve_settings 'Gtk/FontName "DejaVu Sans 99999999"' "Xft/DPI $((96 * 1024))"
    wait_program_line 1 "zelmar2003: XSETTINGS' Gtk/FontName 'DejaVu Sans 99999999' asks for text too large for any screen"
    use_window "$MAIN_WINDOW"
    [ "${WIN_W}x${WIN_H}" = "627x219" ] || fail "after a refused Gtk/FontName the window is ${WIN_W}x${WIN_H}"
  fi
  close_program
done
# At the start, a font too small to read is refused in one line naming it.
serve_settings 'Gtk/FontName "DejaVu Sans 4"' "Xft/DPI $((96 * 1024))"
refused_as_too_small XFCE "XSETTINGS' Gtk/FontName 'DejaVu Sans 4'"

# Wayland: the settings from GSettings alone, the same sizes but for Large
# Text.
unset DISPLAY
start_weston
# Screenshots weston's output as $1-output and the window on it as $1.
wayland_window() {
  wayland_shot "$1-output"
  convert "$SHOTS/$1-output.png" -crop "$WAYLAND_BOX" +repage "$SHOTS/$1.png"
}
# Starts the program on weston under GNOME's font $1 at text scaling $2 and
# checks that its window, screenshot $4, is $3 (WxH).
wayland_fresh_start() {
  gnome_settings "$1" "$2"
  start_wayland_program -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP=GNOME
  wayland_window "$4"
  [ "${WAYLAND_BOX%%+*}" = "$3" ] ||
    fail "on Wayland with GNOME's font '$1' at text scaling $2 the window is ${WAYLAND_BOX%%+*}"
}
wayland_sized() {
  wayland_window "$1"
  [ "${WAYLAND_BOX%%+*}" = "$2" ]
}
# Waits until the window, screenshot $1, is $2 (WxH), as it is once the
# table has been laid out again after a change of $3.
wait_wayland_size() {
  wait_until 20 wayland_sized "$1" "$2" || fail "on Wayland after $3 the window is ${WAYLAND_BOX%%+*}, where a fresh start gives $2"
}

wayland_fresh_start 'DejaVu Sans 16' 1.0 891x311 5-wayland-16pt
stop_program
wayland_fresh_start 'DejaVu Sans 11' 1.0 627x219 6-wayland-11pt
stop_program
# Large Text: no dpi carries the scaling to Qt, and the font is 1.25 times
# GNOME's 11 points, 13.75 points, at which the table needs 24/16. On X11
# the window is 19/16 at 1.25 device pixels each, 784x274: 8x2 pixels less,
# as the sixteenths fall.
wayland_fresh_start 'DejaVu Sans 11' 1.25 792x276 7-wayland-large-text
stop_program

# Changes while the game runs: from the 16-point font to the 11-point one,
# and on to Large Text. The window shrinks from where the shell first placed
# it, so that it never runs off the output's edge.
wayland_fresh_start 'DejaVu Sans 16' 1.0 891x311 8-wayland-changing
gnome_settings 'DejaVu Sans 11' 1.0
wait_wayland_size 9-wayland-changed-11pt 627x219 "a change to GNOME's 11-point font"
wait_like_fresh wayland_window 9-wayland-changed-11pt 6-wayland-11pt
gnome_settings 'DejaVu Sans 11' 1.25
wait_wayland_size 10-wayland-changed-large-text 792x276 "a change to Large Text"
wait_like_fresh wayland_window 10-wayland-changed-large-text 7-wayland-large-text
stop_program

echo "end-to-end GNOME settings passed; screenshots in $SHOTS"
