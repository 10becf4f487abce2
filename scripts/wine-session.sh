# Sourced by the scripts that run programs: a persistent wineserver for the
# checkout's prefix and, when asked or without a display, an Xvfb one. Both
# are ended when the sourcing script exits.
here=${here:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
. "$here/scripts/paths.sh"
export LC_ALL=zh_CN.UTF-8 WINEDEBUG=${WINEDEBUG:--all}
cellhound_xvfb_pid=
cellhound_session_end() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$cellhound_xvfb_pid" ]; then kill "$cellhound_xvfb_pid" >/dev/null 2>&1 || true; fi
}
trap cellhound_session_end EXIT
if [ -z "${DISPLAY:-}" ] || [ "${CELLHOUND_XVFB:-}" = 1 ]; then
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 </dev/null &
  cellhound_xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$fdfile")
  rm -f "$fdfile"
fi
wineserver -p >/dev/null 2>&1 </dev/null
# Wine's own services and desktop start with the first program and inherit its
# output; start them here, detached, so no test's output pipe is held open.
/usr/lib/wine/wine64 cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
