#!/bin/bash
# run.sh, against the real apt-get, dpkg and dpkg-checkbuilddeps working on
# a private package root (APT_CONFIG, DPKG_ADMINDIR, and dpkg-buildpackage's
# own configuration) with a local repository of empty packages, and the real
# cmake, ctest, dpkg-buildpackage and debhelper on a small stand-in source
# package whose debian/control asks for those packages, and which logs each
# step run.sh takes:
# - on a fresh system, which has no dpkg-checkbuilddeps, dpkg-dev is
#   installed first;
# - the package lists are fetched only when apt does not know a package;
#   while another process holds dpkg's lock (an fcntl lock, held from Python
#   as apt holds it) run.sh says what it waits for and how long (600 seconds
#   unless told), waits and goes on; when the lock is not released, or a
#   package does not exist, or the lists cannot be fetched, or there is no
#   way to become root, it fails with one line that names the packages and
#   why; lists that name a package file the repository no longer has are
#   updated once and the install tried again;
# - a package dpkg knows but has not installed is installed, without what it
#   only recommends;
# - each command installs what debian/control lists under its build
#   profiles and nothing else, and runs its steps; the package is built by
#   dpkg-buildpackage without its tests, under the usual umask whatever the
#   caller's;
# - a second run.sh waits for the build folder another one is using, and
#   a run.sh whose folder is free says nothing of waiting; a
#   checkout that cannot be written starts the game as built; arguments
#   that are not numbers of seconds, words a command does not take and
#   Build-Depends that dpkg cannot read are refused in one line.
# Usage: check_first_run.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$1"
work="$2"
# A run stopped half-way may have left the read-only checkout behind.
[ ! -d "$work" ] || chmod -R u+w "$work"
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
# The cases for a user who is not root run as nobody (below), who must reach
# the work folder: where a folder above it is closed to others (a checkout
# below a private temporary folder), the work is done in an open one of its
# own under /tmp instead, removed at the end.
private_work=""
if [ "$(id -u)" -eq 0 ] && ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$work"; then
  private_work=$(mktemp -d /tmp/zelmar-first-run.XXXXXX)
  chmod 755 "$private_work"
  echo "$work is closed to other users: working in $private_work"
  work="$private_work"
fi
unset ZELMAR_LOCK_TIMEOUT DEB_BUILD_OPTIONS DEB_BUILD_PROFILES

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

root="$work/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/updates" "$admin/info" "$root/var/lib/apt/lists/partial" \
  "$root/var/cache/apt/archives/partial" "$root/var/log/apt" "$root/etc/apt/apt.conf.d" \
  "$root/etc/apt/preferences.d" "$root/etc/apt/sources.list.d" "$root/repo"
touch "$admin/status"
# make_package NAME [CONTROL_FIELD...]: an empty package in the repository.
make_package() {
  local package="$1"
  shift
  mkdir -p "$work/$package/DEBIAN"
  printf '%s\n' "Package: $package" "Version: 1.0" "Architecture: all" \
    "Maintainer: Zelmar 2003 developers <zelmar@users.noreply.github.com>" \
    "Description: an empty package for run.sh's test" "$@" >"$work/$package/DEBIAN/control"
  dpkg-deb --root-owner-group --build "$work/$package" "$root/repo/${package}_1.0_all.deb" >/dev/null
}
for package in zelmar-first-run zelmar-second-run zelmar-recommended zelmar-base zelmar-check \
    zelmar-ci zelmar-play zelmar-play-check zelmar-play-suite zelmar-suite; do
  make_package "$package"
