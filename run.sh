#!/bin/sh
# Installs what each command needs on Debian 13 or 12 (the build dependencies
# that debian/control lists for it, under its build profiles), then
#   ./run.sh          builds and starts the game
#   ./run.sh build    builds the game and stops there
#   ./run.sh test     builds and runs every test, then again under the sanitizers
#   ./run.sh bench    builds and runs the benchmarks
#   ./run.sh fuzz [S] builds the fuzz target and fuzzes for S seconds (600)
#   ./run.sh package  builds the Debian package (dpkg-buildpackage) and prints its path
#   ./run.sh setup [COMMAND] only installs what COMMAND (play) needs
# When another program holds the package manager's lock, or another run.sh
# uses the build folder, it waits for it (ZELMAR_LOCK_TIMEOUT seconds, 600
# unless told). In a checkout it cannot write, ./run.sh starts the game as
# it was built.
set -eu

# The checkout is the folder run.sh really is in, wherever it is started
# from and through whatever link.
cd "$(dirname "$(readlink -f "$0")")"

log() { printf '%s\n' "run.sh: $*" >&2; }

usage="use: ./run.sh [build|test|bench|package|fuzz [SECONDS]|setup [COMMAND]]"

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

# How long apt-get waits for another program (an automatic update, say) to
# release the package manager's lock before it gives up, and run.sh for
# another run.sh to release a build folder.
lock_timeout="${ZELMAR_LOCK_TIMEOUT:-600}"
seconds ZELMAR_LOCK_TIMEOUT "$lock_timeout"

# The folder of the dpkg database apt works on (/var/lib/dpkg unless apt is
# told otherwise).
admin_dir() {
  admin_status=/var/lib/dpkg/status
  eval "$(apt-config shell admin_status Dir::State::status/f 2>/dev/null)" || true
  echo "${admin_status%/*}"
}

# "NAME (process PID)" of whoever holds dpkg's lock, from the kernel's list
# of fcntl locks (apt's locks are of that kind), or nothing.
lock_holder() {
  [ -r /proc/locks ] || return 0
  admin=$(admin_dir)
  for lock in "$admin/lock-frontend" "$admin/lock"; do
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
# path on stdout, and is kept in $apt_output; its errors, and sudo's, are
# kept in $apt_errors: both for the one line that says why it failed.
apt_get() {
  holder=$(lock_holder)
  if [ -n "$holder" ]; then
    log "waiting up to $lock_timeout seconds for the package manager's lock, held by $holder"
  fi
  : >"$apt_failed"
  # shellcheck disable=SC2086
  { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_timeout" "$@" \
    2>"$apt_errors" || echo "$?" >"$apt_failed"; } | tee "$apt_output" >&2
  [ ! -s "$apt_failed" ]
}

# The complaints in the files "$@" as one line: what apt could not install,
# where its output says so (" builddeps:./ : Depends: NAME but it is not
# installable", taken as "NAME is not installable"; its error then says no
# more than "Unable to correct problems, you have held broken packages");
# else apt's errors with "E: " taken off, sudo's as they are; without
# either, the last line, where whatever else failed (a sudo that refuses
# the command, say) says why.
reasons() {
  complaints=$(sed -n '/Depends: .* but /{s/^.*Depends: //;s/ but it is / is /;p;}' "$@")
  [ -n "$complaints" ] || complaints=$(sed -n -e 's/^E: //p' -e '/^sudo: /p' "$@")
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
  log "cannot install ${missing:-anything}: $*"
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

# What debian/control's Build-Depends ask for under the build profiles "$1"
# that is not installed, as dpkg-checkbuilddeps words it ("cmake (>= 3.25)
# qt6-base-dev"), build-essential first where it is missing. Without
# dpkg-checkbuilddeps (a fresh system has no dpkg-dev) that is dpkg-dev
# alone, to be installed first.
unmet() {
  if ! command -v dpkg-checkbuilddeps >/dev/null; then
    echo dpkg-dev
    return 0
  fi
  needed=""
  if ! checked=$(dpkg-checkbuilddeps --admindir="$(admin_dir)" -P "$1" 2>&1 >/dev/null); then
    # Debian 12's dpkg says "Unmet build dependencies", Debian 13's "unmet
    # build dependencies" and counts build-essential:native among them.
    needed=$(printf '%s\n' "$checked" |
      sed -n 's/^dpkg-checkbuilddeps: error: [Uu]nmet build dependencies: //p' |
      sed 's/build-essential:native/build-essential/')
    [ -n "$needed" ] || {
      log "cannot read debian/control's build dependencies: $(printf '%s\n' "$checked" | paste -sd';' - |
        sed 's/;/; /g')"
      exit 1
    }
  fi
  case " $needed " in
    *" build-essential "*) ;;
    *) dpkg-query -W -f='${Status}\n' build-essential 2>/dev/null | grep -q 'install ok installed' ||
      needed="build-essential $needed" ;;
  esac
  printf '%s\n' "${needed% }"
}

