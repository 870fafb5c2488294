#!/usr/bin/env bash
# Provides a static Qt 6 (Core, Gui, Widgets) for x86_64-w64-mingw32 under
# ~/.cache/tabrino/qt6-mingw and prints its prefix. Reuses the cache; else
# unpacks the prebuilt copy from ../shared/qt6-mingw; else builds Debian's
# qt6-base source with the host's Qt tools (about 25 minutes on two cores).
#   scripts/build-qt-mingw.sh            prints the prefix on the last line
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shared="$root/../shared/qt6-mingw"
cache="${TABRINO_CACHE:-$HOME/.cache/tabrino}/qt6-mingw"
prefix="$cache/prefix"
version=6.4.2

if [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
  echo "$prefix"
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
  echo "$prefix"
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
mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d" "$work/apt/cache/archives/partial"

# A deb-src entry for every deb entry of the machine's own sources, read by a
# private apt configuration so that the system's apt state is left alone.
{
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$list" ]; then sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"; fi
  done
} >"$work/apt/sources.list"
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$sources" >"$work/apt/sources.list.d/$(basename "$sources")"
done
aptopts=(-o "Dir::Etc::SourceList=$work/apt/sources.list"
         -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
         -o "Dir::State::Lists=$work/apt/lists"
         -o "Dir::Cache=$work/apt/cache"
         -o "APT::Sandbox::User=$(id -un)")
apt-get "${aptopts[@]}" update >&2
(cd "$work" && apt-get "${aptopts[@]}" source "qt6-base=$host_version" >&2)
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
echo "$prefix"
