#!/usr/bin/env bash
# Makes a fresh Debian machine ready to build and test Cellhound: packages, the
# cross-built libraries Debian ships only as sources (both Windows
# architectures), 32-bit Wine support and the project's Wine prefix.
# Idempotent and quick when everything is already there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/paths.sh"
# One setup at a time per machine (several checkouts may share the cache).
mkdir -p "$CELLHOUND_CACHE"
exec 9>>"$CELLHOUND_CACHE/setup.lock"
if ! flock -n 9; then
  echo "setup: waiting for the machine-wide set-up lock ($CELLHOUND_CACHE/setup.lock), held by: $(cat "$CELLHOUND_CACHE/setup.owner" 2>/dev/null || echo unknown)" >&2
  flock 9
fi
echo "pid $$ from $here since $(date +%T)" >"$CELLHOUND_CACHE/setup.owner"

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  wine wine32:i386 wine64 qemu-user-static
  fonts-wine  # recommended by Wine, installed here without recommends: its own fonts (title-bar buttons)
  gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
  cmake ninja-build make xvfb xauth imagemagick x11-utils fonts-wqy-microhei locales
  googletest libz-mingw-w64-dev python3-xlwt python3-openpyxl python3-xlrd dpkg-dev
  zlib1g-dev libexpat1-dev libdeflate-dev
  clang libclang-rt-dev  # host sanitizer and fuzz build of the reader (tests/reader/native)
  clang-format  # scripts/format.sh
)

# One query for all of them: one per package took a minute on a busy machine.
declare -A installed=()   # by name, and by name:architecture
while read -r name status; do
  if [ "$status" = "install ok installed" ]; then installed[$name]=1 installed[${name%:*}]=1; fi
done < <(dpkg-query -W -f='${Package}:${Architecture} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

ensure_src_lists() {   # deb-src entries derived from the machine's own apt sources
  local out=/etc/apt/sources.list.d/cellhound-src f
  { [ -e $out.sources ] || [ -e $out.list ]; } && return 0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" || continue
    { sed -e 's/^Types:.*/Types: deb-src/' "$f"; echo; } | as_root tee -a $out.sources >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee $out.list >/dev/null || true
  fi
  need_update=1
}

# Cross-built libraries of one architecture; a library added to build-deps.sh
# since the cache was made counts as missing.
deps_ready() { [ -f "$CELLHOUND_DEPS_ROOT/$1/.done" ] && [ -f "$CELLHOUND_DEPS_ROOT/$1/lib/libdeflate.a" ]; }

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386; need_update=1
fi
deps_ready i686 && deps_ready x86_64 || ensure_src_lists
if [ ${#missing[@]} -gt 0 ] || [ $need_update = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# Wine's ANSI code page comes from the locale: zh_CN.UTF-8 gives 936.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  as_root localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

# Some virtual machines cannot execute 32-bit Linux code; the 32-bit Wine
# loader then runs under qemu-user (slow, but the real 32-bit programs run).
# (Where qemu-i386 is registered already, the check itself runs emulated: slow.)
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  [ -e /proc/sys/fs/binfmt_misc/register ] || as_root mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  if [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
      | as_root tee /proc/sys/fs/binfmt_misc/register >/dev/null
  fi
fi

for arch in i686 x86_64; do
  deps_ready $arch || "$here/scripts/build-deps.sh" "$CELLHOUND_CACHE" "$arch"
done

# One prefix per machine is made once (slow: its 32-bit half runs emulated);
# each checkout copies it, so checkouts never share a wineserver.
template=$CELLHOUND_CACHE/wineprefix-template
if [ ! -f "$template/.done" ]; then
  echo "setup: making the Wine prefix (once per machine, a few minutes)"
  rm -rf "$template"; mkdir -p "$template"
  WINEPREFIX=$template WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8 \
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 </dev/null || true
  WINEPREFIX=$template wineserver -w >/dev/null 2>&1 || true
  touch "$template/.done"
fi
# Without a window manager (Xvfb) Wine draws the frames and title bars itself.
if [ ! -f "$template/.configured-1" ]; then
  WINEPREFIX=$template WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' \
    /v Managed /d N /f >/dev/null 2>&1 </dev/null
  WINEPREFIX=$template wineserver -w >/dev/null 2>&1 || true
  touch "$template/.configured-1"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  cp -a "$template" "$WINEPREFIX"
fi
# Wine takes its own fonts (Marlett draws the title-bar buttons) from the
# prefix's Fonts folder, filled when a prefix is made: a prefix made before
# fonts-wine was installed gets them here.
for prefix in "$template" "$WINEPREFIX"; do
  fonts=$prefix/drive_c/windows/Fonts
  if [ -d "$fonts" ] && [ ! -f "$fonts/marlett.ttf" ]; then cp -n /usr/share/wine/fonts/* "$fonts/"; fi
done
exit 0
