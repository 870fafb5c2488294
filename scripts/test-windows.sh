#!/usr/bin/env bash
# Cross-compiles the Windows platform layer and its tests with mingw-w64, then
# runs them under Wine: a fresh Wine prefix on a virtual X server of its own,
# every Wine call bounded by a timeout. Fails when a test fails.
#   scripts/test-windows.sh [build folder]      (default: build-windows)
# Installs nothing; scripts/install-deps.sh brings mingw-w64, wine and xvfb.
set -euo pipefail

# Inner half: runs on the virtual X server that the outer half started.
if [ "${1:-}" = --under-x ]; then
  exe=$2
  . "$(dirname "$0")/wine-common.sh"
  wine_environment
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-wine.XXXXXX")
  export WINEPREFIX
  cleanup() {
    wine_stop "$WINEPREFIX"
    rm -rf "$WINEPREFIX"
  }
  trap cleanup EXIT
  start=$SECONDS
  wine_new_prefix "$WINEPREFIX"
  echo "Wine prefix ready in $((SECONDS - start)) s"
  start=$SECONDS
  status=0
  timeout 600 wine "$exe" || status=$?
  echo "Windows tests ran in $((SECONDS - start)) s"
  exit $status
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
. "$root/scripts/wine-common.sh"
wine_check_tools
start=$SECONDS
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root/tests/windows" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "$(nproc)"
echo "Windows tests built in $((SECONDS - start)) s"
exec xvfb-run -a "$0" --under-x "$build/windows_tests.exe"
