#!/bin/bash
# End to end: a fault that reaches the top level shows the error box and ends
# the program with a failure status once the box is dismissed.
# Usage: e2e_fault.sh FAULT_PROGRAM SCREENSHOT_DIR
set -euo pipefail
PROGRAM="$1"
SHOTS="$2"
source "$(dirname "$0")/e2e_lib.sh"

start_x
start_program
click 56 140 # Deal New Game: the broken generator draws position 53

open_dialog '^Zelmar 2003$' 1-error-box
xdotool key Return # as a player would
wait_program_exit 10 "the box"
[ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS, expected 1"
grep -q '^zelmar2003: Run-time error: index 53 is outside the range 1..52$' "$SHOTS/program.log" ||
  fail "the fault was not named: $(cat "$SHOTS/program.log")"
echo "fault path passed: error box shown, exit status 1"
