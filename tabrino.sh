#!/usr/bin/env bash
# Tabrino's one entry point: installs what is missing, builds, then runs the
# program or the tests.   ./tabrino.sh run | test | build
# `run` installs and builds only the program; `test` and `build` everything.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
build="$root/build"

# $1: run (the program only) or test (also the tests and benchmarks).
build() {
  local with_tests=OFF
  [ "$1" = test ] && with_tests=ON
  ./scripts/install-deps.sh "$1"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTABRINO_BUILD_TESTS=$with_tests -DTABRINO_BUILD_BENCH=$with_tests
  elif [ $with_tests = ON ] && ! grep -qx "TABRINO_BUILD_TESTS:BOOL=ON" "$build/CMakeCache.txt"; then
    # A folder that `run` made: the tests join it.
    cmake -S . -B "$build" -DTABRINO_BUILD_TESTS=ON -DTABRINO_BUILD_BENCH=ON
  fi
  if [ $with_tests = ON ]; then
    cmake --build "$build" -j "$(nproc)"
  else
    cmake --build "$build" -j "$(nproc)" --target tabrino
  fi
}

case "${1:-}" in
  build)
    build test
    ;;
  run)
    build run
    exec ./scripts/run.sh "$build"
    ;;
  test)
    build test
    exec ./scripts/test.sh "$build"
    ;;
  *)
    echo "usage: $0 run | test | build" >&2
    exit 2
    ;;
esac
