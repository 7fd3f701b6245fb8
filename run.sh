#!/bin/sh
# Sets up what each command needs on Debian 13 or 12 (the groups of
# debian-packages.txt), then
#   ./run.sh          builds and starts the game
#   ./run.sh build    builds the game and stops there
#   ./run.sh test     builds and runs every test, then again under the sanitizers
#   ./run.sh bench    builds and runs the benchmarks
#   ./run.sh fuzz [S] builds the fuzz target and fuzzes for S seconds (600)
#   ./run.sh package  builds the Debian package and prints its path
#   ./run.sh setup [COMMAND] only installs what COMMAND (play) needs
# When another program holds the package manager's lock, it waits for it
# (ZELMAR_LOCK_TIMEOUT seconds, 600 unless told).
set -eu

cd "$(dirname "$0")"

log() { printf '%s\n' "run.sh: $*" >&2; }

# The packages of the groups "$@" of debian-packages.txt.
listed_packages() {
  sed -e 's/#.*//' debian-packages.txt | awk -v groups=" $* " '
    /^[[:space:]]*\[[a-z]+\][[:space:]]*$/ { gsub(/[][[:space:]]/, ""); group = $0; next }
    index(groups, " " group " ") { for (i = 1; i <= NF; i++) print $i }' | sort -u
}

# How long apt-get waits for another program (an automatic update, say) to
# release the package manager's lock before it gives up.
lock_timeout="${ZELMAR_LOCK_TIMEOUT:-600}"

# "NAME (process PID)" of whoever holds dpkg's lock, from the kernel's list
# of fcntl locks (apt's locks are of that kind), or nothing.
lock_holder() {
  admin_status=/var/lib/dpkg/status
  eval "$(apt-config shell admin_status Dir::State::status/f 2>/dev/null)" || true
  [ -r /proc/locks ] || return 0
  for lock in "${admin_status%/*}/lock-frontend" "${admin_status%/*}/lock"; do
    [ -e "$lock" ] || continue
    # /proc/locks names a file by its device's major and minor numbers in
    # hex and its inode, as in fe:00:1234.
    key=$(stat -L -c '%d %i' "$lock" | { read -r device inode
      printf '%02x:%02x:%s' $(((device >> 8) & 0xfff)) $(((device & 0xff) | ((device >> 12) & 0xfff00))) \
        "$inode"; })
    pid=$(awk -v key="$key" '{ for (i = 2; i <= NF; i++) if ($i == key) { print $(i - 1); exit } }' \
      /proc/locks)
    if [ -n "$pid" ]; then
      printf '%s (process %s)' "$(cat "/proc/$pid/comm" 2>/dev/null || echo unknown)" "$pid"
      return 0
    fi
  done
}

# apt-get, as root, waiting for the lock. Its output goes to stderr, so that
# ./run.sh package prints nothing but the package's path on stdout; its
# errors are kept in $apt_errors for the one line that says why it failed.
apt_get() {
  holder=$(lock_holder)
  if [ -n "$holder" ]; then
    log "waiting up to $lock_timeout seconds for the package manager's lock, held by $holder"
  fi
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_timeout" "$@" \
    >&2 2>"$apt_errors"
}

# apt's complaints as one line, "E: " taken off, those of a failed update of
# the package lists after the install's own.
apt_reasons() {
  sed -n 's/^E: //p' "$apt_errors" "$update_errors" | paste -sd';' - | sed 's/;/; /g'
}

# Updates the package lists; when that fails, keeps its errors for the
# failure line and goes on: the install may still work with the old lists.
update_lists() {
  log "updating the package lists"
  apt_get update || cp "$apt_errors" "$update_errors"
  updated=yes
}