done
make_package zelmar-recommending "Recommends: zelmar-recommended"
# What every build needs, which apt-get build-dep installs by itself and
# dpkg-checkbuilddeps asks for, and debhelper's compatibility level, which
# the stand-in's debian/control asks for as the game's does.
make_package build-essential
make_package debhelper "Provides: debhelper-compat (= 13)"
# dpkg-dev, whose programs are this machine's own: they are not among the
# programs run.sh is given (below) until it is installed in the private
# root, whose /usr/bin comes last in run.sh's PATH.
mkdir -p "$work/dpkg-dev/usr/bin"
declare -A dpkg_dev_program
for program in $(dpkg-query --admindir=/var/lib/dpkg -L dpkg-dev | grep '^/usr/bin/.'); do
  dpkg_dev_program[${program##*/}]=yes
  ln -s "$program" "$work/dpkg-dev/usr/bin/${program##*/}"
done
make_package dpkg-dev
# A package with a configuration file, which dpkg remembers after a remove.
mkdir -p "$work/zelmar-conffile/DEBIAN" "$work/zelmar-conffile/etc"
echo "setting=1" >"$work/zelmar-conffile/etc/zelmar-conffile.conf"
echo /etc/zelmar-conffile.conf >"$work/zelmar-conffile/DEBIAN/conffiles"
make_package zelmar-conffile
(cd "$root/repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
echo "deb [trusted=yes] file:$root/repo ./" >"$root/etc/apt/sources.list"
cat >"$root/apt.conf" <<EOF
Dir "$root/";
Dir::State::status "$admin/status";
Dir::Etc "$root/etc/apt/";
Dir::Etc::Parts "$root/etc/apt/apt.conf.d/";
Dir::Etc::PreferencesParts "$root/etc/apt/preferences.d/";
DPkg::Options { "--root=$root"; "--admindir=$admin"; "--force-not-root"; "--log=$root/var/log/dpkg.log"; };
EOF
# dpkg-buildpackage, and the dpkg-checkbuilddeps it runs, read no
# DPKG_ADMINDIR, but its option from the user's configuration.
mkdir -p "$work/config/dpkg"
echo "admindir = $admin" >"$work/config/dpkg/buildpackage.conf"
export APT_CONFIG="$root/apt.conf" DPKG_ADMINDIR="$admin" XDG_CONFIG_HOME="$work/config"

# The programs run.sh may call, linked into a folder of their own but for
# sudo and dpkg-dev's: each case puts the sudo it wants in front of it, or
# none.
nosudo="$work/nosudo"
mkdir -p "$nosudo"
IFS=: read -ra path_dirs <<<"$PATH:/usr/sbin:/sbin"
for dir in "${path_dirs[@]}"; do
  for program in "$dir"/*; do
    name="${program##*/}"
    if [ "$name" != sudo ] && [ -z "${dpkg_dev_program[$name]:-}" ] && [ -x "$program" ] &&
        [ ! -e "$nosudo/$name" ]; then
      ln -s "$program" "$nosudo/$name"
    fi
  done
done
# sudo for a user who may use it without a password (it only runs the
# command), for one who must type a password ("secret") on the terminal,
# failing as the real sudo fails where there is none, and for one who may
# run only some commands, apt-get not among them.
mkdir -p "$work/sudo-free" "$work/sudo-password" "$work/sudo-limited"
cat >"$work/sudo-free/sudo" <<'EOF'
#!/bin/sh
[ "$1" != -n ] || shift
exec "$@"
EOF
cat >"$work/sudo-password/sudo" <<'EOF'
#!/bin/sh
if [ "$1" != -n ] && (: </dev/tty) 2>/dev/null; then
  printf '[sudo] password: ' >/dev/tty
  read -r password </dev/tty
  [ "$password" != secret ] || exec "$@"
  echo "sudo: 1 incorrect password attempt" >&2
  exit 1
fi
[ "$1" = -n ] ||
  echo "sudo: a terminal is required to read the password; either use the -S option to read from standard input or configure an askpass helper" >&2
echo "sudo: a password is required" >&2
exit 1
EOF
cat >"$work/sudo-limited/sudo" <<'EOF'
#!/bin/sh
[ "$1" != -n ] || shift
[ "$1" != true ] || exit 0
echo "Sorry, user nobody is not allowed to execute '$1' as root." >&2
exit 1
EOF
chmod +x "$work/sudo-free/sudo" "$work/sudo-password/sudo" "$work/sudo-limited/sudo"

# run.sh reads the debian/control beside it and builds the presets, and the
# Debian package, of the project beside it: a copy of it and of the script
# that builds the package, with a stand-in source package that has the real
# presets and a debian/control of its own, written by each case, whose
# configure, build and tests, and the programs run.sh starts, only log a
# line of what ran to $ZELMAR_STEPS (the build waits while $ZELMAR_HOLD
# exists, and a program while $ZELMAR_HOLD.NAME does, each saying so by a
# file named as that one with .held added); its package holds one file.
tree="$work/tree"
mkdir -p "$tree/packaging" "$tree/debian/source"
cp "$source_dir/run.sh" "$source_dir/CMakePresets.json" "$tree/"
cp "$source_dir/packaging/build-deb.sh" "$tree/packaging/"
export ZELMAR_STEPS="$work/steps" ZELMAR_HOLD="$work/hold"
cat >"$tree/step.sh" <<'EOF'
#!/bin/sh
set -eu
# hold FILE: while FILE exists, having made FILE.held, waits (a minute at
# most).
hold() {
  [ -e "$1" ] || return 0
  touch "$1.held"
  for _ in $(seq 1200); do
    [ -e "$1" ] || return 0
    sleep 0.05
  done
}
case "${0##*/}" in
  step.sh)
    [ "$1" != build ] || hold "$ZELMAR_HOLD"
    echo "$*" >>"$ZELMAR_STEPS"
    ;;
  *)
    echo "${0##*/}${1:+ $1}" >>"$ZELMAR_STEPS"
    hold "$ZELMAR_HOLD.${0##*/}"
    ;;
esac
EOF
chmod +x "$tree/step.sh"
cat >"$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(zelmar2003 VERSION 1.00 LANGUAGES NONE)
cmake_path(GET CMAKE_BINARY_DIR FILENAME folder)
file(APPEND $ENV{ZELMAR_STEPS} "configure ${folder} tests=${BUILD_TESTING} benchmarks=${ZELMAR_BENCHMARKS}\n")
foreach(program app/zelmar2003 bench/bench_rules bench/bench_startup bench/bench_startup_allocs
    bench/bench_window bench/bench_fairness tests/fuzz/fuzz_cards)
  cmake_path(GET program PARENT_PATH dir)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/${dir})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/step.sh ${CMAKE_BINARY_DIR}/${program} SYMBOLIC)
