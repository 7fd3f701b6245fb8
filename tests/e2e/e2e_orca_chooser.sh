#!/bin/bash
# End to end with a real screen reader: Qt's own colour chooser, which the
# hidden suit sequence opens, walked by ear under Orca. The suit signs are
# found by flat review and pressed as a reader presses them, as in
# e2e_orca.sh. In the first chooser the arrow keys walk the 48 basic
# colours row by row, back and forth, and each step must bring the cell's
# name in words with its hex value, once, and nothing else but Orca 48's
# word that the cell is not the one selected. In each chooser the colour
# field (HTML) is read as the focus comes to it, with the colour the chooser
# opened at, and again, once a colour has been typed into it, when the
# focus comes back to it. In the second, the colour typed is added to the
# custom colours and named as the first of them, the next still white. Tab
# to OK and Space close each chooser.
# Orca runs in a session of its own, as in e2e_orca.sh, which says why.
# Usage: e2e_orca_chooser.sh RIGGED_PROGRAM CLOSE_WINDOW_PROGRAM OUTPUT_DIR
set -euo pipefail

PROGRAM="$1"
CLOSE_WINDOW="$2"
SHOTS="$3"
HERE="$(dirname "$0")"
source "$HERE/e2e_lib.sh"

skip() {
  if [ "${CI:-}" = "true" ]; then
    fail "not skipped under CI (CI=true), where a skip would pass untested: $*"
  fi
  echo "skipped: $*"
  exit 77
}

# Orca's folders, owned by whoever runs Orca, in a temporary folder that such
# a user can reach wherever the build folder is. Its logs are copied into the
# output folder at the end.
ORCA_DIR="$(mktemp -d /tmp/zelmar-orca.XXXXXX)"
ORCA_USER=""
ORCA_PID=""
AS_ORCA=()

# A user made for a run that was killed before it could remove it is named
# after that run's process, which is gone.
remove_stale_users() {
  local user
  for user in $(getent passwd | cut -d: -f1 | grep -E '^zelmar-orca-[0-9]+$' || true); do
    if ! kill -0 "${user#zelmar-orca-}" 2>/dev/null && ! pgrep -u "$user" >/dev/null; then
      userdel "$user" 2>/dev/null || true
    fi
  done
}

# A system uid that neither the user database nor any process has. Orca
# refuses to start beside a process of its uid that runs Orca, and a
# chroot shares the host's processes but not its user database: there the
# uid useradd would pick (999, say) may be a host user's running Orca. Two
# runs starting at once, one in a chroot, would both find the same uid
# free before either runs a process (and the first to end would stop the
# other's Orca with its own): each run starts its search at a uid of its
# own, from its process number, which the two do not share.
free_system_uid() {
  local uid k
  for ((k = 0; k < 900; k++)); do
    uid=$((100 + ($$ + k) % 900))
    getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null ||
      pgrep -u "$uid" >/dev/null || pgrep -U "$uid" >/dev/null || { echo "$uid"; return; }
  done
  fail "no free system uid for Orca's user"
}

# useradd gives up at once while another program edits the user database
# (status 10), or has just taken the uid (status 4), as a run beside this
# one may.
create_orca_user() {
  remove_stale_users
  local user="zelmar-orca-$$" status=0 uid
  for _ in $(seq 60); do
    status=0
    uid=$(free_system_uid)
    useradd --system --uid "$uid" --user-group --no-create-home --home-dir "$ORCA_DIR/home" \
      --shell /usr/sbin/nologin "$user" 2>"$ORCA_DIR/useradd.log" || status=$?
    [ "$status" -eq 10 ] || [ "$status" -eq 4 ] || break
    sleep 0.5
  done
  [ "$status" -eq 0 ] || fail "cannot create a user for Orca: $(cat "$ORCA_DIR/useradd.log")"
  ORCA_USER="$user"
  AS_ORCA=(setpriv --reuid="$ORCA_USER" --regid="$ORCA_USER" --clear-groups --)
}

