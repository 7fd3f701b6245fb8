#!/bin/bash
# End to end on Wayland: the real program under a real compositor (weston's
# headless backend), with no X server at all. The game must start natively,
# give the compositor its desktop entry's id as app id, and show its 528x184
# client area with the hand in it.
# Usage: e2e_wayland.sh PROGRAM DESKTOP_ENTRY SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
DESKTOP_ENTRY="$2"
SHOTS="$3"
source "$(dirname "$0")/e2e_lib.sh"

CARDS=$(WIN_W=528 cards_crop) # the cards of all five columns, at the designed scale

start_weston

start_wayland_program

wayland_shot wayland-output

# WAYLAND_DEBUG names an object as interface@id, or from libwayland 1.23
# (Debian 13) on as interface#id.
grep -qE 'wl_display[@#]1\.get_registry' "$SHOTS/program.log" || fail "the program did not talk Wayland"
app_id=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$SHOTS/program.log" | sed -n 1p)
expected_id=$(basename "$DESKTOP_ENTRY" .desktop)
[ "$app_id" = "$expected_id" ] || fail "app id is '$app_id', not the desktop entry's '$expected_id'"
echo "app id: $app_id"

# What the program told the compositor, and what is on screen.
grep -qE 'xdg_surface[@#][0-9]*\.set_window_geometry\(0, 0, 528, 184\)' "$SHOTS/program.log" ||
  fail "window geometry: $(grep -o 'set_window_geometry([^)]*)' "$SHOTS/program.log" | head -n 1)"
[ "${WAYLAND_BOX%%+*}" = 528x184 ] || fail "the window on screen is ${WAYLAND_BOX%%+*}, not 528x184"
convert "$SHOTS/wayland-output.png" -crop "$WAYLAND_BOX" +repage "$SHOTS/wayland-window.png"
# Every rank and sign is drawn in pure black or pure red.
inked=$(($(count_color wayland-window "$CARDS" 000000) + $(count_color wayland-window "$CARDS" ff0000)))
[ "$inked" -gt 2000 ] || fail "the hand is not shown: $inked black or red pixels among the cards"
echo "client area ${WAYLAND_BOX%%+*} at ${WAYLAND_BOX#*+}, $inked inked pixels among the cards"

stop_program
echo "end-to-end Wayland passed; screenshot $SHOTS/wayland-window.png"
