#!/bin/bash
# The Debian source package built and judged as Debian does, on a freshly
# installed system of either supported release (a debootstrap minbase system
# in a chroot):
#   build        the tree exported without git (git archive of HEAD, or a
#                plain copy of a tree that is not a checkout), build-essential
#                and the Build-Depends installed with apt-get build-dep
#                (no profile: the tests run), then dpkg-buildpackage -us -uc,
#                source and binaries, as an unprivileged user; the unit and
#                offscreen tests pass at build time
#   lintian      the release's lintian on the .changes, the .dsc and each
#                .deb, every level shown: no tag remains that is not
#                overridden
#   blhc         the build log shows every hardening flag on every compile
#                and link
#   autopkgtest  debian/tests run against the built packages
#   piuparts     the package installs and purges cleanly in a fresh system
#   reprotest    two builds, with the build path, environment, file order,
#                home, locale, time, time zone, umask and PATH varied, give
#                the very same packages
# Each step prints its verdict and its time; lintian, blhc, autopkgtest,
# piuparts and reprotest work on what the last build left in CACHE_DIR.
#
# Not part of the ctest run: run by CI. Needs root and debootstrap.
# Usage: tests/packaging/check_debian_build.sh RELEASE CACHE_DIR [STEP]...
#   RELEASE    bookworm (Debian 12) or trixie (Debian 13)
#   CACHE_DIR  as check_fresh_setup.sh has it: the base system and every
#              package downloaded, shared with that check, and the systems
#              and logs of this one
#   STEP       build, lintian, blhc, autopkgtest, piuparts or reprotest;
#              all of them unless told
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
release="${1:?usage: check_debian_build.sh RELEASE CACHE_DIR [STEP]...}"
cache="${2:?usage: check_debian_build.sh RELEASE CACHE_DIR [STEP]...}"
shift 2
steps="${*:-build lintian blhc autopkgtest piuparts reprotest}"
source "$source_dir/tests/packaging/chroot_lib.sh"
for step in $steps; do
  case "$step" in build | lintian | blhc | autopkgtest | piuparts | reprotest) ;; *) fail "no such step: $step" ;; esac
done
prepare_base

package=$(sed -n '1s/^\([^ ]*\) (.*$/\1/p' "$source_dir/debian/changelog")
version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*$/\1/p' "$source_dir/debian/changelog")
[ -n "$package" ] && [ -n "$version" ] || fail "no package and version in debian/changelog"
arch=$(dpkg --print-architecture)
# The tree in each system, where the build user can write next to it (the
# packages go to its parent folder).
tree="/build/$package-$version"
out="$work/deb-packages"
jobs=$(nproc)

# export_tree DIR: the tree as a release has it, without git: HEAD of a
# checkout, or a copy of a tree that is not one, without its build folders.
export_tree() {
  mkdir -p "$1"
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source_dir" archive --format=tar HEAD | tar -xf - -C "$1"
  else
    tar -cf - -C "$source_dir" --exclude=./.git --exclude='./build*' . | tar -xf - -C "$1"
  fi
}

# The system of a step that passed, removed (its log stays): only the
# build's is used again.
drop_root() {
  cleanup
  rm -rf --one-file-system "$root"
  root=""
}

# A digest of every file of a tree, to tell whether two trees are the same.
tree_sum() {
  (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)
}

# as_builder COMMAND: the command run by the build user in the tree.
as_builder() {
  echo "runuser -u builder -- env DEB_BUILD_OPTIONS=parallel=$jobs $*"
}

seconds() {
  echo "$(($1 / 60)) min $(($1 % 60)) s"
}

# apt-get's count of the packages a log's runs installed.
installed() {
  sed -n 's/^.* \([0-9]*\) newly installed.*$/\1/p' "$1" | awk '{ n += $1 } END { print n + 0 }'
}

apt_install="DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends"