# Stops Orca's session (its process group), then whatever its user still
# runs, removes the user and keeps the logs.
end_orca_session() {
  if [ -n "$ORCA_PID" ]; then
    kill -- -"$ORCA_PID" 2>/dev/null || true
    wait "$ORCA_PID" 2>/dev/null || true
    ORCA_PID=""
  fi
  if [ -n "$ORCA_USER" ]; then
    local pids
    # Orca may take its time over a stop request without its buses; after
    # two seconds it is killed.
    local signal=TERM
    for i in $(seq 50); do
      pids=$({ pgrep -u "$ORCA_USER" || true; pgrep -U "$ORCA_USER" || true; } | sort -u)
      [ -n "$pids" ] || break
      [ "$i" -le 20 ] || signal=KILL
      # shellcheck disable=SC2086
      kill -s "$signal" $pids 2>/dev/null || true
      sleep 0.1
    done
    # A process that has just ended may hold the user a moment longer.
    wait_until 5 userdel "$ORCA_USER" 2>"$ORCA_DIR/userdel.log" || true
    ! getent passwd "$ORCA_USER" >/dev/null ||
      echo "could not remove the user $ORCA_USER: $(cat "$ORCA_DIR/userdel.log")" \
        "$(ps -o pid,ppid,stat,ruid,euid,args -e | grep -w "$(id -u "$ORCA_USER")")" >&2
    ORCA_USER=""
  fi
  local file
  for file in orca.log orca.out at-spi.log; do
    [ ! -f "$ORCA_DIR/$file" ] || cp "$ORCA_DIR/$file" "$SHOTS/$file"
  done
  rm -rf "$ORCA_DIR"
}
trap 'end_orca_session; cleanup' EXIT

# A user namespace mapping this user to itself, with a process namespace
# and its own /proc; unshare kills what runs in it when it ends.
PRIVATE_PROCESSES=(unshare --user --map-current-user --pid --fork --mount-proc --kill-child --)
if [ "$(id -u)" = "0" ]; then
  create_orca_user
elif "${PRIVATE_PROCESSES[@]}" true 2>/dev/null; then
  AS_ORCA=("${PRIVATE_PROCESSES[@]}")
elif pgrep -u "$(id -u)" -x orca >/dev/null; then
  skip "another Orca is running for this user, who is not root and cannot have a process namespace of their own"
fi

# Orca's debug log, which the speech helpers of e2e_lib.sh read, and the
# list of what it said that they keep.
LOG="$ORCA_DIR/orca.log"
SPOKEN="$SHOTS/speech.txt"
rm -f "$SHOTS/orca.log" "$SPOKEN"

# Where each column's suit sign shows in the frame, and where its rank label
# lies, in window pixels: "SIGN RANK" for each column, as the game lays out
# its table.

start_x
start_openbox

# Orca's settings, without a synthesiser: every utterance goes to the debug
# log only, in the laptop key layout (2), whose flat review keys find the
# suit signs, with Insert as the Orca key (the layout's Caps Lock would need
# the key map changed). Orca opens its log
# block-buffered; its start-up hook makes it line-buffered, or the last words
# of a step would wait unwritten.
PREFS="$ORCA_DIR/prefs"
mkdir -p "$PREFS" "$ORCA_DIR/home" "$ORCA_DIR/config" "$ORCA_DIR/data" "$ORCA_DIR/cache" \
  "$ORCA_DIR/runtime"
chmod 700 "$ORCA_DIR/runtime"
cat >"$PREFS/user-settings.conf" <<EOF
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
[ -z "$ORCA_USER" ] || chown -R "$ORCA_USER:$ORCA_USER" "$ORCA_DIR"

