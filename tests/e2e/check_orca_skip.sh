#!/bin/bash
# When the Orca run cannot be made (a user other than root, with an Orca of
# their own running and no process namespace to be had), it is skipped,
# saying why; under CI (CI=true) that skip is a failure, saying why. The run
# is made to see that situation by stand-ins for id, pgrep and unshare on
# PATH, and must stop before it starts anything.
# Usage: check_orca_skip.sh E2E_ORCA_SCRIPT WORK_DIR
set -euo pipefail
SCRIPT="$1"
WORK="$2"
rm -rf "$WORK"
mkdir -p "$WORK/bin"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cat >"$WORK/bin/id" <<'EOF'
#!/bin/sh
# A user other than root.
if [ "$1" = "-u" ]; then echo 1000; else exec /usr/bin/id "$@"; fi
EOF
cat >"$WORK/bin/pgrep" <<EOF
#!/bin/sh
# That user's Orca is running.
echo "\$*" >>"$WORK/pgrep.log"
echo 4242
EOF
cat >"$WORK/bin/unshare" <<'EOF'
#!/bin/sh
echo "unshare: unshare failed: Operation not permitted" >&2
exit 1
EOF
chmod +x "$WORK/bin/id" "$WORK/bin/pgrep" "$WORK/bin/unshare"

# Runs the Orca run with the stand-ins and CI=$1; sets STATUS and OUT.
run() {
  STATUS=0
  OUT=$(env PATH="$WORK/bin:$PATH" CI="$1" "$SCRIPT" /bin/false /bin/false /bin/false "$WORK/shots-$1" 2>&1) ||
    STATUS=$?
}

for ci in "" false; do
  run "$ci"
  [ "$STATUS" = 77 ] || fail "with CI='$ci' the run ended with $STATUS, not 77 (skipped): $OUT"
  [ "$OUT" = "skipped: another Orca is running for this user, who is not root and cannot have a process namespace of their own" ] ||
    fail "with CI='$ci' the skip said: $OUT"
done
run true
[ "$STATUS" = 1 ] || fail "with CI=true the run ended with $STATUS, not 1 (failed): $OUT"
[ "$OUT" = "FAIL: not skipped under CI (CI=true), where a skip would pass untested: another Orca is running for this user, who is not root and cannot have a process namespace of their own" ] ||
  fail "with CI=true the failure said: $OUT"

# It looked for this user's Orca by its exact name, and started nothing.
grep -qxF -- "-u 1000 -x orca" "$WORK/pgrep.log" || fail "no look for user 1000's Orca: $(cat "$WORK/pgrep.log")"
for shots in "$WORK"/shots-*; do
  [ ! -e "$shots/display" ] || fail "an X server was started for $shots"
done
echo "a skip says why, and fails under CI=true"
