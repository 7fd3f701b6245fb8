#!/bin/bash
# End to end: the real program in a real X server, driven by real clicks.
# Usage: e2e_game.sh PROGRAM CLOSE_WINDOW_PROGRAM SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
CLOSE_WINDOW="$2"
SHOTS="$3"
source "$(dirname "$0")/e2e_lib.sh"

start_x
start_program
[ "${WIN_W}x${WIN_H}" = "528x184" ] || fail "client area is ${WIN_W}x${WIN_H}, not 528x184"

# Places in the window, in pixels, as x0,y0,x1,y1.
CARDS=$(crop_region "$(cards_crop)")
COLUMN0=$(crop_region "$(cards_crop 0 1)")
COLUMNS1TO4=$(crop_region "$(cards_crop 1 5)")
KEEP0=$(control_region cmdKeep 0)
DEAL=$(control_region cmdDealNew)
TRADE=$(control_region cmdTrade)
STATUS=$(control_region lblStatus)
xdotool windowfocus --sync "$WINDOW"
shot 1-opening

click_control cmdDealNew
shot 2-dealt
must_change 1-opening 2-dealt "$STATUS" "the status line invites a trade"
must_change 1-opening 2-dealt "$TRADE" "Trade Cards is enabled"
must_change 1-opening 2-dealt "$CARDS" "a new hand is shown"
# Keep box 0 gives up the focus to the pressed button.
changed_only_in 1-opening 2-dealt "$CARDS" "$STATUS" "$TRADE" "$DEAL" "$KEEP0"

click_control cmdKeep 0
shot 3-kept
must_change 2-dealt 3-kept "$KEEP0" "Keep box 0 is ticked"
changed_only_in 2-dealt 3-kept "$KEEP0" "$DEAL"

click_control cmdTrade
shot 4-traded
must_change 3-kept 4-traded "$STATUS" "the result is shown"
must_change 3-kept 4-traded "$TRADE" "Trade Cards is disabled"
must_change 3-kept 4-traded "$KEEP0" "Keep box 0 is cleared"
must_stay 3-kept 4-traded "$COLUMN0" "the kept card stays"
# Trade Cards, disabled, hands the focus on to Deal New Game, which shows it.
changed_only_in 3-kept 4-traded "$COLUMNS1TO4" "$STATUS" "$TRADE" "$KEEP0" "$DEAL"
close_program

# High-DPI: the same window twice as large. Shrunk back to scale 1 it must
# be the opening picture again, but for the cards (another shuffle). A slight
# blur of both evens out the anti-aliased edges of text and frames, which
# each scale draws its own way; then at most 0.2% of the pixels may differ by
# more than 15% of the colour range (another status text or a control moved
# by a pixel makes over 1000).
start_program QT_SCALE_FACTOR=2
[ "${WIN_W}x${WIN_H}" = "1056x368" ] || fail "at scale 2 the client area is ${WIN_W}x${WIN_H}"
xdotool windowfocus --sync "$WINDOW"
shot 5-scale2
stop_program
IFS=, read -r x0 y0 x1 y1 <<<"$CARDS"
convert "$SHOTS/5-scale2.png" -filter box -resize '528x184!' "$SHOTS/5-scale2-shrunk.png"
for picture in 1-opening 5-scale2-shrunk; do
  convert "$SHOTS/$picture.png" -blur 0x1 -fill black -draw "rectangle $x0,$y0 $x1,$y1" "$SHOTS/.$picture.png"
done
compared=$((528 * 184 - (x1 - x0 + 1) * (y1 - y0 + 1)))
off=$(compare -metric AE -fuzz 15% "$SHOTS/.1-opening.png" "$SHOTS/.5-scale2-shrunk.png" null: 2>&1) ||
  [ $? -eq 1 ] || fail "cannot compare the two scales: $off"
rm -f "$SHOTS/.1-opening.png" "$SHOTS/.5-scale2-shrunk.png"
[ "$((off * 500))" -le "$compared" ] ||
  fail "at scale 2 the window is not the scale-1 picture: $off of $compared pixels differ"
echo "scale 2 is the scale-1 picture at double size: $off of $compared pixels differ beyond 15%"

echo "end-to-end game passed; screenshots in $SHOTS"
