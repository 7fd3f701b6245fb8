#!/bin/bash
# End to end on an X11 desktop: the real program under a real window manager
# (openbox) in Xvfb. A dock finds the launcher of a window through its
# WM_CLASS, which must match the desktop entry: its StartupWMClass, or the
# entry's id. The window also carries both sizes of its icon, keeps its
# 528x184 client area inside the manager's frame, plays, and closes with the
# manager's own Alt+F4.
# Usage: e2e_desktop.sh PROGRAM DESKTOP_ENTRY SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
DESKTOP_ENTRY="$2"
SHOTS="$3"
source "$(dirname "$0")/e2e_lib.sh"

start_x
start_openbox

start_program
# openbox has put the window in a frame of its own.
xprop -id "$MAIN_WINDOW" _NET_FRAME_EXTENTS | grep -q ' = ' || fail "openbox does not manage the window"
[ "${WIN_W}x${WIN_H}" = "528x184" ] || fail "client area is ${WIN_W}x${WIN_H}, not 528x184"

wm_class=$(xprop -id "$MAIN_WINDOW" WM_CLASS)
echo "$wm_class"
# WM_CLASS(STRING) = "instance", "class"
instance=$(sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\1/p' <<<"$wm_class")
class=$(sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\2/p' <<<"$wm_class")
[ -n "$class" ] || fail "no WM_CLASS: $wm_class"
id=$(basename "$DESKTOP_ENTRY" .desktop)
startup_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")
if [ "$class" != "$startup_class" ] && [ "$class" != "$id" ] && [ "$instance" != "$id" ]; then
  fail "WM_CLASS $instance, $class matches neither StartupWMClass '$startup_class' nor the id '$id'"
fi
echo "StartupWMClass=$startup_class"

icons=$(xprop -id "$MAIN_WINDOW" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) " ] || fail "the window's icons are: $icons"

# Real input through the manager: it gave the new window the focus.
shot 1-opening
click_control cmdDealNew
shot 2-dealt
import -window root "$SHOTS/3-desktop.png"
must_change 1-opening 2-dealt "$(control_region lblStatus)" "the status line invites a trade"

# The manager closes the window on Alt+F4. On a loaded machine (a load of
# 24 on 15 cores) it now and then lets a press go by with the window active,
# and the game, which never sees the key, runs on: the press is made again
# while the manager leaves the window open, and each such press is said. A
# close that needs more than three presses fails.
closed=""
for press in 1 2 3; do
  wait_active "$MAIN_WINDOW"
  xdotool key alt+F4
  if timeout 5 tail --pid="$APP_PID" -f /dev/null; then
    closed=yes
    break
  fi
  echo "Alt+F4 press $press left the window open"
done
[ -n "$closed" ] || fail "the program did not end after three presses of Alt+F4"
wait_program_exit 1 "Alt+F4"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS: $(cat "$SHOTS/program.log")"
echo "end-to-end desktop passed; screenshots in $SHOTS"
