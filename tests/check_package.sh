#!/bin/bash
# Builds the Debian package from the build tree into a scratch folder and
# checks it as Debian and a software centre would: its control fields, its
# exact contents, lintian (no error, no warning), the AppStream validator
# and appstreamcli compose, which must accept the component with its icons.
# Then that the packaged game shows four distinct suit signs with only the
# fonts it depends on (no URW fonts, which it only recommends), and that a
# second build of the same source, from a copy of the tree in another
# folder, in a build folder of another name, with another umask and later,
# gives the very same bytes; and that every time stamp in the package is
# the build's, or the one a caller gives, at configure time or to cpack.
# Usage: check_package.sh SOURCE_DIR BUILD_DIR WORK_DIR FONTS_CONF_WITHOUT_URW VERSION
set -euo pipefail
source_dir="$1"
build_dir="$2"
work="$3"
depends_fonts="$4"
version="$5"
deb_name=$(cat "$build_dir/package-file-name")
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# package BUILD_DIR OUT_DIR [SOURCE_DATE_EPOCH]: the .deb of a build
# folder, made with the caller's time given or, without one, none in the
# environment. CPack gives the archive's members and the folders it creates
# the modes its umask leaves, so it runs under the usual one, as ./run.sh
# package runs it.
package() {
  local time=(-u SOURCE_DATE_EPOCH)
  [ -z "${3:-}" ] || time=("SOURCE_DATE_EPOCH=$3")
  (umask 022 && env "${time[@]}" cpack --config "$1/CPackConfig.cmake" -G DEB -B "$2") \
    >"$2.log" 2>&1 || fail "cpack: $(cat "$2.log")"
  [ -f "$2/$deb_name" ] || fail "no package $deb_name in $2: $(ls "$2")"
}

# A setting in the build folder's cache.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }

# The time a build folder gives its package's time stamps.
build_time() {
  sed -n 's/^set(CPACK_ZELMAR_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$1/CPackConfig.cmake"
}

# stamp_times DEB: each time stamp in a .deb, of its ar members and of every
# entry of its tar members, once, in seconds since the epoch.
stamp_times() {
  local unpacked member
  unpacked=$(mktemp -d -p "$work")
  (cd "$unpacked" && ar xo "$1")
  for member in $(ar t "$1"); do
    stat -c %Y "$unpacked/$member"
    case "$member" in
      *.tar.*)
        TZ=UTC tar --full-time -tvf "$unpacked/$member" | awk '{ print $4 " " $5 }' | sort -u |
          while read -r stamp; do date -u -d "$stamp UTC" +%s; done
        ;;
    esac
  done | sort -u
}

# expect_times DEB SECONDS WHAT: every time stamp in the .deb is SECONDS.
expect_times() {
  local times
  times=$(stamp_times "$1")
  [ "$times" = "$2" ] || fail "$3: the package's time stamps are $(tr '\n' ' ' <<<"$times")not $2"
}

# The packaged game under Xvfb with the fonts it depends on and no others:
# over a few deals the suit labels, cut to the part no rank label covers,
# must show exactly four different images, each with ink in it (a missing sign
# draws nothing, a missing glyph the same box for every suit), two of them
# in red ink and two in black.
suits_without_urw() {
  PROGRAM="$root/usr/games/zelmar2003"
  SHOTS="$work/suits"
  # shellcheck source=tests/e2e_lib.sh
  source "$(dirname "$0")/e2e_lib.sh"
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
  local a="$work/compare/a" b="$work/compare/b" member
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

# The same tree copied to another folder (what git tracks, and new files it
# does not ignore), configured like the build folder in a folder of another
# name at the same depth inside the copy (where only the build folder's own
# prefix map, not the source folder's, maps its name out), built with
# another umask, later: the same .deb.
copy="$work/source"
reproducible() {
  local relative second other_umask
  mkdir -p "$copy"
  relative=$(realpath --relative-to="$source_dir" "$build_dir")
  case "$relative" in ..*) relative=build ;; esac
  second=$(realpath -m "$copy/$(dirname "$relative")/second-$(basename "$relative")")
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
      xargs -0 tar -cf - --no-recursion) | tar -xf - -C "$copy"
  else
    # A tree without git, as a release tarball unpacks: all of it but the
    # build folders.
    (cd "$source_dir" && tar -cf - --exclude="./$relative" --exclude=./build --exclude='./build-*' .) |
      tar -xf - -C "$copy"
  fi
  other_umask=077
  [ "$(umask)" != 0077 ] || other_umask=022
  (
    umask "$other_umask"
    cmake -S "$copy" -B "$second" -G "$(cached CMAKE_GENERATOR)" \
      -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" \
      -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" \
      -DCMAKE_CXX_FLAGS="$(cached CMAKE_CXX_FLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(cached CMAKE_EXE_LINKER_FLAGS)" \
      -DZELMAR_SOURCE_DATE_EPOCH="$(build_time "$build_dir")" \
      -DBUILD_TESTING=OFF -DZELMAR_BENCHMARKS=OFF &&
      cmake --build "$second" -j 4
  ) >"$work/rebuild.log" 2>&1 || fail "second build: $(tail -n 20 "$work/rebuild.log")"
  # Built again unchanged, the tree has nothing to do: no step's output
  # stays older than what it is made from (an icon's time stamp set back to
  # the build's time would draw it again on every build).
  local again
  again=$(cmake --build "$second" -- -n 2>&1) || fail "third build: $again"
  # Ninja explains why each step would run; CMake 3.31's phony edges for
  # AUTOGEN are explained as dirty although nothing runs for them.
  [ "$again" = "ninja: no work to do." ] ||
    fail "an unchanged tree is built again: $(cmake --build "$second" -- -n -d explain 2>&1 |
      grep -v -e 'of phony edge with no inputs' -e '_autogen_timestamp_deps is dirty' | head -n 5)"
  package "$second" "$work/cpack2"
  local first_hash second_hash
  first_hash=$(sha256sum "$deb" | cut -d' ' -f1)
  second_hash=$(sha256sum "$work/cpack2/$deb_name" | cut -d' ' -f1)
  echo "first build:  $first_hash ($build_dir)"
  echo "second build: $second_hash ($second, umask $other_umask)"
  if [ "$first_hash" != "$second_hash" ]; then
    explain_difference "$deb" "$work/cpack2/$deb_name"
    fail "two builds of the same source give different packages"
  fi
  echo "reproducible: both builds give the same package"
}

