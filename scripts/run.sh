#!/usr/bin/env bash
# Sets up, builds and starts one of the programs under Wine, from the folder
# where the build puts both programs (they share its "配置.ini").
# usage: scripts/run.sh [cellhound_com | cellhound_xl] [arch: i686 (default) | x86_64]
# Without a display it starts a virtual one and says how to look at it. A
# second run.sh (the other program) joins the running session and its display.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-cellhound_xl}
arch=${2:-i686}
case $program in
  cellhound_com) targets=(cellhound_com excel_standin) ;;   # the stand-in Excel it drives here
  cellhound_xl) targets=(cellhound_xl) ;;
  *) echo "usage: $0 [cellhound_com | cellhound_xl] [i686 | x86_64]" >&2; exit 2 ;;
esac
case $arch in
  i686 | x86_64) ;;
  *) echo "usage: $0 [cellhound_com | cellhound_xl] [i686 | x86_64]" >&2; exit 2 ;;
esac
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$arch" "${targets[@]}"
had_display=${DISPLAY:-}
. "$here/scripts/wine-session.sh"
if [ "$program" = cellhound_com ]; then "$here/scripts/register-standins.sh"; fi
if [ -z "$had_display" ]; then
  if [ -n "$cellhound_joined_display" ]; then echo "run: no display; using the running session's Xvfb on $DISPLAY."
  else echo "run: no display; started Xvfb on $DISPLAY."; fi
  echo "run: look at it with: DISPLAY=$DISPLAY import -window root shot.png"
fi
exe=$here/build/$arch/bin/$program.exe
if [ "$arch" = i686 ] && grep -qs '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386; then
  echo "run: starting $program; 32-bit programs run emulated on this machine, its window takes a minute or more to show..."
else
  echo "run: starting $program..."
fi
cd "$(dirname "$exe")"
# In the background, so that the session's end can end it: when another
# script shares the session, the wineserver outlives this one.
"$here/scripts/wine-run.sh" "$exe" &
cellhound_program_pid=$!
status=0
wait "$cellhound_program_pid" || status=$?
cellhound_program_pid=
exit $status
