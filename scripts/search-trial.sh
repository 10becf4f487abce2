#!/usr/bin/env bash
# Makes many searches in a row in each program, started once (again after a
# freeze or crash), and counts how they end (done, stopped, frozen: no end
# within 120 s, or the program gone) and where the stop window lay after each
# start. Every other search has hits, every
# third is stopped by a click on the stop button. The driver is the 64-bit
# tests/app/search_trial.cpp; the programs are those of the given build.
# usage: scripts/search-trial.sh [arch: i686 (default) | x86_64] [searches (30)] [program...]
# TRIAL_HOLD=<seconds> keeps a frozen program alive that long before it is
# ended, to look at its threads (/proc/<pid>/task/*/syscall, winedbg --auto).
# CELLHOUND_WINEPREFIX=<a copy of .cache/wineprefix> gives a run its own
# wineserver and display, beside another one.
# Not run by the tests: a 32-bit start under qemu takes about a minute.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-i686}
searches=${2:-30}
shift $(($# < 2 ? $# : 2))
programs=("$@")
if [ $# -eq 0 ]; then programs=(cellhound_com cellhound_xl); fi
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$arch" cellhound_com cellhound_xl excel_standin
"$here/scripts/build.sh" x86_64 search_trial
CELLHOUND_XVFB=1
. "$here/scripts/wine-session.sh"
"$here/scripts/register-standins.sh"
folder="Z:$here/build/x86_64/tests/app/trial/trial"
status=0
for program in "${programs[@]}"; do
  echo "trial: $program ($arch), $searches searches in $folder"
  "$here/scripts/wine-run.sh" "$here/build/x86_64/tests/app/search_trial.exe" \
    "Z:$here/build/$arch/bin/$program.exe" "$folder" "$searches" || status=1
done
exit $status
