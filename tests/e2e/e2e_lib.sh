# Helpers for driving the real program in a private X server or Wayland
# compositor, sourced by the end-to-end scripts.
#
# What a script sets before sourcing: PROGRAM (the program to run) and SHOTS
# (the folder for its screenshots and logs, emptied of screenshots here);
# before close_program, CLOSE_WINDOW (the close_window helper); before the
# screen reader's helpers, LOG (Orca's debug log) and SPOKEN (the list of
# what was said).
# What the library keeps for the script: CONTROL_ROWS (the window's layout
# table, which control_crop and the like read), DISPLAY (start_x),
# WESTON_SOCKET (start_weston), APP_PID (the program started last), WINDOW and WIN_X,
# WIN_Y, WIN_W, WIN_H (the window that shot and click work on: use_window),
# MAIN_WINDOW (start_program's window), EXIT_STATUS (wait_program_exit),
# WAYLAND_BOX (wayland_shot); OTHER_PIDS lists the servers stopped at the
# end, to which a script adds those it starts itself.
# Every wait is a wait_until: a poll to a deadline, so that a loaded machine
# only waits longer. fail ends the script with one FAIL line.

# A failure inside $(...) fails the script too, as it does outside.
shopt -s inherit_errexit

E2E_LIB_DIR=$(dirname "${BASH_SOURCE[0]}")

mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png
# Qt wants a private runtime directory, and no session bus is started.
export XDG_RUNTIME_DIR="$SHOTS/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS=disabled:

XVFB_PID=""
APP_PID=""
# Servers started beside the X server: a window manager, a compositor, a
# screen reader. They are stopped in the reverse order of their start.
OTHER_PIDS=()

