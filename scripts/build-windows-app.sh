#!/usr/bin/env bash
# Cross-builds the whole Tabrino.exe with mingw-w64 against the static Qt,
# libsodium and nettle of scripts/build-qt-mingw.sh. Tests and benchmarks are
# not built (the Wine update tests are configured, for
# scripts/test-windows-app.sh); the stored texts are enciphered by the tool of
# a native build.
#   scripts/build-windows-app.sh <native build folder> [build folder]
# The program lands in <build folder>/src with its Skins and Fonts beside it.
# CMAKE_ARGS (a release's version, key and addresses) configure the folder
# afresh; without them a folder that a release used is set back to the
# project's own settings.
#   scripts/build-windows-app.sh <native build folder> [build folder] [-- CMAKE_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
host_build=$(cd "${1:?usage: $0 <native build folder> [build folder] [-- CMAKE_ARGS...]}" && pwd)
build=$root/build-windows-app
if [ $# -ge 2 ] && [ "$2" != -- ]; then build=$2; shift; fi
shift
[ "${1:-}" = -- ] && shift
settings=("$@")
encipher="$host_build/src/cipher/tabrino_encipher_texts"
icons="$host_build/packaging/tabrino_product_icons"
for tool in "$encipher" "$icons"; do
  if [ ! -x "$tool" ]; then
    echo "build-windows-app: $tool is missing; build the native program first" >&2
    exit 1
  fi
done
release_settings=(-UTABRINO_VERSION -UTABRINO_UPDATE_PUBLIC_KEY -UTABRINO_VERSION_URL -UTABRINO_DOWNLOAD_URL)
prefixes=$("$root/scripts/build-qt-mingw.sh" | tail -n 3)
sodium=$(sed -n 1p <<<"$prefixes")
nettle=$(sed -n 2p <<<"$prefixes")
qt=$(sed -n 3p <<<"$prefixes")
start=$SECONDS
if [ ! -f "$build/build.ninja" ]; then
  # The prefix was moved after its build, so its toolchain file is told where
  # the compiler settings are. Symbols stripped: they are half the program.
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
    -DTABRINO_HOST_ENCIPHER="$encipher" -DTABRINO_HOST_PRODUCT_ICONS="$icons" \
    -DTABRINO_SODIUM_PREFIX="$sodium" -DTABRINO_NETTLE_PREFIX="$nettle" \
    -DTABRINO_BUILD_TESTS=OFF -DTABRINO_BUILD_BENCH=OFF -DTABRINO_BUILD_WINE_TESTS=ON "${settings[@]}"
elif [ ${#settings[@]} -gt 0 ] || grep -q "^TABRINO_VERSION:STRING=." "$build/CMakeCache.txt" ||
     ! grep -qx "TABRINO_HOST_PRODUCT_ICONS:FILEPATH=$icons" "$build/CMakeCache.txt" ||
     ! grep -qx "TABRINO_SODIUM_PREFIX:PATH=$sodium" "$build/CMakeCache.txt" ||
     ! grep -qx "TABRINO_NETTLE_PREFIX:PATH=$nettle" "$build/CMakeCache.txt" ||
     ! grep -qx "TABRINO_BUILD_WINE_TESTS:BOOL=ON" "$build/CMakeCache.txt"; then
  # A release's settings, or a folder configured by an older version of this script.
  cmake -S "$root" -B "$build" -DTABRINO_SODIUM_PREFIX="$sodium" -DTABRINO_NETTLE_PREFIX="$nettle" \
    -DTABRINO_BUILD_WINE_TESTS=ON \
    -DTABRINO_HOST_PRODUCT_ICONS="$icons" "${release_settings[@]}" "${settings[@]}"
fi
cmake --build "$build" -j "$(nproc)"
echo "Tabrino.exe built in $((SECONDS - start)) s"
