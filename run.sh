#!/bin/sh
# Sets up everything the game needs on Debian 12, then
#   ./run.sh          builds and starts the game
#   ./run.sh test     builds and runs every test, then again under the sanitizers
#   ./run.sh bench    builds and runs the benchmarks
#   ./run.sh fuzz [S] builds the fuzz target and fuzzes for S seconds (600)
#   ./run.sh package  builds the Debian package and prints its path
set -eu

cd "$(dirname "$0")"

log() { printf '%s\n' "run.sh: $*" >&2; }

# Installs whatever debian-packages.txt lists that dpkg does not have yet.
install_packages() {
  missing=""
  for package in $(sed -e 's/#.*//' debian-packages.txt); do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing="$missing $package"
    fi
  done
  [ -n "$missing" ] || return 0

  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  log "installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  # A fresh system has no package lists yet; fetch them only when needed.
  # shellcheck disable=SC2086
  if ! $sudo apt-get install -y --no-install-recommends $missing; then
    log "updating the package lists"
    $sudo apt-get update
    # shellcheck disable=SC2086
    $sudo apt-get install -y --no-install-recommends $missing
  fi
}

# The figures the long-running tests print, from ctest's log of the last run.
summarise() {
  grep -hE '^(model play: seed .* passed|card x position|first-hand categories)' \
    "$1/Testing/Temporary/LastTest.log" | sed "s|^|$1: |" || true
}

build() {
  preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}

command="${1:-play}"
case "$command" in
  play)
    install_packages
    build default
    exec ./build/app/zelmar2003
    ;;
  test)
    install_packages
    build default
    ctest --preset default
    summarise build
    build asan
    ctest --preset asan
    summarise build-asan
    build fuzz
    ctest --preset fuzz
    ;;
  bench)
    install_packages
    build default
    ./build/bench/bench_rules
    ./build/bench/bench_startup ./build/app/zelmar2003 ./build/bench/floor_layout \
      ./build/bench/floor_bare
    ./build/bench/bench_window
    ./build/bench/bench_fairness build/bench/shuffle-heatmap.png
    ;;
  package)
    install_packages
    build default
    cpack --config build/CPackConfig.cmake -G DEB -B build/package >&2
    echo "$(pwd)/build/package/zelmar2003_1.00_amd64.deb"
    ;;
  fuzz)
    install_packages
    build fuzz
    mkdir -p build-fuzz/tests/fuzz/corpus
    QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
      ./build-fuzz/tests/fuzz/fuzz_cards -max_total_time="${2:-600}" -print_final_stats=1 \
      build-fuzz/tests/fuzz/corpus tests/fuzz/corpus
    ;;
  *)
    log "unknown command '$command'; use: ./run.sh [test|bench|package|fuzz [SECONDS]]"
    exit 2
    ;;
esac
