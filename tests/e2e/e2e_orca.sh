#!/bin/bash
# End to end with a real screen reader: Orca over AT-SPI under a real window
# manager, the game played by the keyboard alone and its suit signs pressed
# as a reader presses them. Orca runs without a synthesiser and logs every
# utterance as "SPEECH OUTPUT: '...'"; each step waits for the words it must
# bring. The game deals chosen hands (rigged_program), so the cards are known.
#
# Orca refuses to start beside another Orca of the same user, and taking
# that one over would leave its player without a screen reader. So Orca runs
# in a session of its own: its own session bus, AT-SPI bus, runtime and
# settings folders, and apart from the user's other processes: when this runs
# as root, as a user of its own, created for the run and removed after it;
# otherwise in a process namespace of its own, where no other Orca is seen.
# The game and the AT-SPI clients join Orca's session bus. Only where neither
# can be had and another Orca of the user runs is the run skipped, and under
# CI (CI=true) that is a failure.
# Orca's laptop key layout is the one played here, with the whole run; with
# ORCA_LAYOUT=desktop, its desktop layout, where keypad Enter is Orca's
# "where am I" and Return presses the buttons, up to the trades (the hidden
# run's flat review keys are the laptop layout's).
# Usage: e2e_orca.sh RIGGED_PROGRAM SUIT_TEMPLATES_PROGRAM CLOSE_WINDOW_PROGRAM OUTPUT_DIR
set -euo pipefail

PROGRAM="$1"
TEMPLATES_PROGRAM="$2"
CLOSE_WINDOW="$3"
SHOTS="$4"
HERE="$(dirname "$0")"
source "$HERE/e2e_lib.sh"
source "$HERE/orca_session.sh"

# Where each column's suit sign shows in the frame, and where its rank label
# lies, in window pixels: "SIGN RANK" for each column, as the game lays out
# its table.
mapfile -t CARD_PLACES < <(QT_QPA_PLATFORM=offscreen "$TEMPLATES_PROGRAM" --cards)
[ "${#CARD_PLACES[@]}" -eq 5 ] || fail "suit_templates gave ${#CARD_PLACES[@]} card columns"

start_x
start_openbox
start_orca

# What Orca said since the last press but for its echo of the keys pressed:
# a key's name, with a space after it (Orca 43) or without (Orca 48), which
# also echoes the letter of an Alt or Orca command. None of the words
# checked below is a lone letter.
said_besides_keys() {
  said_since_press |
    grep -vxE "(left alt|left shift|left control|tab|space|return|insert|[a-z]) ?" || true
}

# Waits until what Orca has said since the last press, keys aside, is
# exactly one of the forms given as "FORM or FORM ...", each the utterances
# in order, one a line: the releases' own wordings of the same words.
# Anything said besides them, before or among them, fails the step; said
# after them, the next.
hear_exactly() {
  local forms=() form
  for form in "$@"; do [ "$form" = or ] || forms+=("$form"); done
  said_one_form() {
    local said
    said=$(said_besides_keys)
    for form in "${forms[@]}"; do [ "$said" != "$form" ] || return 0; done
    return 1
  }
  wait_until 30 said_one_form ||
    fail "Orca did not say exactly '${forms[0]}'; since the last press it said: $(said_besides_keys | sed "s/.*/'&'/" | paste -sd ' ')"
}

# The game built with Qt 6.8 announces each new status, with Qt 6.4 it
# shows the status notification again (the Qt the build found is the one
# it runs with).
ANNOUNCED=""
QT_FOUND=$(pkg-config --modversion Qt6Core) || fail "pkg-config finds no Qt6Core"
! dpkg --compare-versions "$QT_FOUND" ge 6.8 || ANNOUNCED=1

# A new status text $1 and the new hand in words $2, after the lines $3
# (Orca 43) and $4 (Orca 48), if any: Orca 43 says the text and then the
# hand, with a full stop, Orca 48 the announcement, text and hand as one
# utterance (a notification shown, its role alone first). Nothing else is
# said, and the hand once.
hear_status() {
  local role=notification$'\n'
  [ -z "$ANNOUNCED" ] || role=""
  hear_exactly "${3:+$3$'\n'}$1"$'\n'"$2." or "${4:+$4$'\n'}$role$1 $2"
}

