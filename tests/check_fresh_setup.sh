#!/bin/bash
# The set-up on a freshly installed Debian 12 (a debootstrap minbase system
# in a chroot), as a new player and a new developer meet it: ./run.sh build
# must install only what building and playing need and build the game,
# which then runs (offscreen, there being no display);
# ./run.sh setup test must install what the suite needs, after which the
# whole default preset builds and a few quick tests pass. Prints how many
# packages each installed and how much it downloaded.
#
# Not part of the ctest run: it downloads several hundred megabytes and takes
# about ten minutes. Needs root and debootstrap.
# Usage: tests/check_fresh_setup.sh WORK_DIR   (the base system is kept there)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work="$1"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
mkdir -p "$work"
work=$(cd "$work" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

base="$work/base"
if [ ! -x "$base/usr/bin/apt-get" ]; then
  rm -rf "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap: $(tail -n 5 "$work/debootstrap.log")"
fi

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

# A copy of the base system in $root, with this tree (what git tracks, and new
# files it does not ignore) in /src, and /proc and /dev from the host.
fresh_root() {
  root="$work/$1"
  rm -rf "$root"
  cp -a "$base" "$root"
  mkdir -p "$root/src"
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar -cf - --no-recursion) | tar -xf - -C "$root/src"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --bind /dev "$root/dev" && mounted+=("$root/dev")
}

# Runs a command in the chroot as root, its output in WORK_DIR/NAME.log.
in_root() {
  local root="$1" log="$2"
  shift 2
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CMAKE_BUILD_PARALLEL_LEVEL=8 /bin/sh -c "cd /src && $*" >>"$log" 2>&1
}

# apt's summary of what the run installed and downloaded.
report() {
  local name="$1" log="$2"
  local installed download disk
  installed=$(sed -n 's/^.* \([0-9]*\) newly installed.*$/\1/p' "$log" | awk '{ n += $1 } END { print n + 0 }')
  download=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' "$log" | paste -sd' ' -)
  disk=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' \
    "$log" | paste -sd' ' -)
  [ -n "$download" ] || fail "$name: no download size in $log"
  echo "$name: $installed packages installed, $download downloaded, $disk on disk"
}

# Playing: the play group only, then the game builds.
fresh_root play
log="$work/play.log"
: >"$log"
in_root "$root" "$log" ./run.sh build || fail "./run.sh build: $(tail -n 20 "$log")"
[ -x "$root/src/build/app/zelmar2003" ] || fail "./run.sh build made no game"
# The game starts with what was installed (offscreen: there is no display),
# and runs until it is stopped.
status=0
in_root "$root" "$log" XDG_RUNTIME_DIR=/tmp QT_QPA_PLATFORM=offscreen timeout 5 ./build/app/zelmar2003 ||
  status=$?
[ "$status" -eq 124 ] || fail "the game did not keep running (status $status): $(tail -n 5 "$log")"
for tool in xvfb valgrind clang lintian orca weston imagemagick qt6-svg-dev; do
  if chroot "$root" dpkg-query -W -f='${Status}\n' "$tool" 2>/dev/null | grep -q 'ok installed'; then
    fail "./run.sh build installed $tool, which only the tests need"
  fi
done
report "./run.sh build (play)" "$log"
cleanup
mounted=()

# Testing: everything ./run.sh test installs, then the default preset (tests
# and benchmarks included) configures and builds, and quick tests pass.
fresh_root test
log="$work/test.log"
: >"$log"
in_root "$root" "$log" ./run.sh setup test || fail "./run.sh setup test: $(tail -n 20 "$log")"
report "./run.sh setup test" "$log"
in_root "$root" "$log" 'cmake --preset default && cmake --build --preset default' ||
  fail "the default preset does not build: $(tail -n 20 "$log")"
in_root "$root" "$log" \
  "ctest --preset default -R '^(tst_rules_primitives|tst_table_state|tst_icons|install_data)\$'" ||
  fail "quick tests: $(tail -n 30 "$log")"
echo "fresh set-up passed (logs in $work)"
