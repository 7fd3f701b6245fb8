#!/bin/bash
# The end-to-end scripts' pixel checks on small images made here: a change is
# found where there is one and not where there is none, and a comparison that
# cannot be made (a missing or unreadable image) fails the check instead of
# counting as a change. The layout table the scripts read is the one the
# window's code reads (given suit_templates, which prints that), and its
# boxes come out in the window's pixels.
# Usage: check_e2e_lib.sh WORK_DIR [SUIT_TEMPLATES_PROGRAM]
set -euo pipefail
SHOTS="$1/checks"
LIB="$(dirname "$0")/e2e_lib.sh"
source "$LIB"

IMAGES="$1/images"
mkdir -p "$IMAGES"
convert -size 8x8 xc:white "$IMAGES/white.png"
convert -size 8x8 xc:white -fill black -draw "point 2,2" "$IMAGES/dot.png"
echo "not an image" >"$IMAGES/text.png"

# Each check runs in a shell of its own, as an end-to-end script runs it:
# inside a condition here, bash would not stop at a failing command. The
# helpers clear the screenshot folder as they are loaded.
expect() {
  local want="$1" check="$2" got=pass
  bash -c "set -euo pipefail; SHOTS='$SHOTS'; source '$LIB'; cp '$IMAGES'/*.png \"\$SHOTS\"; $check" >/dev/null 2>&1 || got=fail
  [ "$got" = "$want" ] || fail "'$check' should $want but did $got"
}

expect pass 'must_change white dot 0,0,7,7 x'
expect fail 'must_change white white 0,0,7,7 x'
expect fail 'must_change white missing 0,0,7,7 x'
expect fail 'must_change white text 0,0,7,7 x'
expect pass 'must_stay white dot 4,4,7,7 x'
expect fail 'must_stay white dot 0,0,7,7 x'
expect fail 'must_stay white missing 0,0,7,7 x'
expect pass 'changed_only_in white dot 1,1,3,3'
expect fail 'changed_only_in white dot 4,4,7,7'
expect fail 'changed_only_in white text 1,1,3,3'
expect pass '[ "$(count_color dot 8x8+0+0 000000)" = 1 ]'
# The images hold greys only, and are stored as grey PNGs: no pixel is red.
expect pass '[ "$(count_color dot 8x8+0+0 ff0000)" = 0 ]'
expect fail 'count_color missing 8x8+0+0 000000'
expect pass '[ "$(pixels_differ "$SHOTS/white.png" "$SHOTS/dot.png")" = 1 ]'
expect fail 'pixels_differ "$SHOTS/white.png" "$SHOTS/missing.png"'

if [ -n "${2:-}" ]; then
  diff <(QT_QPA_PLATFORM=offscreen "$2" --controls) <(controls_table) ||
    fail "the layout table read from the header differs from the window's"
fi
[ "$(controls_table | wc -l)" -eq 19 ] || fail "the layout table has $(controls_table | wc -l) controls"
# At the designed scale (528 pixels wide) and at 1.5 times it, in the
# window's pixels: a control on the window, one in the frame.
for case in "528 cmdDealNew 0 97x25+8+128 56,140" "528 cmdKeep 4 49x25+440+88 464,100" \
  "528 lblStatus 0 513x17+8+160 264,168" "792 cmdKeep 0 74x38+72+132 109,151"; do
  read -r WIN_W name index crop middle <<<"$case"
  [ "$(control_crop "$name" "$index")" = "$crop" ] ||
    fail "$name($index) at width $WIN_W is $(control_crop "$name" "$index"), not $crop"
  [ "$(click() { echo "$1,$2"; } && click_control "$name" "$index")" = "$middle" ] ||
    fail "$name($index) at width $WIN_W is clicked elsewhere than $middle"
done
expect fail 'control_crop cmdKeep 5'
WIN_W=528
[ "$(cards_crop) $(cards_crop 0 1) $(cards_crop 1 5)" = "513x80+8+8 96x80+16+8 409x80+112+8" ] ||
  fail "the cards are shown in $(cards_crop), $(cards_crop 0 1), $(cards_crop 1 5)"
echo "pixel checks passed: changes found, failed comparisons fail, controls placed as the window places them"
