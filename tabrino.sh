#!/usr/bin/env bash
# Tabrino's one entry point: installs what is missing, builds, then runs the
# program or the tests.   ./tabrino.sh run | test | build
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
build="$root/build"

build() {
  ./scripts/install-deps.sh
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$build" -j "$(nproc)"
}

case "${1:-}" in
  build)
    build
    ;;
  run)
    build
    exec ./scripts/run.sh "$build"
    ;;
  test)
    build
    exec ./scripts/test.sh "$build"
    ;;
  *)
    echo "usage: $0 run | test | build" >&2
    exit 2
    ;;
esac
