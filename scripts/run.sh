#!/usr/bin/env bash
# Starts the built program. Without a display it runs under a virtual X
# server of its own.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/src/tabrino"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$build/src/tabrino"