endforeach()
# The fuzz preset builds this target alone.
add_custom_target(fuzz_cards ALL COMMAND ${CMAKE_SOURCE_DIR}/step.sh build ${folder})
enable_testing()
add_test(NAME steps COMMAND ${CMAKE_SOURCE_DIR}/step.sh test ${folder})
install(FILES step.sh DESTINATION share/zelmar2003)
EOF
# Its Debian package is built as the game's is, by dh with CMake, in a
# folder named after the machine's GNU triplet, its tests configured as the
# game's (debhelper 13.24 turns them off under nocheck by itself, 13.11 not).
# shellcheck disable=SC2016
printf '%s\n' '#!/usr/bin/make -f' '%:' '	dh $@ --buildsystem=cmake' '' 'override_dh_auto_configure:' \
  '	dh_auto_configure -- -DBUILD_TESTING=$(if $(filter nocheck,$(DEB_BUILD_OPTIONS) $(DEB_BUILD_PROFILES)),OFF,ON)' \
  >"$tree/debian/rules"
chmod +x "$tree/debian/rules"
printf '%s\n' "zelmar2003 (1.00) unstable; urgency=medium" "" "  * A stand-in for run.sh's test." "" \
  " -- Zelmar 2003 developers <zelmar@users.noreply.github.com>  Mon, 04 Jan 2027 12:00:00 +0000" \
  >"$tree/debian/changelog"
echo "3.0 (native)" >"$tree/debian/source/format"
package_build="obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)"
deb="$tree/build/package/zelmar2003_1.00_$(dpkg --print-architecture).deb"
# control BUILD_DEPENDS...: the stand-in's debian/control, whose
# Build-Depends are debhelper's compatibility level (as the game's) and
# BUILD_DEPENDS.
control() {
  {
    printf '%s\n' "Source: zelmar2003" "Section: games" "Priority: optional" \
      "Maintainer: Zelmar 2003 developers <zelmar@users.noreply.github.com>" \
      "Rules-Requires-Root: no" "Build-Depends:" " debhelper-compat (= 13),"
    printf ' %s,\n' "$@"
    printf '%s\n' "" "Package: zelmar2003" "Architecture: any" \
      "Description: a stand-in for run.sh's test" " It holds one file."
  } >"$tree/debian/control"
}
# The steps logged since the last call, joined by "; ".
steps() {
  paste -sd';' "$ZELMAR_STEPS" | sed 's/;/; /g'
  : >"$ZELMAR_STEPS"
}

