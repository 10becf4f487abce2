#!/usr/bin/env bash
# Makes a fresh Debian machine ready to build and test Cellhound: packages, the
# cross-built libraries Debian ships only as sources, and the project's Wine prefix.
# Idempotent and quiet when everything is already there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${CELLHOUND_CACHE:-$here/.cache}
deps=$cache/deps          # cross-built target libraries (include/, lib/)
prefix=${WINEPREFIX:-$cache/wineprefix}

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  wine wine32 wine64 gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-i686 cmake ninja-build make xvfb xauth imagemagick
  x11-utils fonts-wqy-microhei locales googletest libz-mingw-w64-dev
  python3-xlwt python3-openpyxl python3-xlrd dpkg-dev
  zlib1g-dev libexpat1-dev
)

missing=()
for p in "${packages[@]}"; do
  case $p in wine32) q=wine32:i386 ;; *) q=$p ;; esac
  dpkg-query -W -f='${Status}' "$q" 2>/dev/null | grep -q 'install ok installed' || missing+=("$q")
done

ensure_src_lists() {
  # deb-src entries derived from the machine's own apt sources.
  local out=/etc/apt/sources.list.d/cellhound-src
  [ -e $out.sources ] || [ -e $out.list ] && return 0
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    case $f in *cellhound-src*) continue ;; esac
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" | as_root tee -a $out.sources >/dev/null
    echo | as_root tee -a $out.sources >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee $out.list >/dev/null || true
  fi
  need_update=1
}

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386; need_update=1
fi
if [ ! -f "$deps/.done" ]; then ensure_src_lists; fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# Wine needs the locale that makes its ANSI code page 936.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  as_root localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

# Target libraries from Debian's source packages.
if [ ! -f "$deps/.done" ]; then
  "$here/scripts/build-deps.sh" "$cache"
fi

# The project's own Wine prefix, made once.
if [ ! -f "$prefix/system.reg" ]; then
  echo "setup: making the Wine prefix $prefix"
  mkdir -p "$prefix"
  WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8 \
    wineboot -i >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w || true
fi
exit 0
