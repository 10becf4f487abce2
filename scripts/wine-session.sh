# Sourced by the scripts that run programs: a persistent wineserver for the
# checkout's prefix and, when asked or without a display, an Xvfb one.
# Several scripts may share one prefix (both programs at once): a script that
# finds a session running joins it, and its own display too when it has none.
# Each ends only what it started, except that the last one out ends the
# shared wineserver and Xvfb; ending the server ends every program in it.
here=${here:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
. "$here/scripts/paths.sh"
export LC_ALL=zh_CN.UTF-8 WINEDEBUG=${WINEDEBUG:--all}
# Without the prefix setup makes, Wine would make a fresh one, lacking its
# settings (Wine's own window frames): tests would fail for no fault of theirs.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-session: no Wine prefix at $WINEPREFIX; run scripts/setup.sh first" >&2
  exit 1
fi
cellhound_sessions=${WINEPREFIX%/}.sessions   # one file per live session, named by its pid
cellhound_xvfb_pid=                           # an Xvfb of this script's own
cellhound_program_pid=                        # set by a script that starts a program
cellhound_joined_display=                     # set when it uses another script's Xvfb
mkdir -p "$cellhound_sessions"

# Runs its arguments while holding the prefix's session lock; the commands
# started inside do not keep it. Called in a list, so that a failing step
# cannot end the script (set -e) with the lock still held: the exit trap
# needs it too.
cellhound_locked() {
  local fd status=0
  exec {fd}>"$cellhound_sessions/lock"
  flock "$fd"
  "$@" {fd}>&- || status=$?
  exec {fd}>&-
  return $status
}

cellhound_other_sessions() {
  local f
  for f in "$cellhound_sessions"/[0-9]*; do
    [ -e "$f" ] || continue
    if [ "${f##*/}" = $$ ]; then continue; fi
    if kill -0 "${f##*/}" 2>/dev/null; then return 0; fi
    rm -f "$f"   # a session that ended without its trap
  done
  return 1
}

cellhound_session_leave() {
  rm -f "$cellhound_sessions/$$"
  if ! cellhound_other_sessions; then
    wineserver -k >/dev/null 2>&1 || true
    if [ -f "$cellhound_sessions/display" ]; then
      kill "$(cut -d' ' -f1 "$cellhound_sessions/display")" >/dev/null 2>&1 || true
      rm -f "$cellhound_sessions/display"
    fi
  fi
}

cellhound_session_end() {
  if [ -n "$cellhound_program_pid" ]; then kill "$cellhound_program_pid" >/dev/null 2>&1 || true; fi
  if [ -n "$cellhound_xvfb_pid" ]; then kill "$cellhound_xvfb_pid" >/dev/null 2>&1 || true; fi
  cellhound_locked cellhound_session_leave
}

cellhound_start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 </dev/null &
  local pid=$!
  cellhound_started_xvfb=$pid
  for _ in $(seq 300); do [ -s "$fdfile" ] && break; sleep 0.1; done
  local number
  number=$(head -n1 "$fdfile")
  rm -f "$fdfile"
  if [ -z "$number" ]; then echo "wine-session: Xvfb did not start" >&2; return 1; fi
  export DISPLAY=:$number
}

cellhound_session_join() {
  local shared=
  if cellhound_other_sessions; then
    echo "wine-session: another script runs programs in $WINEPREFIX; joining its session (this one ends only what it starts)" >&2
    shared=1
  fi
  : >"$cellhound_sessions/$$"
  if [ "${CELLHOUND_XVFB:-}" = 1 ]; then
    cellhound_start_xvfb || { kill "$cellhound_started_xvfb" 2>/dev/null; return 1; }
    cellhound_xvfb_pid=$cellhound_started_xvfb
  elif [ -z "${DISPLAY:-}" ]; then
    # Without a display: the session's shared Xvfb, started by the first script
    # that had none and ended by the last one out.
    local pid display
    if [ -n "$shared" ] && [ -f "$cellhound_sessions/display" ] &&
       read -r pid display <"$cellhound_sessions/display" && kill -0 "$pid" 2>/dev/null; then
      export DISPLAY=$display
      cellhound_joined_display=1
    else
      cellhound_start_xvfb || { kill "$cellhound_started_xvfb" 2>/dev/null; return 1; }
      echo "$cellhound_started_xvfb $DISPLAY" >"$cellhound_sessions/display"
    fi
  fi
  # Fails when a server already runs for the prefix: then it is joined.
  wineserver -p >/dev/null 2>&1 </dev/null || true
}

trap cellhound_session_end EXIT
cellhound_locked cellhound_session_join
# Wine ends its desktop process a second after the last program on the
# desktop and starts it again with the next program that needs it, whose
# error output it then inherits and keeps: ctest waited for that test (all 300
# s of its timeout, though the test had ended) as long as the desktop ran. A
# console program idling for the session's lifetime keeps the desktop up:
# "pause" reading a FIFO whose only writer is this shell (and what it starts
# from here on) returns when the shell is gone, however it ends. It starts
# first, and the session goes on once it is waiting: on a busy machine a
# program started in between ended, and the desktop with it, before the
# keeper came. Wine's services and desktop, started with the first program,
# inherit the keeper's output: a file, which nobody waits on.
cellhound_keeper_fifo=$(mktemp -u "$cellhound_sessions/keeper.XXXXXX")
mkfifo "$cellhound_keeper_fifo"
exec {cellhound_keeper_writer}<>"$cellhound_keeper_fifo" {cellhound_keeper_reader}<"$cellhound_keeper_fifo"
rm -f "$cellhound_keeper_fifo"
cellhound_keeper_prompt=$(mktemp "$cellhound_sessions/keeper-prompt.XXXXXX")
/usr/lib/wine/wine64 cmd.exe /c pause <&$cellhound_keeper_reader \
  {cellhound_keeper_reader}<&- {cellhound_keeper_writer}>&- >"$cellhound_keeper_prompt" 2>&1 &
exec {cellhound_keeper_reader}<&-
# Its prompt shows once it runs (Wine's start, services and desktop included).
for _ in $(seq 1200); do [ -s "$cellhound_keeper_prompt" ] && break; sleep 0.1; done
[ -s "$cellhound_keeper_prompt" ] || echo "wine-session: the desktop keeper did not start within 120 s" >&2
rm -f "$cellhound_keeper_prompt"
