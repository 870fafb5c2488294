#!/usr/bin/env bash
# Provides the static libraries Tabrino.exe links for x86_64-w64-mingw32 under
# ~/.cache/tabrino: libsodium (the installer signature check), nettle (the
# cipher of the stored texts) and Qt 6 (Core, Gui, Widgets). All are made from
# Debian's own source packages; a cache that is there is reused.
#   libsodium: built from Debian's libsodium source (a few minutes).
#   nettle: built from Debian's nettle source, without its public-key half,
#   which would need GMP (under a minute).
#   Qt: unpacked from the prebuilt copy in ../shared/qt6-mingw; else built from
#   Debian's qt6-base source with the host's Qt tools (about 25 minutes on two
#   cores).
#   scripts/build-qt-mingw.sh   prints the libsodium prefix, the nettle
#                               prefix, then the Qt prefix on the last line
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shared="$root/../shared/qt6-mingw"
cache_root="${TABRINO_CACHE:-$HOME/.cache/tabrino}"
cache="$cache_root/qt6-mingw"
prefix="$cache/prefix"
sodium_cache="$cache_root/libsodium-mingw"
sodium_prefix="$sodium_cache/prefix"
nettle_cache="$cache_root/nettle-mingw"
nettle_prefix="$nettle_cache/prefix"
version=6.4.2

# Fetches Debian's source package $2 (name or name=version) into folder $1.
# A deb-src entry for every deb entry of the machine's own sources, read by a
# private apt configuration so that the system's apt state is left alone.
fetch_debian_source() {
  local work=$1 package=$2 list sources
  mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d" "$work/apt/cache/archives/partial"
  {
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      if [ -f "$list" ]; then sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"; fi
    done
  } >"$work/apt/sources.list"
  for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$sources" >"$work/apt/sources.list.d/$(basename "$sources")"
  done
  local aptopts=(-o "Dir::Etc::SourceList=$work/apt/sources.list"
                 -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
                 -o "Dir::State::Lists=$work/apt/lists"
                 -o "Dir::Cache=$work/apt/cache"
                 -o "APT::Sandbox::User=$(id -un)")
  apt-get "${aptopts[@]}" update >&2
  (cd "$work" && apt-get "${aptopts[@]}" source "$package" >&2)
}

# Builds Debian's source package $1 into the prefix $2, in a work folder
# under $3 that is removed afterwards: the function $4 runs in the unpacked
# source, with the -posix compiler of the rest.
build_debian_source() {
  local package=$1 target=$2 work="$3/work" steps=$4 src start=$SECONDS
  rm -rf "$work"
  mkdir -p "$work"
  fetch_debian_source "$work" "$package"
  src=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
  if [ -z "$src" ]; then
    echo "build-qt-mingw: apt-get source brought no $package folder" >&2
    exit 1
  fi
  rm -rf "$target"
  (cd "$src" && "$steps" >&2)
  rm -rf "$work"
  echo "$package for mingw built in $((SECONDS - start)) s" >&2
}

# libsodium, static. Debian's source carries no configure script; autoreconf
# makes it, as Debian's own build does. Without the stack protector, which
# would need mingw's libssp in every program that links the library.
sodium_steps() {
  autoreconf -fi &&
  ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
    --prefix="$sodium_prefix" --disable-shared --enable-static --disable-ssp &&
  make -j "$(nproc)" &&
  make install
}

# nettle, static. Only libnettle: the public-key half (libhogweed) needs GMP,
# and the program needs neither.
nettle_steps() {
  ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
    --prefix="$nettle_prefix" --libdir="$nettle_prefix/lib" --disable-shared --enable-static \
    --disable-public-key --disable-openssl --disable-documentation &&
  make -j "$(nproc)" libnettle.a &&
  make install-headers install-static
}

print_prefixes() {
  echo "$sodium_prefix"
  echo "$nettle_prefix"
  echo "$prefix"
}

if [ ! -f "$sodium_prefix/lib/libsodium.a" ]; then
  build_debian_source libsodium "$sodium_prefix" "$sodium_cache" sodium_steps
fi
if [ ! -f "$nettle_prefix/lib/libnettle.a" ]; then
  build_debian_source nettle "$nettle_prefix" "$nettle_cache" nettle_steps
fi

if [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
  print_prefixes
  exit 0
fi
mkdir -p "$cache"

# The prebuilt copy was made by exactly the steps below.
archive="$shared/qt${version}-mingw64-static-prefix.tar.xz"
if [ -f "$archive" ]; then
  echo "Unpacking $archive" >&2
  rm -rf "$cache/unpack"
  mkdir -p "$cache/unpack"
  tar -xJf "$archive" -C "$cache/unpack"
  rm -rf "$prefix"
  mv "$cache/unpack/prefix" "$prefix"
  rmdir "$cache/unpack"
  print_prefixes
  exit 0
fi

# From Debian's source, the very version of the host's qt6-base-dev: its moc,
# rcc and uic must match the libraries.
host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || true)
case "$host_version" in
  "$version"*) ;;
  *) echo "build-qt-mingw: needs qt6-base-dev $version on the host, found '${host_version:-none}'" >&2
     exit 1 ;;
esac
work="$cache/work"
rm -rf "$work"
fetch_debian_source "$work" "qt6-base=$host_version"
src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
if [ -z "$src" ]; then
  echo "build-qt-mingw: apt-get source brought no qt6-base folder" >&2
  exit 1
fi

# The options of the prebuilt copy: the -posix compilers (std::thread),
# static with the static runtime, only what Tabrino uses, bundled zlib, png,
# harfbuzz and pcre2. DirectWrite 3 off, or the static windows plugin does not
# link; Debian's source lacks the wintab sources, so no tablet events.
cmake -G Ninja -S "$src" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DBUILD_SHARED_LIBS=OFF \
  -DFEATURE_static_runtime=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_pkg_config=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_xml=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
  -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_freetype=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF >&2
cmake --build "$work/build" -j "$(nproc)" >&2
cmake --install "$work/build" >&2
rm -rf "$work"
print_prefixes
