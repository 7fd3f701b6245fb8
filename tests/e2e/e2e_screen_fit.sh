#!/bin/bash
# End to end: the real program on a small screen, 1024x768. A 24-point
# default font asks for a 1287x449 table; the game draws the largest that
# the screen holds, 1023x357, with every card, button and caption on it,
# and says so in one line. A scale factor or font DPI the table cannot be
# drawn at ends the program at once with one line naming it and status 1:
# never a window of no size, one turned inside out, one the size of a
# wall, one that idles unseen, or one Qt draws only in part.
# Usage: e2e_screen_fit.sh PROGRAM CLOSE_WINDOW_PROGRAM SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
CLOSE_WINDOW="$2"
SHOTS="$3"
source "$(dirname "$0")/e2e_lib.sh"

start_x 1024x768

BIG=$(qt6ct_config config-24pt '[Appearance]' 'custom_palette=false' 'style=Fusion' '[Fonts]' \
  'general="DejaVu Sans,24,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"')
start_program QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$BIG"
[ "${WIN_W}x${WIN_H}" = "1023x357" ] || fail "at 24 pt on 1024x768 the client area is ${WIN_W}x${WIN_H}"
xdotool windowfocus --sync "$WINDOW"
shot 1-font-24pt-on-1024x768
note="zelmar2003: the table would be 1287x449 pixels, larger than the screen's 1024x768; it is drawn at 1023x357, its captions smaller than the desktop's text"
# The program's own lines; a platform theme may log its own besides.
[ "$(grep '^zelmar2003: ' "$SHOTS/program.log")" = "$note" ] ||
  fail "the program said: $(cat "$SHOTS/program.log")"
# At 31 sixteenths: every caption inside its control (Keep's right of its
# indicator, grown from 14 pixels to 27), and five cards on their faces,
# whatever cards they are.
ink_clear_of_edges 1-font-24pt-on-1024x768 "$(control_crop cmdDealNew)" "Deal New Game caption"
ink_clear_of_edges 1-font-24pt-on-1024x768 "$(control_crop cmdKeep 4 31)" "last Keep caption"
ink_clear_of_edges 1-font-24pt-on-1024x768 "$(control_crop lblStatus)" "status text"
faces=$(convert "$SHOTS/1-font-24pt-on-1024x768.png" -crop "$(twips_crop 0 585 7695 1 frame)" +repage \
  -fill black +opaque '#ffffff' -format %c histogram:info:- | awk '/#FFFFFF/ { print $1 + 0 }')
[ "${faces:-0}" -gt 800 ] || fail "the card faces cover only ${faces:-0} pixels of a row through them"
# Trade Cards, greyed until a game is dealt, and the status text then.
click_control cmdDealNew
shot 2-dealt
must_change 1-font-24pt-on-1024x768 2-dealt "$(control_region cmdTrade)" "Trade Cards is enabled"
ink_clear_of_edges 2-dealt "$(control_crop cmdTrade)" "Trade Cards caption"
ink_clear_of_edges 2-dealt "$(control_crop lblStatus)" "status text"
close_program

# Settings the table cannot be drawn at: each refused in one line, with
# status 1, before any window is shown.
refused() {
  local pattern="$1" output status=0
  shift
  output=$(env "$@" timeout 20 "$PROGRAM" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "with $*: status $status: $output"
  grep -qxE -- "$pattern" <<<"$output" && [ "$(wc -l <<<"$output")" -eq 1 ] ||
    fail "with $*: the program said: $output"
  echo "refused with $*: $output"
}
refused "zelmar2003: the screen's scale factor 0 is no scale to draw at \(QT_SCALE_FACTOR=0\)" \
  QT_SCALE_FACTOR=0
refused "zelmar2003: the screen's scale factor -1 is no scale to draw at \(QT_SCALE_FACTOR=-1\)" \
  QT_SCALE_FACTOR=-1
refused "zelmar2003: QT_SCALE_FACTOR=1e9 asks for text too large for this screen: the screen's 0x0 pixels have no room for the table" \
  QT_SCALE_FACTOR=1e9
refused "zelmar2003: the screen's scale factor 0\.1 is below 1, where Qt leaves parts of the table undrawn \(QT_SCALE_FACTOR=0\.1\)" \
  QT_SCALE_FACTOR=0.1
refused "zelmar2003: the screen's scale factor 0\.5 is below 1, where Qt leaves parts of the table undrawn \(QT_SCALE_FACTOR=0\.5\)" \
  QT_SCALE_FACTOR=0.5
refused "zelmar2003: QT_FONT_DPI=40 asks for text too small to read: the table's captions would be drawn [0-5]\.[0-9] pixels high" \
  QT_FONT_DPI=40
refused "zelmar2003: QT_FONT_DPI=1 asks for text too small to read: the table's captions fit their controls at no size" \
  QT_FONT_DPI=1
refused "zelmar2003: QT_FONT_DPI=400 asks for text too large for this screen: the table's captions fit their controls at no size" \
  QT_FONT_DPI=400
refused "zelmar2003: QT_FONT_DPI=10000 asks for text too large for this screen: the screen's [0-9]+x[0-9]+ pixels have no room for the table" \
  QT_FONT_DPI=10000
# X's dots per inch, which Qt takes from the X resources: named as Xft.dpi.
for dpi in 1 1000 10000; do
  echo "Xft.dpi: $dpi" | xrdb -merge
  case $dpi in
    1) outcome="too small to read: the table's captions fit their controls at no size" ;;
    1000) outcome="too large for this screen: the table's captions fit their controls at no size" ;;
    10000) outcome="too large for this screen: the screen's 10x7 pixels have no room for the table" ;;
  esac
  refused "zelmar2003: Xft\.dpi $dpi asks for text $outcome" -u QT_FONT_DPI
done
xrdb -remove

echo "end-to-end screen fit passed; screenshots in $SHOTS"