# Orca's "read status bar": the title at the first press of its key, then
# the bar, its notification with the status text and the hand.
hear_status_bar() {
  hear_exactly "$TITLE"$'\n'"statusbar."$'\n'"$1"$'\n'"$2." \
    or "$TITLE"$'\n'"status bar."$'\n'"notification $1"$'\n'"$2."
}
TITLE="Zelmar 2003 by Quorvin -- \"That's Wack!\""

# Flat review from the top of the window, line by line, in the laptop
# layout: the suit signs, the ranks, the Keep boxes (each one's state, then
# its name: Orca puts a check box's state before a name it reads from the
# object), the two buttons and the status; each line exactly.
review_window() {
  local line first=1
  for line in "$@"; do
    if [ "$first" = 1 ]; then press_orca ctrl+u 1; else press_orca o 1; fi
    first=0
    hear_exactly "$line"
  done
}
boxes_line() {
  local card line=""
  for card in "$@"; do line+="${line:+ }not checked Keep, $card"; done
  echo "$line"
}

# The game: the start-up hand, then one hand for each Deal New Game.
HANDS=("AS 7D QC 4H 9S" "KH KD KC KS 3D" "8S 8H KC TD 5S" "QH JH TH 9H 7C"
  "AC KD QH JS 9C")
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch_program "${HANDS[@]}"
use_new_window "$TITLE_PATTERN"
MAIN_WINDOW=$WINDOW
[ "${WIN_W}x${WIN_H}" = "528x184" ] || fail "client area is ${WIN_W}x${WIN_H}, not 528x184"

# The window manager gives the new window the focus: Orca names the window,
# a frame titled like it, and the focused Keep box 0 with its card.
hear "Zelmar 2003 by Quorvin -- \"That's Wack!\" frame." \
  or "Zelmar 2003 by Quorvin -- \"That's Wack!\" frame"
hear "Keep, ace of spades check box not checked."
hear 'Click "Deal New Game" to play!' or 'notification Click "Deal New Game" to play!'
shot 1-opening
# Orca's "read title".
press_orca "$TITLE_KEY" 1
hear "Zelmar 2003 by Quorvin -- \"That's Wack!\""

# Two deals in a row: the second, with the same status text, is read out
# too, with its own hand. Orca 48 reads the focused Keep box first, whose
# name changed with its card (Orca 43 does not).
press alt+d
hear_status "Trade in as many cards as you like!" "king of hearts, king of diamonds, king of clubs, king of spades, three of diamonds" \
  "" "Keep, king of hearts check box not checked."
press alt+d
hear_status "Trade in as many cards as you like!" "eight of spades, eight of hearts, king of clubs, ten of diamonds, five of spades" \
  "" "Keep, eight of spades check box not checked."
# What a reader finds by walking the window, "role|name|actions" for each
# object: every card column's rank label names the card, its suit sign is a
# push button named by the suit with the one action Press, and its Keep box
# names the card once more, where the keyboard meets it; nothing else names
# a card, and no object is named by a lone sign.
"$HERE/atspi_tree.py" "Zelmar 2003" >"$SHOTS/tree.txt" 2>&1 ||
  fail "no accessible tree: $(cat "$SHOTS/tree.txt")"
grep -qxF "frame|Zelmar 2003 by Quorvin -- \"That's Wack!\"|" "$SHOTS/tree.txt" ||
  fail "the window is no frame named by its title: $(head -n 1 "$SHOTS/tree.txt")"
grep -A1 -xF "status bar||" "$SHOTS/tree.txt" |
  grep -qxF "notification|Trade in as many cards as you like!|" ||
  fail "no status bar holding the status notification in the tree"
COLUMNS_DEALT=("eight of spades" "eight of hearts" "king of clubs" "ten of diamonds" "five of spades")
for card in "${COLUMNS_DEALT[@]}"; do
  column=$(grep -A2 -xF "label|$card|" "$SHOTS/tree.txt") || fail "no label named $card"
  [ "$(sed -n 2p <<<"$column")" = "push button|${card#* of }|Press" ] ||
    fail "the sign after the label $card is not a push button '${card#* of }' to press: $column"
  [[ "$(sed -n 3p <<<"$column")" == "check box|Keep, $card|"* ]] ||
    fail "the Keep box of $card does not follow its sign: $column"
  [ "$(grep -cF "$card" "$SHOTS/tree.txt")" = "2" ] || fail "more objects than two name $card"
