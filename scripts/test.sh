#!/usr/bin/env bash
# Runs every test of an existing build folder.
set -euo pipefail
build=${1:-build}
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
