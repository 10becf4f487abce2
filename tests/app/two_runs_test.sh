#!/usr/bin/env bash
# Both programs started with scripts/run.sh from two shells, without a
# display, as the README has a user do: the second joins the first's session
# and display, and either may end first without taking the other with it.
# usage: two_runs_test.sh [i686 | x86_64]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
arch=${1:-x86_64}
logs=$(mktemp -d)
runs=()
finish() {
  for pid in "${runs[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${runs[@]}"; do ended "$pid" || kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$logs"
}
trap finish EXIT
fail() { echo "FAIL: $*"; for f in "$logs"/*; do echo "--- ${f##*/}"; cat "$f"; done; exit 1; }

# The process of run.sh $1 that runs the program $2 (its own child): wine-run.sh
# for it, then the program itself; not run.sh's other children that name the
# program (its "dirname" of the program's path, gone at once).
program_of() {
  { timeout 10 ps -o pid=,args= --ppid "$1" 2>/dev/null || true; } |
    awk -v exe="$2.exe" 'index($2, exe) || (index($0, "wine-run.sh") && index($0, exe)) { print $1; exit }'
}

# run <name> <program>: starts run.sh and waits for its program's process;
# sets <name>_run and <name>_program.
run() {
  env -u DISPLAY -u CELLHOUND_XVFB "$here/scripts/run.sh" "$2" "$arch" >"$logs/$1" 2>&1 </dev/null &
  local pid=$! program=
  runs+=("$pid")
  for _ in $(seq 1200); do
    program=$(program_of "$pid" "$2")
    [ -n "$program" ] && break
    kill -0 "$pid" 2>/dev/null || fail "run.sh $2 ended before its program started"
    sleep 0.1
  done
  [ -n "$program" ] || fail "run.sh $2 started no program in 120 s"
  sleep 3   # its window up, or its start failed
  if ! kill -0 "$program" 2>/dev/null; then
    # Never wait unbounded: a run.sh whose program is gone but which lives on
    # would hold the test until its timeout, saying nothing.
    if ended "$pid"; then
      local status=0
      wait "$pid" || status=$?
      fail "$2 (process $program) ended at its start (run.sh exit status $status)"
    fi
    fail "$2 (process $program) ended at its start but run.sh lives on; its processes: $(ps -o pid=,args= --ppid "$pid" | tr '\n' ';')"
  fi
  printf -v "${1}_run" %s "$pid"
  printf -v "${1}_program" %s "$program"
}

# ended <pid>: waits up to 30 s for a process of this script to end.
ended() {
  for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

alive() { kill -0 "$1" 2>/dev/null; }

run first cellhound_xl
run second cellhound_com
grep -q "joining" "$logs/second" || fail "the second run.sh did not say that it joins the session"
grep -q "using the running session's Xvfb" "$logs/second" || fail "the second run.sh did not take the first's display"

# The first program ends (closed by its user): its run.sh ends, the other stays.
kill "$first_program"
ended "$first_run" || fail "run.sh cellhound_xl did not end with its program"
sleep 2
alive "$second_program" || fail "cellhound_com ended with the first run.sh"

# Again the other way round, the first run.sh now joining the second's
# session, and the second ended as a script (its shell closed).
run first cellhound_xl
kill "$second_run"
ended "$second_run" || fail "run.sh cellhound_com did not end"
ended "$second_program" || fail "run.sh cellhound_com left its program running"
sleep 2
alive "$first_program" || fail "cellhound_xl ended with the second run.sh"

kill "$first_program"
ended "$first_run" || fail "run.sh cellhound_xl did not end with its program"
echo "two run.sh sessions side by side: both programs outlive the other's end"
