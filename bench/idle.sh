#!/bin/bash
# What the program costs while the user does nothing with it, against the
# smallest Qt Widgets program (bench/startup/minimal_qt), in one interleaved
# run. Each start gets its own Xvfb (1920 × 1080), a fresh home and a
# session bus of its own, so that bus helpers started for the program can be
# seen (they are the bus's children).
#
# Per program and round:
#   start-up   from the fork to the first window the X server maps
#   RSS        5 s after the start, and the helpers started on the bus
#   still      CPU time and wake-ups in 30 s with the pointer resting
#   10 Hz      CPU time in 30 s with the pointer swept across the empty
#              middle of the screen, 10 px a step, 10 steps a second
#   500 Hz     the same at (about) 500 steps a second
# CPU time and wake-ups are the process's own, summed over its threads from
# /proc/PID/task/*/schedstat, so other load on the machine does not count.
# Relative moves go through XTEST and count as input, as a real mouse's do.
#
# Usage: bench/idle.sh [build folder] [rounds]   (default: build 3)
# TABRINO_BENCH_PROGRAM names another program to measure in place of the
# build's; TABRINO_BENCH_SECONDS shortens the three 30 s periods;
# TABRINO_BENCH_MONITORS=2 puts a second 1920 × 1080 monitor right of the
# first (the sweeps stay on the first), where the program must follow the
# pointer. TABRINO_BENCH_SETTINGS_FOLDER=1 gives the program a settings folder
# of its own choosing (`--settings-folder`, a folder beside its home), which it
# then watches for changes made elsewhere.
# A benchmark, not a test: it prints figures and checks nothing.
set -euo pipefail

build=${1:-build}
rounds=${2:-3}
period=${TABRINO_BENCH_SECONDS:-30}
monitors=${TABRINO_BENCH_MONITORS:-1}
custom_folder=${TABRINO_BENCH_SETTINGS_FOLDER:-0}
program=${TABRINO_BENCH_PROGRAM:-$build/src/tabrino}
minimal=$build/bench/startup/minimal_qt
first_window=$build/bench/startup/first_window
for file in "$program" "$minimal" "$first_window"; do
  [ -x "$file" ] || { echo "missing $file: build the targets tabrino, minimal_qt and first_window" >&2; exit 2; }
done
for tool in Xvfb xdotool dbus-daemon; do
  command -v "$tool" > /dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-idle.XXXXXX")
xvfb_pid=""
bus_pid=""
app_pid=""
stop_run() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null && wait "$app_pid" 2> /dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null || true
  app_pid="" bus_pid="" xvfb_pid=""
}
trap 'stop_run; rm -rf "$work"' EXIT

# CPU nanoseconds and times scheduled, summed over the process's threads.
cpu_and_wakeups() {
  cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ns += $1; n += $3} END {printf "%d %d\n", ns, n}'
}

# The pointer swept left and right across the middle: count steps, a pause
# between steps (seconds).
sweep() {
  awk -v n="$1" -v pause="$2" 'BEGIN {
    for (i = 0; i < n; i++) {
      printf "mousemove_relative -- %d 0\n", (int(i / 30) % 2 == 0) ? 10 : -10
      printf "sleep %s\n", pause
    }
  }' | xdotool -
}

# CPU milliseconds of the program while the command runs; also sets
# `wakeups` and `elapsed` (seconds).
measure() {
  local before after start
  before=$(cpu_and_wakeups "$app_pid")
  start=$(date +%s.%N)
  "$@"
  after=$(cpu_and_wakeups "$app_pid")
  elapsed=$(echo "$start $(date +%s.%N)" | awk '{printf "%.1f", $2 - $1}')
  wakeups=$(echo "$before $after" | awk '{print $4 - $2}')
  cpu_ms=$(echo "$before $after" | awk '{printf "%.1f", ($3 - $1) / 1e6}')
}

rss_kb() { awk '/^VmRSS:/ {print $2}' /proc/"$1"/status 2> /dev/null || echo 0; }

