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
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # An en-US locale makes the ANSI code page Windows-1252 on every machine.
  export LC_ALL=C.UTF-8
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-wine.XXXXXX")
  export WINEPREFIX
  cleanup() {
    timeout 60 wineserver -k || true
    rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
  }
  trap cleanup EXIT
  start=$SECONDS
  # wineboot's notes about the missing 32-bit half are noise; keep them for a failure.
  if ! timeout 300 wine wineboot --init >"$WINEPREFIX.log" 2>&1; then
    cat "$WINEPREFIX.log" >&2
    exit 1
  fi
  echo "Wine prefix ready in $((SECONDS - start)) s"
  start=$SECONDS
  status=0
  timeout 600 wine "$exe" || status=$?
  echo "Windows tests ran in $((SECONDS - start)) s"
  exit $status
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
for tool in x86_64-w64-mingw32-g++-posix wine wineserver xvfb-run; do
  if ! command -v "$tool" >/dev/null; then
    echo "test-windows: $tool is missing; scripts/install-deps.sh installs it" >&2
    exit 1
  fi
done
start=$SECONDS
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root/tests/windows" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "$(nproc)"
echo "Windows tests built in $((SECONDS - start)) s"
exec xvfb-run -a "$0" --under-x "$build/windows_tests.exe"
