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

CARDS=513x80+8+8 # ranks and suit signs of all five columns

# A black desktop without a panel, so that the only thing on screen is the
# window, wherever the shell places it.
cat >"$SHOTS/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff000000
panel-position=none
animation=none
startup-animation=none
locking=false
[input-method]
path=
INI
socket="zelmar-e2e-$$"
# --debug opens the screenshooter protocol to clients.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=640 --socket="$socket" \
  --config="$SHOTS/weston.ini" --debug --log="$SHOTS/weston.log" 2>"$SHOTS/weston.stderr" &
OTHER_PIDS+=($!)
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(cat "$SHOTS/weston.log")"

# A Wayland session as a desktop has it: no DISPLAY, so no XWayland either.
# The client-side title bar Qt would draw is left off, so that the surface
# is the client area alone.
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
  QT_WAYLAND_DISABLE_WINDOWDECORATION=1 WAYLAND_DEBUG=client \
  "$PROGRAM" >"$SHOTS/program.log" 2>&1 &
APP_PID=$!

# Screenshots of the whole output until the window is up and two shots in a
# row agree; the window is the one part of it that is not black.
mkdir -p "$SHOTS/screenshooter"
take() {
  (cd "$SHOTS/screenshooter" && rm -f ./*.png &&
    WAYLAND_DISPLAY="$socket" weston-screenshooter >/dev/null 2>&1 && mv ./*.png "$SHOTS/$1.png")
}
previous=""
for attempt in $(seq 100); do
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$SHOTS/program.log")"
  sleep 0.1
  take "output-$attempt" || continue
  box=$(convert "$SHOTS/output-$attempt.png" -format '%@' info:)
  if [ -n "$previous" ] && [ "$box" = "$previous" ] && [ "${box%%+*}" != 0x0 ] &&
    [ "$(compare -metric AE "$SHOTS/output-$attempt.png" "$SHOTS/output-$((attempt - 1)).png" null: 2>&1)" = 0 ]; then
    break
  fi
  previous="$box"
done
mv "$SHOTS/output-$attempt.png" "$SHOTS/wayland-output.png"
rm -f "$SHOTS"/output-*.png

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
[ "${box%%+*}" = 528x184 ] || fail "the window on screen is ${box%%+*}, not 528x184"
convert "$SHOTS/wayland-output.png" -crop "$box" +repage "$SHOTS/wayland-window.png"
# Every rank and sign is drawn in pure black or pure red.
inked=$(($(count_color wayland-window "$CARDS" 000000) + $(count_color wayland-window "$CARDS" ff0000)))
[ "$inked" -gt 2000 ] || fail "the hand is not shown: $inked black or red pixels among the cards"
echo "client area ${box%%+*} at ${box#*+}, $inked inked pixels among the cards"

stop_program
echo "end-to-end Wayland passed; screenshot $SHOTS/wayland-window.png"
