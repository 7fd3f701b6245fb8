# shellcheck shell=bash
# The installed game as assistive technologies read it: a session bus of the
# run's own with the AT-SPI bus on it, and the table read back through
# pyatspi (tests/e2e/atspi_tree.py). Sourced after tests/e2e/e2e_lib.sh, whose
# PROGRAM, SHOTS, fail and cleanup it uses.

HAND_NAME="$(dirname "${BASH_SOURCE[0]}")/hand_name.py"
TREE_PROGRAM="tests/e2e/atspi_tree.py"
SESSION_PID=""

# Starts the session bus and AT-SPI's bus launcher on it in a process group
# of their own, which end_session stops as one (the launcher's own bus and
# the registry daemon with it), and turns accessibility on as a desktop does
# when a screen reader starts: Qt then opens its bridge by itself.
start_session() {
  rm -f "$SHOTS/session-bus"
  setsid dbus-run-session -- bash -c '
    echo "$DBUS_SESSION_BUS_ADDRESS" >"$1/session-bus.new" && mv "$1/session-bus.new" "$1/session-bus"
    exec /usr/libexec/at-spi-bus-launcher --launch-immediately' session "$SHOTS" \
    >"$SHOTS/session.log" 2>&1 &
  SESSION_PID=$!
  for _ in $(seq 200); do
    [ -s "$SHOTS/session-bus" ] && break
    sleep 0.05
  done
  [ -s "$SHOTS/session-bus" ] || fail "the session bus did not start: $(cat "$SHOTS/session.log")"
  DBUS_SESSION_BUS_ADDRESS=$(cat "$SHOTS/session-bus")
  export DBUS_SESSION_BUS_ADDRESS
  unset AT_SPI_BUS_ADDRESS
  local owned=""
  for _ in $(seq 200); do
    owned=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null) || true
    grep -q 'boolean true' <<<"$owned" && break
    sleep 0.05
  done
  grep -q 'boolean true' <<<"$owned" || fail "AT-SPI's bus launcher did not start: $(cat "$SHOTS/session.log")"
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || fail "cannot turn accessibility on"
}

end_session() {
  [ -z "$SESSION_PID" ] || kill -- -"$SESSION_PID" 2>/dev/null || true
  SESSION_PID=""
}
trap 'end_session; cleanup' EXIT

# Reads the accessible tree into $SHOTS/$1.txt, "role|name|actions" a line,
# and fails where there is none (its error in $SHOTS/$1.err).
read_tree() { "$TREE_PROGRAM" "Zelmar 2003" >"$SHOTS/$1.txt" 2>"$SHOTS/$1.err"; }

# The status line's text in tree $1: the notification inside the status bar.
status_in() {
  grep -A1 -xF "status bar||" "$SHOTS/$1.txt" | sed -n 's/^notification|\(.*\)|$/\1/p'
}

# wait_status [not] TEXT TREE: waits until the status line reads TEXT (with
# "not", anything else) in a tree that names every card consistently (see
# cards_in) and reads the same twice in a row, and leaves it in
# $SHOTS/TREE.txt. A walk of the tree is no snapshot: one made while the
# game is changing the table may find names old and new side by side.
wait_status() {
  local mode="is" text="" previous=""
  if [ "$1" = "not" ]; then
    mode="not"
    shift
  fi
  # A game just started may not have joined the AT-SPI bus yet.
  for _ in $(seq 100); do
    if ! read_tree "$2"; then
      sleep 0.1
      continue
    fi
    text=$(status_in "$2")
    if { [ "$mode" = is ] && [ "$text" = "$1" ]; } || { [ "$mode" = not ] && [ -n "$text" ] && [ "$text" != "$1" ]; }; then
      if (cards_in "$2" >/dev/null 2>&1) && [ "$(cat "$SHOTS/$2.txt")" = "$previous" ]; then
        return 0
      fi
      previous=$(cat "$SHOTS/$2.txt")
    fi
    sleep 0.1
  done
  [ -s "$SHOTS/$2.txt" ] || fail "no accessible tree ($2): $(cat "$SHOTS/$2.err")"
  [ -z "$previous" ] || cards_in "$2" >/dev/null
  fail "the status line reads '$text' ($mode '$1' awaited)"
}

# The five cards of tree $1, one a line, in column order, after checking
# what names them: each column's rank label names its card ("ten of
# clubs"), the suit sign after it is a push button named by the suit with
# the action Press, and the Keep box after that names the card again.
RANK_WORDS="two|three|four|five|six|seven|eight|nine|ten|jack|queen|king|ace"
SUIT_WORDS="spades|hearts|clubs|diamonds"
cards_in() {
  local tree="$SHOTS/$1.txt" cards card column
  cards=$(grep -A1 -xF "panel|Hand|" "$tree" >/dev/null &&
    sed -n -E "s/^label\|(($RANK_WORDS) of ($SUIT_WORDS))\|$/\1/p" "$tree") ||
    fail "$1: no panel Hand with cards in it"
  [ "$(wc -l <<<"$cards")" = 5 ] || fail "$1: not five cards: $(paste -sd , <<<"$cards")"
  [ "$(sort -u <<<"$cards" | wc -l)" = 5 ] || fail "$1: a card twice: $(paste -sd , <<<"$cards")"
  while read -r card; do
    column=$(grep -A2 -xF "label|$card|" "$tree")
    [ "$(sed -n 2p <<<"$column")" = "push button|${card#* of }|Press" ] ||
      fail "$1: the sign after $card is not the push button ${card#* of }: $column"
    [[ "$(sed -n 3p <<<"$column")" == "check box|Keep, $card|"* ]] ||
      fail "$1: the Keep box after $card does not name it: $column"
  done <<<"$cards"
  echo "$cards"
}

