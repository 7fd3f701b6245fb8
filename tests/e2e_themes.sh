#!/bin/bash
# End to end: the real program under desktop settings players have, through
# Debian's qt6ct platform theme: its dark colour scheme, and a 12-point
# default font. Checks from the screenshots that the cards stay light with
# black and red signs that stand out, and that no caption is cut off.
# Usage: e2e_themes.sh PROGRAM CLOSE_WINDOW_PROGRAM SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
CLOSE_WINDOW="$2"
SHOTS="$3"
source "$(dirname "$0")/e2e_lib.sh"

# Places in the window, as WxH+X+Y crops.
CARDS=497x73+16+16            # the five columns' rank and suit labels below the frame's caption
DEAL_INSIDE=93x21+10+130      # Deal New Game inside its bevel
KEEP0_CAPTION=30x25+67+88     # Keep box 0 right of its indicator
STATUS=513x17+8+160

# A qt6ct configuration folder ($1) with the given qt6ct.conf lines.
qt6ct_config() {
  local folder="$SHOTS/$1"
  shift
  mkdir -p "$folder/qt6ct"
  printf '%s\n' "$@" >"$folder/qt6ct/qt6ct.conf"
  echo "$folder"
}

# WCAG contrast ratio of two colours RRGGBB.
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

ink_width() { read -r w _ <<<"$(ink_box "$1" "$2")" && echo "$w"; }

start_x

# The desktop as the other end-to-end runs have it, for comparison.
start_program QT_QPA_PLATFORMTHEME=
shot 1-plain
close_program

# qt6ct's dark colour scheme.
DARK=$(qt6ct_config config-dark '[Appearance]' \
  'color_scheme_path=/usr/share/qt6ct/colors/darker.conf' 'custom_palette=true' 'style=Fusion')
start_program QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$DARK"
xdotool windowfocus --sync "$WINDOW"
shot 2-dark-theme
window_colour=$(pixel 2-dark-theme 2 2)
at_least "$(contrast "$window_colour" ffffff)" 10 || fail "the dark scheme did not take: window #$window_colour"
face=$(dominant 2-dark-theme "$CARDS")
for ink in 000000 ff0000; do
  ratio=$(contrast "$face" "$ink")
  at_least "$ratio" 3 || fail "#$ink on the card face #$face: $ratio : 1"
  echo "dark theme: #$ink on the card face #$face, $ratio : 1"
done
behind=$(count_color 2-dark-theme "$CARDS" "$window_colour")
[ "$behind" -eq 0 ] || fail "$behind pixels of the dark window show among the cards"
click 56 140 # Deal New Game
shot 3-dark-dealt
must_change 2-dark-theme 3-dark-dealt "8,8,520,87" "a new hand is shown"
[ "$(dominant 3-dark-dealt "$CARDS")" = "$face" ] || fail "the new hand lies on another face"
close_program

# A 12-point default font, the largest that desktops commonly set.
BIG=$(qt6ct_config config-12pt '[Appearance]' 'custom_palette=false' 'style=Fusion' '[Fonts]' \
  'general="DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"')
start_program QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$BIG"
[ "${WIN_W}x${WIN_H}" = "528x184" ] || fail "at 12 pt the client area is ${WIN_W}x${WIN_H}"
xdotool windowfocus --sync "$WINDOW"
shot 4-font-12pt
[ "$(ink_width 4-font-12pt "$STATUS")" -gt "$(ink_width 1-plain "$STATUS")" ] ||
  fail "the 12-point font did not take"
ink_clear_of_edges 4-font-12pt "$DEAL_INSIDE" "Deal New Game caption"
ink_clear_of_edges 4-font-12pt "$KEEP0_CAPTION" "Keep caption"
ink_clear_of_edges 4-font-12pt "$STATUS" "status text"
click 56 140 # Deal New Game
shot 5-font-12pt-dealt
must_change 4-font-12pt 5-font-12pt-dealt "8,160,520,176" "the status line invites a trade"
ink_clear_of_edges 5-font-12pt-dealt "$STATUS" "status text"
close_program

echo "end-to-end desktop settings passed; screenshots in $SHOTS"
