#!/usr/bin/env bash
# Configures and builds one Windows architecture into build/<arch> (default
# i686, the shipped 32-bit programs; x86_64 is the fast test build, which runs
# natively under wine64): everything, or only the targets named after the
# architecture. Both programs land in build/<arch>/bin.
# usage: scripts/build.sh [i686 | x86_64] [target...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/paths.sh"
arch=${1:-i686}
[ $# -gt 0 ] && shift
build=$here/build/$arch
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-$arch-mingw32.cmake" \
    -DCELLHOUND_DEPS="$CELLHOUND_DEPS_ROOT/$arch" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" "${targets[@]}"
