#!/usr/bin/env bash
# The .deb on a fresh Debian 12: a minbase bookworm chroot (made with
# debootstrap from the machine's own Debian mirror, kept as a tarball in
# ~/.cache/tabrino) installs the package of a build with apt-get, which must
# pull in everything, and the installed tabrino must show its edge panel on a
# virtual X server of the host. Needs root.
#   tests/packaging/test-deb-chroot.sh <build folder>
set -euo pipefail
build=$(cd "${1:?usage: $0 <build folder>}" && pwd)
source "$(dirname "$0")/fresh-debian.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/tabrino-chroot.XXXXXX")
root=$work/root
trap 'fresh_debian_cleanup; rm -rf "$work"' EXIT

start=$SECONDS
fresh_debian "$root"
echo "chroot ready in $((SECONDS - start)) s"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/tabrino_*_amd64.deb)
cp "$deb" "$root/tmp/"
start=$SECONDS
chroot "$root" apt-get update -q >"$work/apt.log" 2>&1 &&
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" \
    >>"$work/apt.log" 2>&1 || { tail -n 30 "$work/apt.log" >&2; exit 1; }
echo "apt-get install of $(basename "$deb") in $((SECONDS - start)) s:" \
  "$(grep -c '^Setting up' "$work/apt.log") packages set up"

# The X server runs on the host; its socket is shared with the chroot.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
mkdir -p "$root/tmp/.X11-unix" "$root/tmp/home"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mounts+=("$root/tmp/.X11-unix")
chroot "$root" env -i DISPLAY="$DISPLAY" HOME=/tmp/home PATH=/usr/bin:/bin tabrino >"$work/tabrino.log" 2>&1 &
pids+=($!)
for ((i = 0; i < 200; i++)); do
  for window in $(xdotool search --onlyvisible --name '^Tabrino$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$WIDTH" = 80 ] && [ "$HEIGHT" = 5 ]; then
      [ -z "${TABRINO_SCREENSHOTS:-}" ] || import -window root "$TABRINO_SCREENSHOTS/deb-chroot.png"
      echo "the installed tabrino shows its edge panel"
      exit 0
    fi
  done
  sleep 0.1
done
echo "test-deb-chroot: the installed tabrino showed no edge panel" >&2
cat "$work/tabrino.log" >&2
exit 1
