#!/bin/bash
# End to end with a real screen reader: Orca over AT-SPI on a private session
# bus, under a real window manager, the game driven by the keyboard alone.
# Orca runs without a synthesiser and logs every utterance as
# "SPEECH OUTPUT: '...'"; each step waits for the words it must bring.
# The game deals chosen hands (rigged_program), so the cards are known.
# Usage: e2e_orca.sh RIGGED_PROGRAM CLOSE_WINDOW_PROGRAM OUTPUT_DIR
set -euo pipefail

# Everything runs inside a session bus of its own, which ends with the script.
if [ -z "${ZELMAR_E2E_SESSION:-}" ]; then
  ZELMAR_E2E_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

PROGRAM="$1"
CLOSE_WINDOW="$2"
SHOTS="$3"
SESSION_BUS="$DBUS_SESSION_BUS_ADDRESS"
source "$(dirname "$0")/e2e_lib.sh"
# The helpers switch the session bus off for the game; here it is wanted.
export DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS"
# Orca and the AT-SPI services keep their settings and caches in here.
export XDG_CONFIG_HOME="$SHOTS/config" XDG_DATA_HOME="$SHOTS/data" XDG_CACHE_HOME="$SHOTS/cache"
export GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

LOG="$SHOTS/orca.log"
SPOKEN="$SHOTS/speech.txt"
rm -f "$LOG" "$SPOKEN"

# What Orca said since the last key press, one utterance a line.
SPEECH_FROM=1
said_since_press() {
  # Each line ends with the voice: an optional " voice=NAME" and its settings
  # as a Python dict, as in "SPEECH OUTPUT: 'tab ' {'established': False}".
  tail -n +"$SPEECH_FROM" "$LOG" |
    sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z_]*\)\? \?{.*}$/\1/p"
}

# Presses keys (xdotool names) after marking where Orca's log ends, so that
# the next hear looks only at what the press brought.
press() {
  SPEECH_FROM=$(($(wc -l <"$LOG") + 1))
  echo "> $*" >>"$SPOKEN"
  xdotool key --clearmodifiers "$@"
}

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
  SPEECH_FROM=$(($(wc -l <"$LOG") + 1))
  echo "> Insert+$1 x $2" >>"$SPOKEN"
  local keys=()
  for ((i = 0; i < $2; i++)); do keys+=("$1"); done
  xdotool keydown Insert key --delay 100 "${keys[@]}" keyup Insert
}

# Waits until Orca has said $1 (as for said) since the last press.
hear() {
  local deadline=$((SECONDS + 30))
  until [ -n "$(said "$@")" ]; do
    ((SECONDS < deadline)) ||
      fail "Orca did not say '$1'; since the last press it said: $(said_since_press | sed "s/.*/'&'/" | paste -sd ' ')"
    sleep 0.1
  done
  said "$@" | sed -n "1s/.*/  '&'/p" >>"$SPOKEN"
}

# Orca will not start beside another Orca of the same user, and taking over
# would leave a player without their own screen reader: this run cannot be
# made then, which is not a failure of the game.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "skipped: another Orca is running for this user"
  exit 77
fi

start_x

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$SHOTS/at-spi.log" 2>&1 &
OTHER_PIDS+=($!)
start_openbox

# No synthesiser: every utterance goes to the debug log only. The laptop key
# layout leaves the keypad to the game (in the desktop layout keypad Enter is
# Orca's "where am I"), with Insert as the Orca key (its Caps Lock would need
# the key map changed). Orca opens its log block-buffered; its start-up hook
# makes it line-buffered, or the last words of a step would wait unwritten.
PREFS="$SHOTS/orca-prefs"
mkdir -p "$PREFS"
cat >"$PREFS/user-settings.conf" <<'EOF'
{
  "general": {"speechServerFactory": "", "enableSpeech": true, "firstStart": false,
              "keyboardLayout": 2, "orcaModifierKeys": ["Insert"]},
  "profiles": {"default": {"profile": ["Default", "default"]}},
  "pronunciations": {},
  "keybindings": {}
}
EOF
cat >"$PREFS/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
touch "$LOG"
orca -u "$PREFS" --debug-file "$LOG" >"$SHOTS/orca.out" 2>&1 &
OTHER_PIDS+=($!)
hear "Screen reader on."

