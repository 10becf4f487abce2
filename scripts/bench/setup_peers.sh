#!/usr/bin/env bash
# scripts/bench/setup_peers.sh: installs the benchmark's peers that are not
# Python: R readxl (Debian's r-cran-readxl) and SheetJS (npm package xlsx,
# into the benchmark cache). The benchmark runs without them: a peer that
# cannot be installed is reported missing, so nothing here is fatal.
set -uo pipefail
cache=${XDG_CACHE_HOME:-$HOME/.cache}/cellhound/bench
mkdir -p "$cache"
if ! Rscript -e 'library(readxl)' >/dev/null 2>&1; then
  sudo=; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends r-cran-readxl >"$cache/r-install.log" 2>&1 \
    || { $sudo apt-get -o DPkg::Lock::Timeout=600 update >/dev/null 2>&1 &&
         $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends r-cran-readxl >"$cache/r-install.log" 2>&1; } \
    || echo "R readxl: not installable (see $cache/r-install.log)" >&2
fi
if command -v npm >/dev/null && [ ! -f "$cache/node/node_modules/xlsx/package.json" ]; then
  mkdir -p "$cache/node"
  (cd "$cache/node" && npm install --no-audit --no-fund --silent xlsx >"$cache/npm-install.log" 2>&1) \
    || echo "SheetJS: npm install xlsx failed (see $cache/npm-install.log)" >&2
fi
exit 0
