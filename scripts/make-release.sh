#!/usr/bin/env bash
# Makes a release: the Windows installer TabrinoSetup<V>.exe and the Debian
# package tabrino_<version>_amd64.deb, each with its .sig beside it (the raw
# ed25519 signature in base64), and for each the signed manifest that the
# programs read to learn of it: TabrinoSetup.manifest and
# tabrino_amd64.manifest, each with its .sig (product, version, file name,
# length, SHA-256 and date, see src/updates/UpdateManifest.h). The programs
# trust the public half of the key that signs them, for their own next update.
#
#   scripts/make-release.sh [options] VERSION PRIVATE_KEY.pem [OUT_FOLDER] [-- CMAKE_ARGS...]
#     --only windows|linux   make one of the two
#     --native-build DIR     native build folder (default build-release)
#     --windows-build DIR    Windows build folder (default build-release-windows)
# CMAKE_ARGS go to both builds, for example the update addresses of a test
# server. The private key stays where it is; only its signatures are written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
only=""
native=$root/build-release
windows=$root/build-release-windows
while [ $# -gt 0 ]; do
  case "$1" in
    --only) only=$2; shift 2 ;;
    --native-build) native=$2; shift 2 ;;
    --windows-build) windows=$2; shift 2 ;;
    *) break ;;
  esac
done
usage="usage: $0 [--only windows|linux] [--native-build DIR] [--windows-build DIR] VERSION PRIVATE_KEY.pem [OUT_FOLDER] [-- CMAKE_ARGS...]"
version=${1:?$usage}
key=${2:?$usage}
out=$root/release
if [ $# -ge 3 ] && [ "$3" != -- ]; then out=$3; shift; fi
shift 2
[ "${1:-}" = -- ] && shift
extra=("$@")
if [[ ! $version =~ ^[0-9]{1,9}\.[0-9]{1,9}\.[0-9]{1,9}$ ]]; then
  echo "make-release: VERSION must be three numbers with dots, like 1.1.4" >&2
  exit 2
fi
case "$only" in ""|windows|linux) ;; *) echo "$usage" >&2; exit 2 ;; esac
if ! public_key=$(openssl pkey -in "$key" -pubout -outform DER | tail -c 32 | base64) || [ -z "$public_key" ]; then
  echo "make-release: $key is not a readable ed25519 private key" >&2
  exit 1
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Every setting a release depends on is given afresh, so that a folder used
# before for another version or server is configured exactly as asked.
settings=(-UTABRINO_VERSION_URL -UTABRINO_DOWNLOAD_URL -DTABRINO_VERSION="$version" -DTABRINO_UPDATE_PUBLIC_KEY="$public_key" "${extra[@]}")

sign() {
  openssl pkeyutl -sign -rawin -inkey "$key" -in "$1" | base64 -w0 >"$1.sig"
  echo "$1"
  echo "$1.sig"
}

# The manifest of a release file under the name the programs ask for, signed.
manifest() {
  local file=$1 name=$2 length sha
  length=$(stat -c %s "$file")
  sha=$(sha256sum "$file" | cut -d ' ' -f 1)
  printf 'product=Tabrino\nversion=%s\nfile=%s\nlength=%s\nsha256=%s\ndate=%s\n' \
    "$version" "$(basename "$file")" "$length" "$sha" "$(date -u +%Y-%m-%dT%H:%M:%SZ)" >"$out/$name"
  sign "$out/$name"
}

# The native build: the Linux program and the tools the Windows build runs.
if [ "$only" != windows ] || [ ! -x "$native/src/cipher/tabrino_encipher_texts" ]; then
  if [ ! -f "$native/build.ninja" ]; then
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTABRINO_BUILD_TESTS=OFF -DTABRINO_BUILD_BENCH=OFF "${settings[@]}" >/dev/null
  elif [ "$only" != windows ]; then
    cmake -S "$root" -B "$native" "${settings[@]}" >/dev/null
  fi
  cmake --build "$native" -j "$(nproc)" --target tabrino tabrino_encipher_texts tabrino_product_icons
fi
if [ "$only" != windows ]; then
  (cd "$native" && cpack -G DEB >/dev/null)
  deb=$out/tabrino_${version}_amd64.deb
  cp "$native/package/tabrino_${version}_amd64.deb" "$deb"
  sign "$deb"
  manifest "$deb" tabrino_amd64.manifest
fi
if [ "$only" != linux ]; then
  "$root/scripts/build-windows-app.sh" "$native" "$windows" -- "${settings[@]}" >/dev/null
  cmake --build "$windows" --target tabrino_installer >/dev/null
  setup=$out/TabrinoSetup${version//./}.exe
  cp "$windows/TabrinoSetup${version//./}.exe" "$setup"
  sign "$setup"
  manifest "$setup" TabrinoSetup.manifest
fi