done
[ "$(grep -c '|Press$' "$SHOTS/tree.txt")" = "5" ] || fail "not five objects to press (the signs)"
if grep -E '^[^|]*\|.\||[^ -~]' "$SHOTS/tree.txt"; then fail "objects named by a sign (above)"; fi
if grep -E '^filler\|[^|]' "$SHOTS/tree.txt"; then fail "named fillers in the tree (above)"; fi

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
# What the trade tells a reader of the status notification, in order: its
# new name, its new description, then that it shows, or (Qt 6.8) the
# announcement of both, so that a reader that keeps what it was told has
# both before it reads.
rm -f "$SHOTS/told.txt"
"$HERE/atspi_events.py" "Zelmar 2003" 3 >"$SHOTS/told.txt" 2>&1 &
TOLD_PID=$!
wait_until 10 grep -qsx listening "$SHOTS/told.txt" || fail "no AT-SPI listener: $(cat "$SHOTS/told.txt")"
# The trade clears the tick of the focused box, which both releases say
# first.
press alt+t
hear_status "Two Pair!" "eight of spades, eight of hearts, two of clubs, two of diamonds, three of spades" \
  "not checked" "not checked"
wait "$TOLD_PID" || fail "the trade's notification events: $(cat "$SHOTS/told.txt")"
told="Two Pair!|eight of spades, eight of hearts, two of clubs, two of diamonds, three of spades"
last="showing 1|$told"
[ -z "$ANNOUNCED" ] || last="announcement|${told/|/ }"
[ "$(grep -vx listening "$SHOTS/told.txt")" = "accessible-name|$told
accessible-description|$told
$last" ] || fail "the trade told a reader, in order: $(cat "$SHOTS/told.txt")"
# Orca's "read status bar" (its "read title" key pressed twice) finds the
# status line and reads the result and the hand again (Orca 48 names the
# bar in two words, and the notification's role before its text).
press_orca "$TITLE_KEY" 2
hear_status_bar "Two Pair!" "eight of spades, eight of hearts, two of clubs, two of diamonds, three of spades"
shot 3-traded

# Return presses a focused Deal New Game, and in the laptop layout keypad
# Enter a focused Trade Cards; in the desktop layout keypad Enter is Orca's
# "where am I", which names the button again, and Return presses it. Trade
# Cards is off now and is passed over on the way.
for box in "eight of hearts" "two of clubs" "two of diamonds" "three of spades"; do
  press Tab
  hear "Keep, $box check box not checked."
done
press Tab
hear "Deal New Game push button" or "Deal New Game button" prefix
press Return
hear_status "Trade in as many cards as you like!" "queen of hearts, jack of hearts, ten of hearts, nine of hearts, seven of clubs"
press shift+Tab
hear "Trade Cards push button" or "Trade Cards button" prefix
press KP_Enter
if [ "$LAYOUT" = 1 ]; then
  hear "Trade Cards push button" or "Trade Cards button" prefix
  press Return
fi
# Nothing kept: the five cards from deck position 6 on, 2S 2H 2C 2D 3S.
# Trade Cards, turned off, passes the focus on to Deal New Game, which Orca
# 43 reads after the status and Orca 48 before it.
four="two of spades, two of hearts, two of clubs, two of diamonds, three of spades"
role=notification$'\n'
[ -z "$ANNOUNCED" ] || role=""
hear_exactly "Four of a Kind!"$'\n'"$four."$'\n'"Deal New Game push button." \
  or "Deal New Game button."$'\n'"${role}Four of a Kind! $four"
shot 4-four-of-a-kind
if [ "$LAYOUT" = 1 ]; then
  close_program
  mark "the window closed"
  echo "Orca end to end in the desktop layout passed; what Orca said is in $SPOKEN"
  exit 0
fi

# The hidden recolouring, as a player without sight finds it: flat review
# from the top of the window reads the line of suit signs, each sign is
# reviewed as a push button and pressed (press_signs_by_review).
press_signs_by_review

# Each suit's message box is read, and its chooser is answered from the
# keyboard: Space on the box's OK button, which has the focus, the colour
# typed into the chooser's HTML field (Alt+H), then Tab to OK and Space.
# The dialogs are closed by buttons that click on the key's release: Qt
# holds every key until the reader has seen it, and leaks the release of a
# key whose window has gone by then, as Return closing a dialog on its press
# would leave it.
declare -A PICKED=([spades]=0060C0 [hearts]=C06000 [clubs]=008040 [diamonds]=8000C0)
for suit in "${SUITS[@]}"; do
  answer_egg_box "$suit" "5-box-$suit"
  hear "Select Color dialog" prefix
  use_new_window '^Select Color$'
  press alt+h
  hear "HTML:" prefix
  press ctrl+a
  # Ctrl+A echoed before the typing starts, as Orca 43 echoes it (its
  # modifier, with a space after it) or Orca 48 (the key itself): an echo of
  # "a" arriving late would count as typed.
  hear "left control " or "a"
  type_text "#${PICKED[$suit]}"
  hear_echo "${PICKED[$suit]}"
  shot "6-chooser-$suit"
  press Tab
  hear "OK push button." or "OK button." prefix
  press space
done

# The hand is drawn in the colours typed: every pixel of the signs'
# colours in each column is its own suit's, and each sign and rank has
# plenty of them.
use_window "$MAIN_WINDOW"
mark "screenshot 7-recoloured"
shot 7-recoloured
COLUMN_SUITS=(spades hearts clubs diamonds spades)
for k in 0 1 2 3 4; do
  suit=${COLUMN_SUITS[k]}
  read -r sign rank <<<"${CARD_PLACES[k]}"
  n=$(count_color 7-recoloured "$sign" "${PICKED[$suit]}")
  [ "$n" -gt 100 ] || fail "the $suit sign of column $k has $n pixels of #${PICKED[$suit]}"
  m=$(count_color 7-recoloured "$rank" "${PICKED[$suit]}")
  [ "$m" -gt 100 ] || fail "the $suit rank of column $k has $m pixels of #${PICKED[$suit]}"
  for other in "${SUITS[@]}"; do
    [ "$other" = "$suit" ] || [ "$(count_color 7-recoloured "$sign" "${PICKED[$other]}")" = "0" ] ||
      fail "the sign of column $k ($suit) has pixels of the $other colour"
  done
  echo "column $k: $suit in #${PICKED[$suit]}, $n pixels of the sign, $m of the rank" | tee -a "$SPOKEN"
done

# Flat review after a deal reads the new hand, its signs, ranks and Keep
# boxes, not the old ones, and the new status. Back in the window, Orca
# has read the button with the focus.
use_window "$MAIN_WINDOW"
hear "Deal New Game push button." or "Deal New Game button."
press alt+d
dealt=("ace of clubs" "king of diamonds" "queen of hearts" "jack of spades" "nine of clubs")
hear_status "Trade in as many cards as you like!" "$(IFS=,; echo "${dealt[*]}" | sed 's/,/, /g')"
review_window "clubs diamonds hearts spades clubs" "${dealt[*]}" "$(boxes_line "${dealt[@]}")" \
  "Deal New Game Trade Cards" "Trade in as many cards as you like!"
press_orca p 1
hear_exactly "Leaving flat review."

# The first four kept, the last traded for the 3S: no hand, said with a
# full stop before the hand (Orca 43 adds its own, the announcement has
# one), and read without it in flat review, as the line shows it. Tab comes
# into the frame from Deal New Game, and Orca names it.
press Tab
hear_exactly "Hand panel."$'\n'"Keep, ace of clubs check box not checked." \
  or "Hand panel"$'\n'"Keep, ace of clubs check box not checked."
press space
hear_exactly "checked"
for card in "king of diamonds" "queen of hearts" "jack of spades"; do
  press Tab
  hear_exactly "Keep, $card check box not checked."
  press space
  hear_exactly "checked"
done
# A review begun before a trade: Orca keeps it, with the cards it read,
# until it is left (or the focus moves), and a review begun after the trade
# reads the new cards and the new status.
press_orca ctrl+u 1
hear_exactly "clubs diamonds hearts spades clubs"
press alt+t
traded=("ace of clubs" "king of diamonds" "queen of hearts" "jack of spades" "three of spades")
hand="$(IFS=,; echo "${traded[*]}" | sed 's/,/, /g')"
hear_status "No Hand." "$hand" "not checked" "not checked"
press_orca p 1
hear_exactly "Leaving flat review."
review_window "clubs diamonds hearts spades spades" "${traded[*]}" "$(boxes_line "${traded[@]}")" \
  "Deal New Game Trade Cards" "No Hand"
press_orca p 1
hear_exactly "Leaving flat review."
press_orca "$TITLE_KEY" 2
hear_status_bar "No Hand." "$hand"

close_program
mark "the window closed"
echo "Orca end to end passed; what Orca said is in $SPOKEN, its log in $SHOTS/orca.log"
cat "$SPOKEN"
