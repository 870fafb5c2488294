#!/usr/bin/env bash
# A newcomer's first `./tabrino.sh run` on a fresh Debian 12: the tree of a
# commit is copied into a fresh minbase chroot, where `run` installs what it
# needs, builds and starts the program on a virtual display. Prints the time
# until the launcher's screenshot is taken (the program is on screen), and
# whether anything warned on the way. Needs root, debootstrap and the network
# of the machine's Debian mirror.
#   bench/first_run.sh [commit]     (default: HEAD)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
source "$here/tests/packaging/fresh-debian.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-first-run.XXXXXX")
root=$work/root
trap 'fresh_debian_cleanup; rm -rf "$work"' EXIT

fresh_debian "$root"
mkdir -p "$root/src"
git -C "$here" archive "$commit" | tar -C "$root/src" -x

log=$work/run.log
start=$SECONDS
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
  bash -c 'cd /src && exec ./tabrino.sh run' >"$log" 2>&1 &
pids+=($!)
while ! grep -q '^Press Ctrl-C to stop' "$log"; do
  if ! kill -0 "${pids[0]}" 2>/dev/null; then
    tail -n 30 "$log" >&2
    echo "first_run: ./tabrino.sh run ended before the program showed" >&2
    exit 1
  fi
  sleep 1
done
total=$((SECONDS - start))
kill -TERM "${pids[0]}"
wait "${pids[0]}" 2>/dev/null || true
echo "commit $(git -C "$here" rev-parse --short "$commit"): the program on screen after ${total} s"
grep -E "^Setting up" "$log" | wc -l | xargs echo "packages set up:"
grep -iE "warning|QStandardPaths" "$log" | grep -v -e '^Warning: ' | head -n 20 || true