# The session: a session bus, the AT-SPI bus launcher on it, and Orca, in a
# process group of their own (setsid) that is stopped as one. Orca's
# environment is its own only. The game and the AT-SPI clients below join
# this session bus, which is opened to root for them, as the AT-SPI bus is:
# Qt finds the AT-SPI bus only there (given the bus's address alone, Qt 6.4
# connects before its bridge listens, and the game stays unseen).
cat >"$ORCA_DIR/session.conf" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <policy context="default"><allow user="root"/></policy>
</busconfig>
EOF
[ -z "$ORCA_USER" ] || chown "$ORCA_USER:$ORCA_USER" "$ORCA_DIR/session.conf"
setsid "${AS_ORCA[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$ORCA_DIR/home" \
  XDG_RUNTIME_DIR="$ORCA_DIR/runtime" XDG_CONFIG_HOME="$ORCA_DIR/config" \
  XDG_DATA_HOME="$ORCA_DIR/data" XDG_CACHE_HOME="$ORCA_DIR/cache" GSETTINGS_BACKEND=memory \
  dbus-run-session --config-file="$ORCA_DIR/session.conf" -- bash -c '
    echo "$DBUS_SESSION_BUS_ADDRESS" >"$1/session-bus"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/at-spi.log" 2>&1 &
    # Orca starts once the launcher has its name on the bus: started before,
    # on a loaded machine it may find no AT-SPI bus and never say a word.
    for _ in $(seq 400); do
      dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
        grep -q "boolean true" && break
      sleep 0.05
    done
    exec orca -u "$1/prefs" --debug-file "$1/orca.log"' orca-session "$ORCA_DIR" \
  >"$ORCA_DIR/orca.out" 2>&1 &
