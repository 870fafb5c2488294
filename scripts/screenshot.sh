#!/usr/bin/env bash
# Screenshots of the launcher for looking at it: a fresh home with a few
# sample buttons, a virtual X server at the given dpi, the edge panel, then
# the launcher after a click on the panel.
#   scripts/screenshot.sh [build folder] [dpi] [skin] [output folder]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
dpi=${2:-96}
skin=${3:-Windows 10}
out=$(mkdir -p "${4:-$build/screenshots}" && cd "${4:-$build/screenshots}" && pwd)
program="$build/src/tabrino"

home=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
       XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp"
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/Tabrino" "$XDG_DATA_HOME/applications" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
echo "notes" > "$HOME/Documents/Notes.txt"
cat > "$XDG_DATA_HOME/applications/terminal.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Terminal
Exec=sh
Icon=utilities-terminal
ENTRY
settings="Groups=\"Work\",\"Tools & More\"\r\nTheme=$skin\r\n"
printf "$settings" > "$XDG_DATA_HOME/Tabrino/Settings.cfg"
printf '%s\r\n' \
  "Terminal||App||$XDG_DATA_HOME/applications/terminal.desktop||0||Work||" \
  "Documents||Folder||$HOME/Documents||0||Work||" \
  "Notes||File||$HOME/Documents/Notes.txt||0||Work||" \
  "Home||Folder||$HOME||0||Work||" \
  "Shell||File||/bin/sh||0||Work||" \
  "Tabrino Website||Website||https://www.tabrino.net/||0||Tools & More||" \
  "A caption far too long to fit on any button||Folder||/tmp||0||Tools & More||" \
  > "$XDG_DATA_HOME/Tabrino/Buttons.cfg"

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
echo "Xft.dpi: $dpi" | xrdb -merge
xsetroot -solid '#3A6EA5'

"$program" &
pids+=($!)
sleep 2
import -window root "$out/edge-panel-$dpi.png"
for window in $(xdotool search --onlyvisible --name '^Tabrino$' 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ "$HEIGHT" -le 50 ]; then xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1; fi
done
sleep 1
import -window root "$out/launcher-$dpi.png"

# Move mode: "Move Button" on the second button, then a preview on the fourth.
cell() { echo $(($1 * dpi / 96)); }
for window in $(xdotool search --onlyvisible --name '^Tabrino$' 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ "$HEIGHT" -gt 50 ]; then
    top=$((Y + $(cell 70)))
    xdotool mousemove $((X + $(cell 171))) $top click 3
    sleep 0.5
    xdotool key Down Down Return
    sleep 0.5
    xdotool mousemove $((X + $(cell 381))) $top
    sleep 0.2
    xdotool mousemove $((X + $(cell 383))) $top
    sleep 0.5
  fi
done
import -window root "$out/launcher-move-$dpi.png"
echo "$out/edge-panel-$dpi.png"
echo "$out/launcher-$dpi.png"
echo "$out/launcher-move-$dpi.png"
