#!/usr/bin/env bash
# Sets up the machine, builds both architectures and runs the tests under Wine:
# the whole suite on the 64-bit build, the tests labelled "i686" on the
# shipped 32-bit build as well; then, on the host, the reader's tests under
# the sanitizers and a short run of each fuzz target (scripts/fuzz.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh" x86_64
"$here/scripts/build.sh" i686
CELLHOUND_XVFB=1
. "$here/scripts/wine-session.sh"
"$here/scripts/register-standins.sh"
status=0
ctest --test-dir "$here/build/x86_64" --output-on-failure -j "${CTEST_JOBS:-4}" "$@" || status=1
ctest --test-dir "$here/build/i686" --output-on-failure -L i686 -j "${CTEST_JOBS:-4}" "$@" || status=1
"$here/scripts/fuzz.sh" "${FUZZ_SECONDS:-30}" || status=1
exit $status
