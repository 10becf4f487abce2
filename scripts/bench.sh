#!/usr/bin/env bash
# scripts/bench.sh [cells] [run.py options]: the search benchmark. Sets up
# and builds the 64-bit Windows build, writes the corpus once (cached in
# ~/.cache/cellhound/bench), installs the peers that are not Python (R readxl,
# SheetJS; one missing is reported, not fatal), runs Cellhound's search under
# Wine and the peers on it and prints the tables. Default 10 million cells,
# and a folder of 3000 small workbooks (--small N; --only synthetic|small).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh" x86_64
"$here/scripts/bench/setup_peers.sh"
CELLHOUND_XVFB=1
. "$here/scripts/wine-session.sh"
"$here/scripts/register-standins.sh"   # inside the session: its server is the session's
cells=()
if [ $# -gt 0 ] && [[ $1 != -* ]]; then cells=(--cells "$1"); shift; fi
/usr/bin/python3 "$here/scripts/bench/run.py" --build "$here/build/x86_64" "${cells[@]}" "$@"