# Processes the session bus started (and theirs): count and RSS in kB.
helpers() {
  local total=0 count=0 queue=("$bus_pid") pid child
  while [ ${#queue[@]} -gt 0 ]; do
    pid=${queue[0]}
    queue=("${queue[@]:1}")
    for child in $(pgrep -P "$pid" || true); do
      queue+=("$child")
      count=$((count + 1))
      total=$((total + $(rss_kb "$child")))
    done
  done
  echo "$count $total"
}

run_once() {  # name program
  local name=$1 target=$2 home=$work/$1-$round fd_file display line
  mkdir -p "$home"/{home,config,data,runtime,tmp}
  chmod 700 "$home"/runtime
  fd_file=$home/display
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 $((1920 * monitors))x1080x24 3> "$fd_file" > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  display=:$(head -n 1 "$fd_file")
  if [ "$monitors" -gt 1 ]; then
    for m in $(seq 0 $((monitors - 1))); do
      DISPLAY=$display xrandr --setmonitor "monitor$m" "1920/508x1080/286+$((1920 * m))+0" \
        "$([ "$m" = 0 ] && echo screen || echo none)" > /dev/null
    done
  fi
  local env=(env -i PATH="$PATH" DISPLAY="$display" HOME="$home/home" XDG_CONFIG_HOME="$home/config"
             XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" LANG=C.UTF-8)
  local bus
  bus=$("${env[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1)
  bus_pid=$(echo "$bus" | sed -n 2p)
  env+=(DBUS_SESSION_BUS_ADDRESS="$(echo "$bus" | sed -n 1p)")
  export DISPLAY=$display
  xdotool mousemove 760 540
  if [ "$custom_folder" = 1 ] && [ "$name" = tabrino ]; then
    mkdir -p "$home/synced"
    "${env[@]}" "$target" --settings-folder "$home/synced" > /dev/null
  fi

  local started=$SECONDS
  coproc launch { "${env[@]}" "$first_window" "$target" 2> /dev/null; }
  local launcher_pid=$launch_PID
  read -r -t 30 line <&"${launch[0]}" || { echo "$name did not show a window" >&2; stop_run; return 1; }
  app_pid=${line%% *}
  local startup_ms=${line#* }
  sleep "$(echo "$startup_ms" | awk '{printf "%.3f", 5 - $1 / 1000}')"
  local rss helper
  rss=$(rss_kb "$app_pid")
  helper=$(helpers)

  measure sleep "$period"
  local still_ms=$cpu_ms still_wakeups=$wakeups
  measure sweep $((period * 10)) 0.1
  local slow_ms=$cpu_ms slow_rate
  slow_rate=$(echo "$period $elapsed" | awk '{printf "%.0f", $1 * 10 / $2}')
  measure sweep $((period * 500)) 0.0016
  local fast_ms=$cpu_ms fast_rate
  fast_rate=$(echo "$period $elapsed" | awk '{printf "%.0f", $1 * 500 / $2}')
  # Per 30 s, whatever the sweeps' real lengths.
  echo "$name $startup_ms $rss ${helper#* } ${helper%% *} $still_ms $still_wakeups $slow_ms $slow_rate $fast_ms $fast_rate $period" \
    >> "$work/results"
  printf '%-10s round %d: start-up %s ms, RSS %s kB (+%s kB in %s helpers), still %s ms / %s wake-ups, ' \
    "$name" "$round" "$startup_ms" "$rss" "${helper#* }" "${helper%% *}" "$still_ms" "$still_wakeups"
  printf '10 Hz %s ms (%s Hz real), 500 Hz %s ms (%s Hz real), per %s s\n' \
    "$slow_ms" "$slow_rate" "$fast_ms" "$fast_rate" "$period"
  stop_run
  wait "$launcher_pid" 2> /dev/null || true
}

for round in $(seq "$rounds"); do
  run_once minimal "$minimal"
  run_once tabrino "$program"
done

# Medians per program, and the program against the minimal one.
awk -v period="$period" -v monitors="$monitors" -v custom="$([ "$custom_folder" = 1 ] && echo 1 || echo 0)" '
  function median(list, n,   i, j, t, a) {
    split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    n[$1]++
    for (f = 2; f <= 11; f++) v[$1, f] = v[$1, f] " " $f
  }
  END {
    printf "\nmedians of %d rounds; CPU per %d s; %d monitor(s)%s\n", n["tabrino"], period, monitors, \
      custom ? "; tabrino with a custom settings folder" : ""
    printf "| program | start-up to first window | RSS 5 s later | CPU, pointer still | wake-ups, pointer still | CPU, pointer moving 10 Hz | CPU, pointer moving 500 Hz |\n"
    printf "|---|---|---|---|---|---|---|\n"
    split("minimal tabrino", names, " ")
    for (k = 1; k <= 2; k++) {
      p = names[k]
      for (f = 2; f <= 11; f++) m[p, f] = median(v[p, f], n[p])
      printf "| %s | %.0f ms | %.1f MB (+%.1f MB in %d helpers) | %.1f ms | %d | %.1f ms (%d Hz) | %.1f ms (%d Hz) |\n", \
        p, m[p, 2], m[p, 3] / 1024, m[p, 4] / 1024, m[p, 5], m[p, 6], m[p, 7], m[p, 8], m[p, 9], m[p, 10], m[p, 11]
    }
    r = "| tabrino / minimal | %.2f | %.2f | %s | %s | %s | %s |\n"
    printf r, m["tabrino", 2] / m["minimal", 2], m["tabrino", 3] / m["minimal", 3], \
      ratio(m["tabrino", 6], m["minimal", 6]), ratio(m["tabrino", 7], m["minimal", 7]), \
      ratio(m["tabrino", 8], m["minimal", 8]), ratio(m["tabrino", 10], m["minimal", 10])
    printf "| tabrino − minimal | %+.0f ms | %+.1f MB | %+.1f ms | %+d | %+.1f ms | %+.1f ms |\n", \
      m["tabrino", 2] - m["minimal", 2], (m["tabrino", 3] - m["minimal", 3]) / 1024, m["tabrino", 6] - m["minimal", 6], \
      m["tabrino", 7] - m["minimal", 7], m["tabrino", 8] - m["minimal", 8], m["tabrino", 10] - m["minimal", 10]
  }
  function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : (a > 0 ? "∞" : "1 (both 0)") }
' "$work/results"
