#!/usr/bin/env bash
# Starts the built program. Without a display it runs on a virtual X server
# of its own, saves a screenshot of the idle edge panel, clicks the panel,
# saves a screenshot of the launcher, and keeps running until Ctrl-C.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
program="$build/src/tabrino"
if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

shots="$build/screenshots"
mkdir -p "$shots"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A bare shell (a fresh machine, a container) has no session folder; Qt
# wants a private one and warns without it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-runtime.XXXXXX")
  export XDG_RUNTIME_DIR
  trap 'cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

# -displayfd picks a free display number; no fixed number is assumed.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

"$program" &
pids+=($!)
sleep 2
import -window root "$shots/edge-panel.png"

# The edge panel is the small visible window of the program; click its middle.
panel=""
for window in $(xdotool search --onlyvisible --name '^Tabrino$' 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ "$HEIGHT" -le 50 ]; then panel="$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"; fi
done
if [ -n "$panel" ]; then
  xdotool mousemove $panel click 1
else
  "$program"   # no panel found: a second start asks the first to show its launcher
fi
sleep 1
import -window root "$shots/launcher.png"
echo "Tabrino runs on virtual display $DISPLAY."
echo "Screenshot of the edge panel: $shots/edge-panel.png"
echo "Screenshot of the launcher:   $shots/launcher.png"
echo "Press Ctrl-C to stop."
wait "${pids[1]}"