# apt_install WHAT APT_ARGS...: apt-get APT_ARGS, as root, for what is missing,
# WHAT (named as dpkg words it); a failure ends run.sh with one line that
# names WHAT and why.
apt_install() {
  missing="$1"
  shift
  log "installing: $missing"
  # A fresh system has no package lists yet: fetch them when apt knows one
  # of the packages not at all, or when the install says they are stale.
  updated=""
  for package in $(printf '%s\n' "$missing" | sed 's/([^)]*)//g; s/|/ /g; s/:[a-z0-9]*//g'); do
    if ! apt-cache show --no-all-versions "$package" >/dev/null 2>&1; then
      update_lists
      break
    fi
  done
  if ! apt_get "$@"; then
    if [ -z "$updated" ] && grep -q 'apt-get update' "$apt_errors"; then
      update_lists
      apt_get "$@" && return 0
    fi
    holder=$(lock_holder)
    if [ -n "$holder" ]; then
      cannot_install "the package manager's lock is still held by $holder after $lock_timeout seconds"
    elif [ -s "$update_errors" ]; then
      # What apt could not find is then most likely what the lists it could
      # not fetch hold: that comes first.
      cannot_install "the package lists could not be fetched ($(reasons "$update_errors"));" \
        "apt-get: $(reasons "$apt_output" "$apt_errors")"
    else
      cannot_install "$(reasons "$apt_output" "$apt_errors")"
    fi
  fi
  sed 's/^/apt-get: /' "$apt_errors" >&2
  : >"$update_errors"
}

# Installs what debian/control's Build-Depends list under the build profiles
# "$1" and dpkg does not have yet, with apt-get build-dep of this checkout.
install_packages() {
  missing=$(unmet "$1")
  [ -n "$missing" ] || return 0
  apt_output=$(mktemp)
  apt_errors=$(mktemp)
  apt_failed=$(mktemp)
  update_errors=$(mktemp)
  trap 'rm -f "$apt_output" "$apt_errors" "$apt_failed" "$update_errors"' EXIT
  become_root
  if [ "$missing" = dpkg-dev ]; then
    apt_install dpkg-dev install -y --no-install-recommends dpkg-dev
    missing=$(unmet "$1")
  fi
  [ -z "$missing" ] || apt_install "$missing" build-dep -y --no-install-recommends -P "$1" ./
  rm -f "$apt_output" "$apt_errors" "$apt_failed" "$update_errors"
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

# The build profiles of debian/control whose packages a command needs:
# playing, the build alone and its fonts (no test tools); packaging, what
# Debian's build without its tests needs; the suite, the benchmarks and the
# fuzz target, everything; CI, what .ci/run needs beside the suite.
profiles_for() {
  case "$1" in
    play | build) echo nocheck,pkg.zelmar2003.play ;;
    package) echo nocheck ;;
    test | bench | fuzz) echo pkg.zelmar2003.suite ;;
    ci) echo pkg.zelmar2003.ci ;;
    *) echo none ;;
  esac
}

command="${1:-play}"
case "$command" in
  -h | --help)
    sed -n '2,/^set -eu$/{/^set -eu$/d;s/^# \{0,1\}//;p}' run.sh
    exit 0
    ;;
esac
# Words after the command that it does not take are refused, not ignored.
takes=0
case "$command" in fuzz | setup) takes=1 ;; esac
if [ $# -gt $((takes + 1)) ]; then
  shift $((takes + 1))
  log "$command: unexpected arguments: $*; $usage"
  exit 2
fi
profiles=$(profiles_for "$command")
case "$command" in
  play | build)
    install_packages "$profiles"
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
    profiles=$(profiles_for "${2:-play}")
    [ "$profiles" != none ] || { log "setup: unknown command '${2:-}'"; exit 2; }
    install_packages "$profiles"
    ;;
  test)
    install_packages "$profiles"
    for preset in default asan fuzz; do
      build "$preset"
      unlocked ctest --preset "$preset"
      summarise "$(build_folder "$preset")"
    done
    ;;
  bench)
    install_packages "$profiles"
    # shellcheck disable=SC2086
    build default $without_tests
    unlocked ./build/bench/bench_rules
    unlocked ./build/bench/bench_startup ./build/app/zelmar2003 ./build/bench/floor_layout \
      ./build/bench/floor_bare
    unlocked ./build/bench/bench_startup_allocs ./build/app/zelmar2003 ./build/bench/floor_layout
    unlocked ./build/bench/bench_window
    unlocked ./build/bench/bench_fairness build/bench/shuffle-heatmap.png
    ;;
  package)
    install_packages "$profiles"
    lock_folder build
    # Debian's own build: dpkg-buildpackage, without the tests it would run
    # at build time (./run.sh test runs them all).
    unlocked env DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
      packaging/build-deb.sh build/package -b --build-profiles=nocheck -Jauto
    ;;
  fuzz)
    fuzz_seconds="${2-600}"
    seconds fuzz "$fuzz_seconds" positive
    install_packages "$profiles"
    build fuzz
    mkdir -p build-fuzz/tests/fuzz/corpus
    unlocked env QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
      ./build-fuzz/tests/fuzz/fuzz_cards -max_total_time="$fuzz_seconds" -print_final_stats=1 \
      build-fuzz/tests/fuzz/corpus tests/fuzz/corpus
    ;;
  *)
    log "unknown command '$command'; $usage"
    exit 2
    ;;
esac