# The cases for a user who is not root run as this test's user, or, when
# the test runs as root, as nobody, to whom give_to_user hands what such a
# case must write. (A user namespace would be simpler, but a chroot may not
# make one.)
give_to_user() { [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$@"; }
# nobody's temporary folder: root's TMPDIR, which setpriv would pass on, may
# name a folder only root may write, as no user's own session would.
user_tmp="$work/user-tmp"
mkdir -p "$user_tmp"
give_to_user "$user_tmp"

# run_sh_argv ARGS...: in $argv, run.sh ARGS with the programs above and
# $sudo_dir's sudo (the passwordless one unless told; none when empty), then
# what the private root has installed in /usr/bin, and, where $user is set,
# as a user who is not root.
run_sh_argv() {
  argv=()
  local dir="${sudo_dir-$work/sudo-free}"
  if [ -n "${user:-}" ] && [ "$(id -u)" -eq 0 ]; then
    argv+=(setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR="$user_tmp")
  fi
  argv+=(env PATH="${dir:+$dir:}$nosudo:$root/usr/bin" "${run_sh_path:-$tree/run.sh}" "$@")
}
# run_sh ARGS...: run.sh ARGS, its stdout in $work/out, its stderr in
# $work/err, its status in $status. It runs in a session of its own, with
# no terminal (as from a desktop's menu or in CI), or where $typed is set,
# in a terminal of its own (script's) where that line is typed.
run_sh() {
  run_sh_argv "$@"
  status=0
  if [ -n "${typed:-}" ]; then
    printf '%s\n' "$typed" | SHELL=/bin/bash script -qec \
      "$(printf '%q ' "${argv[@]}") >$(printf '%q' "$work/out") 2>$(printf '%q' "$work/err")" \
      /dev/null >/dev/null || status=$?
  else
    setsid -w "${argv[@]}" >"$work/out" 2>"$work/err" || status=$?
  fi
}
# run_sh_background NAME ARGS...: run.sh ARGS in the background, in a
# session of its own, its stdout and stderr in $work/NAME.out and .err; $!
# is its pid.
run_sh_background() {
  local name="$1"
  shift
  run_sh_argv "$@"
  setsid -w "${argv[@]}" >"$work/$name.out" 2>"$work/$name.err" &
}
# run_setup TIMEOUT: run.sh setup with that lock timeout.
run_setup() { ZELMAR_LOCK_TIMEOUT="$1" run_sh setup; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
remove() { dpkg --root="$root" --admindir="$admin" --force-not-root -r "$@" >/dev/null; }
# The zelmar-* packages installed, on one line.
installed_packages() {
  { dpkg-query -W -f='${Package} ${Status}\n' 'zelmar-*' 2>/dev/null || true; } |
    awk '$NF == "installed" && $(NF - 1) == "ok" { print $1 }' | sort | paste -sd' ' -
}
remove_all() {
  local packages
  packages=$(installed_packages)
  # shellcheck disable=SC2086
  [ -z "$packages" ] || remove $packages
}
has_line() { grep -qxF "$1" "$work/err" || fail "$2: no line '$1' in: $(cat "$work/err")"; }
lacks_line() { ! grep -qxF "$1" "$work/err" || fail "$2: '$1' although it should not: $(cat "$work/err")"; }
last_line_is() {
  [ "$(tail -n 1 "$work/err")" = "$1" ] || fail "$2: the last line is not '$1': $(cat "$work/err")"
  ! grep -q '^E: ' "$work/err" || fail "$2: apt's errors shown beside the one line: $(cat "$work/err")"
}
status_is() { [ "$status" -eq "$1" ] || fail "$2: status $status, expected $1: $(cat "$work/err")"; }

# wait_for WHAT COMMAND...: waits until COMMAND succeeds, a minute at most.
wait_for() {
  local what="$1"
  shift
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.05
  done
  fail "no $what"
}

# hold_lock: holds dpkg's two locks from another process, as apt and dpkg
# hold them, until the case kills it ($holder is its pid; the exit trap
# kills it too). Not for a fixed time: on a loaded machine run.sh and apt
# can take longer to reach the lock than any such time, and would then find
# it free.
hold_lock() {
  rm -f "$work/locked"
  python3 - "$admin" "$work/locked" <<'EOF' &
import fcntl, signal, sys
frontend = open(sys.argv[1] + "/lock-frontend", "a")
fcntl.lockf(frontend, fcntl.LOCK_EX)
lock = open(sys.argv[1] + "/lock", "a")
fcntl.lockf(lock, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
signal.pause()
EOF
  holder=$!
  wait_for "start of the lock holder" test -e "$work/locked"
}
# apt_waits: whether apt waits for the lock hold_lock holds: an apt-get of
# this test's (of its APT_CONFIG, not another program's) has been running
# for three seconds while the lock is held. (apt-get build-dep does not say
# that it waits.)
apt_waits() {
  local pid
  for pid in $(pgrep -x apt-get); do
    grep -qzxF "APT_CONFIG=$APT_CONFIG" "/proc/$pid/environ" 2>/dev/null || continue
    [ "$(ps -o etimes= -p "$pid" | tr -d ' ')" -ge 3 ] 2>/dev/null && return 0
  done
  return 1
}
# setup_through_lock LINE: run.sh setup (ZELMAR_LOCK_TIMEOUT as
# the caller has it) while hold_lock holds the lock, which is let go once
# run.sh has said LINE and apt waits (apt_waits): $status and $work/err as
# run_sh leaves them.
setup_through_lock() {
  run_sh_background through-lock setup
  local run=$!
  wait_for "line '$1'" grep -qxF "$1" "$work/through-lock.err"
  wait_for "wait of apt's for the lock" apt_waits
  kill "$holder"
  wait "$holder" || true
  status=0
  wait "$run" || status=$?
  cp "$work/through-lock.err" "$work/err"
}
# A build that a failed case held up is let go.
trap '[ -z "${holder:-}" ] || kill "$holder" 2>/dev/null || true; rm -f "$ZELMAR_HOLD"*
  [ -z "$private_work" ] || { chmod -R u+w "$private_work"; rm -rf "$private_work"; }' EXIT

# A fresh system: no package lists, no dpkg-dev. dpkg-dev is installed
# first, for the lists fetched then, and then what debian/control lists.
control zelmar-first-run
run_setup 30
[ "$status" -eq 0 ] || fail "first run: status $status: $(cat "$work/err")"
said=$(grep '^run.sh: ' "$work/err" | paste -sd';' - | sed 's/;/; /g')
expected="run.sh: installing: dpkg-dev; run.sh: updating the package lists; run.sh: installing: build-essential debhelper-compat (= 13) zelmar-first-run"
[ "$said" = "$expected" ] || fail "first run: run.sh said '$said', expected '$expected': $(cat "$work/err")"
for package in dpkg-dev build-essential debhelper zelmar-first-run; do
  installed "$package" || fail "first run: $package not installed"
done
[ ! -s "$work/out" ] || fail "first run: apt wrote to stdout: $(cat "$work/out")"
echo "ok: first run: $said"

# Nothing missing: nothing is done, nothing said.
run_setup 30
if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
  fail "nothing missing: status $status: $(cat "$work/err")"
fi
echo "ok: nothing missing, nothing done"

# The lock held for a while: run.sh says so, waits, installs. The lists
# are known: no update.
control zelmar-first-run zelmar-second-run
remove zelmar-first-run
hold_lock
wait_line="run.sh: waiting up to 30 seconds for the package manager's lock, held by python3 (process $holder)"
ZELMAR_LOCK_TIMEOUT=30 setup_through_lock "$wait_line"
[ "$status" -eq 0 ] || fail "lock held a while: status $status: $(cat "$work/err")"
has_line "run.sh: installing: zelmar-first-run zelmar-second-run" "lock held a while"
has_line "$wait_line" "lock held a while"
lacks_line "run.sh: updating the package lists" "lock held a while"
installed zelmar-first-run || fail "lock held a while: zelmar-first-run not installed"
installed zelmar-second-run || fail "lock held a while: zelmar-second-run not installed"
holder=""
echo "ok: $wait_line"

# The lock never released: one line, and a failure.
remove zelmar-first-run zelmar-second-run
hold_lock
run_setup 2
[ "$status" -eq 1 ] || fail "lock kept: status $status, expected 1: $(cat "$work/err")"
fail_line="run.sh: cannot install zelmar-first-run zelmar-second-run: the package manager's lock is still held by python3 (process $holder) after 2 seconds"
last_line_is "$fail_line" "lock kept"
! installed zelmar-first-run || fail "lock kept: installed although the lock was held"
kill "$holder"
wait "$holder" || true
holder=""
echo "ok: $fail_line"

# A package that does not exist: the lists are updated once, and the line
# gives apt's reason (what its output says it cannot install).
control zelmar-first-run zelmar-no-such-package
run_setup 30
[ "$status" -eq 1 ] || fail "unknown package: status $status, expected 1: $(cat "$work/err")"
[ "$(grep -cxF 'run.sh: updating the package lists' "$work/err")" -eq 1 ] ||
  fail "unknown package: the lists not updated exactly once: $(cat "$work/err")"
fail_line="run.sh: cannot install zelmar-first-run zelmar-no-such-package: zelmar-no-such-package is not installable"
last_line_is "$fail_line" "unknown package"
echo "ok: $fail_line"

# The update fails too (a repository gone): the line gives its reasons
# first, then the install's.
echo "deb [trusted=yes] file:$root/gone ./" >>"$root/etc/apt/sources.list"
control zelmar-no-such-package
run_setup 30
[ "$status" -eq 1 ] || fail "failed update: status $status, expected 1: $(cat "$work/err")"
fail_line="run.sh: cannot install zelmar-no-such-package: the package lists could not be fetched (Failed to fetch file:$root/gone/./Packages  File not found - $root/gone/./Packages (2: No such file or directory); Some index files failed to download. They have been ignored, or old ones used instead.); apt-get: zelmar-no-such-package is not installable"
last_line_is "$fail_line" "failed update"
echo "ok: $fail_line"

# From here on the repository is whole again.
echo "deb [trusted=yes] file:$root/repo ./" >"$root/etc/apt/sources.list"

# Stale lists: a package replaced by a newer version since the lists were
# fetched, so that the lists name a file the repository no longer has. apt
# knows the package, so the install is tried first; it fails asking for
# "apt-get update", and run.sh updates the lists once and installs the new
# version.
remove_all
make_package zelmar-stale
(cd "$root/repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
control zelmar-stale
run_setup 30
status_is 0 "stale lists, first install"
installed zelmar-stale || fail "stale lists: zelmar-stale 1.0 not installed"
remove zelmar-stale
# Debian 12's apt links a local repository's list instead of copying it, so
# that it would never be stale: the copy kept is what a mirror's leaves
# behind (Debian 13's apt keeps a copy itself).
for list in "$root/var/lib/apt/lists/"*_Packages; do
  [ ! -L "$list" ] || cp --remove-destination "$(readlink -f "$list")" "$list"
done
rm "$root/repo/zelmar-stale_1.0_all.deb"
sed -i 's/^Version: 1.0$/Version: 1.1/' "$work/zelmar-stale/DEBIAN/control"
dpkg-deb --root-owner-group --build "$work/zelmar-stale" "$root/repo/zelmar-stale_1.1_all.deb" >/dev/null
(cd "$root/repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
run_setup 30
status_is 0 "stale lists"
said=$(grep '^run.sh: ' "$work/err" | paste -sd';' - | sed 's/;/; /g')
expected="run.sh: installing: zelmar-stale; run.sh: updating the package lists"
[ "$said" = "$expected" ] || fail "stale lists: run.sh said '$said', expected '$expected': $(cat "$work/err")"
version=$(dpkg-query -W -f='${Status} ${Version}' zelmar-stale)
[ "$version" = "install ok installed 1.1" ] || fail "stale lists: zelmar-stale is '$version'"
remove zelmar-stale
echo "ok: stale lists: $said"

# Not root: apt-get runs through sudo. Without sudo, or with a sudo that
# wants a password where there is no terminal to type it in, the one line
# says so before anything is tried; in a terminal sudo asks for it, and a
# wrong one, or a sudo that refuses apt-get, is quoted.
control zelmar-first-run
# sudo_case SUDO TYPED STATUS LINE: as a user with the sudo of that name in
# $work (none when empty), with no terminal or, where TYPED is not empty, in
# one where it is typed; LINE is the last one, or empty where
# zelmar-first-run is installed.
sudo_case() {
  local what="not root, sudo ${1:-none}${2:+, typed: $2}"
  remove_all
  # What root's dpkg wrote since is the user's again.
  give_to_user "$root"
  user=yes sudo_dir="${1:+$work/$1}" typed="$2" run_sh setup
  status_is "$3" "$what"
  if [ -n "$4" ]; then
    last_line_is "$4" "$what"
    [ -z "$(installed_packages)" ] || fail "$what: installed $(installed_packages)"
  else
    [ "$(installed_packages)" = zelmar-first-run ] || fail "$what: installed '$(installed_packages)'"
  fi
  echo "ok: $what: status $3${4:+: $4}"
}
sudo_case "" "" 1 "run.sh: cannot install zelmar-first-run: not running as root, and sudo is not installed"
sudo_case sudo-password "" 1 \
  "run.sh: cannot install zelmar-first-run: sudo asks for a password and there is no terminal to type it in (sudo: a password is required)"
sudo_case sudo-limited "" 1 \
  "run.sh: cannot install zelmar-first-run: Sorry, user nobody is not allowed to execute 'env' as root."
sudo_case sudo-password wrong 1 "run.sh: cannot install zelmar-first-run: sudo: 1 incorrect password attempt"
sudo_case sudo-free "" 0 ""
sudo_case sudo-password secret 0 ""

# A package dpkg knows but has not installed is installed: one chosen for
# installing but never unpacked, and one removed with its configuration
# kept. Their states are in dpkg's own words.
remove_all
dpkg --root="$root" --admindir="$admin" --force-not-root --merge-avail "$root/repo/Packages" >/dev/null
echo "zelmar-second-run install" |
  dpkg --root="$root" --admindir="$admin" --force-not-root --set-selections
control zelmar-conffile
run_setup 30
status_is 0 "zelmar-conffile"
remove zelmar-conffile
for known in "zelmar-second-run:install ok not-installed" "zelmar-conffile:deinstall ok config-files"; do
  package="${known%%:*}"
  [ "$(dpkg-query -W -f='${Status}' "$package")" = "${known#*:}" ] ||
    fail "$package: dpkg's state is '$(dpkg-query -W -f='${Status}' "$package")', not '${known#*:}'"
  control "$package"
  run_setup 30
  status_is 0 "${known#*:}"
  has_line "run.sh: installing: $package" "${known#*:}"
  installed "$package" || fail "${known#*:}: $package not installed"
  echo "ok: ${known#*:}: run.sh: installing: $package"
done

# What a package only recommends is not installed.
remove_all
control zelmar-recommending
run_setup 30
status_is 0 "recommends"
[ "$(installed_packages)" = zelmar-recommending ] ||
  fail "recommends: installed '$(installed_packages)', not zelmar-recommending alone"
echo "ok: zelmar-recommending installed without zelmar-recommended"

# Without ZELMAR_LOCK_TIMEOUT run.sh waits ten minutes for the lock.
remove_all
control zelmar-first-run
hold_lock
wait_line="run.sh: waiting up to 600 seconds for the package manager's lock, held by python3 (process $holder)"
setup_through_lock "$wait_line"
status_is 0 "default lock timeout"
installed zelmar-first-run || fail "default lock timeout: zelmar-first-run not installed"
holder=""
echo "ok: $wait_line"

# Each command installs what debian/control lists under its build profiles,
# and nothing else, and takes its steps; the fuzzer runs for the seconds it
# is given. A package for each way the game's debian/control marks one: for
# every build, for a build with its tests, for CI, for playing, for playing
# or a build with its tests (the fonts), for playing or the suite (Ninja),
# for the suite.
control zelmar-base "zelmar-check <!nocheck>" "zelmar-ci <pkg.zelmar2003.ci>" \
  "zelmar-play <pkg.zelmar2003.play>" "zelmar-play-check <!nocheck> <pkg.zelmar2003.play>" \
  "zelmar-play-suite <pkg.zelmar2003.play> <pkg.zelmar2003.suite>" "zelmar-suite <pkg.zelmar2003.suite>"
without_extras="configure build tests=OFF benchmarks=OFF; build build"
# command_case "ARGS" "PACKAGES" "STEPS": ./run.sh ARGS installs PACKAGES,
# saying so, and takes STEPS.
command_case() {
  remove_all
  : >"$ZELMAR_STEPS"
  # shellcheck disable=SC2086
  run_sh $1
  status_is 0 "./run.sh $1"
  has_line "run.sh: installing: $2" "./run.sh $1"
  ! grep -q ', which another run\.sh is using$' "$work/err" ||
    fail "./run.sh $1: waited for a build folder no other run.sh uses: $(cat "$work/err")"
  [ "$(installed_packages)" = "$2" ] ||
    fail "./run.sh $1: installed '$(installed_packages)', expected '$2'"
  local taken
  taken=$(steps)
  [ "$taken" = "$3" ] || fail "./run.sh $1: the steps '$taken', expected '$3'"
  echo "ok: ./run.sh $1: installed $2${3:+; $3}"
}
playing="zelmar-base zelmar-play zelmar-play-check zelmar-play-suite"
suite="zelmar-base zelmar-check zelmar-play-check zelmar-play-suite zelmar-suite"
# dpkg-buildpackage builds the package in its own copy of the tree, without
# running its tests (dh_auto_test would log them); it checks the build
# dependencies itself, against the private root, where only those of a
# build without its tests are.
command_case package zelmar-base "configure $package_build tests=OFF benchmarks=; build $package_build"
command_case "" "$playing" "$without_extras; zelmar2003"
command_case build "$playing" "$without_extras"
command_case bench "$suite" "configure build tests=OFF benchmarks=ON; build build; bench_rules; bench_startup ./build/app/zelmar2003; bench_startup_allocs ./build/app/zelmar2003; bench_window; bench_fairness build/bench/shuffle-heatmap.png"
command_case "fuzz 3" "$suite" \
  "configure build-fuzz tests=ON benchmarks=OFF; build build-fuzz; fuzz_cards -max_total_time=3"
command_case test "$suite" "configure build tests=ON benchmarks=ON; build build; test build; configure build-asan tests=ON benchmarks=OFF; build build-asan; test build-asan; configure build-fuzz tests=ON benchmarks=OFF; build build-fuzz; test build-fuzz"
command_case setup "$playing" ""
command_case "setup build" "$playing" ""
command_case "setup bench" "$suite" ""
command_case "setup fuzz" "$suite" ""
command_case "setup package" zelmar-base ""
command_case "setup test" "$suite" ""
command_case "setup ci" "zelmar-base zelmar-check zelmar-ci zelmar-play-check" ""

# The package is built under the usual umask whatever the caller's: its
# folders are 0755 and its files 0644, and its path is the one line on
# stdout.
run_sh setup package
caller_umask=$(umask)
umask 077
run_sh package
umask "$caller_umask"
status_is 0 "package under umask 077"
[ "$(cat "$work/out")" = "$deb" ] || fail "package: stdout is not the package's path: $(cat "$work/out")"
modes=$(dpkg-deb -c "$deb" | awk '{ print substr($1, 1, 10) " " $6 }' | sort -k2)
expected_modes=$(printf '%s\n' "drwxr-xr-x ./" "drwxr-xr-x ./usr/" "drwxr-xr-x ./usr/share/" \
  "drwxr-xr-x ./usr/share/doc/" "drwxr-xr-x ./usr/share/doc/zelmar2003/" \
  "-rw-r--r-- ./usr/share/doc/zelmar2003/changelog.gz" "drwxr-xr-x ./usr/share/zelmar2003/" \
  "-rw-r--r-- ./usr/share/zelmar2003/step.sh")
[ "$modes" = "$expected_modes" ] || fail "package under umask 077: the members' modes are: $modes"
echo "ok: ./run.sh package under umask 077: folders 0755, files 0644"

# Two builds at once in one folder: the second waits until the first is
# done, then builds; a third that may wait a second only fails.
: >"$ZELMAR_STEPS"
touch "$ZELMAR_HOLD"
run_sh_background first build
first=$!
wait_for "first build" test -e "$ZELMAR_HOLD.held"
run_sh_background second build
second=$!
wait_line="run.sh: waiting up to 600 seconds for build/, which another run.sh is using"
wait_for "line '$wait_line' from the second build" grep -qxF "$wait_line" "$work/second.err"
ZELMAR_LOCK_TIMEOUT=1 run_sh build
status_is 1 "build folder kept"
fail_line="run.sh: cannot build in build/: another run.sh is still using it after 1 seconds"
last_line_is "$fail_line" "build folder kept"
taken=$(steps)
[ "$taken" = "configure build tests=OFF benchmarks=OFF" ] ||
  fail "two builds: while the first builds, the steps '$taken'"
rm "$ZELMAR_HOLD"
wait "$first" || fail "two builds: the first failed: $(cat "$work/first.err")"
wait "$second" || fail "two builds: the second failed: $(cat "$work/second.err")"
taken=$(steps)
[ "$taken" = "build build; $without_extras" ] || fail "two builds: then the steps '$taken'"
echo "ok: $wait_line"
echo "ok: $fail_line"

# The game keeps no build folder locked: while it runs, a build goes ahead.
touch "$ZELMAR_HOLD.zelmar2003"
run_sh_background game
game=$!
wait_for "game" test -e "$ZELMAR_HOLD.zelmar2003.held"
ZELMAR_LOCK_TIMEOUT=1 run_sh build
status_is 0 "a build while the game runs"
lacks_line "$wait_line" "a build while the game runs"
rm "$ZELMAR_HOLD.zelmar2003"
wait "$game" || fail "the game's run.sh failed: $(cat "$work/game.err")"
taken=$(steps)
[ "$taken" = "$without_extras; zelmar2003; $without_extras" ] ||
  fail "a build while the game runs: the steps '$taken'"
echo "ok: a build while the game runs: $taken"

# A checkout that is built but cannot be written: ./run.sh starts the game
# as it is, ./run.sh build fails in one line.
chmod -R a-w "$tree"
give_to_user "$ZELMAR_STEPS"
# read_only_case "ARGS" STATUS LINE STEPS
read_only_case() {
  # shellcheck disable=SC2086
  user=yes run_sh $1
  status_is "$2" "read-only ./run.sh $1"
  last_line_is "$3" "read-only ./run.sh $1"
  local taken
  taken=$(steps)
  [ "$taken" = "$4" ] || fail "read-only ./run.sh $1: the steps '$taken', expected '$4'"
  echo "ok: read-only ./run.sh $1: status $2: $3"
}
read_only_case "" 0 "run.sh: build/ is read-only: starting the game as it was built there" zelmar2003
read_only_case build 1 "run.sh: cannot build in build/: it is read-only" ""
chmod -R u+w "$tree"

# What is not a number of seconds is refused at once, in one line.
# refused LINE ARGS...: ./run.sh ARGS stops with status 2 and LINE alone,
# having taken no step.
refused() {
  local line="$1"
  shift
  run_sh "$@"
  status_is 2 "./run.sh $*"
  [ "$(cat "$work/err")" = "$line" ] || fail "./run.sh $*: stderr is not '$line': $(cat "$work/err")"
  [ -z "$(steps)" ] || fail "./run.sh $*: steps taken"
  echo "ok: $line"
}
for seconds in abc 0 -5 "" 1.5 99999999999999999999; do
  refused "run.sh: fuzz: '$seconds' is not a positive number of seconds" fuzz "$seconds"
done
ZELMAR_LOCK_TIMEOUT=soon refused "run.sh: ZELMAR_LOCK_TIMEOUT: 'soon' is not a number of seconds" setup
# Nor are words a command does not take.
usage="use: ./run.sh [build|test|bench|package|fuzz [SECONDS]|setup [COMMAND]]"
refused "run.sh: build: unexpected arguments: extra; $usage" build extra
refused "run.sh: fuzz: unexpected arguments: 3 more; $usage" fuzz 3 3 more

# --help and -h: the usage on stdout, status 0, no step taken.
for flag in --help -h; do
  run_sh "$flag"
  status_is 0 "./run.sh $flag"
  [ "$(head -n 1 "$work/out")" = "Installs what each command needs on Debian 13 or 12 (the build dependencies" ] &&
    grep -qxF "  ./run.sh package  builds the Debian package (dpkg-buildpackage) and prints its path" "$work/out" ||
    fail "./run.sh $flag: stdout is not the usage: $(cat "$work/out")"
  [ ! -s "$work/err" ] || fail "./run.sh $flag: stderr: $(cat "$work/err")"
  [ -z "$(steps)" ] || fail "./run.sh $flag: steps taken"
  echo "ok: ./run.sh $flag prints the usage"
done

# Started through a link from another folder, run.sh builds its own checkout.
mkdir -p "$work/elsewhere"
ln -sf "$tree/run.sh" "$work/elsewhere/zelmar-run"
(cd "$work/elsewhere" && run_sh_path="$work/elsewhere/zelmar-run" run_sh build && status_is 0 "through a link")
taken=$(steps)
[ "$taken" = "$without_extras" ] || fail "through a link: the steps '$taken', expected '$without_extras'"
[ ! -e "$work/elsewhere/build" ] || fail "through a link: built in the link's folder"
echo "ok: through a link from another folder: $taken"

# Build-Depends that dpkg cannot read: one line (dpkg's warning and error
# joined), and a failure, before anything is installed.
control "zelmar-first-run (>> 1"
run_sh setup
status_is 1 "unreadable debian/control"
line="run.sh: cannot read debian/control's build dependencies: dpkg-checkbuilddeps: warning: can't parse dependency zelmar-first-run (>> 1; dpkg-checkbuilddeps: error: cannot parse Build-Depends/Build-Depends-Arch/Build-Depends-Indep field"
[ "$(cat "$work/err")" = "$line" ] || fail "unreadable debian/control: stderr is not '$line': $(cat "$work/err")"
echo "ok: $line"

# No network on a fresh system: the lists cannot be fetched, and the line
# says so first, with apt's reasons, whatever words apt has for them, for
# dpkg-dev, installed first.
echo "deb [trusted=yes] http://127.0.0.1:1/debian bookworm main" >"$root/etc/apt/sources.list"
rm -rf "$root/var/lib/apt/lists"/* "$root/var/cache/apt"/*.bin
mkdir -p "$root/var/lib/apt/lists/partial"
remove_all
remove build-essential debhelper dpkg-dev
control zelmar-first-run
run_setup 30
status_is 1 "no network"
fail_start="run.sh: cannot install dpkg-dev: the package lists could not be fetched (Failed to fetch http://127.0.0.1:1/debian/dists/bookworm/InRelease "
fail_end="); apt-get: Unable to locate package dpkg-dev"
last=$(tail -n 1 "$work/err")
case "$last" in
  "$fail_start"*"127.0.0.1"*"$fail_end") ;;
  *) fail "no network: the last line is not '$fail_start...$fail_end': $(cat "$work/err")" ;;
esac
last_line_is "$last" "no network"
echo "ok: $last"
