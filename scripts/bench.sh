#!/usr/bin/env bash
# scripts/bench.sh [cells] [run.py options]: the search benchmark. Sets up
# and builds the 64-bit Windows build, writes the corpus once (cached in
# ~/.cache/cellhound/bench), runs Cellhound's search under Wine and the
# Python peers on it and prints the table. Default 10 million cells.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh" x86_64
CELLHOUND_XVFB=1
. "$here/scripts/wine-session.sh"
"$here/scripts/register-standins.sh"   # inside the session: its server is the session's
cells=()
if [ $# -gt 0 ] && [[ $1 != -* ]]; then cells=(--cells "$1"); shift; fi
/usr/bin/python3 "$here/scripts/bench/run.py" --build "$here/build/x86_64" "${cells[@]}" "$@"
