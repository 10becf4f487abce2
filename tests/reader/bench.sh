#!/usr/bin/env bash
# bench.sh <bench_reader binary> [workdir]: writes the 1M-cell workbooks once and
# times the reader on them; a .exe runs through scripts/wine-run.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1
dir=${2:-$(dirname "$bin")/bench-data}
[ -f "$dir/bench_shared.xlsx" ] || /usr/bin/python3 "$here/make_bench.py" "$dir"
case $bin in
  *.exe) "$here/../../scripts/wine-run.sh" "$bin" "Z:$dir/bench.xls" "Z:$dir/bench.xlsx" "Z:$dir/bench_shared.xlsx" ;;
  *) "$bin" "$dir/bench.xls" "$dir/bench.xlsx" "$dir/bench_shared.xlsx" ;;
esac
