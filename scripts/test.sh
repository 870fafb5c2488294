#!/usr/bin/env bash
# Runs every test of an existing build folder.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
cd "$build"
status=0
ctest --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
# The unit and widget tests again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails; then every fuzz
# harness for a short run.
"$here/test-sanitize.sh" "$(pwd)-sanitize" || status=$?
# The Windows platform layer, cross-compiled into a sibling folder and run under Wine.
"$here/test-windows.sh" "$(pwd)-windows" || status=$?
# The whole program for Windows, against a static Qt, checked under Wine.
"$here/test-windows-app.sh" "$(pwd)" "$(pwd)-windows-app" || status=$?
# The .deb installed on a fresh Debian 12 chroot (mounts need root).
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
"${as_root[@]}" "$here/../tests/packaging/test-deb-chroot.sh" "$(pwd)" || status=$?
exit $status
