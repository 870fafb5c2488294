#!/usr/bin/env bash
# Installs the Debian packages that Tabrino needs, in two sets:
#   scripts/install-deps.sh run    building and running the program
#   scripts/install-deps.sh test   also the tests, the Windows build and the packaging
# Only what is missing is installed; sudo is used when not root.
set -euo pipefail

run_packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libcurl4-openssl-dev libssl-dev libglib2.0-dev nettle-dev
  libx11-dev libxcb1-dev libxcb-sync-dev
  # build: the translations (lrelease)
  qt6-l10n-tools
  # run
  qt6-qpa-plugins libqt6svg6 fonts-open-sans fonts-font-awesome
  hicolor-icon-theme adwaita-icon-theme
  # run: Qt's own texts (the standard buttons) in the user's language
  qt6-translations-l10n
  # run without a display: a virtual X server, a click on it, a screenshot
  xvfb xauth xdotool imagemagick
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # tests: driving the X server and reading its pixels
  x11-utils x11-xserver-utils openbox python3
  # tests: a tray without a window manager, to reach the tray menu
  trayer
  # tests: a window manager with a taskbar beside openbox
  icewm
  # tests: a window manager that keeps the launcher under a fullscreen
  # window and does not activate it
  fluxbox
  # tests: Qt's platform headers, to add, remove and resize the offscreen
  # platform's monitors while a widget test runs
  qt6-base-private-dev
  # tests: a private message bus standing in for the system bus
  dbus-daemon
  # tests: the program as a screen reader sees it (the accessibility bus
  # and its registry, and their Python client)
  at-spi2-core python3-pyatspi
  # tests: the signing key of the update test program, and the type of the
  # package it hands to the desktop
  openssl shared-mime-info
  # tests: the sanitizer build and the fuzz harnesses (clang's libFuzzer,
  # AddressSanitizer and UndefinedBehaviorSanitizer)
  clang libclang-rt-14-dev
  # tests: the sync engine that keeps a settings folder in step between two
  # instances on the loopback address
  syncthing
  # the Windows platform layer: cross-compiled, its tests run under Wine
  mingw-w64 googletest wine wine64
  # the whole program for Windows: unpacking or building its static Qt, and
  # building libsodium and nettle from Debian's source
  xz-utils dpkg-dev autoconf automake libtool
  # the installer and the Debian package, and their checks (the package is
  # installed on a fresh Debian 12 made by debootstrap)
  nsis lintian debootstrap
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run | test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
