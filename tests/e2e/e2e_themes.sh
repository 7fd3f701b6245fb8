#!/bin/bash
# End to end: the real program under desktop settings players have: qt6ct's
# dark colour scheme, a 16-point default font set through qt6ct (and set
# back to 9 points while the game runs), and the Adwaita style. Checks from
# the screenshots that the cards stay light with black and red signs that
# stand out, that a larger desktop font gives a larger table, evenly, that a
# font changed while the game runs lays it out again, and that no caption is
# cut off.
# Usage: e2e_themes.sh PROGRAM CLOSE_WINDOW_PROGRAM SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
CLOSE_WINDOW="$2"
SHOTS="$3"
source "$(dirname "$0")/e2e_lib.sh"

# WCAG 2 contrast ratio of two colours RRGGBB: the same formula as Contrast
# in tst_desktop_look.cpp, which measures the offscreen window.
contrast() {
  awk -v a="$1" -v b="$2" '
    function channel(hex, i,   v) {
      v = index("0123456789abcdef", tolower(substr(hex, i, 1))) - 1
      v = (v * 16 + index("0123456789abcdef", tolower(substr(hex, i + 1, 1))) - 1) / 255
      return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4
    }
    function lum(hex) { return 0.2126 * channel(hex, 1) + 0.7152 * channel(hex, 3) + 0.0722 * channel(hex, 5) }
    BEGIN {
      x = lum(a); y = lum(b)
      if (x < y) { t = x; x = y; y = t }
      printf "%.2f\n", (x + 0.05) / (y + 0.05)
    }'
}

# Succeeds if the contrast ratio $1 is at least $2.
at_least() { awk -v r="$1" -v m="$2" 'BEGIN { exit !(r >= m) }'; }

# The most frequent colour, RRGGBB, in a crop of a screenshot.
dominant() {
  convert "$SHOTS/$1.png" -crop "$2" +repage -format %c histogram:info:- |
    sort -rn | sed -n 1p | grep -o '#[0-9A-Fa-f]\{6\}' | cut -c2- | tr 'A-F' 'a-f'
}

ink_width() { read -r w _ <<<"$(ink_box "$1" "$2")" && echo "$w"; }

# A crop of the designed layout, WxH+X+Y, at the layout scale ($2, or the
# current window's): each edge scaled and rounded on its own, as the window
# lays out its controls.
scaled() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  awk -v w="$w" -v h="$h" -v x="$x" -v y="$y" -v s="${2:-$(window_scale)}" '
    function px(v) { return int(v * s + 0.5) }
    BEGIN { printf "%dx%d+%d+%d\n", px(x + w) - px(x), px(y + h) - px(y), px(x), px(y) }'
}

start_x

# The desktop as the other end-to-end runs have it, for comparison.
start_program QT_QPA_PLATFORMTHEME=
shot 1-plain
# Places in the plain window, at the designed scale, as WxH+X+Y crops.
CARDS=$(inset_crop "$(control_crop Frame1)" 9 11 8 32) # the cards, below the frame's caption and its gap
DEAL_INSIDE=$(inset_crop "$(control_crop cmdDealNew)" 2 2 2 2) # Deal New Game inside its bevel
DEAL_INSIDE_RING=$(inset_crop "$DEAL_INSIDE" 2 3 2 3)          # and inside its focus ring
KEEP0_CAPTION=$(control_crop cmdKeep 0 19)                     # Keep box 0 right of its indicator
STATUS=$(control_crop lblStatus)
close_program

# qt6ct's dark colour scheme.
DARK=$(qt6ct_config config-dark '[Appearance]' \
  'color_scheme_path=/usr/share/qt6ct/colors/darker.conf' 'custom_palette=true' 'style=Fusion')
start_program QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$DARK"
xdotool windowfocus --sync "$WINDOW"
shot 2-dark-theme
window_colour=$(pixel 2-dark-theme 2 2)
at_least "$(contrast "$window_colour" ffffff)" 10 || fail "the dark scheme did not take: window #$window_colour"
face=$(dominant 2-dark-theme "$(scaled "$CARDS")")
for ink in 000000 ff0000; do
  ratio=$(contrast "$face" "$ink")
  at_least "$ratio" 3 || fail "#$ink on the card face #$face: $ratio : 1"
  echo "dark theme: #$ink on the card face #$face, $ratio : 1"
done
behind=$(count_color 2-dark-theme "$(scaled "$CARDS")" "$window_colour")
[ "$behind" -eq 0 ] || fail "$behind pixels of the dark window show among the cards"
click_control cmdDealNew
shot 3-dark-dealt
must_change 2-dark-theme 3-dark-dealt "$(crop_region "$(cards_crop)")" "a new hand is shown"
[ "$(dominant 3-dark-dealt "$(scaled "$CARDS")")" = "$face" ] || fail "the new hand lies on another face"
close_program

# A 16-point default font, as a player with low vision sets it: the whole
# table grows by 27/16, the smallest sixteenth at which the frame's caption
# "Hand" is drawn at 85% of 16 points or more above the cards (and Deal New
# Game's inside the focus ring's room in Fusion).
BIG=$(qt6ct_config config-16pt '[Appearance]' 'custom_palette=false' 'style=Fusion' '[Fonts]' \
  'general="DejaVu Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"')
