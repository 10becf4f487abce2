# Where the machine-wide cache (cross-built libraries, the template Wine
# prefix) and this checkout's own Wine prefix live. Sourced by the scripts.
here=${here:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export CELLHOUND_CACHE=${CELLHOUND_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cellhound}
export CELLHOUND_DEPS_ROOT=$CELLHOUND_CACHE/deps
export WINEPREFIX=${CELLHOUND_WINEPREFIX:-$here/.cache/wineprefix}
