#!/usr/bin/env bash
# Sets up the machine, builds both architectures and runs the tests under Wine:
# the whole suite on the 64-bit build, the tests labelled "i686" on the
# shipped 32-bit build as well (of which only those tests and the programs are
# built); then, on the host, the reader's tests under the sanitizers and a
# short run of each fuzz target (scripts/fuzz.sh); that the C++ sources are
# formatted (scripts/format.sh --check) and that no modules of app/ include
# each other in a cycle (scripts/app-cycles.py).
# usage: scripts/test.sh [--fast] [ctest arguments...]
# --fast: only the 64-bit build's tests labelled "unit" (no program started,
# no soak, no 32-bit leg, no fuzzing): the quick loop while working.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
fast=0
if [ "${1:-}" = --fast ]; then
  fast=1
  shift
fi
"$here/scripts/setup.sh"
"$here/scripts/build.sh" x86_64
[ $fast = 1 ] || "$here/scripts/build.sh" i686 cellhound_com cellhound_xl i686_tests
CELLHOUND_XVFB=1
. "$here/scripts/wine-session.sh"
"$here/scripts/register-standins.sh"
if [ $fast = 1 ]; then
  ctest --test-dir "$here/build/x86_64" --output-on-failure -L unit -j "${CTEST_JOBS:-$(nproc)}" "$@"
  exit
fi
status=0
"$here/scripts/format.sh" --check || status=1
"$here/scripts/app-cycles.py" || status=1
ctest --test-dir "$here/build/x86_64" --output-on-failure -j "${CTEST_JOBS:-4}" "$@" || status=1
ctest --test-dir "$here/build/i686" --output-on-failure -L i686 -j "${CTEST_JOBS:-4}" "$@" || status=1
"$here/scripts/fuzz.sh" "${FUZZ_SECONDS:-30}" || status=1
exit $status
