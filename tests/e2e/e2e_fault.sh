#!/bin/bash
# End to end: a fault that reaches the top level shows the error box and ends
# the program with a failure status once the box is dismissed, whether it
# comes in the start-up, before the window is shown, or in a handler.
# Usage: e2e_fault.sh FAULT_PROGRAM SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
SHOTS="$2"
source "$(dirname "$0")/e2e_lib.sh"

# Dismisses the error box as a player would and checks how the program ended.
expect_fault_exit() {
  open_dialog '^Zelmar 2003$' "$1"
  xdotool key Return
  wait_program_exit 10 "the box"
  [ "$EXIT_STATUS" -eq 1 ] || fail "$2: exit status $EXIT_STATUS, expected 1"
  grep -q '^zelmar2003: Run-time error: index 53 is outside the range 1..52$' "$SHOTS/program.log" ||
    fail "$2: the fault was not named: $(cat "$SHOTS/program.log")"
  echo "$2: error box shown, exit status 1"
}

start_x

# The start-up shuffle breaks: the box comes instead of the window.
launch_program start-up
expect_fault_exit 1-start-up-error-box "fault in the start-up"
if xdotool search --name "$TITLE_PATTERN" >/dev/null 2>&1; then
  fail "the window was shown although the start-up failed"
fi

start_program
click_control cmdDealNew # the broken generator draws position 53
expect_fault_exit 2-handler-error-box "fault in a handler"