# The game: the start-up hand, then one hand for each Deal New Game.
HANDS=("AS 7D QC 4H 9S" "8S 8H KC TD 5S" "QH JH TH 9H 7C")
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch_program "${HANDS[@]}"
use_new_window "$TITLE_PATTERN"
MAIN_WINDOW=$WINDOW
[ "${WIN_W}x${WIN_H}" = "528x184" ] || fail "client area is ${WIN_W}x${WIN_H}, not 528x184"

# The window manager gives the new window the focus: Orca names the window,
# a frame titled like it, and the focused Keep box 0 with its card.
hear "Zelmar 2003 by Quorvin -- \"That's Wack!\" frame."
hear "Keep, ace of spades check box not checked."
shot 1-opening
# Orca's "read title".
press_orca slash 1
hear "Zelmar 2003 by Quorvin -- \"That's Wack!\""

press alt+d
hear "Trade in as many cards as you like!"
# What a reader finds by walking the window: every card column's labels and
# Keep box name the card, and no object is named by a lone sign.
"$(dirname "$0")/atspi_tree.py" "Zelmar 2003" >"$SHOTS/tree.txt" 2>&1 ||
  fail "no accessible tree: $(cat "$SHOTS/tree.txt")"
grep -qxF "frame|Zelmar 2003 by Quorvin -- \"That's Wack!\"" "$SHOTS/tree.txt" ||
  fail "the window is no frame named by its title: $(head -n 1 "$SHOTS/tree.txt")"
grep -A1 -xF "status bar|" "$SHOTS/tree.txt" |
  grep -qxF "notification|Trade in as many cards as you like!" ||
  fail "no status bar holding the status notification in the tree"
for card in "eight of spades" "eight of hearts" "king of clubs" "ten of diamonds" "five of spades"; do
  [ "$(grep -cxF "label|$card" "$SHOTS/tree.txt")" = "2" ] || fail "not two labels named $card"
  grep -qxF "check box|Keep, $card" "$SHOTS/tree.txt" || fail "no Keep box named for $card"
done
if grep -E '\|.$|[^ -~]' "$SHOTS/tree.txt"; then fail "objects named by a sign (above)"; fi
if grep -E '^filler\|.' "$SHOTS/tree.txt"; then fail "named fillers in the tree (above)"; fi

# Tick the two eights and trade the rest: slots 2..4 get 2C 2D 3S.
press Tab
hear "Keep, eight of hearts check box not checked."
press space
hear "checked"
press shift+Tab
hear "Keep, eight of spades check box not checked."
press space
hear "checked"
shot 2-kept
press alt+t
hear "Two Pair!"
# Orca's "read status bar" (its "read title" key pressed twice) finds the
# status line and reads the result again.
press_orca slash 2
hear "statusbar."
hear "Two Pair!"
shot 3-traded

# Return presses a focused Deal New Game, keypad Enter a focused Trade Cards.
# Trade Cards is off now and is passed over on the way.
for box in "eight of hearts" "two of clubs" "two of diamonds" "three of spades"; do
  press Tab
  hear "Keep, $box check box not checked."
done
press Tab
hear "Deal New Game push button" prefix
press Return
hear "Trade in as many cards as you like!"
press shift+Tab
hear "Trade Cards push button" prefix
press KP_Enter
# Nothing kept: the five cards from deck position 6 on, 2S 2H 2C 2D 3S.
hear "Four of a Kind!"
shot 4-four-of-a-kind

close_program
echo "Orca end to end passed; what Orca said is in $SPOKEN, its log in $LOG"
cat "$SPOKEN"