ORCA_PID=$!
hear "Screen reader on."
DBUS_SESSION_BUS_ADDRESS=$(cat "$ORCA_DIR/session-bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "Orca's session bus gave no address"
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS

# Orca's major release: "43.1" (Orca 43), "Orca version 48.1, AT-SPI2
# version: 2.56.2" (Orca 48).
ORCA_VERSION=$(orca --version 2>/dev/null | grep -oE '[0-9]+\.[0-9]+' | head -n 1 | cut -d. -f1) || true
[ -n "$ORCA_VERSION" ] || fail "cannot tell Orca's version: $(orca --version 2>&1)"

# The start-up hand holds a spade, a heart, a club and a diamond in its first
# four columns, the order the hidden sequence asks for.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch_program "2S 2H 2C 2D 3S"
use_new_window "$TITLE_PATTERN"
MAIN_WINDOW=$WINDOW
hear "Keep, two of spades check box not checked."
hear 'Click "Deal New Game" to play!' or 'notification Click "Deal New Game" to play!'

press_orca ctrl+u 1
hear "spades hearts clubs diamonds spades"
SUITS=(spades hearts clubs diamonds)
for k in 0 1 2 3; do
  suit=${SUITS[k]}
  if [ "$k" -gt 0 ]; then
    press_orca l 1
    hear "$suit"
  fi
  press_orca ctrl+k 1
  hear "$suit push button." or "$suit button."
  mark "Press on $suit"
  status=0
  out=$(timeout 10 "$HERE/atspi_press.py" "Zelmar 2003" "$k" "$suit" 2>&1) || status=$?
  echo "$out" >>"$SPOKEN"
  [ "$status" -ne 124 ] || fail "the press of the $suit sign was not answered in 10 seconds"
  [ "$status" -eq 0 ] || fail "the $suit sign could not be pressed: $out"
done

# Qt's basic colours, row by row as the chooser shows them (QColorDialog
# numbers them down the columns), in the words the game gives each.
BASIC=(
  "black, #000000" "dark red, #aa0000" "dark green, #005500" "brown, #aa5500"
  "green, #00aa00" "yellow green, #aaaa00" "bright green, #00ff00" "lime green, #aaff00"
  "navy blue, #00007f" "plum, #aa007f" "dark blue, #00557f" "mauve, #aa557f"
  "sea green, #00aa7f" "khaki, #aaaa7f" "mint green, #00ff7f" "mint green, #aaff7f"
  "blue, #0000ff" "violet, #aa00ff" "royal blue, #0055ff" "violet, #aa55ff"
  "sky blue, #00aaff" "lavender, #aaaaff" "cyan, #00ffff" "light cyan, #aaffff"
  "maroon, #550000" "red, #ff0000" "dark olive, #555500" "coral, #ff5500"
  "green, #55aa00" "orange, #ffaa00" "bright green, #55ff00" "yellow, #ffff00"
  "indigo, #55007f" "rose, #ff007f" "slate blue, #55557f" "rose, #ff557f"
  "sea green, #55aa7f" "peach, #ffaa7f" "mint green, #55ff7f" "light yellow, #ffff7f"
  "blue, #5500ff" "magenta, #ff00ff" "royal blue, #5555ff" "magenta, #ff55ff"
  "sky blue, #55aaff" "lilac, #ffaaff" "cyan, #55ffff" "white, #ffffff"
)

# A cell's name as Orca says it, $1 the name, with a full stop.
cell_said() { echo "$1."; }
# What Orca says of a cell the arrow keys move to, one utterance a line:
# its name, and where Orca 48 tells a selectable item's state, that it is not
# the one selected (the colour picked, which the walk never reaches).
step_said() {
  cell_said "$1"
  if [ "$ORCA_VERSION" -ge 48 ]; then echo "not selected."; fi
}

# The walk: Right along the first row, Down, Left along the second, and so
# on, so that every cell is met once. Each step is checked again once the
# walk is over, in the speech list, where whatever Orca said late for a step
# is found under it: what step_said gives for the new cell, and nothing else.
walk_basic_colours() {
  local row col=0 step key
  local steps=()
  for ((row = 0; row < 6; row++)); do
    if [ "$row" -gt 0 ]; then steps+=("Down $row $col"); fi
    for ((step = 1; step < 8; step++)); do
      if ((row % 2 == 0)); then col=$((col + 1)); key=Right; else col=$((col - 1)); key=Left; fi
      steps+=("$key $row $col")
    done
  done
  mark "the walk over the basic colours"
  local from
  from=$(($(wc -l <"$SPOKEN") + 1))
  local row_ col_ words
  for step in "${steps[@]}"; do
    read -r key row_ col_ <<<"$step"
    press "$key"
    while read -r words; do hear "$words"; done < <(step_said "${BASIC[row_ * 8 + col_]}")
  done
  mark "the walk's end"
  local expected="" got
  for step in "${steps[@]}"; do
    read -r key row_ col_ <<<"$step"
    expected+="> $key"$'\n'"$(step_said "${BASIC[row_ * 8 + col_]}" | sed "s/.*/  '&'/")"$'\n'
  done
  expected+="> the walk's end"
  got=$(tail -n +"$from" "$SPOKEN")
  [ "$got" = "$expected" ] || fail "the walk over the basic colours was not told one cell a step: $(diff <(echo "$expected") <(echo "$got"))"
  echo "the walk: ${#steps[@]} steps, each cell's name once"
}

# The colour field read as the focus comes to it with its text, "#" and
# six hex digits, all selected, as Qt selects it: $1 the text, $2 the key
# that brought the focus (as xdotool names it). Checked exactly, leaving out
# only Orca's echo of the keys pressed (Orca 43 echoes the modifier, with a
# space after it; Orca 48 the modifier and a letter key, without).
# Orca 48 says the label and role, then the text with "selected", once
# whole; it may say the text once more as the news of its selection comes
# late. Orca 43 says the text whole and "selected" at the news of the
# selection, then the label and role, and then the text with its last
# character left out: given the field's text as runs of its attributes, it
# takes the end of the last run for the end of the text, and Qt's line edit
# tells each run as empty (from 0 to 0, 1 to 1, ...), Qt 6.8's as Qt 6.4's.
hear_field() {
  local text="$1" modifier="${2%%+*}" echo_lines got expected
  if [ "$ORCA_VERSION" -ge 48 ]; then
    echo_lines=("left $modifier" "${2##*+}")
    hear "HTML: text."
    hear "$text selected."
    expected="HTML: text."$'\n'"$text selected."
  else
    echo_lines=("left $modifier ")
    hear "$text"
    hear "HTML: text."
    hear "${text%?} selected."
    expected="$text"$'\n'"selected"$'\n'"HTML: text."$'\n'"${text%?} selected."
  fi
  got=$(said_since_press | grep -vxF "${echo_lines[@]/#/-e}" || true)
  [ "$got" = "$expected" ] || [ "$ORCA_VERSION" -lt 48 ] || [ "$got" = "$expected"$'\n'"$text" ] ||
    fail "the colour field was read as: $(paste -sd '|' <<<"$got"), not as $(paste -sd '|' <<<"$expected")"
}

# The custom colours, empty (white) at the start of the run: the colour
# typed, $1, is added as the first (Alt+A, "Add to Custom Colors", which
# clicks the button and leaves the focus where it was, so that Orca says
# nothing of it), and named as that cell, $2, when the focus comes to the
# grid (Alt+C, its label's key), once the accessible tree has it by that
# name. The arrow key right then names the next, still white, and nothing
# else.
tree_has() {
  "$HERE/atspi_tree.py" "Zelmar 2003" >"$SHOTS/tree.txt" 2>&1 && grep -qxF -- "$1" "$SHOTS/tree.txt"
}
add_custom_colour() {
  press alt+a
  wait_until 20 tree_has "list item|$2|" ||
    fail "no custom colour named $2 after Alt+A: $(grep -F 'list item|' "$SHOTS/tree.txt" | tail -n 16 | paste -sd ' ')"
  press alt+c
  hear "Custom colors" prefix
  hear "$(cell_said "$2")"
  press Right
  local words expected
  expected=$(step_said "white, #ffffff")
  while read -r words; do hear "$words"; done <<<"$expected"
  [ "$(said_since_press)" = "$expected" ] ||
    fail "Right in the custom colours brought: $(said_since_press | paste -sd '|')"
}

# Each chooser in turn: the colour it opens at, the colour typed into it.
declare -A OPENED=([spades]=000000 [hearts]=ff0000 [clubs]=000000 [diamonds]=ff0000)
declare -A PICKED=([spades]=0060C0 [hearts]=C06000 [clubs]=008040 [diamonds]=8000C0)
declare -A OPENED_NAME=([000000]="black, #000000" [ff0000]="red, #ff0000")
for suit in "${SUITS[@]}"; do
  Suit="${suit^}"
  hear "alert Easter Egg."
  hear "Choose Color for $Suit..."
  hear "OK push button." or "OK button."
  use_new_window '^Easter Egg$'
  press space
  hear "Select Color dialog" prefix
  use_new_window '^Select Color$'
  # The basic colours have the focus, at the colour the chooser opened at.
  hear "$(cell_said "${OPENED_NAME[${OPENED[$suit]}]}")"
  [ "$suit" != spades ] || walk_basic_colours
  press alt+h
  hear_field "#${OPENED[$suit]}" alt+h
  press ctrl+a
  hear "left control " or "a"
  type_text "#${PICKED[$suit]}"
  hear_echo "${PICKED[$suit]}"
  press Tab
  hear "OK push button." or "OK button." prefix
  press shift+Tab
  hear_field "#${PICKED[$suit]}" shift+Tab
  if [ "$suit" = hearts ]; then
    add_custom_colour "#${PICKED[$suit]}" "brown, #c06000"
    press alt+h
    hear_field "#${PICKED[$suit]}" alt+h
  fi
  shot "chooser-$suit"
  press Tab
  hear "OK push button." or "OK button." prefix
  press space
done

use_window "$MAIN_WINDOW"
close_program
mark "the window closed"
echo "Orca and the colour chooser passed; what Orca said is in $SPOKEN"
