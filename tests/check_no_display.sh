#!/bin/sh
# Without any display the program must say so in one plain line and fail,
# not abort with a core dump.
program="$1"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
status=$?
[ "$status" -ne 0 ] || { echo "exit status 0 without a display"; exit 1; }
[ "$status" -lt 128 ] || { echo "killed by signal $((status - 128))"; exit 1; }
[ "$output" = "zelmar2003: cannot open a display" ] || { echo "unexpected output: $output"; exit 1; }
echo "no display: one line, exit status $status"
