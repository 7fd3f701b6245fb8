#!/bin/bash
# End to end: the hidden suit sequence in the real program. Deals until a
# spade, a heart, a club and a diamond have been clicked in that order, then
# answers the four message boxes and colour choosers with real keys and
# clicks, and checks the hand is drawn in the picked colours. Every chooser
# also adds a custom colour, which lasts for the run and must leave no file
# behind in the player's home or XDG folders.
# Usage: e2e_egg.sh PROGRAM SUIT_TEMPLATES_PROGRAM CLOSE_WINDOW_PROGRAM SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
TEMPLATES_PROGRAM="$2"
CLOSE_WINDOW="$3"
SHOTS="$4"
source "$(dirname "$0")/e2e_lib.sh"

# What each suit sign looks like, and where each column's sign is.
mkdir -p "$SHOTS/templates"
mapfile -t REGIONS < <(QT_QPA_PLATFORM=offscreen "$TEMPLATES_PROGRAM" "$SHOTS/templates")
[ "${#REGIONS[@]}" -eq 5 ] || fail "suit_templates gave ${#REGIONS[@]} regions"

# The suit shown in column $2 of screenshot $1: S, H, C, D, or ? for none.
suit_in_column() {
  local crop="$SHOTS/.column.png"
  convert "$SHOTS/$1.png" -crop "${REGIONS[$2]}" +repage "$crop"
  local differ
  for suit in S H C D; do
    differ=$(pixels_differ "$crop" "$SHOTS/templates/$suit.png")
    if [ "$differ" = "0" ]; then
      echo "$suit"
      return
    fi
  done
  echo "?"
}

# The centre of column k's suit sign, in window coordinates.
suit_centre() {
  local w h x y
  IFS='x+' read -r w h x y <<<"${REGIONS[$1]}"
  echo "$((x + w / 2)) $((y + h / 2))"
}

# The player's folders, empty at the start.
HOME_DIR="$SHOTS/home"
rm -rf "$HOME_DIR"
mkdir -p "$HOME_DIR/config" "$HOME_DIR/data" "$HOME_DIR/cache" "$HOME_DIR/state"
# Qt's own settings from some other program, with a custom colour (#00FF00)
# that the game must neither read nor change.
printf '[Qt]\ncustomColors\\0=4278255360\n' >"$HOME_DIR/config/QtProject.conf"
cp "$HOME_DIR/config/QtProject.conf" "$SHOTS/QtProject.conf.before"

start_x
start_program HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/config" XDG_DATA_HOME="$HOME_DIR/data" \
  XDG_CACHE_HOME="$HOME_DIR/cache" XDG_STATE_HOME="$HOME_DIR/state"
xdotool windowfocus --sync "$WINDOW"

deals=0
hand=0
shot hand-0
declare -A SUIT_OF_COLUMN
for needed in S H C D; do
  found=""
  while [ -z "$found" ]; do
    for k in 0 1 2 3 4; do
      suit=$(suit_in_column "hand-$hand" "$k")
      [ "$suit" != "?" ] || fail "column $k of hand-$hand shows no known suit sign"
      SUIT_OF_COLUMN[$k]=$suit
      if [ -z "$found" ] && [ "$suit" = "$needed" ]; then found=$k; fi
    done
    if [ -z "$found" ]; then
      deals=$((deals + 1))
      [ "$deals" -le 60 ] || fail "no $needed in 60 deals"
      click_control cmdDealNew
      hand=$((hand + 1))
      shot "hand-$hand"
    fi
  done
  echo "clicking the $needed in column $found of hand $hand"
  # shellcheck disable=SC2046
  click $(suit_centre "$found")
done
echo "sequence complete after $deals deals"

# Four boxes and four choosers, strictly alternating.
answer_box() {
  open_dialog '^Easter Egg$' "$1"
  xdotool key Return
}
open_chooser() { open_dialog '^Select Color$' "$1"; }
# The chooser's "Add to Custom Colors" button, which then has the focus, and
# its OK button.
add_custom_colour() { click_place "$CHOOSER_ADD_CUSTOM"; }
click_ok() { click_place "$CHOOSER_OK"; }
type_colour() {
  xdotool key alt+h ctrl+a
  xdotool type "#$1"
  add_custom_colour
  click_ok
}

answer_box box-1-spades
open_chooser chooser-1-spades
[ "$(pixel_place chooser-1-spades "$CHOOSER_CURRENT")" = "000000" ] || fail "the spades chooser did not open at black"
SPADE=$(pixel_place chooser-1-spades "$CHOOSER_BASIC_FIRST")
[ "$(pixel_place chooser-1-spades "$CHOOSER_CUSTOM_FIRST")" = "FFFFFF" ] ||
  fail "the first chooser of the run opened with a custom colour"
click_place "$CHOOSER_BASIC_FIRST"
add_custom_colour
click_ok

answer_box box-2-hearts
open_chooser chooser-2-hearts
[ "$(pixel_place chooser-2-hearts "$CHOOSER_CURRENT")" = "FF0000" ] || fail "the hearts chooser did not open at red"
[ "$(pixel_place chooser-2-hearts "$CHOOSER_CUSTOM_FIRST")" = "$SPADE" ] ||
  fail "the custom colour added for spades did not last for the run"
HEART=00A0FF
type_colour "$HEART"

answer_box box-3-clubs
open_chooser chooser-3-clubs
add_custom_colour
xdotool key Escape # cancelled: clubs stay black
CLUB=000000

answer_box box-4-diamonds
open_chooser chooser-4-diamonds
DIAMOND=8000C0
type_colour "$DIAMOND"

use_window "$MAIN_WINDOW"
shot recoloured
declare -A COLOUR=([S]=$SPADE [H]=$HEART [C]=$CLUB [D]=$DIAMOND)
for k in 0 1 2 3 4; do
  suit=${SUIT_OF_COLUMN[$k]}
  n=$(count_color recoloured "${REGIONS[$k]}" "${COLOUR[$suit]}")
  [ "$n" -gt 100 ] || fail "column $k ($suit) has $n pixels of #${COLOUR[$suit]}"
  echo "column $k: $suit drawn in #${COLOUR[$suit]} ($n pixels of the sign)"
done
close_program
left=$(find "$HOME_DIR" -mindepth 1 -not -type d -not -path "$HOME_DIR/config/QtProject.conf")
[ -z "$left" ] || fail "the run left files behind: $left"
cmp -s "$SHOTS/QtProject.conf.before" "$HOME_DIR/config/QtProject.conf" ||
  fail "the run changed Qt's settings: $(cat "$HOME_DIR/config/QtProject.conf")"
echo "no file left or changed in the home and XDG folders"
echo "end-to-end suit sequence passed; screenshots in $SHOTS"
