#!/bin/bash
# The README's two commands on a freshly installed Debian of either supported
# release (a debootstrap minbase system in a chroot), as a new player and a
# new developer meet them:
#   ./run.sh build   installs only what building and playing need and builds
#                    the game, which then runs (offscreen, there being no
#                    display); a plain CMake build then needs nothing more;
#   ./run.sh test    installs the rest and passes, the whole suite;
#   install=DEB      that Debian package installs with apt, as the README
#                    says, and the packaged game runs; then it purges,
#                    leaving nothing behind.
# Each runs in its own fresh copy of the base system. The tree comes in as a
# clone of the repository, history and all, or as an export without .git, as
# a release tarball has it (the default; git archive of HEAD).
# Prints how many packages each command installed, how much it downloaded
# and how long it took.
#
# Not part of the ctest run: .ci/run runs it for the release the machine does
# not run itself. Needs root and debootstrap.
# Usage: tests/packaging/check_fresh_setup.sh RELEASE CACHE_DIR [export|clone] [STEP]...
#   RELEASE    bookworm (Debian 12) or trixie (Debian 13)
#   CACHE_DIR  keeps the base system and every package downloaded, so that a
#              later run on this machine downloads nothing again; the fresh
#              systems and their logs are made there too
#   STEP       build, test or install=DEB (that package file); build and
#              test unless told
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
release="${1:?usage: check_fresh_setup.sh RELEASE CACHE_DIR [export|clone] [STEP]...}"
cache="${2:?usage: check_fresh_setup.sh RELEASE CACHE_DIR [export|clone] [STEP]...}"
source_kind="${3:-export}"
shift $(($# < 3 ? $# : 3))
steps="${*:-build test}"
source "$source_dir/tests/packaging/chroot_lib.sh"
case "$source_kind" in export | clone) ;; *) fail "the tree comes as export or clone, not $source_kind" ;; esac
prepare_base

# A copy of the base system in $root with the tree in /src.
fresh_tree() {
  fresh_root "$1"
  case "$source_kind" in
    clone) git clone --quiet "$source_dir" "$root/src" ;;
    export)
      mkdir -p "$root/src"
      (cd "$source_dir" && git archive --format=tar HEAD) | tar -xf - -C "$root/src"
      ;;
  esac
}

check_build() {
  local log="$work/build.log" start=$SECONDS status=0
  fresh_tree build
  : >"$log"
  in_root "$log" ./run.sh build || fail "./run.sh build: $(tail -n 20 "$log")"
  [ -x "$root/src/build/app/zelmar2003" ] || fail "./run.sh build made no game"
  report "./run.sh build" "$log" $((SECONDS - start))
  # The game starts with what was installed and runs until it is stopped.
  in_root "$log" XDG_RUNTIME_DIR=/tmp QT_QPA_PLATFORM=offscreen timeout 5 ./build/app/zelmar2003 ||
    status=$?
  [ "$status" -eq 124 ] || fail "the game did not keep running (status $status): $(tail -n 5 "$log")"
  # A plain CMake build, as a user who builds by hand, needs nothing more.
  in_root "$log" "cmake -S . -B /tmp/plain >/dev/null && cmake --build /tmp/plain -j \$(nproc)" ||
    fail "a plain CMake build: $(tail -n 20 "$log")"
  [ -x "$root/tmp/plain/app/zelmar2003" ] || fail "a plain CMake build made no game"
  local tool
  for tool in xvfb valgrind clang lintian orca weston imagemagick qt6-svg-dev; do
    if chroot "$root" dpkg-query -W -f='${Status}\n' "$tool" 2>/dev/null | grep -q 'ok installed'; then
      fail "./run.sh build installed $tool, which only the tests need"
    fi
  done
}

check_test() {
  local log="$work/test.log" start=$SECONDS
  fresh_tree test
  : >"$log"
  in_root "$log" ./run.sh test || fail "./run.sh test: $(grep -E 'tests passed|FAIL|Failed|\*\*\*' "$log" | tail -n 40)"
  # Code builds without a warning on either release.
  ! grep -E ':[0-9]+:[0-9]+: warning: |ld: warning: ' "$log" || fail "the build warns (above)"
  report "./run.sh test" "$log" $((SECONDS - start))
  grep -E '^[0-9]+% tests passed' "$log" | sed "s/^/$release: /"
}

# The package installed with what it depends on and recommends, as a
# player installs it; the game runs; purged, it leaves no file behind.
check_install() {
  local deb="$1" log="$work/install.log" start=$SECONDS status=0
  [ -f "$deb" ] || fail "no package to install: $deb"
  deb=$(realpath "$deb")
  fresh_tree install
  : >"$log"
  cp "$deb" "$root/tmp/"
  local package="/tmp/${deb##*/}"
  in_root "$log" "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $package" ||
    fail "apt-get install ${deb##*/}: $(tail -n 20 "$log")"
  report "apt-get install ${deb##*/}" "$log" $((SECONDS - start))
  in_root "$log" XDG_RUNTIME_DIR=/tmp QT_QPA_PLATFORM=offscreen timeout 5 /usr/games/zelmar2003 ||
    status=$?
  [ "$status" -eq 124 ] || fail "the packaged game did not keep running (status $status): $(tail -n 5 "$log")"
  local files
  files=$(chroot "$root" dpkg-query -L zelmar2003 | while read -r file; do
    [ -d "$root$file" ] || echo "$file"
  done)
  in_root "$log" "DEBIAN_FRONTEND=noninteractive apt-get purge -y zelmar2003" ||
    fail "apt-get purge: $(tail -n 20 "$log")"
  local file
  for file in $files; do
    [ ! -e "$root$file" ] || fail "purged, the package left $file"
  done
  ! chroot "$root" dpkg-query -W zelmar2003 >/dev/null 2>&1 || fail "purged, dpkg still knows zelmar2003"
  echo "$release: ${deb##*/} installed, ran and purged ($(wc -w <<<"$files") files)"
}

for step in $steps; do
  case "$step" in
    build) check_build ;;
    test) check_test ;;
    install=*) check_install "${step#install=}" ;;
    *) fail "no such step: $step" ;;
  esac
done
cleanup
echo "$release: fresh set-up passed ($source_kind; logs in $work)"
