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
# When another program holds the package manager's lock, or another run.sh
# uses the build folder, it waits for it (ZELMAR_LOCK_TIMEOUT seconds, 600
# unless told). In a checkout it cannot write, ./run.sh starts the game as
# it was built.
set -eu

cd "$(dirname "$0")"

log() { printf '%s\n' "run.sh: $*" >&2; }

# seconds NAME VALUE [positive]: fails unless VALUE is a whole number of
# seconds (above 0 when positive) that the shell's arithmetic can hold.
seconds() {
  least=0
  [ "${3:-}" != positive ] || least=1
  case "$2" in
    '' | *[!0-9]*) ;;
    *) if [ "$2" -ge "$least" ] 2>/dev/null; then return 0; fi ;;
  esac
  log "$1: '$2' is not a ${3:+$3 }number of seconds"
  exit 2
}

# The packages of the groups "$@" of debian-packages.txt.
listed_packages() {
  sed -e 's/#.*//' debian-packages.txt | awk -v groups=" $* " '
    /^[[:space:]]*\[[a-z]+\][[:space:]]*$/ { gsub(/[][[:space:]]/, ""); group = $0; next }
    index(groups, " " group " ") { for (i = 1; i <= NF; i++) print $i }' | sort -u
}

# How long apt-get waits for another program (an automatic update, say) to
# release the package manager's lock before it gives up, and run.sh for
# another run.sh to release a build folder.
lock_timeout="${ZELMAR_LOCK_TIMEOUT:-600}"
seconds ZELMAR_LOCK_TIMEOUT "$lock_timeout"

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

# apt-get, as root, waiting for the lock. Its output goes to stderr (as the
# build's does), so that ./run.sh package prints nothing but the package's
# path on stdout; its errors, and sudo's, are kept in $apt_errors for the
# one line that says why it failed.
apt_get() {
  holder=$(lock_holder)
  if [ -n "$holder" ]; then
    log "waiting up to $lock_timeout seconds for the package manager's lock, held by $holder"
  fi
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_timeout" "$@" \
    >&2 2>"$apt_errors"
}

# The complaints in the files "$@" as one line: apt's with "E: " taken off,
# sudo's as they are; without either, the last line, where whatever else
# failed (a sudo that refuses the command, say) says why.
reasons() {
  complaints=$(sed -n -e 's/^E: //p' -e '/^sudo: /p' "$@")
  [ -n "$complaints" ] || complaints=$(cat "$@" | grep . | tail -n 1)
  printf '%s\n' "$complaints" | paste -sd';' - | sed 's/;/; /g'
}

# Updates the package lists. A list that cannot be fetched (no network, a
# repository gone) is only a warning to apt, which goes on with the old one;
# here it counts as a failure, whose errors are kept for the failure line,
# and the install goes on: the old lists may still do.
update_lists() {
  log "updating the package lists"
  apt_get --error-on=any update || cp "$apt_errors" "$update_errors"
  updated=yes
}

# cannot_install REASON: the one line that ends a failed install.
cannot_install() {
  log "cannot install$missing: $*"
  exit 1
}

# Sets $sudo to what runs apt-get as root: nothing for root, else sudo, which
# must be there and able to run it. Without a terminal sudo cannot ask for a
# password: that is said at once instead of after apt-get failed.
become_root() {
  sudo=""
  [ "$(id -u)" -ne 0 ] || return 0
  command -v sudo >/dev/null || cannot_install "not running as root, and sudo is not installed"
  sudo=sudo
  sudo -n true 2>"$apt_errors" && return 0
  # A subshell: a failed redirection would end the shell itself.
  (: </dev/tty) 2>/dev/null ||
    cannot_install "sudo asks for a password and there is no terminal to type it in ($(reasons "$apt_errors"))"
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

  apt_errors=$(mktemp)
  update_errors=$(mktemp)
  trap 'rm -f "$apt_errors" "$update_errors"' EXIT
  become_root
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
      cannot_install "the package manager's lock is still held by $holder after $lock_timeout seconds"
    elif [ -s "$update_errors" ]; then
      # What apt could not find is then most likely what the lists it could
      # not fetch hold: that comes first.
      cannot_install "the package lists could not be fetched ($(reasons "$update_errors"));" \
        "apt-get install: $(reasons "$apt_errors")"
    else
      cannot_install "$(reasons "$apt_errors")"
    fi
  fi
  sed 's/^/apt-get: /' "$apt_errors" >&2
  rm -f "$apt_errors" "$update_errors"
}

