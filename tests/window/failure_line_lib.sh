# For the checks that the program, where it cannot start, says why in one
# line and fails: sourced by check_no_display.sh and check_no_fonts.sh, which
# set $program.
failed=0

# fails_with LINE ENV...: runs $program under env with ENV... (env's own
# arguments, -u NAME among them); it must end with status 1 having printed
# exactly LINE and nothing else. Sets failed=1 where it does not.
fails_with() {
  local line="$1"
  shift
  local output status
  output=$(env "$@" timeout 30 "$program" 2>&1)
  status=$?
  if [ "$status" -ne 1 ] || [ "$output" != "$line" ]; then
    echo "FAIL with $*: status $status, output:"
    echo "$output"
    failed=1
  else
    echo "ok with $*: $output"
  fi
}
