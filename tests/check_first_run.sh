#!/bin/bash
# run.sh's installing, against the real apt-get and dpkg working on a
# private package root (APT_CONFIG, DPKG_ADMINDIR) with a local repository
# of two empty packages: the package lists are fetched only when apt does
# not know a package; while another process holds dpkg's lock (an fcntl
# lock, held from Python as apt holds it) run.sh says what it waits for and
# how long, waits and goes on; when the lock is not released, or a package
# does not exist, or the lists cannot be updated, it fails with one line
# that names the packages and why.
# Usage: check_first_run.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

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
for package in zelmar-first-run zelmar-second-run; do
  mkdir -p "$work/$package/DEBIAN"
  printf '%s\n' "Package: $package" "Version: 1.0" "Architecture: all" \
    "Maintainer: Zelmar 2003 developers <zelmar@users.noreply.github.com>" \
    "Description: an empty package for run.sh's test" >"$work/$package/DEBIAN/control"
  dpkg-deb --root-owner-group --build "$work/$package" "$root/repo/${package}_1.0_all.deb" >/dev/null
done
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
export APT_CONFIG="$root/apt.conf" DPKG_ADMINDIR="$admin"

# Where run.sh is not run as root it calls sudo; here that only runs it.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/sudo"
export PATH="$work/bin:$PATH"

# run.sh reads the list beside it: a copy of it with a list of our own.
tree="$work/tree"
mkdir -p "$tree"
cp "$source_dir/run.sh" "$tree/"
list() { printf '%s\n' "# The test's packages" "[play]" "$@" >"$tree/debian-packages.txt"; }

# run_setup TIMEOUT: run.sh setup, its stderr in $work/err, status in $status.
run_setup() {
  status=0
  ZELMAR_LOCK_TIMEOUT="$1" "$tree/run.sh" setup >"$work/out" 2>"$work/err" || status=$?
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
remove() { dpkg --root="$root" --admindir="$admin" --force-not-root -r "$@" >/dev/null; }
has_line() { grep -qxF "$1" "$work/err" || fail "$2: no line '$1' in: $(cat "$work/err")"; }
lacks_line() { ! grep -qxF "$1" "$work/err" || fail "$2: '$1' although it should not: $(cat "$work/err")"; }
last_line_is() {
  [ "$(tail -n 1 "$work/err")" = "$1" ] || fail "$2: the last line is not '$1': $(cat "$work/err")"
  ! grep -q '^E: ' "$work/err" || fail "$2: apt's errors shown beside the one line: $(cat "$work/err")"
}

# hold_lock SECONDS: holds dpkg's two locks from another process, as apt
# and dpkg hold them, for that long; $holder is its pid.
hold_lock() {
  rm -f "$work/locked"
  python3 - "$admin" "$1" "$work/locked" <<'EOF' &
import fcntl, sys, time
frontend = open(sys.argv[1] + "/lock-frontend", "a")
fcntl.lockf(frontend, fcntl.LOCK_EX)
lock = open(sys.argv[1] + "/lock", "a")
fcntl.lockf(lock, fcntl.LOCK_EX)
open(sys.argv[3], "w").close()
time.sleep(float(sys.argv[2]))
EOF
  holder=$!
  for _ in $(seq 100); do
    [ -e "$work/locked" ] && return 0
    sleep 0.05
  done
  fail "the lock holder did not start"
}
trap '[ -z "${holder:-}" ] || kill "$holder" 2>/dev/null || true' EXIT

# A fresh system: no package lists. They are fetched first, then installed.
list zelmar-first-run
run_setup 30
[ "$status" -eq 0 ] || fail "first run: status $status: $(cat "$work/err")"
has_line "run.sh: installing: zelmar-first-run" "first run"
has_line "run.sh: updating the package lists" "first run"
installed zelmar-first-run || fail "first run: zelmar-first-run not installed"
[ ! -s "$work/out" ] || fail "first run: apt wrote to stdout: $(cat "$work/out")"
echo "ok: without package lists they are fetched, then the package installed"

# Nothing missing: nothing is done, nothing said.
run_setup 30
if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
  fail "nothing missing: status $status: $(cat "$work/err")"
fi
echo "ok: nothing missing, nothing done"

# The lock held for two seconds: run.sh says so, waits, installs. The lists
# are known: no update.
list zelmar-first-run zelmar-second-run
remove zelmar-first-run
hold_lock 2
run_setup 30
[ "$status" -eq 0 ] || fail "lock held for 2 s: status $status: $(cat "$work/err")"
wait_line="run.sh: waiting up to 30 seconds for the package manager's lock, held by python3 (process $holder)"
has_line "$wait_line" "lock held for 2 s"
lacks_line "run.sh: updating the package lists" "lock held for 2 s"
grep -q "^Waiting for cache lock: Could not get lock $admin/lock-frontend. It is held by process $holder (python3)" \
  "$work/err" || fail "lock held for 2 s: apt did not wait for the lock: $(cat "$work/err")"
installed zelmar-first-run || fail "lock held for 2 s: zelmar-first-run not installed"
installed zelmar-second-run || fail "lock held for 2 s: zelmar-second-run not installed"
wait "$holder"
echo "ok: $wait_line"

# The lock never released: one line, and a failure.
remove zelmar-first-run zelmar-second-run
hold_lock 60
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
# gives apt's reason.
list zelmar-first-run zelmar-no-such-package
run_setup 30
[ "$status" -eq 1 ] || fail "unknown package: status $status, expected 1: $(cat "$work/err")"
[ "$(grep -cxF 'run.sh: updating the package lists' "$work/err")" -eq 1 ] ||
  fail "unknown package: the lists not updated exactly once: $(cat "$work/err")"
fail_line="run.sh: cannot install zelmar-first-run zelmar-no-such-package: Unable to locate package zelmar-no-such-package"
last_line_is "$fail_line" "unknown package"
echo "ok: $fail_line"

# The update fails too (a repository gone): the line gives its reasons after
# the install's.
echo "deb [trusted=yes] file:$root/gone ./" >>"$root/etc/apt/sources.list"
list zelmar-no-such-package
run_setup 30
[ "$status" -eq 1 ] || fail "failed update: status $status, expected 1: $(cat "$work/err")"
fail_line="run.sh: cannot install zelmar-no-such-package: Unable to locate package zelmar-no-such-package; Failed to fetch file:$root/gone/./Packages  File not found - $root/gone/./Packages (2: No such file or directory); Some index files failed to download. They have been ignored, or old ones used instead."
last_line_is "$fail_line" "failed update"
echo "ok: $fail_line"
