#!/usr/bin/env bash
# Cross-builds the whole Tabrino.exe (scripts/build-windows-app.sh) and runs
# under Wine the update and application scan tests of its library
# (tests/windows/updates, tests/windows/apps) and its
# end-to-end checks (tests/windows-app). Fails when a test or check fails.
#   scripts/test-windows-app.sh <native build folder> [build folder]
set -euo pipefail

# Inner half: on the virtual X server of the outer half, boots the Wine prefix
# that each check copies.
if [ "${1:-}" = --under-x ]; then
  here=$(cd "$(dirname "$0")" && pwd)
  . "$here/wine-common.sh"
  wine_environment
  TABRINO_WINE_TEMPLATE=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-wine.XXXXXX")
  export TABRINO_WINE_TEMPLATE
  server_pids=()
  cleanup() {
    if [ ${#server_pids[@]} -gt 0 ]; then kill "${server_pids[@]}" 2>/dev/null || true; fi
    wine_stop "$TABRINO_WINE_TEMPLATE"
    rm -rf "$TABRINO_WINE_TEMPLATE"
  }
  trap cleanup EXIT

  # The update tests in a copy of the prefix, against two local servers of
  # the host (one refusing HEAD) over the folder their temporary folders go
  # into; the servers print their ports and log every request.
  update_tests() {
    local prefix=$1 served log ports=() option port i status=0
    served=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-served.XXXXXX")
    log=$(mktemp "${TMPDIR:-/tmp}/tabrino-requests.XXXXXX")
    for option in "" --no-head; do
      python3 "$here/../tests/support/update_server.py" "$served" "$log" $option >"$served.port$option" &
      server_pids+=($!)
      for ((i = 0; i < 100; i++)); do
        port=$(head -n 1 "$served.port$option" 2>/dev/null)
        [ -z "$port" ] || break
        sleep 0.05
      done
      ports+=("$port")
    done
    if [ -n "${ports[0]}" ] && [ -n "${ports[1]}" ]; then
      cp -a "$TABRINO_WINE_TEMPLATE/." "$prefix"
      TABRINO_TEST_SERVER_ROOT="Z:${served//\//\\}" TABRINO_TEST_SERVER_LOG="Z:${log//\//\\}" \
        TABRINO_TEST_SERVER_PORT=${ports[0]} TABRINO_TEST_SERVER_NO_HEAD_PORT=${ports[1]} \
        WINEPREFIX=$prefix timeout 600 wine "$TABRINO_UPDATE_TESTS" || status=$?
      wine_stop "$prefix"
    else
      echo "test-windows-app: the update servers did not start" >&2
      status=1
    fi
    kill "${server_pids[@]}" 2>/dev/null || true
    wait "${server_pids[@]}" 2>/dev/null || true
    server_pids=()
    rm -rf "$prefix" "$served" "$served.port" "$served.port--no-head" "$log"
    return $status
  }

  start=$SECONDS
  wine_new_prefix "$TABRINO_WINE_TEMPLATE"
  echo "Wine prefix ready in $((SECONDS - start)) s"
  start=$SECONDS
  status=0
  update_tests "$(mktemp -d "${TMPDIR:-/tmp}/tabrino-wine.XXXXXX")" || status=$?
  echo "Update tests ran in $((SECONDS - start)) s"
  # The application scan lays out its Start Menu in a copy of its own.
  start=$SECONDS
  scan_prefix=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-wine.XXXXXX")
  cp -a "$TABRINO_WINE_TEMPLATE/." "$scan_prefix"
  WINEPREFIX=$scan_prefix timeout 300 wine "$TABRINO_SCAN_TESTS" || status=$?
  wine_stop "$scan_prefix"
  rm -rf "$scan_prefix"
  echo "Application scan tests ran in $((SECONDS - start)) s"
  start=$SECONDS
  timeout 900 python3 "$here/../tests/windows-app/test_tabrino_exe.py" -v || status=$?
  echo "Tabrino.exe checks ran in $((SECONDS - start)) s"
  start=$SECONDS
  timeout 1200 python3 "$here/../tests/windows-app/test_installer.py" -v || status=$?
  echo "Installer checks ran in $((SECONDS - start)) s"
  exit $status
fi

root=$(cd "$(dirname "$0")/.." && pwd)
host_build=$(cd "${1:?usage: $0 <native build folder> [build folder]}" && pwd)
build=${2:-$root/build-windows-app}
. "$root/scripts/wine-common.sh"
wine_check_tools xdotool import xsetroot Xvfb python3 makensis openssl
work=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-release.XXXXXX")
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
start=$SECONDS
"$root/scripts/build-windows-app.sh" "$host_build" "$build"
cmake --build "$build" -j "$(nproc)" --target windows_update_tests windows_app_scan_tests tabrino_installer
# The target of the file-button check, and the shell's start of an installer.
for tool in probe shell_start; do
  x86_64-w64-mingw32-gcc-posix -Wall -Wextra -O2 -municode -mwindows -static \
    -o "$build/$tool.exe" "$root/tests/windows-app/$tool.c" -lshell32
done
echo "Windows program and installer built in $((SECONDS - start)) s"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
params_key=$(sed -n 's/^TABRINO_PARAMS_KEY:STRING=//p' "$build/CMakeCache.txt")
# The program as its installer lays it out, kept before the folder is used
# for the releases below.
cp "$build/TabrinoSetup${version//./}.exe" "$work/"
cp -a "$build/packaging/stage/bin" "$work/program"

# The update loop's two releases, made by the release script with a test
# key: this version with its addresses on a local server of this run, and
# the next version, served there.
start=$SECONDS
next=${version%.*}.$((${version##*.} + 1))
openssl genpkey -algorithm ed25519 -out "$work/release_private.pem"
mkdir "$work/served"
python3 "$root/tests/support/update_server.py" "$work/served" "$work/requests.log" >"$work/port" &
server_pid=$!
for ((i = 0; i < 100; i++)); do
  # The file appears once the background shell has opened it.
  port=$(head -n 1 "$work/port" 2>/dev/null)
  [ -z "$port" ] || break
  sleep 0.05
done
[ -n "$port" ] || { echo "test-windows-app: the update server did not start" >&2; exit 1; }
"$root/scripts/make-release.sh" --only windows --native-build "$host_build" --windows-build "$build" \
  "$version" "$work/release_private.pem" "$work/old" -- \
  -DTABRINO_VERSION_URL="http://127.0.0.1:$port/version.txt" -DTABRINO_DOWNLOAD_URL="http://127.0.0.1:$port/"
"$root/scripts/make-release.sh" --only windows --native-build "$host_build" --windows-build "$build" \
  "$next" "$work/release_private.pem" "$work/served"
echo "$next" >"$work/served/version.txt"
echo "Releases $version and $next made in $((SECONDS - start)) s;" \
  "installer $(stat -c %s "$work/served/TabrinoSetup${next//./}.exe") bytes"

status=0
TABRINO_EXE="$work/program/Tabrino.exe" TABRINO_PROBE="$build/probe.exe" TABRINO_PARAMS_KEY="$params_key" \
  TABRINO_UPDATE_TESTS="$build/tests/windows/updates/windows_update_tests.exe" \
  TABRINO_SCAN_TESTS="$build/tests/windows/apps/windows_app_scan_tests.exe" \
  TABRINO_SETUP="$work/TabrinoSetup${version//./}.exe" TABRINO_OLD_SETUP="$work/old/TabrinoSetup${version//./}.exe" \
  TABRINO_SERVED="$work/served" TABRINO_SERVER_LOG="$work/requests.log" TABRINO_NEW_VERSION="$next" \
  TABRINO_SHELL_START="$build/shell_start.exe" TABRINO_DRAG_SOURCE="$host_build/tests/tabrino_drag_source" \
  xvfb-run -a "$0" --under-x || status=$?
exit $status