# A fresh system with the tree in $tree, build-essential and the
# Build-Depends installed, and the build user owning /build. apt-get
# build-dep in a chroot, rather than sbuild: sbuild needs a schroot or an
# unshare set-up of its own, and this does what sbuild does, in the kind of
# chroot this machine can make.
build_root() {
  local name="$1" log="$2"
  fresh_root "$name"
  export_tree "$root$tree"
  in_dir="$tree"
  : >"$log"
  in_root "$log" "apt-get update && $apt_install build-essential &&" \
    "DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends ./" ||
    fail "apt-get build-dep: $(tail -n 20 "$log")"
  in_root "$log" "useradd --create-home --shell /bin/sh builder && chown -R builder:builder /build" ||
    fail "no build user: $(tail -n 5 "$log")"
}

check_build() {
  local log="$work/deb-build.log" deps="$work/deb-build-deps.log" start=$SECONDS
  rm -rf "$out"
  build_root deb-build "$deps"
  local sum
  sum=$(tree_sum "$root$tree")
  # The log opens with the build's options, as a build daemon's does: blhc
  # reads the number of parallel jobs there, and looks that many lines on
  # for the command of each object CMake says it is building.
  echo "DEB_BUILD_OPTIONS=parallel=$jobs" >"$log"
  in_root "$log" "$(as_builder dpkg-buildpackage -us -uc)" ||
    fail "dpkg-buildpackage: $(grep -E 'tests passed|\*\*\*Failed|Failed  |FAIL!|error:' "$log" | tail -n 40; tail -n 15 "$log")"
  mkdir -p "$out"
  local changes="${package}_${version}_$arch.changes" files file
  [ -f "$root/build/$changes" ] || fail "dpkg-buildpackage made no $changes"
  files=$(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$root/build/$changes")
  for file in "$changes" $files; do
    cp "$root/build/$file" "$out/" || fail "$changes lists $file, which is not there"
  done
  echo "$sum" >"$out/tree.sha256"
  # The code builds without a warning on either release.
  ! grep -E ':[0-9]+:[0-9]+: warning: |ld: warning: ' "$log" || fail "the build warns (above)"
  local tests
  tests=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)
  [ -n "$tests" ] || fail "the build ran no tests"
  echo "$release: build: dpkg-buildpackage -us -uc passed, $(installed "$deps") packages installed, $tests; made $(tr '\n' ' ' <<<"$files")in $(seconds $((SECONDS - start)))"
}

# The build's packages, as the last build step left them.
need_build() {
  [ -d "$work/deb-build$tree/debian" ] && [ -f "$out/${package}_${version}_$arch.changes" ] ||
    fail "no build to check: run the build step first"
}

