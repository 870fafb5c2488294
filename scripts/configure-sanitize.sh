#!/usr/bin/env bash
# Configures a build folder with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz harnesses, unless it already is.
#   scripts/configure-sanitize.sh <build folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTABRINO_SANITIZE=ON -DTABRINO_BUILD_BENCH=OFF "${launcher[@]}"
fi