start_program QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$BIG"
SCALE=1.6875
[ "${WIN_W}x${WIN_H}" = "891x311" ] || fail "at 16 pt the client area is ${WIN_W}x${WIN_H}"
xdotool windowfocus --sync "$WINDOW"
shot 4-font-16pt
[ "$(ink_width 4-font-16pt "$(scaled "$STATUS" $SCALE)")" -gt \
  $(($(ink_width 1-plain "$STATUS") * 3 / 2)) ] || fail "the 16-point status text is not larger"
# Deal New Game's ink, inside its bevel (which is lighter than ink); the
# Keep caption right of the indicator and the spacing Fusion gives it, on
# Keep box 1, which has no focus ring round its caption, the indicator grown
# with the table.
ink_clear_of_edges 4-font-16pt "$(control_crop cmdDealNew)" "Deal New Game caption"
ink_clear_of_edges 4-font-16pt "$(control_crop cmdKeep 1 26)" "Keep caption"
ink_clear_of_edges 4-font-16pt "$(scaled "$STATUS" $SCALE)" "status text"
# The card faces are as much larger as the table: the box round the white
# of the five faces, whatever cards they show.
face_box() {
  convert "$SHOTS/$1.png" -fill black +opaque '#ffffff' -bordercolor black -border 1 -trim \
    -format '%w %h' info:
}
read -r face_w face_h <<<"$(face_box 1-plain)"
read -r big_w big_h <<<"$(face_box 4-font-16pt)"
awk -v a="$face_w" -v b="$big_w" -v c="$face_h" -v d="$big_h" -v s="$SCALE" \
  'BEGIN { exit !(b > a * (s - 0.025) && b < a * (s + 0.025) && d > c * (s - 0.025) && d < c * (s + 0.025)) }' ||
  fail "the card faces grew from ${face_w}x${face_h} to ${big_w}x${big_h}, not by $SCALE"
click_control cmdDealNew
shot 5-font-16pt-dealt
must_change 4-font-16pt 5-font-16pt-dealt "$(control_region lblStatus)" "the status line invites a trade"
ink_clear_of_edges 5-font-16pt-dealt "$(scaled "$STATUS" $SCALE)" "status text"
# Back to 9 points while the game runs: qt6ct sees its file change and
# hands the program the new font, and the whole table is laid out again at
# its designed size, the card faces as in the plain run. Debian 13's qt6ct
# (0.10) passes no change of its file to a running program here: the font
# never reaches it and its captions stay as they are, which is told, the
# new layout being left to the offscreen test of the same.
sed -i 's/DejaVu Sans,16,/DejaVu Sans,9,/' "$BIG/qt6ct/qt6ct.conf"
status_16=$(ink_width 5-font-16pt-dealt "$(scaled "$STATUS" $SCALE)")
# Whether the new font has arrived: the table at its designed size, or the
# status line's captions changed (where the table keeping its size fails).
font_arrived() {
  use_window "$WINDOW"
  [ "${WIN_W}x${WIN_H}" = "528x184" ] && return 0
  import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$SHOTS/5b-polled.png"
  [ "$(ink_width 5b-polled "$(scaled "$STATUS" $SCALE)")" != "$status_16" ] || return 1
  use_window "$WINDOW"
  [ "${WIN_W}x${WIN_H}" = "528x184" ] ||
    fail "back at 9 pt the captions changed but the client area stays ${WIN_W}x${WIN_H}"
}
if wait_until 10 font_arrived; then
  shot 5b-font-back-to-9pt
  read -r back_w back_h <<<"$(face_box 5b-font-back-to-9pt)"
  [ "${back_w}x${back_h}" = "${face_w}x${face_h}" ] ||
    fail "back at 9 pt the card faces are ${back_w}x${back_h}, not ${face_w}x${face_h}"
  # Deal New Game, clicked, has the focus: its caption is measured inside
  # the ring drawn on its face.
  ink_clear_of_edges 5b-font-back-to-9pt "$DEAL_INSIDE_RING" "Deal New Game caption"
  ink_clear_of_edges 5b-font-back-to-9pt "$STATUS" "status text"
else
  echo "qt6ct did not hand the running program its new font; the new layout is checked offscreen"
fi
close_program

# The Adwaita style at the default 9-point font: its Keep boxes give
# "Keep" less room, the focus ring's room and the indicator's growth taken,
# so the table is three sixteenths larger.
start_program QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE=Adwaita
SCALE=1.1875
[ "${WIN_W}x${WIN_H}" = "627x219" ] || fail "under Adwaita the client area is ${WIN_W}x${WIN_H}"
xdotool windowfocus --sync "$WINDOW"
shot 6-adwaita
ink_clear_of_edges 6-adwaita "$(control_crop cmdDealNew)" "Deal New Game caption"
ink_clear_of_edges 6-adwaita "$(control_crop cmdKeep 1 29)" "Keep caption"
ink_clear_of_edges 6-adwaita "$(scaled "$STATUS" $SCALE)" "status text"
[ "$(ink_width 6-adwaita "$(control_crop cmdDealNew)")" -gt 80 ] ||
  fail "Deal New Game's caption under Adwaita is $(ink_width 6-adwaita "$(control_crop cmdDealNew)") px wide"
close_program

echo "end-to-end desktop settings passed; screenshots in $SHOTS"