# Installs whatever the groups "$@" list that dpkg does not have yet.
install_packages() {
  missing=""
  for package in $(listed_packages "$@"); do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing="$missing $package"
    fi
  done
  [ -n "$missing" ] || return 0

  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  apt_errors=$(mktemp)
  update_errors=$(mktemp)
  trap 'rm -f "$apt_errors" "$update_errors"' EXIT
  log "installing:$missing"
  # A fresh system has no package lists yet: fetch them when apt knows one
  # of the packages not at all, or when the install says they are stale.
  updated=""
  for package in $missing; do
    if ! apt-cache show --no-all-versions "$package" >/dev/null 2>&1; then
      update_lists
      break
    fi
  done
  # shellcheck disable=SC2086
  if ! apt_get install -y --no-install-recommends $missing; then
    if [ -z "$updated" ] && grep -q 'apt-get update' "$apt_errors"; then
      update_lists
      # shellcheck disable=SC2086
      apt_get install -y --no-install-recommends $missing && return 0
    fi
    holder=$(lock_holder)
    if [ -n "$holder" ]; then
      log "cannot install$missing: the package manager's lock is still held by $holder after $lock_timeout seconds"
    else
      log "cannot install$missing: $(apt_reasons)"
    fi
    exit 1
  fi
  sed 's/^/apt-get: /' "$apt_errors" >&2
  rm -f "$apt_errors" "$update_errors"
}

# The figures the long-running tests print, from ctest's log of the last run.
summarise() {
  grep -hE '^(model play: seed .* passed|card x position|first-hand categories)' \
    "$1/Testing/Temporary/LastTest.log" | sed "s|^|$1: |" || true
}

# build PRESET [CMAKE_ARGS...]: configures and builds a preset.
build() {
  preset="$1"
  shift
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset"
}

# Playing, benchmarking and packaging build the default preset without the
# test suite (and playing and packaging without the benchmarks), whose tools
# only ./run.sh test installs. The options are set on every configure, so
# that ./run.sh test, or the preset alone, turns them on again.
without_tests="-DBUILD_TESTING=OFF"
without_extras="-DBUILD_TESTING=OFF -DZELMAR_BENCHMARKS=OFF"

# The groups of debian-packages.txt that a command needs.
groups_for() {
  case "$1" in
    play | build) echo play ;;
    test) echo play test bench fuzz package ;;
    bench | fuzz | package) echo play "$1" ;;
    ci) echo ci ;;
    *) echo none ;;
  esac
}

command="${1:-play}"
groups=$(groups_for "$command")
case "$command" in
  play | build)
    install_packages "$groups"
    # shellcheck disable=SC2086
    build default $without_extras
    [ "$command" = build ] || exec ./build/app/zelmar2003
    ;;
  setup)
    groups=$(groups_for "${2:-play}")
    [ "$groups" != none ] || { log "setup: unknown command '${2:-}'"; exit 2; }
    install_packages "$groups"
    ;;
  test)
    install_packages "$groups"
    build default
    ctest --preset default
    summarise build
    build asan
    ctest --preset asan
    summarise build-asan
    build fuzz
    ctest --preset fuzz
    ;;
  bench)
    install_packages "$groups"
    # shellcheck disable=SC2086
    build default $without_tests
    ./build/bench/bench_rules
    ./build/bench/bench_startup ./build/app/zelmar2003 ./build/bench/floor_layout \
      ./build/bench/floor_bare
    ./build/bench/bench_window
    ./build/bench/bench_fairness build/bench/shuffle-heatmap.png
    ;;
  package)
    install_packages "$groups"
    # shellcheck disable=SC2086
    build default $without_extras
    # CPack gives the archive's members the modes its umask leaves: the
    # usual one, so that the package is the same whoever builds it.
    (umask 022 && cpack --config build/CPackConfig.cmake -G DEB -B build/package >&2)
    echo "$(pwd)/build/package/$(cat build/package-file-name)"
    ;;
  fuzz)
    install_packages "$groups"
    build fuzz
    mkdir -p build-fuzz/tests/fuzz/corpus
    QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
      ./build-fuzz/tests/fuzz/fuzz_cards -max_total_time="${2:-600}" -print_final_stats=1 \
      build-fuzz/tests/fuzz/corpus tests/fuzz/corpus
    ;;
  *)
    log "unknown command '$command'; use: ./run.sh [build|test|bench|package|fuzz [SECONDS]|setup [COMMAND]]"
    exit 2
    ;;
esac
