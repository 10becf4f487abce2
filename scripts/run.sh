#!/usr/bin/env bash
# Sets up, builds and starts one of the programs under Wine.
# usage: scripts/run.sh [cellhound_com | cellhound_xl] [arch: i686 (default) | x86_64]
# Without a display it starts a virtual one and says how to look at it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-cellhound_xl}
arch=${2:-i686}
case $program in
  cellhound_com) sub=excel ;;
  cellhound_xl) sub=xl ;;
  *) echo "usage: $0 [cellhound_com | cellhound_xl] [i686 | x86_64]" >&2; exit 2 ;;
esac
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$arch"
had_display=${DISPLAY:-}
. "$here/scripts/wine-session.sh"
"$here/scripts/register-standins.sh"
if [ -z "$had_display" ]; then
  echo "run: no display; started Xvfb on $DISPLAY."
  echo "run: look at it with: DISPLAY=$DISPLAY import -window root shot.png"
fi
exe=$here/build/$arch/$sub/$program.exe
cd "$(dirname "$exe")"
"$here/scripts/wine-run.sh" "$exe"
