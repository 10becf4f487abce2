#!/usr/bin/env bash
# fuzz.sh [seconds per target]: the host build of the reader and the stand-in
# library's books with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/native-fuzz, clang, tests/reader/native). Runs the reader's tests in
# it, every kept regression input (tests/fuzz_cases/<target>/) through its
# target, then each fuzz target for the given seconds (default 30), seeded
# with the test workbooks (fuzz_sheet with their worksheet and shared strings
# parts and its kept inputs). Corpora grow in build/native-fuzz/corpus/<target> from run to run; an input that fails is written to build/native-fuzz/findings
# and fails the run: fix the fault, then keep the input in tests/fuzz_cases.
#
# A long run: scripts/fuzz.sh 3600, with FUZZ_JOBS=3 for three processes per
# target (libFuzzer's -fork).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
jobs=${FUZZ_JOBS:-1}
build=$here/build/native-fuzz
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here/tests/reader/native" -B "$build" -G Ninja -DREADER_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build"
# Seeds: the reader's test workbooks (written by the build) and the stand-in's.
seeds=$build/seeds
[ -f "$seeds/.stamp" ] && [ "$seeds/.stamp" -nt "$here/tests/standins/libxl/make_fixtures.py" ] || {
  PYTHONPATH=$here/tests/support /usr/bin/python3 "$here/tests/standins/libxl/make_fixtures.py" "$seeds" >/dev/null
  touch "$seeds/.stamp"
}

# fuzz_sheet's: the worksheet and shared strings parts of those workbooks,
# each on its own.
sheet_seeds=$build/seeds-sheet
/usr/bin/python3 - "$build/tests/fixtures" "$seeds" "$sheet_seeds" <<'EOF'
import pathlib, sys, zipfile
out = pathlib.Path(sys.argv[-1])
out.mkdir(parents=True, exist_ok=True)
for folder in sys.argv[1:-1]:
    for book in sorted(pathlib.Path(folder).glob("*.xlsx")):
        try:
            with zipfile.ZipFile(book) as z:
                for name in z.namelist():
                    if ("worksheets/" in name or "/sheets/" in name or "sharedStrings" in name) and name.endswith(".xml"):
                        data = z.read(name)
                        if len(data) <= 65536:
                            (out / (book.stem + "-" + name.replace("/", "_"))).write_bytes(data)
        except Exception:
            pass  # the damaged ones
EOF

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
mkdir -p "$build/findings"
status=0
echo "== reader tests (ASan, UBSan)"
if ! "$build/tests/reader_tests" >"$build/findings/reader_tests.log" 2>&1; then
  status=1
  tail -n 60 "$build/findings/reader_tests.log"
fi
tail -n 1 "$build/findings/reader_tests.log"
for target in fuzz_reader fuzz_sheet fuzz_standin; do
  cases=$here/tests/fuzz_cases/$target
  if [ -d "$cases" ] && [ -n "$(ls -A "$cases")" ]; then
    echo "== $target: kept regression inputs"
    "$build/$target" -runs=1 "$cases"/* || status=1
  fi
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s"
  options=()
  [ "$jobs" -gt 1 ] && options=(-fork="$jobs" -ignore_crashes=0)
  inputs=("$build/tests/fixtures" "$seeds")
  [ "$target" = fuzz_sheet ] && inputs=("$sheet_seeds" "$cases")
  dict=$here/tests/reader/$target.dict
  [ -f "$dict" ] && options+=(-dict="$dict")
  "$build/$target" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$corpus" "${inputs[@]}" \
    >"$build/findings/$target.log" 2>&1 || {
    status=1
    tail -n 40 "$build/findings/$target.log"
  }
  grep -E '^(Done|stat::number_of_executed_units)' "$build/findings/$target.log" | tail -n 1 || true
done
exit $status
