#!/usr/bin/env bash
# Runs a Windows program under Wine the way Cellhound's tests expect: code page
# 936, the checkout's own prefix, no Wine debug output, no crash debugger.
# 64-bit programs go straight to wine64; 32-bit ones through the 32-bit loader.
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/paths.sh"
export LC_ALL=zh_CN.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winedbg.exe=}
loader=/usr/lib/wine/wine
# PE machine field: 0x8664 is x86-64.
if [ -f "$1" ]; then
  pe=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  machine=$(od -An -t x2 -j $((pe + 4)) -N 2 "$1" | tr -d ' ')
  [ "$machine" = 8664 ] && loader=/usr/lib/wine/wine64
fi
exec "$loader" "$@"
