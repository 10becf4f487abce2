#!/usr/bin/env bash
# bench.sh <bench_reader binary> [data dir [-n rounds]]: writes the 1M-cell
# workbooks once and times the reader on them (bench_reader takes -n for the
# workbooks after it, so it goes first). A .exe runs under Wine in a
# session of its own.
set -euo pipefail
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=${2:-$(dirname "$bin")/bench-data}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$dir/bench_shared.xlsx" ] || /usr/bin/python3 "$here/tests/reader/make_bench.py" "$dir"
files=(bench.xls bench.xlsx bench_shared.xlsx)
case $bin in
  *.exe)
    . "$here/scripts/wine-session.sh"
    "$here/scripts/wine-run.sh" "$bin" "$@" "${files[@]/#/Z:$dir/}" </dev/null ;;
  *) "$bin" "$@" "${files[@]/#/$dir/}" ;;
esac
