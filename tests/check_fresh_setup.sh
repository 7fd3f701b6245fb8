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
# Usage: tests/check_fresh_setup.sh RELEASE CACHE_DIR [export|clone] [STEP]...
#   RELEASE    bookworm (Debian 12) or trixie (Debian 13)
#   CACHE_DIR  keeps the base system and every package downloaded, so that a
#              later run on this machine downloads nothing again; the fresh
#              systems and their logs are made there too
#   STEP       build, test or install=DEB (that package file); build and
#              test unless told
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
release="${1:?usage: check_fresh_setup.sh RELEASE CACHE_DIR [export|clone] [STEP]...}"
cache="${2:?usage: check_fresh_setup.sh RELEASE CACHE_DIR [export|clone] [STEP]...}"
source_kind="${3:-export}"
shift $(($# < 3 ? $# : 3))
steps="${*:-build test}"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"

fail() {
  echo "FAIL: $release: $*" >&2
  exit 1
}

case "$release" in bookworm | trixie) ;; *) fail "not a supported release: $release" ;; esac
case "$source_kind" in export | clone) ;; *) fail "the tree comes as export or clone, not $source_kind" ;; esac
[ "$(id -u)" -eq 0 ] || fail "needs root (for debootstrap and chroot)"
command -v debootstrap >/dev/null || fail "needs debootstrap"

mkdir -p "$cache/$release"
work=$(cd "$cache/$release" && pwd)
archives="$work/archives"
mkdir -p "$archives/partial" "$work/debootstrap-debs"

# The base system, made once and never changed: each command gets a copy.
base="$work/base"
if [ ! -x "$base/usr/bin/apt-get" ]; then
  rm -rf "$base"
  debootstrap --variant=minbase --cache-dir="$work/debootstrap-debs" "$release" "$base" \
    "$mirror" >"$work/debootstrap.log" 2>&1 || fail "debootstrap: $(tail -n 5 "$work/debootstrap.log")"
fi

root=""
mounted=()
# Ends what still runs inside the fresh system (a chroot shares the host's
# processes) and unmounts what was mounted into it.
cleanup() {
  local i pid
  if [ -n "$root" ]; then
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null || true
    done
  fi
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  mounted=()
}
trap cleanup EXIT

# Whatever a run that was killed left mounted below a folder, so that
# removing the folder never reaches into the host's /dev or the cache.
unmount_below() {
  local point
  for point in $(awk -v top="$1/" 'index($2, top) == 1 { print $2 }' /proc/self/mounts | sort -r); do
    umount -l "$point"
  done
}

mount_into() {
  mount "$@" && mounted+=("${*: -1}")
}

# A copy of the base system in $root with the tree in /src, the host's /proc,
# /sys and /dev, and the package cache shared by every run.
fresh_root() {
  cleanup
  root="$work/$1"
  unmount_below "$root"
  rm -rf --one-file-system "$root"
  cp -a "$base" "$root"
  case "$source_kind" in
    clone) git clone --quiet "$source_dir" "$root/src" ;;
    export)
      mkdir -p "$root/src"
      (cd "$source_dir" && git archive --format=tar HEAD) | tar -xf - -C "$root/src"
      ;;
  esac
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_into -t proc proc "$root/proc"
  mount_into -t sysfs -o ro sysfs "$root/sys"
  mount_into --rbind /dev "$root/dev"
  mount_into -t tmpfs tmpfs "$root/tmp"
  mount_into --bind "$archives" "$root/var/cache/apt/archives"
}

# Runs a command in the fresh system as root, with the environment of a new
# root shell, its output in $work/NAME.log.
in_root() {
  local log="$1"
  shift
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    TERM=dumb ${CI:+CI=$CI} /bin/sh -c "cd /src && $*" >>"$log" 2>&1
}

# apt's summary of what the run installed and downloaded, and its time.
report() {
  local name="$1" log="$2" seconds="$3"
  local installed download
  installed=$(sed -n 's/^.* \([0-9]*\) newly installed.*$/\1/p' "$log" | awk '{ n += $1 } END { print n + 0 }')
  download=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' "$log" | paste -sd' ' -)
  echo "$release: $name: $installed packages installed (${download:-nothing} to fetch), $((seconds / 60)) min $((seconds % 60)) s"
}

check_build() {
  local log="$work/build.log" start=$SECONDS status=0
  fresh_root build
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
  fresh_root test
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
  fresh_root install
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
