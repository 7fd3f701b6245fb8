#!/bin/bash
# What Qt logs reaches stderr as Qt prints it, with its category: a message
# of the platform's start-up (enabled with QT_LOGGING_RULES), which the
# program holds back while the platform starts, one without any category,
# held back too and printed without one, and a warning logged once the
# window is up, when the start-up's own handling must have ended.
# Usage: check_messages.sh MESSAGE_PROGRAM WORK_DIR
set -euo pipefail
program="$1"
work="$2"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: \
  QT_LOGGING_RULES='qt.qpa.plugin=true' timeout 30 "$program" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status: $(cat "$work/err")"; exit 1; }
failed=0
for line in 'qt.qpa.plugin: Successfully loaded Qt platform plugin "offscreen"' \
    'a warning without a category in the start-up' \
    'zelmar.test: a warning once the window is up'; do
  if grep -qxF "$line" "$work/err"; then
    echo "ok: $line"
  else
    echo "FAIL: no line '$line' on stderr:"
    cat "$work/err"
    failed=1
  fi
done
exit $failed
