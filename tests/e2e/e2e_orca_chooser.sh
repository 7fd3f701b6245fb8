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
source "$HERE/orca_session.sh"

start_x
start_openbox
start_orca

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

press_signs_by_review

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
  answer_egg_box "$suit"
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
