# Fresh Debian systems in chroots, shared by the checks that run on a freshly
# installed release (check_fresh_setup.sh, check_debian_build.sh).
# Sourced with release (bookworm or trixie) and cache (CACHE_DIR) set; needs
# root and debootstrap.
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"

fail() {
  echo "FAIL: $release: $*" >&2
  exit 1
}

case "$release" in bookworm | trixie) ;; *) fail "not a supported release: $release" ;; esac

# prepare_base: checks the host, sets work (CACHE_DIR/RELEASE), archives
# (the package cache every system of the release shares) and base (the
# minbase system, made here if there is none yet and never changed: each run
# gets a copy).
prepare_base() {
  [ "$(id -u)" -eq 0 ] || fail "needs root (for debootstrap and chroot)"
  command -v debootstrap >/dev/null || fail "needs debootstrap"
  mkdir -p "$cache/$release"
  work=$(cd "$cache/$release" && pwd)
  archives="$work/archives"
  mkdir -p "$archives/partial" "$work/debootstrap-debs"
  base="$work/base"
  if [ ! -x "$base/usr/bin/apt-get" ]; then
    rm -rf "$base"
    debootstrap --variant=minbase --cache-dir="$work/debootstrap-debs" "$release" "$base" \
      "$mirror" >"$work/debootstrap.log" 2>&1 || fail "debootstrap: $(tail -n 5 "$work/debootstrap.log")"
  fi
}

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

# enter_root NAME: the system $work/NAME, as a fresh_root left it, in $root
# with the host's /proc, /sys and /dev, an empty /tmp and the package cache
# shared by every run.
enter_root() {
  cleanup
  root="$work/$1"
  unmount_below "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_into -t proc proc "$root/proc"
  mount_into -t sysfs -o ro sysfs "$root/sys"
  mount_into --rbind /dev "$root/dev"
  mount_into -t tmpfs tmpfs "$root/tmp"
  mount_into --bind "$archives" "$root/var/cache/apt/archives"
}

# fresh_root NAME: a new copy of the base system in $work/NAME, entered.
fresh_root() {
  cleanup
  root="$work/$1"
  unmount_below "$root"
  rm -rf --one-file-system "$root"
  cp -a "$base" "$root"
  enter_root "$1"
}

# Runs a command in the fresh system as root, in ${in_dir:-/src}, with the
# environment of a new root shell, its output added to the log given.
in_root() {
  local log="$1"
  shift
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    TERM=dumb ${CI:+CI=$CI} /bin/sh -c "cd ${in_dir:-/src} && $*" >>"$log" 2>&1
}

# apt's summary of what the run installed and downloaded, and its time.
report() {
  local name="$1" log="$2" seconds="$3"
  local installed download
  installed=$(sed -n 's/^.* \([0-9]*\) newly installed.*$/\1/p' "$log" | awk '{ n += $1 } END { print n + 0 }')
  download=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' "$log" | paste -sd' ' -)
  echo "$release: $name: $installed packages installed (${download:-nothing} to fetch), $((seconds / 60)) min $((seconds % 60)) s"
}
