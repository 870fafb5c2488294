#!/usr/bin/env bash
# Cross-builds the whole Tabrino.exe with mingw-w64 against the static Qt and
# libsodium of scripts/build-qt-mingw.sh. Tests and benchmarks are not built
# (the Wine update tests are configured, for scripts/test-windows-app.sh); the
# stored texts are enciphered by the tool of a native build.
#   scripts/build-windows-app.sh <native build folder> [build folder]
# The program lands in <build folder>/src with its Skins and Fonts beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
host_build=$(cd "${1:?usage: $0 <native build folder> [build folder]}" && pwd)
build=${2:-$root/build-windows-app}
encipher="$host_build/src/updates/tabrino_encipher_texts"
if [ ! -x "$encipher" ]; then
  echo "build-windows-app: $encipher is missing; build the native program first" >&2
  exit 1
fi
prefixes=$("$root/scripts/build-qt-mingw.sh" | tail -n 2)
sodium=$(head -n 1 <<<"$prefixes")
qt=$(tail -n 1 <<<"$prefixes")
start=$SECONDS
if [ ! -f "$build/build.ninja" ]; then
  # The prefix was moved after its build, so its toolchain file is told where
  # the compiler settings are. Symbols stripped: they are half the program.
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
    -DTABRINO_HOST_ENCIPHER="$encipher" -DTABRINO_SODIUM_PREFIX="$sodium" \
    -DTABRINO_BUILD_TESTS=OFF -DTABRINO_BUILD_BENCH=OFF -DTABRINO_BUILD_WINE_TESTS=ON
elif ! grep -qx "TABRINO_SODIUM_PREFIX:PATH=$sodium" "$build/CMakeCache.txt" ||
     ! grep -qx "TABRINO_BUILD_WINE_TESTS:BOOL=ON" "$build/CMakeCache.txt"; then
  # A folder configured before libsodium was part of the build.
  cmake -S "$root" -B "$build" -DTABRINO_SODIUM_PREFIX="$sodium" -DTABRINO_BUILD_WINE_TESTS=ON
fi
cmake --build "$build" -j "$(nproc)"
echo "Tabrino.exe built in $((SECONDS - start)) s"
