#!/usr/bin/env bash
# The unit and widget tests built with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer (a finding stops the test program, so the run
# fails), then each fuzz harness for a short run.
#   scripts/test-sanitize.sh <sanitizer build folder> [seconds per harness]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-30}
"$here/configure-sanitize.sh" "$build"
cmake --build "$build" --target unit_tests widget_tests fuzzers

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
status=0
start=$(date +%s)
"$build/tests/unit_tests" --gtest_brief=1 || status=$?
"$build/tests/widgets/widget_tests" --gtest_brief=1 || status=$?
echo "Sanitized unit and widget tests ran in $(( $(date +%s) - start )) s"
"$here/fuzz.sh" "$seconds" "$build" || status=$?
exit $status
