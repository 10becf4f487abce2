#!/usr/bin/env bash
# Cross-builds, for Windows, the libraries Debian has only as sources:
# libpng, libjpeg-turbo (no SIMD), expat, libdeflate and GoogleTest, into
# <cache>/deps/<arch>.
# usage: build-deps.sh <cache> <arch: i686 | x86_64>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=$1
arch=$2
src=$cache/src
deps=$cache/deps/$arch
tc=$here/cmake/toolchain-$arch-mingw32.cmake
mkdir -p "$src" "$deps"

fetch() {   # fetch <source package> : unpacks once, prints the source directory
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-*" | head -n1)
  if [ -z "$dir" ]; then
    # The newest listed version may be missing from a mirror: try each, newest first.
    local v
    for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq); do
      (cd "$src" && apt-get source -qq "$pkg=$v" >/dev/null 2>&1) || continue
      dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-*" | head -n1)
      [ -n "$dir" ] && break
    done
  fi
  [ -n "$dir" ] || { echo "build-deps: no source for $pkg" >&2; exit 1; }
  echo "$dir"
}

cmake_build() {   # cmake_build <source dir> <build dir> [cmake args...]
  local s=$1 b=$2; shift 2
  cmake -Wno-dev --no-warn-unused-cli -S "$s" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$tc" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$deps" "$@" >/dev/null
  cmake --build "$b" >/dev/null
  cmake --install "$b" >/dev/null
}

if [ ! -f "$deps/lib/libjpeg.a" ]; then
  echo "build-deps: libjpeg-turbo"
  d=$(fetch libjpeg-turbo)
  cmake_build "$d" "$src/build-jpeg-$arch" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
fi
if [ ! -f "$deps/lib/libpng.a" ] && [ ! -f "$deps/lib/libpng16.a" ]; then
  echo "build-deps: libpng"
  d=$(fetch libpng1.6)
  cmake_build "$d" "$src/build-png-$arch" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF -DZLIB_LIBRARY=/usr/$arch-w64-mingw32/lib/libz.a \
    -DZLIB_INCLUDE_DIR=/usr/$arch-w64-mingw32/include
fi
if [ ! -f "$deps/lib/libexpat.a" ] && [ ! -f "$deps/lib/libexpatMD.a" ]; then
  echo "build-deps: expat"
  d=$(fetch expat)
  [ -f "$d/CMakeLists.txt" ] || d=$d/expat
  cmake_build "$d" "$src/build-expat-$arch" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_DTD=OFF -DEXPAT_NS=ON
fi
if [ ! -f "$deps/lib/libdeflate.a" ]; then
  echo "build-deps: libdeflate"
  d=$(fetch libdeflate)
  # Only a Makefile in this version: the static library, built in a copy per
  # architecture (objects land next to the sources).
  b=$src/build-deflate-$arch
  rm -rf "$b"; cp -a "$d" "$b"
  make -C "$b" -j"$(nproc)" CC=$arch-w64-mingw32-gcc-posix AR=$arch-w64-mingw32-ar libdeflatestatic.lib >/dev/null
  mkdir -p "$deps/lib" "$deps/include"
  cp "$b/libdeflatestatic.lib" "$deps/lib/libdeflate.a"
  cp "$b/libdeflate.h" "$deps/include/"
fi
if [ ! -f "$deps/lib/libgtest.a" ]; then
  echo "build-deps: googletest"
  cmake_build /usr/src/googletest "$src/build-gtest-$arch" -Dgtest_disable_pthreads=OFF \
    -DCMAKE_CXX_FLAGS="-static"
fi
touch "$deps/.done"
