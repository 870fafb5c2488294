#!/usr/bin/env bash
# Cross-builds the whole Tabrino.exe (scripts/build-windows-app.sh) and runs
# its end-to-end checks under Wine (tests/windows-app). Fails when a check fails.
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
  cleanup() {
    wine_stop "$TABRINO_WINE_TEMPLATE"
    rm -rf "$TABRINO_WINE_TEMPLATE"
  }
  trap cleanup EXIT
  start=$SECONDS
  wine_new_prefix "$TABRINO_WINE_TEMPLATE"
  echo "Wine prefix ready in $((SECONDS - start)) s"
  start=$SECONDS
  status=0
  timeout 900 python3 "$here/../tests/windows-app/test_tabrino_exe.py" -v || status=$?
  echo "Tabrino.exe checks ran in $((SECONDS - start)) s"
  exit $status
fi

root=$(cd "$(dirname "$0")/.." && pwd)
host_build=$(cd "${1:?usage: $0 <native build folder> [build folder]}" && pwd)
build=${2:-$root/build-windows-app}
. "$root/scripts/wine-common.sh"
wine_check_tools xdotool import xsetroot Xvfb python3
start=$SECONDS
"$root/scripts/build-windows-app.sh" "$host_build" "$build"
# The target of the file-button check.
x86_64-w64-mingw32-gcc-posix -Wall -Wextra -O2 -municode -mwindows -static \
  -o "$build/probe.exe" "$root/tests/windows-app/probe.c" -lshell32
echo "Windows program built in $((SECONDS - start)) s"
params_key=$(sed -n 's/^TABRINO_PARAMS_KEY:STRING=//p' "$build/CMakeCache.txt")
TABRINO_EXE="$build/src/Tabrino.exe" TABRINO_PROBE="$build/probe.exe" TABRINO_PARAMS_KEY="$params_key" \
  exec xvfb-run -a "$0" --under-x