# A caller's time: SOURCE_DATE_EPOCH in the environment when the tree is
# configured becomes the build's time, and when cpack runs, the package's,
# whatever the build's. The time is one that neither git nor the changelog
# gives, so that one taken from them instead shows.
callers_time() {
  local caller=1000000000
  expect_times "$deb" "$(build_time "$build_dir")" "without SOURCE_DATE_EPOCH"
  SOURCE_DATE_EPOCH=$caller cmake -S "$copy" -B "$work/configured" -G "$(cached CMAKE_GENERATOR)" \
    -DBUILD_TESTING=OFF -DZELMAR_BENCHMARKS=OFF >"$work/configured.log" 2>&1 ||
    fail "configure with SOURCE_DATE_EPOCH: $(tail -n 20 "$work/configured.log")"
  [ "$(build_time "$work/configured")" = $caller ] ||
    fail "configured with SOURCE_DATE_EPOCH=$caller, the build's time is $(build_time "$work/configured")"
  package "$build_dir" "$work/cpack-caller" $caller
  expect_times "$work/cpack-caller/$deb_name" $caller "cpack with SOURCE_DATE_EPOCH=$caller"
  echo "time stamps: the build's ($(build_time "$build_dir")) by default, SOURCE_DATE_EPOCH=$caller when given to cmake and to cpack"
}

package "$build_dir" "$work/cpack"
deb="$work/cpack/$deb_name"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelmar2003 ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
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
    libqt6core6 libstdc++6 libc6; do
  grep -qx "$package" <<<"$satisfied" || fail "Depends lacks $package: $(field Depends)"
done
! field Depends | grep -q fonts-urw-base35 || fail "Depends: $(field Depends)"
[ "$(field Recommends)" = "fonts-urw-base35, qt6-wayland, qt6-gtk-platformtheme" ] || fail "Recommends: $(field Recommends)"

# Exactly these files, all owned by root.
dpkg-deb -c "$deb" >"$work/contents"
awk '$1 !~ /^d/ { sub("^\\./", "/", $6); print $6 }' "$work/contents" | sort >"$work/files"
{
  echo /usr/games/zelmar2003
  echo /usr/share/applications/io.github.zelmar.Zelmar2003.desktop
  echo /usr/share/doc/zelmar2003/changelog.gz
  echo /usr/share/doc/zelmar2003/copyright
  for size in 16 32 48 64 128 256; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/zelmar2003.png"; done
  echo /usr/share/icons/hicolor/scalable/apps/zelmar2003.svg
  echo /usr/share/man/man6/zelmar2003.6.gz
  echo /usr/share/metainfo/io.github.zelmar.Zelmar2003.metainfo.xml
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package holds other files than expected"
awk '$2 != "root/root" { print }' "$work/contents" | grep . && fail "files not owned by root"

root="$work/root"
dpkg-deb -x "$deb" "$root"
# AppStream's validator may give the notes appstream_lib.sh allows, each for
# its reason, and nothing else.
source "$(dirname "$0")/appstream_lib.sh"
status=0
appstreamcli validate-tree --pedantic --no-net --no-color "$root" >"$work/validate.log" 2>&1 ||
  status=$?
if [ -n "$(appstream_unexpected "$work/validate.log")" ] ||
  ! appstream_status_ok "$status" "$work/validate.log"; then
  fail "appstreamcli validate-tree (status $status): $(cat "$work/validate.log")"
fi

# lintian: informational tags may stand, errors and warnings may not, but
# for its report of the validator's allowed warning above.
lintian --display-info --fail-on error,warning --color never "$deb" >"$work/lintian.log" 2>&1 || true
{ grep -v 'running with root privileges is not recommended' "$work/lintian.log" || true; } |
  sed 's/^/lintian: /'
allowed_lintian='^W: zelmar2003: appstream-metadata-validation-failed '
grep -q '^ *W: ' "$work/validate.log" || allowed_lintian='^$'
grep -E '^[EW]: ' "$work/lintian.log" | grep -qvE "$allowed_lintian" &&
  fail "lintian reports errors or warnings"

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
