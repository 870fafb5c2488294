#!/usr/bin/env bash
# Runs the libFuzzer harnesses for as long as asked, one after the other.
#   scripts/fuzz.sh [seconds per harness] [sanitizer build folder] [harness ...]
# Defaults: 30 s, build-sanitize beside this script's tree, every harness.
# The folder is configured with clang and built when needed. The seeds in
# fuzz/corpus/<harness>/ are only read; what a run finds goes to
# <build>/fuzz-corpus/<harness>/, crashes to <build>/fuzz-crashes/<harness>/.
# Prints each harness's executions; exits non-zero when any harness failed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-30}
build=${2:-$root/build-sanitize}
shift $(( $# > 2 ? 2 : $# ))
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(fuzz_buttons_file fuzz_settings_file fuzz_scrambler fuzz_twofish fuzz_version fuzz_groups fuzz_drop_items)
fi

"$here/configure-sanitize.sh" "$build"
cmake --build "$build" --target fuzzers

# The file harnesses write and sync a file per input: on a memory file
# system they run ten times as many.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

status=0
for name in "${harnesses[@]}"; do
  corpus="$build/fuzz-corpus/$name"
  crashes="$build/fuzz-crashes/$name"
  mkdir -p "$corpus" "$crashes"
  log="$build/fuzz-$name.log"
  # -timeout: an input that takes longer than 10 s counts as a hang.
  if "$build/fuzz/$name" "$corpus" "$root/fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$name: ${runs:-?} executions in ${seconds} s: $result"
  if [ "$result" = FAILED ]; then
    tail -n 40 "$log"
    ls "$crashes"
  fi
done
exit $status