# What the status line must say of a traded hand (one card a line).
hand_name() { python3 "$HAND_NAME" "$@"; }

# The middle of each column's rank label, clear of the suit signs on either
# side, in window pixels at scale 1 (WxH+X+Y): the game draws hearts and
# diamonds in pure red, spades and clubs in pure black.
COLUMN_RANKS=(45x72+26+16 55x72+122+16 45x72+226+16 45x72+322+16 45x72+418+16)

# Checks screenshot $1 (the client area at scale 1) against the cards $2
# (one a line): each column drawn in its suit's colour alone.
colours_match() {
  local k=0 card red black
  while read -r card; do
    red=$(count_color "$1" "${COLUMN_RANKS[k]}" ff0000)
    black=$(count_color "$1" "${COLUMN_RANKS[k]}" 000000)
    case "$card" in
      *hearts | *diamonds) [ "$red" -gt 50 ] && [ "$black" -eq 0 ] ;;
      *) [ "$black" -gt 50 ] && [ "$red" -eq 0 ] ;;
    esac || fail "$1: column $k ($card) has $red red and $black black pixels"
    k=$((k + 1))
  done <<<"$2"
}

# Places in the client area at scale 1, x0,y0,x1,y1.
STATUS=8,160,520,176
CARDS=8,8,520,87
TRADE=216,128,416,152

# Plays one hand, with the caller's own ways to give the game its input and
# to screenshot the client area (as e2e_lib.sh's shot does): deal_hand
# deals, keep_and_trade keeps cards 0 and 2 and trades the rest (the tree
# read after the deal is $DEALT_TREE), take_shot
# NAME screenshots. The trees and screenshots are named after the steps,
# each name prefixed with \$1 if given. Each step is then checked in the accessible tree and on
# the screenshot: the five cards named and drawn each in its suit's colour,
# the status text, Trade Cards enabled only between the deal and the trade,
# the kept cards still there, the others new, and the result the poker hand
# the five cards make.
play_hand() {
  local p="${1:-}" opening dealt traded expected status k
  wait_status 'Click "Deal New Game" to play!' "${p}1-opening"
  opening=$(cards_in "${p}1-opening")
  take_shot "${p}1-opening"
  colours_match "${p}1-opening" "$opening"

  deal_hand
  wait_status "Trade in as many cards as you like!" "${p}2-dealt"
  dealt=$(cards_in "${p}2-dealt")
  [ "$dealt" != "$opening" ] || fail "the deal gave the same hand again"
  grep -qxF "push button|Trade Cards|Press,SetFocus" "$SHOTS/${p}2-dealt.txt" ||
    fail "Trade Cards cannot be pressed after the deal: $(grep -F 'Trade Cards' "$SHOTS/${p}2-dealt.txt")"
  take_shot "${p}2-dealt"
  colours_match "${p}2-dealt" "$dealt"
  must_change "${p}1-opening" "${p}2-dealt" "$STATUS" "the status line invites a trade"
  must_change "${p}1-opening" "${p}2-dealt" "$TRADE" "Trade Cards is enabled"
  must_change "${p}1-opening" "${p}2-dealt" "$CARDS" "a new hand is shown"
  echo "dealt: $(paste -sd , <<<"$dealt")"

  # shellcheck disable=SC2034 # keep_and_trade's
  DEALT_TREE="$SHOTS/${p}2-dealt.txt"
  keep_and_trade
  wait_status not "Trade in as many cards as you like!" "${p}3-traded"
  traded=$(cards_in "${p}3-traded")
  take_shot "${p}3-traded"
  colours_match "${p}3-traded" "$traded"
  must_change "${p}2-dealt" "${p}3-traded" "$STATUS" "the result is shown"
  must_change "${p}2-dealt" "${p}3-traded" "$TRADE" "Trade Cards is disabled"
  # Each card traded in is one the hand did not hold: the next from the deck.
  local -a before after
  mapfile -t before <<<"$dealt"
  mapfile -t after <<<"$traded"
  for k in 0 2; do
    [ "${after[k]}" = "${before[k]}" ] || fail "card $k was kept, yet ${before[k]} became ${after[k]}"
  done
  for k in 1 3 4; do
    ! grep -qxF -- "${after[k]}" <<<"$dealt" || fail "card $k was traded, yet ${after[k]} was in the hand"
  done
  expected=$(hand_name "${after[@]}")
  status=$(status_in "${p}3-traded")
  [ "$status" = "$expected" ] ||
    fail "the status line reads '$status' for $(paste -sd , <<<"$traded"), not '$expected'"
  grep -qxF "push button|Trade Cards|" "$SHOTS/${p}3-traded.txt" ||
    fail "Trade Cards can still be pressed after the trade: $(grep -F 'Trade Cards' "$SHOTS/${p}3-traded.txt")"
  echo "traded: $(paste -sd , <<<"$traded"): $status"
}
