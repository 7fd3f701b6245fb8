#!/bin/bash
# Builds the Debian packages of a source tree as Debian builds them, with
# dpkg-buildpackage (packaging/build-deb.sh, without the build-time tests),
# and checks the game's as Debian and a software centre would: its control
# fields, its exact contents, owners and modes, the debug symbols' package
# beside it, lintian on the upload (no error, no warning), the AppStream
# validator and appstreamcli compose, which must accept the component with
# its icons. Then that the packaged game shows four distinct suit signs with
# only the fonts it depends on (no URW fonts, which it only recommends); that
# a second build of the same tree, in another folder, under another umask,
# time zone and locale and later, gives the very same bytes; that every time
# stamp in the packages is the changelog entry's, the one dpkg-buildpackage
# gives the build, or one a caller gives it; and that the built tree, built
# again, makes nothing anew.
# Usage: check_package.sh SOURCE_DIR WORK_DIR FONTS_CONF_WITHOUT_URW
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ $# -eq 3 ] || fail "usage: check_package.sh SOURCE_DIR WORK_DIR FONTS_CONF_WITHOUT_URW"
[ -f "$1/debian/changelog" ] || fail "$1 holds no debian/changelog"
[ -f "$3" ] || fail "no font configuration $3"
source_dir=$(cd "$1" && pwd -P)
depends_fonts="$3"
# The work folder is emptied first: never the tree or a folder that holds it.
case "$source_dir/" in
  "$(realpath -m "$2")"/*) fail "the work folder $2 holds the source tree $source_dir" ;;
esac
rm -rf "$2"
mkdir -p "$2"
work=$(cd "$2" && pwd -P)
tests_dir=$(cd "$(dirname "$0")" && pwd)

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
changelog_time=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
arch=$(dpkg --print-architecture)
deb_name="zelmar2003_${version}_${arch}.deb"
dbgsym_name="zelmar2003-dbgsym_${version}_${arch}.deb"

# The tree both builds are made from, taken once, as build-deb.sh takes it
# (all but git's folder and the build folders), so that a change to the
# checkout while the test runs cannot come between them. The work folder is
# left out where it lies inside the checkout.
tree="$work/tree"
mkdir -p "$tree"
leave_out=()
case "$work" in "$source_dir"/*) leave_out=("--exclude=./${work#"$source_dir"/}") ;; esac
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' "${leave_out[@]}" -cf - . |
  tar -C "$tree" -xf -

# The builds take nothing from the caller's environment that would change
# what they make: no time, build options, profiles or flags of Debian's, and
# no make jobs of another build's.
clean_env=(-u SOURCE_DATE_EPOCH -u MAKEFLAGS -u MFLAGS -u MAKELEVEL)
for name in $(compgen -e); do
  case "$name" in DEB_*) clean_env+=(-u "$name") ;; esac
done
build_options="nocheck parallel=$(nproc)"

# build OUT_DIR UMASK TZ LC_ALL: the packages of the tree in OUT_DIR, built
# under that umask, time zone and locale, checked to be where build-deb.sh
# says.
build() {
  local out="$1" path start=$SECONDS
  (umask "$2" && env "${clean_env[@]}" DEB_BUILD_OPTIONS="$build_options" TZ="$3" LC_ALL="$4" \
    "$tree/packaging/build-deb.sh" "$out" -b --build-profiles=nocheck) >"$out.path" 2>"$out.log" ||
    fail "build-deb.sh $out: $(tail -n 20 "$out.log")"
  path=$(cat "$out.path")
  [ "$path" = "$out/$deb_name" ] || fail "build-deb.sh names $path, not $out/$deb_name"
  if [ ! -f "$out/$deb_name" ] || [ ! -f "$out/$dbgsym_name" ]; then
    fail "no packages in $out: $(ls "$out")"
  fi
  echo "built in $out in $((SECONDS - start)) s"
}

# member_times DEB: the time stamp of each of a .deb's ar members, once, in
# seconds since the epoch; entry_times DEB: of each entry of its tar members.
member_times() {
  local unpacked
  unpacked=$(mktemp -d -p "$work")
  (cd "$unpacked" && ar xo "$1")
  stat -c %Y "$unpacked"/* | sort -nu
}
entry_times() {
  local archive
  for archive in --ctrl-tarfile --fsys-tarfile; do
    dpkg-deb "$archive" "$1" | TZ=UTC tar --full-time -tvf - | awk '{ print $4 " " $5 }'
  done | sort -u | while read -r stamp; do date -u -d "$stamp UTC" +%s; done | sort -nu
}

# expect_times DEB SECONDS EXACT|CLAMPED WHAT: every ar member of the .deb
# is stamped SECONDS, and every entry of its archives SECONDS (EXACT) or
# at most SECONDS (CLAMPED: dpkg-deb sets the time of what the build made
# after it back to it, and leaves an older one as it is).
expect_times() {
  local members entries
  members=$(member_times "$1")
  [ "$members" = "$2" ] ||
    fail "$4: $(basename "$1")'s members are stamped $(tr '\n' ' ' <<<"$members")not $2"
  entries=$(entry_times "$1")
  if [ "$3" = EXACT ]; then
    [ "$entries" = "$2" ] ||
      fail "$4: $(basename "$1")'s files are stamped $(tr '\n' ' ' <<<"$entries")not $2"
  else
    [ "$(tail -n 1 <<<"$entries")" -le "$2" ] ||
      fail "$4: $(basename "$1")'s files are stamped $(tr '\n' ' ' <<<"$entries")some later than $2"
  fi
}

# buildinfo_time BUILDINFO: the SOURCE_DATE_EPOCH a .buildinfo records for a
# rebuild to give again.
buildinfo_time() {
  sed -n 's/^ SOURCE_DATE_EPOCH="\([0-9]*\)"$/\1/p' "$1"
}

# The packaged game under Xvfb with the fonts it depends on and no others:
# over a few deals the suit labels, cut to the part no rank label covers,
# must show exactly four different images, each with ink in it (a missing sign
# draws nothing, a missing glyph the same box for every suit), two of them
# in red ink and two in black.
suits_without_urw() {
  PROGRAM="$root/usr/games/zelmar2003"
  SHOTS="$work/suits"
  # shellcheck source=tests/e2e/e2e_lib.sh
  source "$tests_dir/../e2e/e2e_lib.sh"
  start_x
  mkdir -p "$SHOTS/config"
  start_program FONTCONFIG_FILE="$depends_fonts" XDG_CONFIG_HOME="$SHOTS/config"
  xdotool windowfocus --sync "$WINDOW"
  declare -A signs=()
  local deal x sign
  for deal in $(seq 12); do
    shot "deal-$deal"
    # Each suit label's left edge in the window. Its own rank's label covers
    # its first 9 columns, the next card's rank label its last 9: the 31
    # between are the sign's alone.
    for x in 72 176 272 368 464; do
      sign=$(convert "$SHOTS/deal-$deal.png" -crop "31x79+$((x + 9))+9" +repage -depth 8 rgb:- |
        sha1sum | cut -c1-12)
      if [ -z "${signs[$sign]:-}" ]; then
        convert "$SHOTS/deal-$deal.png" -crop "31x79+$((x + 9))+9" +repage "$SHOTS/sign-$sign.png"
        signs[$sign]=$deal
      fi
    done
    [ "${#signs[@]}" -lt 4 ] || break
    click 56 140 # Deal New Game
  done
  stop_program
  cleanup
  trap - EXIT
  [ "${#signs[@]}" -eq 4 ] || fail "without URW's fonts the suit labels show ${#signs[@]} different images, not 4 (see $SHOTS)"
  # Each drawn in its suit's colour: two of them red, two black.
  local red=0 black=0 reds blacks
  for sign in "${!signs[@]}"; do
    reds=$(count_color "sign-$sign" 31x79+0+0 ff0000)
    blacks=$(count_color "sign-$sign" 31x79+0+0 000000)
    if [ "$reds" -gt 100 ] && [ "$blacks" -eq 0 ]; then
      red=$((red + 1))
    elif [ "$blacks" -gt 100 ] && [ "$reds" -eq 0 ]; then
      black=$((black + 1))
    else
      fail "without URW's fonts a suit label has $reds red and $blacks black pixels: $SHOTS/sign-$sign.png"
    fi
  done
  if [ "$red" -ne 2 ] || [ "$black" -ne 2 ]; then
    fail "without URW's fonts $red red and $black black suit signs"
  fi
  echo "without URW's fonts: four distinct suit signs, two red, two black, in $SHOTS/sign-*.png"
}

# Which member of two .deb files differs, and inside a tar member which file.
explain_difference() {
  local a b member
  a="$work/compare/a/$(basename "$1")"
  b="$work/compare/b/$(basename "$2")"
  mkdir -p "$a" "$b"
  (cd "$a" && ar x "$1") && (cd "$b" && ar x "$2")
  diff <(ar tv "$1") <(ar tv "$2") | sed 's/^/ar headers: /' >&2 || true
  for member in $(ar t "$1"); do
    cmp -s "$a/$member" "$b/$member" && continue
    echo "differs: $member" >&2
    case "$member" in
      *.tar.*)
        diff <(tar -tvf "$a/$member") <(tar -tvf "$b/$member") | sed "s|^|$member: |" >&2 || true
        mkdir -p "$a/${member%%.*}" "$b/${member%%.*}"
        tar -xf "$a/$member" -C "$a/${member%%.*}" && tar -xf "$b/$member" -C "$b/${member%%.*}"
        diff -rq "$a/${member%%.*}" "$b/${member%%.*}" | sed "s|^|$member: |" >&2 || true
        ;;
    esac
  done
}

# The same tree built again in a folder of another name at another depth
# (which the debug information would show, were the build's folder not
# mapped out of it), with another umask, time zone and locale, later: the
# same packages, byte for byte.
second="$work/rebuilt/second"
reproducible() {
  mkdir -p "$(dirname "$second")"
  build "$second" 077 KIR-14 C
  local name first_hash second_hash differ=""
  for name in "$deb_name" "$dbgsym_name"; do
    first_hash=$(sha256sum "$first/$name" | cut -d' ' -f1)
    second_hash=$(sha256sum "$second/$name" | cut -d' ' -f1)
    echo "$name: $first_hash ($first, umask 022, TZ=UTC0, LC_ALL=C.UTF-8)"
    echo "$name: $second_hash ($second, umask 077, TZ=KIR-14, LC_ALL=C)"
    if [ "$first_hash" != "$second_hash" ]; then
      explain_difference "$first/$name" "$second/$name"
      differ="$differ $name"
    fi
  done
  [ -z "$differ" ] || fail "two builds of the same tree give different packages:$differ"
  echo "reproducible: both builds give the same packages"
}

# A caller's time: dpkg-buildpackage keeps a SOURCE_DATE_EPOCH the
# environment gives (a rebuilder gives the one a .buildinfo records), and
# the packages are stamped with it rather than the changelog's. The time is
# one that neither the changelog nor the tree's files give, older than
# everything the build makes, so that every stamp must be exactly it. The
# second build's tree is built again for it, without a clean (-nc) and with
# debhelper's stamp of a finished build removed, so that dh configures and
# makes it once more: make must find nothing to build, since a step's output
# left older than what it is made from would be made anew on every build.
callers_time() {
  local caller=1000000000 log="$work/callers-time.log" name rebuilt
  rm "$second/src/debian/debhelper-build-stamp"
  (cd "$second/src" && umask 022 &&
    env "${clean_env[@]}" DEB_BUILD_OPTIONS="$build_options" SOURCE_DATE_EPOCH=$caller \
      dpkg-buildpackage -us -uc -b -nc --build-profiles=nocheck) >"$log" 2>&1 ||
    fail "dpkg-buildpackage -nc with SOURCE_DATE_EPOCH=$caller: $(tail -n 20 "$log")"
  # make's steps while dh_auto_build runs: for each target, its AUTOMOC check
  # and that it is built, and nothing else.
  sed -n '/^   dh_auto_build /,/^   dh_/p' "$log" | grep -E '^\[ *[0-9]+%\] ' >"$work/steps" || true
  grep -q '^\[ *[0-9]*%\] Built target zelmar_program$' "$work/steps" ||
    fail "built again, dh_auto_build did not make the game (see $log)"
  rebuilt=$(grep -vE '^\[ *[0-9]+%\] (Built target|Automatic MOC and UIC for target) ' "$work/steps" || true)
  [ -z "$rebuilt" ] || fail "the built tree, built again, makes these anew: $rebuilt"
  for name in "$deb_name" "$dbgsym_name"; do
    expect_times "$second/$name" $caller EXACT "with SOURCE_DATE_EPOCH=$caller"
  done
  [ "$(buildinfo_time "$second/zelmar2003_${version}_${arch}.buildinfo")" = $caller ] ||
    fail "with SOURCE_DATE_EPOCH=$caller the .buildinfo records SOURCE_DATE_EPOCH=$(buildinfo_time "$second/zelmar2003_${version}_${arch}.buildinfo")"
  echo "time stamps: the changelog's ($changelog_time) by default, SOURCE_DATE_EPOCH=$caller when given; built again, nothing is made anew"
}

first="$work/first"
build "$first" 022 UTC0 C.UTF-8
deb="$first/$deb_name"
dbgsym="$first/$dbgsym_name"
changes="$first/zelmar2003_${version}_${arch}.changes"
buildinfo="$first/zelmar2003_${version}_${arch}.buildinfo"
echo "built $deb ($(stat -c %s "$deb") bytes) and $dbgsym_name ($(stat -c %s "$dbgsym") bytes)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelmar2003 ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not the changelog's $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
echo "Depends: $(field Depends)"
echo "Recommends: $(field Recommends)"
# The fonts the window needs, and the libraries dpkg-shlibdeps found. URW's
# fonts are only recommended: the signs come from DejaVu without them. A
# dependency counts by its name and by what it provides: Debian 13 renamed
# libraries for the 64-bit time_t (libqt6core6t64 provides libqt6core6).
satisfied=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | grep . |
  while read -r name; do
    echo "$name"
    dpkg-query -W -f='${Provides}\n' "$name" 2>/dev/null | tr ',' '\n' | sed 's/(.*)//; s/ //g'
  done | grep . | sort -u)
for package in fonts-ebgaramond fonts-dejavu-core libqt6widgets6 libqt6gui6 \
    libqt6core6 libharfbuzz0b libstdc++6 libc6; do
  grep -qx "$package" <<<"$satisfied" || fail "Depends lacks $package: $(field Depends)"
done
! field Depends | grep -q fonts-urw-base35 || fail "Depends: $(field Depends)"
[ "$(field Recommends)" = "fonts-urw-base35, qt6-gtk-platformtheme, qt6-wayland" ] ||
  fail "Recommends: $(field Recommends)"

# Exactly these files, all owned by root, the game executable and every
# other file only writable by root, and no links.
dpkg-deb -c "$deb" >"$work/contents"
awk '$1 !~ /^d/ { sub("^\\./", "/", $6); print $6 }' "$work/contents" | sort >"$work/files"
{
  echo /usr/games/zelmar2003
  echo /usr/share/applications/io.github.zelmar.Zelmar2003.desktop
  echo /usr/share/doc/zelmar2003/changelog.gz
  echo /usr/share/doc/zelmar2003/copyright
  for size in 16 32 48 64 128 256; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/zelmar2003.png"; done
  echo /usr/share/icons/hicolor/scalable/apps/zelmar2003.svg
  # dh_lintian installs the package's lintian overrides, where it has any.
  [ ! -f "$tree/debian/zelmar2003.lintian-overrides" ] || echo /usr/share/lintian/overrides/zelmar2003
  echo /usr/share/man/man6/zelmar2003.6.gz
  echo /usr/share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package holds other files than expected"
awk '$2 != "root/root" { print }' "$work/contents" | grep . && fail "files not owned by root"
awk '{ want = "-rw-r--r--" }
  $1 ~ /^d/ { want = "drwxr-xr-x" }
  $6 == "./usr/games/zelmar2003" { want = "-rwxr-xr-x" }
  $1 != want { print }' "$work/contents" | grep . && fail "entries of other modes than expected"

root="$work/root"
dpkg-deb -x "$deb" "$root"
# The game finds its libraries where the system keeps them: no search path
# of its own.
! readelf -d "$root/usr/games/zelmar2003" | grep -E '\((RUNPATH|RPATH)\)' ||
  fail "the game carries a library search path of its own"

# The debug symbols' package: the game's debug information alone, found by
# the game's build id, for this version of the game.
build_id=$(readelf -n "$root/usr/games/zelmar2003" | sed -n 's/^ *Build ID: \([0-9a-f]*\)$/\1/p')
[ -n "$build_id" ] || fail "the game has no build id"
dbgsym_field() { dpkg-deb -f "$dbgsym" "$1"; }
[ "$(dbgsym_field Package)" = zelmar2003-dbgsym ] || fail "the debug symbols' Package: $(dbgsym_field Package)"
[ "$(dbgsym_field Version)" = "$version" ] || fail "the debug symbols' Version: $(dbgsym_field Version)"
[ "$(dbgsym_field Depends)" = "zelmar2003 (= $version)" ] || fail "the debug symbols' Depends: $(dbgsym_field Depends)"
[ "$(dbgsym_field Build-Ids)" = "$build_id" ] ||
  fail "the debug symbols' Build-Ids: $(dbgsym_field Build-Ids), the game's build id is $build_id"
dpkg-deb -c "$dbgsym" | awk '$1 !~ /^d/ {
  sub("^\\./", "/", $6)
  line = $1 " " $2 " " $6
  if ($7 == "->") line = line " -> " $8
  print line
}' >"$work/dbgsym-files"
diff -u - "$work/dbgsym-files" <<EOF || fail "the debug symbols' package holds other files than expected"
-rw-r--r-- root/root /usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
lrwxrwxrwx root/root /usr/share/doc/zelmar2003-dbgsym -> zelmar2003
EOF
dpkg-deb -c "$dbgsym" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { print }' | grep . &&
  fail "the debug symbols' folders are not root's, or of other modes"

# What was built, as the upload lists it: the two packages and the record of
# the build, which keeps the changelog's time for a rebuild.
sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* [^ ]* [^ ]* //p' "$changes" | sort >"$work/uploaded"
printf '%s\n' "$deb_name" "$dbgsym_name" "zelmar2003_${version}_${arch}.buildinfo" | sort |
  diff -u - "$work/uploaded" || fail "the .changes lists other files than expected"
[ "$(buildinfo_time "$buildinfo")" = "$changelog_time" ] ||
  fail "the .buildinfo records SOURCE_DATE_EPOCH=$(buildinfo_time "$buildinfo"), not the changelog's $changelog_time"
for package in "$deb" "$dbgsym"; do
  expect_times "$package" "$changelog_time" CLAMPED "without SOURCE_DATE_EPOCH"
done

# AppStream's validator may give the notes appstream_lib.sh allows, each for
# its reason, and nothing else.
# shellcheck source=tests/packaging/appstream_lib.sh
source "$tests_dir/appstream_lib.sh"
status=0
appstreamcli validate-tree --pedantic --no-net --no-color "$root" >"$work/validate.log" 2>&1 ||
  status=$?
if [ -n "$(appstream_unexpected "$work/validate.log")" ] ||
  ! appstream_status_ok "$status" "$work/validate.log"; then
  fail "appstreamcli validate-tree (status $status): $(cat "$work/validate.log")"
fi

# lintian on the upload, which takes in both packages: informational and
# pedantic tags, and those the package overrides, are shown and may stand,
# errors and warnings may not, but for its report of the validator's allowed
# warning above.
status=0
lintian --pedantic --display-info --show-overrides --fail-on none --color never "$changes" "$deb" \
  >"$work/lintian.log" 2>"$work/lintian.stderr" || status=$?
[ "$status" -eq 0 ] || fail "lintian (status $status): $(cat "$work/lintian.stderr")"
sed 's/^/lintian: /' "$work/lintian.log"
allowed_lintian='^W: zelmar2003: appstream-metadata-validation-failed '
grep -q '^ *W: ' "$work/validate.log" || allowed_lintian='^$'
# The package overrides that warning for the lintian of Debian 13 and later,
# whose validator gives it; Debian 12's lintian knows no such tag and calls
# the override an alien tag.
allowed_lintian="$allowed_lintian|^E: zelmar2003: alien-tag appstream-metadata-validation-failed "
grep -E '^[EW]: ' "$work/lintian.log" | grep -qvE "$allowed_lintian" &&
  fail "lintian reports errors or warnings"
echo "lintian: $(grep -cE '^[EWIPXO]: ' "$work/lintian.log" || true) tags shown"

appstreamcli compose --no-net --no-color --origin=zelmar2003 --result-root="$work/compose" \
  --hints-dir="$work/hints" "$root" >"$work/compose.log" 2>&1 ||
  fail "appstreamcli compose: $(cat "$work/compose.log")"
catalog="$work/compose/usr/share/swcatalog/xml/zelmar2003.xml.gz"
[ -f "$catalog" ] || fail "compose wrote no catalog: $(cat "$work/compose.log")"
zgrep -q '<id>io.github.zelmar.Zelmar2003</id>' "$catalog" || fail "compose dropped the component"
for size in 64 128; do
  zgrep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">" "$catalog" ||
    fail "no cached ${size}x${size} icon in the catalog"
  [ -f "$work/compose/usr/share/swcatalog/icons/zelmar2003/${size}x${size}/io.github.zelmar.Zelmar2003.png" ] ||
    fail "compose stored no ${size}x${size} icon"
done
# The hints for this package (after the list of every known tag) may name
# only the validator's allowed notes, as compose names them.
hints=$(sed -n '/^- Unit:/,$p' "$work/hints/zelmar2003.hints.yaml" |
  sed -n 's/^ *- tag: //p' | sort -u || true)
unexpected_hints=$(grep -vxF -f <(appstream_allowed | sed 's/^.:/asv-/') <<<"$hints" || true)
[ -z "$unexpected_hints" ] || fail "compose hints: $(sed -n '/^- Unit:/,$p' "$work/hints/zelmar2003.hints.yaml")"
echo "appstreamcli compose: component io.github.zelmar.Zelmar2003 accepted, icons 64 and 128 cached"
suits_without_urw
reproducible
callers_time
echo "package $deb passed"