# The figures the long-running tests print, from ctest's log of the last run.
summarise() {
  grep -hE '^(model play: seed .* passed|card x position|first-hand categories)' \
    "$1/Testing/Temporary/LastTest.log" | sed "s|^|$1: |" || true
}

# The folder a preset builds in (its binaryDir in CMakePresets.json).
build_folder() {
  case "$1" in
    default) echo build ;;
    *) echo "build-$1" ;;
  esac
}

# Whether this user can write the folder "$1", which is made if need be.
writable() { mkdir -p "$1" 2>/dev/null && [ -w "$1" ]; }

# Locks the build folder "$1" for this run.sh (on descriptor 9, until the
# next one is locked or run.sh ends), waiting while another run.sh has it:
# two builds at once in one folder break each other's configure and build.
lock_folder() {
  exec 9<&-
  writable "$1" || { log "cannot build in $1/: it is read-only"; exit 1; }
  exec 9<"$1"
  flock -n 9 && return 0
  log "waiting up to $lock_timeout seconds for $1/, which another run.sh is using"
  flock -w "$lock_timeout" 9 ||
    { log "cannot build in $1/: another run.sh is still using it after $lock_timeout seconds"; exit 1; }
}

# Runs "$@" without the lock's descriptor, so that nothing it leaves running
# (a test's server, a benchmark's) keeps the build folder locked.
unlocked() { "$@" 9<&-; }

# build PRESET [CMAKE_ARGS...]: configures and builds a preset in its folder,
# which stays locked for what the command does with it next.
build() {
  preset="$1"
  shift
  lock_folder "$(build_folder "$preset")"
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
    # A checkout this user cannot write (read-only, or another user's) is
    # played as it was built.
    if [ "$command" = play ] && [ -x build/app/zelmar2003 ] && ! writable build; then
      log "build/ is read-only: starting the game as it was built there"
    else
      # shellcheck disable=SC2086
      build default $without_extras
      [ "$command" = play ] || exit 0
    fi
    # The game, played for hours maybe, keeps no build folder locked.
    exec ./build/app/zelmar2003 9<&-
    ;;
  setup)
    groups=$(groups_for "${2:-play}")
    [ "$groups" != none ] || { log "setup: unknown command '${2:-}'"; exit 2; }
    install_packages "$groups"
    ;;
  test)
    install_packages "$groups"
    for preset in default asan fuzz; do
      build "$preset"
      unlocked ctest --preset "$preset"
      summarise "$(build_folder "$preset")"
    done
    ;;
  bench)
    install_packages "$groups"
    # shellcheck disable=SC2086
    build default $without_tests
    unlocked ./build/bench/bench_rules
    unlocked ./build/bench/bench_startup ./build/app/zelmar2003 ./build/bench/floor_layout \
      ./build/bench/floor_bare
    unlocked ./build/bench/bench_window
    unlocked ./build/bench/bench_fairness build/bench/shuffle-heatmap.png
    ;;
  package)
    install_packages "$groups"
    # shellcheck disable=SC2086
    build default $without_extras >&2
    # CPack gives the archive's members the modes its umask leaves: the
    # usual one, so that the package is the same whoever builds it.
    (umask 022 && cpack --config build/CPackConfig.cmake -G DEB -B build/package >&2)
    echo "$(pwd)/build/package/$(cat build/package-file-name)"
    ;;
  fuzz)
    fuzz_seconds="${2-600}"
    seconds fuzz "$fuzz_seconds" positive
    install_packages "$groups"
    build fuzz
    mkdir -p build-fuzz/tests/fuzz/corpus
    unlocked env QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
      ./build-fuzz/tests/fuzz/fuzz_cards -max_total_time="$fuzz_seconds" -print_final_stats=1 \
      build-fuzz/tests/fuzz/corpus tests/fuzz/corpus
    ;;
  *)
    log "unknown command '$command'; use: ./run.sh [build|test|bench|package|fuzz [SECONDS]|setup [COMMAND]]"
    exit 2
    ;;
esac
