# A fresh Debian 12 to try things on: a minbase bookworm chroot, made with
# debootstrap from the machine's own Debian mirror and kept as a tarball in
# ~/.cache/tabrino. Sourced by scripts that run as root; they call
# fresh_debian <folder>, then clean up with fresh_debian_cleanup (set as their
# EXIT trap). `pids` and `mounts` collect what the cleanup stops and unmounts.
pids=()
mounts=()

fresh_debian_cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[$i]}" 2>/dev/null || true; done
}

# The first Debian mirror that apt on this machine uses.
fresh_debian_mirror() {
  { cat /etc/apt/sources.list 2>/dev/null | awk '$1 == "deb" { print $2 }'
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '/^URIs:/ { print $2 }'; } |
    grep -v -e security -e '^$' | head -n 1
}

# $1: an empty folder to hold the system; /proc and /dev are bound into it and
# apt can resolve the mirror.
fresh_debian() {
  local root=$1
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/tabrino
  local base=$cache/bookworm-minbase.tar
  if [ ! -f "$base" ]; then
    mkdir -p "$cache"
    local made=$root.debootstrap
    debootstrap --variant=minbase bookworm "$made" "$(fresh_debian_mirror)" >"$made.log" 2>&1 ||
      { tail -n 20 "$made.log" >&2; return 1; }
    tar -C "$made" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf "$made" "$made.log"
  fi
  mkdir -p "$root"
  tar -C "$root" -xf "$base"
  for dir in proc dev; do
    mount --bind "/$dir" "$root/$dir"
    mounts+=("$root/$dir")
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}