# The release's lintian on every file the build made, at every level, the
# overridden tags shown too: none but those may remain.
check_lintian() {
  local log="$work/deb-lintian.log" install="$work/deb-lintian-install.log" start=$SECONDS status=0
  need_build
  enter_root deb-build
  in_dir=/build
  : >"$install"
  in_root "$install" "apt-get update && $apt_install lintian" || fail "apt-get install lintian: $(tail -n 20 "$install")"
  # Some overrides serve one release's lintian only, and the other would
  # report them with a tag that no override silences: Debian 12's calls an
  # override of a tag it does not know an alien tag (an error), Debian 13's
  # calls an override of a tag it does not give the package unused. That tag
  # is disabled here, and checked in its stead: Debian 12's lintian must not
  # know the tags (known to Debian 13's) of those overrides; Debian 13's must
  # not give the package the tags it is told to ignore.
  local suppress newer_tags="" older_tags=""
  case "$release" in
    bookworm)
      suppress=alien-tag
      # Debian 13's lintian validates AppStream metadata with appstreamcli.
      newer_tags="appstream-metadata-validation-failed"
      ;;
    trixie)
      # Debian 12's lintian is older than the Standards-Version and than
      # @recommends@ in a test's Depends.
      older_tags="newer-standards-version testsuite-dependency-has-unparsable-elements"
      suppress=${older_tags// /,}
      ;;
  esac
  local files
  files="${package}_${version}_$arch.changes ${package}_$version.dsc $(cd "$out" && echo ./*.deb)"
  local lintian="runuser -u builder -- lintian --pedantic --display-info --display-experimental --info --suppress-tags $suppress"
  : >"$log"
  in_root "$log" "$lintian --fail-on error,warning $files" || status=$?
  # The overridden tags, in a run of their own: Debian 12's lintian counts
  # the overridden tags it shows as given.
  : >"$log.overridden"
  in_root "$log.overridden" "$lintian --show-overrides --fail-on none $files" ||
    fail "lintian: $(grep -v '^N:' "$log.overridden" | tail -n 20)"
  local tags remaining
  lintian=$(chroot "$root" dpkg-query -W -f='${Version}' lintian)
  tags=$(sed -n 's/^\([EWIPXO]\): \([^:]*\): \([^ ]*\).*$/\1: \2: \3/p' "$log" "$log.overridden" | sort -u)
  if [ -n "$tags" ]; then
    sed "s/^/$release: lintian $lintian: /" <<<"$tags"
  fi
  remaining=$(grep -E '^[EWIPX]: ' "$log" || true)
  [ -z "$remaining" ] || fail "lintian $lintian (status $status): $remaining"
  [ "$status" -eq 0 ] || fail "lintian $lintian: status $status: $(grep -v '^N:' "$log" | tail -n 20)"
  # The tag of every override, whatever package, type or architecture it is
  # given for.
  local known tag
  known=$(chroot "$root" lintian-explain-tags --list-tags)
  for tag in $(sed -n -e '/^#/d' -e 's/^[a-z0-9.+-]*\( [a-z]*\)\?\( \[[^]]*\]\)\?: //' -e 's/^\([^ ]\+\).*$/\1/p' \
    "$root$tree"/debian/*lintian-overrides "$root$tree"/debian/source/lintian-overrides 2>/dev/null); do
    if ! grep -qxF "$tag" <<<"$known"; then
      grep -qw -- "$tag" <<<"$newer_tags" || fail "lintian $lintian: an override names a tag it does not know: $tag"
    fi
  done
  if [ -n "$older_tags" ]; then
    local given=""
    : >"$log.older"
    in_root "$log.older" "runuser -u builder -- lintian --pedantic --display-info --display-experimental" \
      "--no-override --tags ${older_tags// /,} $files" || given=$(cat "$log.older")
    given+=$(grep -E '^[EWIPX]: ' "$log.older" || true)
    [ -z "$given" ] || fail "lintian $lintian gives what only Debian 12's should: $given"
  fi
  # Where lintian validates the AppStream metadata, its override hides no
  # more than the homepage the game does not have.
  if grep -q '^O: .* appstream-metadata-validation-failed ' "$log.overridden"; then
    local problems
    rm -rf "$root/tmp/unpacked"
    dpkg-deb -x "$out/${package}_${version}_$arch.deb" "$root/tmp/unpacked"
    problems=$(chroot "$root" appstreamcli validate-tree --no-net /tmp/unpacked 2>&1 | grep -E '^ *[EW]: ' || true)
    [ "$(sed 's/^ *\([EW]\): [^ ]* /\1: /' <<<"$problems")" = "W: url-homepage-missing" ] ||
      fail "appstreamcli validate-tree: $problems"
  fi
  echo "$release: lintian $lintian: no tag remains ($(grep -c '^O: ' "$log.overridden" || true) overridden)," \
    "$(installed "$install") packages installed, $(seconds $((SECONDS - start)))"
}

# Every compile and link in the build log with the hardening flags.
check_blhc() {
  local log="$work/deb-blhc.log" start=$SECONDS status=0
  need_build
  enter_root deb-build
  in_dir=/build
  : >"$log"
  in_root "$log" "apt-get update && $apt_install blhc" || fail "apt-get install blhc: $(tail -n 20 "$log")"
  cp "$work/deb-build.log" "$root/tmp/build.log"
  local result
  result=$(chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 blhc --all --debian /tmp/build.log 2>&1) ||
    status=$?
  local blhc
  blhc=$(chroot "$root" dpkg-query -W -f='${Version}' blhc)
  [ "$status" -eq 0 ] && [ -z "$result" ] || fail "blhc $blhc --all --debian (status $status): $result"
  echo "$release: blhc $blhc --all --debian: no flag missing, $(installed "$log") packages installed, $(seconds $((SECONDS - start)))"
}

# debian/tests run against the built packages in a fresh system, by the
# null runner: the tests install what they need into this system.
check_autopkgtest() {
  local log="$work/deb-autopkgtest.log" start=$SECONDS status=0
  need_build
  fresh_root deb-autopkgtest
  export_tree "$root$tree"
  [ -f "$root$tree/debian/tests/control" ] || fail "no debian/tests/control in the tree"
  cp "$out"/*.deb "$root/build/"
  in_dir=/build
  : >"$log"
  in_root "$log" "apt-get update && $apt_install autopkgtest" || fail "apt-get install autopkgtest: $(tail -n 20 "$log")"
  in_root "$log" "autopkgtest --output-dir=/build/autopkgtest-out --summary-file=/build/summary" \
    "$(cd "$out" && echo ./*.deb) $tree/ -- null" || status=$?
  [ -s "$root/build/summary" ] || fail "autopkgtest (status $status) ran no test: $(tail -n 20 "$log")"
  cp "$root/build/summary" "$work/deb-autopkgtest.summary"
  sed "s/^/$release: autopkgtest: /" "$work/deb-autopkgtest.summary"
  # 2: a test was skipped, as its restrictions may ask (or a flaky one
  # failed, which fails here too).
  case "$status" in 0 | 2) ;; *) fail "autopkgtest: status $status" ;; esac
  ! grep -q ' FAIL' "$work/deb-autopkgtest.summary" || fail "autopkgtest: a test failed"
  echo "$release: autopkgtest: $(grep -c ' PASS' "$root/build/summary" || true) passed," \
    "$(grep -c ' SKIP' "$root/build/summary" || true) skipped, $(installed "$log") packages installed," \
    "$(seconds $((SECONDS - start)))"
  drop_root
}

# piuparts of the release, in a system of its own: the package installed in
# a copy of the base system, then removed and purged, leaving nothing behind.
# There is no earlier version in the archive to upgrade from.
check_piuparts() {
  local log="$work/deb-piuparts.log" install="$work/deb-piuparts-install.log" start=$SECONDS status=0
  need_build
  fresh_root deb-piuparts
  mkdir -p "$root/build"
  cp "$out"/*.deb "$root/build/"
  in_dir=/build
  : >"$install"
  in_root "$install" "apt-get update && $apt_install piuparts" || fail "apt-get install piuparts: $(tail -n 20 "$install")"
  mkdir -p "$root/srv/base"
  mount_into --bind "$base" "$root/srv/base"
  mount -o remount,bind,ro "$root/srv/base" || fail "the base system could not be shown read-only to piuparts"
  # piuparts empties the package cache of its systems (apt-get clean): it is
  # given a copy of the shared one, in hard links, and what it downloads is
  # kept after.
  local copy="$work/deb-piuparts-archives"
  rm -rf "$copy"
  cp -al "$archives" "$copy"
  mount_into --bind "$copy" "$root/var/cache/apt/archives"
  : >"$log"
  in_root "$log" "piuparts --existing-chroot=/srv/base --distribution=$release --mirror=$mirror" \
    "--tmpdir=/var/tmp --bindmount=/var/cache/apt/archives" \
    "--warn-on-debsums-errors --fail-on-broken-symlinks ./${package}_${version}_$arch.deb" || status=$?
  find "$copy" -maxdepth 1 -name '*.deb' -exec cp -ln -t "$archives" {} + 2>/dev/null || true
  local piuparts
  piuparts=$(chroot "$root" dpkg-query -W -f='${Version}' piuparts)
  [ "$status" -eq 0 ] || fail "piuparts $piuparts (status $status): $(grep -E 'FAIL|ERROR' "$log" | head -n 20; tail -n 10 "$log")"
  grep -q ' INFO: PASS: All tests\.$' "$log" || fail "piuparts $piuparts did not pass: $(tail -n 10 "$log")"
  grep -q ' INFO: PASS: Installation and purging test\.$' "$log" ||
    fail "piuparts $piuparts did no installation and purging test: $(tail -n 10 "$log")"
  # The package is new: there is no version in the archive to upgrade from.
  local upgrade
  upgrade=$(sed -n "s/^.* INFO: \(Can't test upgrade: .*\)\.$/\1/p" "$log")
  echo "$release: piuparts $piuparts: installation and purging test passed (with" \
    "$(sed -n 's/^ *[0-9]* upgraded, \([0-9]*\) newly installed.*$/\1/p' "$log" | sort -n | tail -n 1) packages" \
    "it depends on); ${upgrade:-upgrade test passed}; $(installed "$install") packages installed," \
    "$(seconds $((SECONDS - start)))"
  drop_root
  rm -rf "$copy"
}

# Two builds by reprotest, the second with the build path, environment, file
# order (disorderfs, through /dev/fuse), home, locale, time (faketime), time
# zone, umask, PATH, kernel and address layout varied: the packages must be
# the very same bytes, and diffoscope find nothing between them. The tests
# are not run: they change nothing in the packages.
check_reprotest() {
  local log="$work/deb-reprotest.log" start=$SECONDS status=0
  [ -e /dev/fuse ] || fail "reprotest's file order needs /dev/fuse"
  build_root deb-reprotest "$log"
  in_dir=/build
  in_root "$log" "$apt_install reprotest diffoscope-minimal disorderfs faketime locales fuse3" ||
    fail "apt-get install reprotest: $(tail -n 20 "$log")"
  # The locale reprotest varies to.
  in_root "$log" "echo 'et_EE.UTF-8 UTF-8' >>/etc/locale.gen && locale-gen" || fail "locale-gen: $(tail -n 5 "$log")"
  in_root "$log" "TMPDIR=/var/tmp reprotest --verbosity=1 --min-cpus=$jobs --store-dir=/build/reprotest-out" \
    "--variations=environment,build_path,fileordering,home,locales,time,timezone,umask,exec_path,kernel,aslr" \
    "--build-command 'DEB_BUILD_OPTIONS=\"nocheck parallel=$jobs\" dpkg-buildpackage -b -us -uc'" \
    "$tree '../*.deb' -- null" || status=$?
  local reprotest
  reprotest=$(chroot "$root" dpkg-query -W -f='${Version}' reprotest)
  [ "$status" -eq 0 ] || fail "reprotest $reprotest (status $status): $(tail -n 30 "$log")"
  local variation
  for variation in environment build_path fileordering home locales time timezone umask exec_path; do
    grep -q "^INFO:reprotest:build \"experiment-1\": .*vary $variation\(,\|$\)" "$log" ||
      fail "reprotest $reprotest did not vary $variation"
  done
  local stored="$root/build/reprotest-out" control experiment
  grep -q '^Reproduction successful$' "$log" || fail "reprotest $reprotest: $(tail -n 30 "$log")"
  control=$(cd "$stored/control" && sha256sum ./*.deb)
  experiment=$(cd "$stored/experiment-1" && sha256sum ./*.deb)
  [ -n "$control" ] && [ "$control" = "$experiment" ] ||
    fail "reprotest $reprotest: the packages differ: $control / $experiment"
  local diff
  diff=$(chroot "$root" diffoscope --exclude-directory-metadata=yes /build/reprotest-out/control \
    /build/reprotest-out/experiment-1 2>&1) || fail "diffoscope: $diff"
  # The tests run at build time change nothing in the packages: those of the
  # build step, from the same tree, are the same bytes.
  local same=""
  if [ -f "$out/tree.sha256" ] && [ "$(tree_sum "$root$tree")" = "$(cat "$out/tree.sha256")" ]; then
    [ "$(cd "$out" && sha256sum ./*.deb)" = "$control" ] ||
      fail "reprotest $reprotest: the packages built without the tests differ from the build step's"
    same=", the same as the build step's"
  fi
  echo "$release: reprotest $reprotest: $(wc -l <<<"$control") packages identical$same" \
    "($(awk '{ print $2 }' <<<"$control" | sed 's|^\./||' | paste -sd' ' -)), diffoscope finds nothing," \
    "$(installed "$log") packages installed, $(seconds $((SECONDS - start)))"
  drop_root
}

for step in $steps; do
  "check_$step"
done
cleanup
echo "$release: Debian build checks passed ($steps) in $(seconds "$SECONDS"); logs in $work"
