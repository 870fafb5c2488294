#!/usr/bin/env bash
# Fails when any of the given texts occurs in the clear in any of the files.
#   check_no_plain_texts.sh <file>... -- <text>...
set -euo pipefail
files=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do files+=("$1"); shift; done
shift || true
status=0
for file in "${files[@]}"; do
  [ -f "$file" ] || { echo "missing: $file"; exit 2; }
  for text in "$@"; do
    if grep -F -a -q -e "$text" -- "$file"; then
      echo "FOUND in the clear in $file: $text"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "none of $# texts found in ${#files[@]} files"
exit $status