cleanup() {
  [ -z "$APP_PID" ] || kill "$APP_PID" 2>/dev/null || true
  local i
  for ((i = ${#OTHER_PIDS[@]} - 1; i >= 0; i--)); do kill "${OTHER_PIDS[i]}" 2>/dev/null || true; done
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds, a tenth of
# a second apart; fails (status 1) where it has not within SECONDS seconds.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a display it picks itself, so that parallel runs never clash,
# with a screen of $1 pixels (WxH, 1280x800 unless given).
# By default the server resets whenever its last client leaves, and refuses
# connections while it does; -noreset keeps it ready between two programs.
start_x() {
  local fd_file="$SHOTS/display"
  rm -f "$fd_file"
  Xvfb -displayfd 7 -screen 0 "${1:-1280x800}x24" -nolisten tcp -noreset 7>"$fd_file" 2>"$SHOTS/xvfb.log" &
  XVFB_PID=$!
  wait_until 10 test -s "$fd_file" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$fd_file")"
}

# Starts openbox on the X server and waits until it has taken over, which it
# announces as the window manager of EWMH.
start_openbox() {
  openbox --sm-disable >"$SHOTS/openbox.log" 2>&1 &
  OTHER_PIDS+=($!)
  wait_until 10 window_manager_runs || fail "openbox did not start: $(cat "$SHOTS/openbox.log")"
}
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts weston's headless compositor, a black desktop without a panel, so
# that the only thing on screen is the window, wherever the shell places it,
# and waits for its socket, whose name it leaves in WESTON_SOCKET.
start_weston() {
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
  WESTON_SOCKET="zelmar-e2e-$$"
  # --debug opens the screenshooter protocol to clients.
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=640 \
    --socket="$WESTON_SOCKET" --config="$SHOTS/weston.ini" --debug --log="$SHOTS/weston.log" \
    2>"$SHOTS/weston.stderr" &
  OTHER_PIDS+=($!)
  wait_until 10 test -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" ||
    fail "weston did not start: $(cat "$SHOTS/weston.log")"
}

# Starts the program on weston (extra environment in "$@", as env takes it:
# any -u NAME before the assignments) as a Wayland
# session has it: no DISPLAY, so no XWayland either, and the client-side
# title bar Qt would draw left off, so that the surface is the client area
# alone. WAYLAND_DEBUG logs what it tells the compositor.
start_wayland_program() {
  env -u DISPLAY -u QT_QPA_PLATFORM "$@" WAYLAND_DISPLAY="$WESTON_SOCKET" \
    XDG_SESSION_TYPE=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 WAYLAND_DEBUG=client \
    "$PROGRAM" >"$SHOTS/program.log" 2>&1 &
  APP_PID=$!
}

# Screenshots weston's whole output as $1 once the window is up and two
# shots in a row agree, and sets WAYLAND_BOX to the window's place on it,
# WxH+X+Y: the one part of the output that is not black.
wayland_shot() {
  mkdir -p "$SHOTS/screenshooter"
  local previous="" attempt box=""
  for attempt in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$SHOTS/program.log")"
    sleep 0.1
    (cd "$SHOTS/screenshooter" && rm -f ./*.png &&
      WAYLAND_DISPLAY="$WESTON_SOCKET" weston-screenshooter >/dev/null 2>&1 &&
      mv ./*.png "$SHOTS/output-$attempt.png") || continue
    box=$(convert "$SHOTS/output-$attempt.png" -format '%@' info:)
    if [ -n "$previous" ] && [ "$box" = "$previous" ] && [ "${box%%+*}" != 0x0 ] &&
      [ "$(compare -metric AE "$SHOTS/output-$attempt.png" "$SHOTS/output-$((attempt - 1)).png" null: 2>&1)" = 0 ]; then
      break
    fi
    previous="$box"
  done
  mv "$SHOTS/output-$attempt.png" "$SHOTS/$1.png"
  rm -f "$SHOTS"/output-*.png
  WAYLAND_BOX=$box
}

# Starts the program with the arguments "$@", without waiting for anything.
launch_program() {
  "$PROGRAM" "$@" >"$SHOTS/program.log" 2>&1 &
  APP_PID=$!
}

# Starts the program (extra environment in "$@") and waits for its window.
start_program() {
  env "$@" "$PROGRAM" >"$SHOTS/program.log" 2>&1 &
  APP_PID=$!
  use_new_window "$TITLE_PATTERN"
  MAIN_WINDOW=$WINDOW
}

# Waits for a visible window whose title matches the pattern and makes it the
# one that shot and click work on. xdotool gives up when a window it is
# looking at disappears mid-search, as a closing dialog's does, so the search
# is retried here rather than left to its own --sync.
use_new_window() {
  FOUND_WINDOW=""
  wait_until 20 window_titled "$1" || fail "no window titled $1 appeared"
  use_window "$FOUND_WINDOW"
}
# Whether a visible window is titled like pattern $1; if so, FOUND_WINDOW.
window_titled() {
  FOUND_WINDOW=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
  [ -n "$FOUND_WINDOW" ]
}

# Waits for a dialog titled like pattern $1, screenshots it as $2 and gives
# it the keyboard focus: there is no window manager to do that.
open_dialog() {
  use_new_window "$1"
  shot "$2"
  xdotool windowfocus --sync "$WINDOW"
}

# Makes the window the one that shot and click work on. Its place on the
# screen comes from xwininfo: inside a window manager's frame xdotool's
# position is off by the frame's title bar.
use_window() {
  WINDOW="$1"
  local info
  info=$(xwininfo -id "$WINDOW")
  WIN_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  WIN_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  WIN_W=$(sed -n 's/^ *Width: *//p' <<<"$info")
  WIN_H=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# Closes the window as a window manager's close button would, and checks the
# program then ends by itself with status 0 (under the sanitizers that also
# means no leak was found at exit).
close_program() {
  "$CLOSE_WINDOW" "$MAIN_WINDOW"
  wait_program_exit 20 "the window closed"
  [ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS: $(cat "$SHOTS/program.log")"
}

# Waits up to $1 seconds for the program to end by itself after $2, and sets
# EXIT_STATUS.
wait_program_exit() {
  timeout "$1" tail --pid="$APP_PID" -f /dev/null || fail "the program did not end after $2"
  EXIT_STATUS=0
  wait "$APP_PID" || EXIT_STATUS=$?
  APP_PID=""
}

# Waits until the window manager has made window $1 the active one, the
# one its keys (Alt+F4) act on: a manager acts on its own focus, which a
# loaded machine may give the window only after the first input has come.
wait_active() {
  wait_until 10 window_active "$1" || fail "the window manager did not make window $1 active (active: ${ACTIVE_WINDOW:-none})"
}
# Whether window $1 is the active one; the active one in ACTIVE_WINDOW.
window_active() {
  ACTIVE_WINDOW=$(xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/^.*# \(0x[0-9a-f]*\).*$/\1/p')
  [ -n "$ACTIVE_WINDOW" ] && [ "$((ACTIVE_WINDOW))" -eq "$(($1))" ]
}

stop_program() {
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}

# The exact title, as an anchored pattern.
TITLE_PATTERN='^Zelmar 2003 by Quorvin -- "That'"'"'s Wack!"$'

# Screenshot of the window's client area, taken once two in a row agree (a
# pressed button stays drawn pressed for about 100 ms) and show more than
# one colour: a window just mapped stays one blank colour until it is first
# drawn, which under the sanitizers can take longer than two screenshots.
shot() {
  import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$SHOTS/.previous.png"
  wait_until 10 settled "$SHOTS/$1.png" || fail "the window did not settle for screenshot $1"
  rm -f "$SHOTS/.previous.png"
}
# Takes the window's screenshot $1 and tells whether it shows what the one
# before it did, in more than one colour; it is the one before the next.
settled() {
  local previous="$SHOTS/.previous.png"
  sleep 0.1
  import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$1"
  [ "$(pixels_differ "$previous" "$1")" = "0" ] && [ "$(convert "$1" -format %k info:)" -gt 1 ] && return 0
  cp "$1" "$previous"
  return 1
}

click() { xdotool mousemove --window "$WINDOW" "$1" "$2" click 1; }

# Places in Qt's own colour chooser (QColorDialog, not a native one) as Qt 6.4
# lays it out at its default size under the Fusion style and the default
# 9-point DejaVu Sans, in the chooser's own coordinates, X Y.
CHOOSER_BASIC_FIRST="25 92"     # the first basic-colour swatch, top left
CHOOSER_CUSTOM_FIRST="25 293"   # the first custom-colour swatch
CHOOSER_CURRENT="291 281"       # the swatch of the colour chosen so far
CHOOSER_ADD_CUSTOM="123 347"    # "Add to Custom Colors"
CHOOSER_OK="392 381"            # its OK button

# Clicks a place "X Y" of the current window; the colour RRGGBB at a place
# "X Y" of a screenshot.
click_place() {
  local x y
  read -r x y <<<"$1"
  click "$x" "$y"
}
pixel_place() {
  local x y
  read -r x y <<<"$2"
  pixel "$1" "$x" "$y"
}

# How many pixels differ between two images of one size. A comparison that
# cannot be made (a missing or unreadable image, two sizes) fails the test
# rather than count as a difference. Both are compared as 8-bit RGBA:
# ImageMagick writes a crop with nothing but greys as a grey PNG, and
# ImageMagick 7 (Debian 13) compares a grey image with a colour one by the
# channels each has, so that red and black would count as alike.
pixels_differ() {
  local out status=0 a b
  a=$(mktemp --suffix=.png) && b=$(mktemp --suffix=.png)
  if convert "$1" "PNG32:$a" 2>/dev/null && convert "$2" "PNG32:$b" 2>/dev/null; then
    out=$(compare -metric AE "$a" "$b" null: 2>&1) || status=$?
  else
    out="unreadable"
  fi
  rm -f "$a" "$b"
  if [ "$status" -gt 1 ] || ! [[ "$out" =~ ^[0-9]+$ ]]; then
    fail "cannot compare $1 with $2: $out"
  fi
  echo "$out"
}

# A qt6ct configuration folder ($1) with the given qt6ct.conf lines.
qt6ct_config() {
  local folder="$SHOTS/$1"
  shift
  mkdir -p "$folder/qt6ct"
  printf '%s\n' "$@" >"$folder/qt6ct/qt6ct.conf"
  echo "$folder"
}

# The box "W H X Y" round the dark ink in a crop of a screenshot, in the
# crop's own coordinates.
ink_box() {
  convert "$SHOTS/$1.png" -crop "$2" +repage -colorspace gray -threshold 60% -negate \
    -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: |
    awk '{ printf "%d %d %d %d\n", $1, $2, $3 - 1, $4 - 1 }'
}

# Fails unless the ink in crop $2 of shot $1 keeps clear of the crop's edges
# (a caption cut off at its control's edge runs into it).
ink_clear_of_edges() {
  local w h x y cw ch
  read -r w h x y <<<"$(ink_box "$1" "$2")"
  IFS='x+' read -r cw ch _ <<<"$2"
  [ "$x" -gt 0 ] && [ "$y" -gt 0 ] && [ $((x + w)) -lt "$cw" ] && [ $((y + h)) -lt "$ch" ] ||
    fail "$1: the $3 runs into its edge (ink ${w}x${h} at $x,$y in $2)"
}

# The window's layout table (window/form_layout.h), one control a line:
# NAME INDEX INFRAME LEFT TOP WIDTH HEIGHT, its box in twips. Read from the
# header itself, so that the installed package's tests find it in the
# source tree as the build does; check_e2e_lib.sh compares it with what the
# window's own code reads.
controls_table() {
  tr -s ' \n' ' ' <"$E2E_LIB_DIR/../../window/form_layout.h" |
    grep -oE '\{Control::[A-Za-z0-9]+, "[A-Za-z0-9]+", [0-9]+, (true|false), \{ ?-?[0-9]+, -?[0-9]+, [0-9]+, [0-9]+\}' |
    sed -E 's/^\{Control::[A-Za-z0-9]+, "([A-Za-z0-9]+)", ([0-9]+), (true|false), \{ ?(-?[0-9]+), (-?[0-9]+), ([0-9]+), ([0-9]+)\}$/\1 \2 \3 \4 \5 \6 \7/'
}
# The table as read once, when the library is loaded.
CONTROL_ROWS=$(controls_table) || fail "cannot read the layout table in $E2E_LIB_DIR/../../window/form_layout.h"

# The box of control $1 (element $2 of a control array, 0 unless given) in
# the layout table: "LEFT TOP WIDTH HEIGHT" in twips, and "frame" after them
# for a control placed in the frame.
control_twips() {
  local row
  row=$(awk -v n="$1" -v i="${2:-0}" '$1 == n && $2 == i { print $4, $5, $6, $7, ($3 == "true" ? "frame" : "") }' <<<"$CONTROL_ROWS")
  [ -n "$row" ] || fail "the layout table has no control $1(${2:-0})"
  echo "$row"
}

# The crop WxH+X+Y of a box at left, top, width and height in twips
# ($1-$4), inside the frame when $5 is "frame", less $6 pixels at its left,
# at the current window's scale: as the window rounds each edge.
twips_crop() {
  local frame fl ft
  frame=$(control_twips Frame1)
  read -r fl ft _ <<<"$frame"
  awk -v l="$1" -v t="$2" -v w="$3" -v h="$4" -v f="${5:-}" -v cut="${6:-0}" -v fl="$fl" -v ft="$ft" -v s="$(window_scale)" '
    function px(v) { v = v * s / 15; return int(v + 0.5) }
    BEGIN {
      ox = f == "frame" ? px(fl) : 0; oy = f == "frame" ? px(ft) : 0
      printf "%dx%d+%d+%d\n", px(l + w) - px(l) - cut, px(t + h) - px(t), ox + px(l) + cut, oy + px(t)
    }'
}

# The crop WxH+X+Y of control $1 (element $2 of a control array) in the
# current window, less $3 pixels at its left.
control_crop() {
  local row l t w h f
  row=$(control_twips "$1" "${2:-0}")
  read -r l t w h f <<<"$row"
  twips_crop "$l" "$t" "$w" "$h" "$f" "${3:-0}"
}

# The crop WxH+X+Y of the frame above the Keep boxes, where the cards are
# shown: the whole width, or from card column $1's rank label up to column
# $2's (up to the frame's right edge for column 5).
cards_crop() {
  local frame keep rank left=0 right top
  frame=$(control_twips Frame1)
  keep=$(control_twips cmdKeep)
  read -r _ _ right _ <<<"$frame"
  read -r _ top _ <<<"$keep"
  if [ $# -eq 2 ]; then
    rank=$(control_twips lblVal "$1")
    read -r left _ <<<"$rank"
    if [ "$2" -lt 5 ]; then
      rank=$(control_twips lblVal "$2")
      read -r right _ <<<"$rank"
    fi
  fi
  twips_crop "$left" 0 $((right - left)) "$top" frame
}

# A crop WxH+X+Y made smaller by $2, $3, $4 and $5 pixels at its left, top,
# right and bottom.
inset_crop() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  echo "$((w - $2 - $4))x$((h - $3 - $5))+$((x + $2))+$((y + $3))"
}

# A crop WxH+X+Y as the region x0,y0,x1,y1 (inclusive corners) that the
# comparisons take.
crop_region() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  echo "$x,$y,$((x + w - 1)),$((y + h - 1))"
}

# Control $1 (element $2 of a control array) in the current window, as a
# region x0,y0,x1,y1.
control_region() {
  local crop
  crop=$(control_crop "$1" "${2:-0}")
  crop_region "$crop"
}

# Clicks the middle of control $1 (element $2 of a control array).
click_control() {
  local crop w h x y
  crop=$(control_crop "$1" "${2:-0}")
  IFS='x+' read -r w h x y <<<"$crop"
  click $((x + w / 2)) $((y + h / 2))
}

# The layout scale of the current window: a whole number of sixteenths, 33
# pixels of the designed 528-pixel width each.
window_scale() { awk -v w="$WIN_W" 'BEGIN { printf "%g\n", int(w / 33 + 0.5) / 16 }'; }

# The colour of one pixel of a screenshot, as RRGGBB.
pixel() { convert "$SHOTS/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# How many pixels of a screenshot's rectangle "WxH+X+Y" have exactly the colour
# RRGGBB.
count_color() {
  local w h
  IFS='x+' read -r w h _ <<<"$2"
  convert "$SHOTS/$1.png" -crop "$2" +repage "$SHOTS/.crop.png"
  convert -size "${w}x${h}" "xc:#$3" "$SHOTS/.solid.png"
  local differ
  differ=$(pixels_differ "$SHOTS/.crop.png" "$SHOTS/.solid.png")
  rm -f "$SHOTS/.crop.png" "$SHOTS/.solid.png"
  echo $((w * h - differ))
}

# Pixels that differ between two screenshots inside a rectangle "x0,y0,x1,y1"
# (inclusive corners).
region_diff() {
  local x0 y0 x1 y1
  IFS=, read -r x0 y0 x1 y1 <<<"$3"
  local geometry="$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0"
  convert "$SHOTS/$1.png" -crop "$geometry" +repage "$SHOTS/.a.png"
  convert "$SHOTS/$2.png" -crop "$geometry" +repage "$SHOTS/.b.png"
  pixels_differ "$SHOTS/.a.png" "$SHOTS/.b.png"
  rm -f "$SHOTS/.a.png" "$SHOTS/.b.png"
}

# Fails unless screenshots a and b differ only inside the given rectangles.
changed_only_in() {
  local a="$1" b="$2"
  shift 2
  local draw=()
  local x0 y0 x1 y1
  for rect in "$@"; do
    IFS=, read -r x0 y0 x1 y1 <<<"$rect"
    draw+=(-draw "rectangle $x0,$y0 $x1,$y1")
  done
  convert "$SHOTS/$a.png" -fill black "${draw[@]}" "$SHOTS/.a.png"
  convert "$SHOTS/$b.png" -fill black "${draw[@]}" "$SHOTS/.b.png"
  local diff
  diff=$(pixels_differ "$SHOTS/.a.png" "$SHOTS/.b.png")
  rm -f "$SHOTS/.a.png" "$SHOTS/.b.png"
  [ "$diff" = "0" ] || fail "$a -> $b: $diff pixels changed outside the expected places"
}

must_change() {
  local diff
  diff=$(region_diff "$1" "$2" "$3")
  [ "$diff" != "0" ] || fail "$1 -> $2: nothing changed in $3 ($4)"
}

must_stay() {
  local diff
  diff=$(region_diff "$1" "$2" "$3")
  [ "$diff" = "0" ] || fail "$1 -> $2: $diff pixels changed in $3 ($4)"
}

# A screen reader's words: Orca logs each utterance in its debug log ($LOG)
# as "SPEECH OUTPUT: '...'"; what it said is listed in $SPOKEN, with the key
# presses that brought it. Set both before using these.

# What Orca said since the last key press, one utterance a line.
SPEECH_FROM=1
said_since_press() {
  # Each line ends with the voice: an optional " voice=NAME" and its settings
  # as a Python dict, as in "SPEECH OUTPUT: 'tab ' {'established': False}",
  # or in flat review a list of them.
  tail -n +"$SPEECH_FROM" "$LOG" |
    sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z_]*\)\? \?[[{].*$/\1/p"
}

# Adds what Orca said since the last mark to the speech list, one utterance
# a line, then marks where Orca's log ends, so that the next hear looks only
# at what comes after, and writes down what is done now.
mark() {
  said_since_press | sed "s/.*/  '&'/" >>"$SPOKEN"
  SPEECH_FROM=$(($(wc -l <"$LOG") + 1))
  echo "> $*" >>"$SPOKEN"
}

# Presses keys (xdotool names).
press() {
  mark "$*"
  xdotool key --clearmodifiers "$@"
}

# How many typed characters Orca has echoed since the last press: a letter
# or digit, one utterance each, with a space after it, and "number " for #
# (Orca 43), or without the space, and "#" itself (Orca 48).
echoes() { said_since_press | grep -cE '^(([0-9A-Za-z]|number) |[0-9A-Za-z#])$' || true; }

# Types text into the focused field one character at a time, each once Orca
# has echoed the one before. Qt holds each key until the reader has seen it,
# but gives up after 0.1 seconds and then may take a late answer for a later
# key; typed faster than Orca speaks, keys would be lost that way.
type_text() {
  mark "type $1"
  local i
  for ((i = 0; i < ${#1}; i++)); do
    xdotool type -- "${1:i:1}"
    wait_until 30 echoed_more_than "$i" || fail "Orca did not echo '${1:i:1}' of '$1'"
  done
}
echoed_more_than() { [ "$(echoes)" -gt "$1" ]; }

# The utterances since the last press that are exactly $1, or that begin
# with $1 when $2 is "prefix".
said() {
  if [ "${2:-}" = "prefix" ]; then
    said_since_press | awk -v words="$1" 'index($0, words) == 1'
  else
    said_since_press | grep -xF -- "$1"
  fi
}

# Presses Orca's own command key $1, $2 times in a row, with the Orca
# modifier (Insert here) held.
press_orca() {
  mark "Insert+$1 x $2"
  local keys=()
  for ((i = 0; i < $2; i++)); do keys+=("$1"); done
  xdotool keydown Insert key --delay 100 "${keys[@]}" keyup Insert
}

# Whether Orca has said $1 since the last press, or any of the forms given
# as "$1 or $2 or ...", each exactly or, with "prefix" last, as the start of
# an utterance (as for said): the forms in which Orca's releases say the
# same words (Orca 43 ends a window's "frame." with a full stop, Orca 48
# does not).
heard() {
  local mode="" words
  [ "${*: -1}" != prefix ] || mode=prefix
  for words in "$@"; do
    case "$words" in or | prefix) continue ;; esac
    [ -z "$(said "$words" $mode)" ] || return 0
  done
  return 1
}

# Waits until Orca has said $1 (as for heard) since the last press.
hear() {
  wait_until 30 heard "$@" ||
    fail "Orca did not say '$1'; since the last press it said: $(said_since_press | sed "s/.*/'&'/" | paste -sd ' ')"
}

# Waits until Orca has echoed the characters $1 (letters and digits), one
# utterance each, since the last press: the field has taken them all.
hear_echo() {
  wait_until 30 echoed "$1" || fail "Orca echoed '$(echoed_characters)', not '$1'"
}
echoed_characters() { said_since_press | sed -n 's/^\([0-9A-Za-z]\) \?$/\1/p' | tr -d '\n'; }
echoed() { [ "$(echoed_characters)" = "$1" ]; }
