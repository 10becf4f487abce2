#!/usr/bin/python3
"""Runs the search benchmark and prints the table; scripts/bench.sh calls it
inside a Wine session. Cellhound's modes run under Wine, the peers natively;
all on the same corpus (make_corpus.py), each on the folder it can read:

    root        every workbook: BIFF .xls and .xlsx content under .xls names
    root-biff   the BIFF workbooks (xlrd's share) and most damaged files
    root-ooxml  the .xlsx-content workbooks (openpyxl's share)

The limit line is the work no reader can skip (bench_search limit): the
reader alone is measured against it on each folder.

Figures are printed, never judged: nothing fails on a time. Hit counts are
checked against the corpus manifest and against each other."""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
top = os.path.dirname(os.path.dirname(here))

MODES = [  # bench_search mode, label
    ("xl", "cellhound_xl search"),
    ("com", "cellhound_com search"),
    ("reader", "reader alone"),
    ("limit", "limit"),
]
PEERS = [("xlrd", "root-biff"), ("openpyxl", "root-ooxml")]


def parse():
    p = argparse.ArgumentParser()
    p.add_argument("--cells", type=int, default=10_000_000)
    p.add_argument("--files", type=int, default=200)
    p.add_argument("--hits", type=int, default=40)
    p.add_argument("--seed", type=int, default=9)
    p.add_argument("--repeat", type=int, default=2, help="runs of each line; the fastest is shown")
    p.add_argument("--build", default=os.path.join(top, "build", "x86_64"))
    p.add_argument("--limit-build", help="take the limit line from this build (for an older --build without it)")
    return p.parse_args()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def run_json(cmd, repeat):
    """The fastest of repeat runs: its JSON line, plus the process's wall time."""
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        wall = time.perf_counter() - start
        lines = [l for l in proc.stdout.splitlines() if l.startswith("{")]
        if proc.returncode != 0 or not lines:
            return {"error": (proc.stderr.strip() or proc.stdout.strip() or "exit %d" % proc.returncode)[-300:]}
        result = json.loads(lines[-1])
        result["process_seconds"] = wall
        if best is None or result["seconds"] < best["seconds"]:
            best = result
    return best


def main():
    args = parse()
    made = subprocess.run(["/usr/bin/python3", os.path.join(here, "make_corpus.py"), "--cells", str(args.cells),
                           "--files", str(args.files), "--hits", str(args.hits), "--seed", str(args.seed)],
                          stdout=subprocess.PIPE, text=True, check=True)
    corpus = made.stdout.strip().splitlines()[-1]
    with open(os.path.join(corpus, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    search = manifest["search"]
    wine_run = os.path.join(top, "scripts", "wine-run.sh")
    # One program per edition (their handlers share names): mode -> program.
    exes = {}
    for build, only in ((args.build, None), (args.limit_build, "limit")):
        for name in ("bench_search.exe", "bench_search_com.exe") if build else ():
            exe = os.path.join(build, "bench", name)
            if os.path.exists(exe):
                for m in subprocess.run([wine_run, exe, "modes"], stdout=subprocess.PIPE, text=True).stdout.split():
                    if only in (None, m):
                        exes[m] = exe
    modes = list(exes)
    print("corpus %s: %d workbooks + %d damaged, %.1f M cells, search text %s, expected hit rows %d"
          % (corpus, manifest["views"]["root"]["workbooks"], manifest["views"]["root"]["damaged"],
             manifest["views"]["root"]["cells"] / 1e6, search, manifest["views"]["root"]["hit_rows"]), flush=True)

    rows = []
    hitdir = tempfile.mkdtemp(prefix="cellhound-bench-")
    for view in ("root", "root-biff", "root-ooxml"):
        folder = os.path.join(corpus, view)
        for mode, label in MODES:
            if mode not in modes or (mode == "com" and view != "root"):  # the slow one: whole corpus only
                continue
            hits = os.path.join(hitdir, "%s-%s.txt" % (mode, view))
            r = run_json([wine_run, exes[mode], mode, windows_path(folder), search, windows_path(hits)], args.repeat)
            r.update(label=label, view=view, hits_file=hits)
            rows.append(r)
            print("  %-22s %-10s done" % (label, view), file=sys.stderr, flush=True)
    for engine, view in PEERS:
        hits = os.path.join(hitdir, "%s-%s.txt" % (engine, view))
        r = run_json(["/usr/bin/python3", os.path.join(here, "peer_search.py"), engine,
                      os.path.join(corpus, view), search, "--hits-out", hits], args.repeat)
        r.update(label="python3 " + engine, view=view, hits_file=hits, arch="native")
        rows.append(r)
        print("  %-22s %-10s done" % (r["label"], view), file=sys.stderr, flush=True)

    print()
    head = ("tool", "arch", "folder", "files", "failed", "cells", "hits", "expect", "seconds", "cpu s",
            "M cells/s", "peak WS MiB", "peak commit MiB")
    table = []
    for r in rows:
        if "error" in r:
            table.append((r["label"], "", r["view"], "failed: " + r["error"].replace("\n", " ")[:120]))
            continue
        expect = manifest["views"][r["view"]]["hit_rows"]
        if r["label"] == "cellhound_com search":  # Excel's Find lists every hit cell
            expect = "%d cells" % manifest["views"][r["view"]]["excel_hit_cells"]
        if r["label"] == "limit":  # searches nothing
            expect = "-"
        ws = r.get("peak_ws_kib", r.get("peak_rss_kib", 0)) / 1024
        commit = r.get("peak_commit_kib")
        table.append((r["label"], r["arch"], r["view"], r["files"], r["failed"], r["cells"], r["hits"], expect,
                      "%.3f" % r["seconds"], "%.3f" % r.get("cpu_seconds", 0), "%.2f" % (r["cells"] / r["seconds"] / 1e6 if r["seconds"] else 0),
                      "%.0f" % ws, "%.0f" % (commit / 1024) if commit is not None else "-"))
    widths = [max(len(str(row[i])) for row in [head] + [t for t in table if len(t) > 4]) for i in range(len(head))]
    print("  ".join(str(h).ljust(w) for h, w in zip(head, widths)))
    for t in table:
        print("  ".join(str(c).ljust(w) for c, w in zip(t, widths)) if len(t) > 4 else "  ".join(map(str, t)))

    print()
    ok = {(r["label"], r["view"]): r for r in rows if "error" not in r}
    for view in ("root", "root-biff", "root-ooxml"):
        lists = {}
        for (label, v), r in ok.items():
            if label == "cellhound_com search" and v == view:
                print("hits in %-10s cellhound_com search: %d hit cells, expected %d (Excel's Find also takes "
                      "full-width letters for ASCII ones: its own expectation)"
                      % (view, r["hits"], manifest["views"][view]["excel_hit_cells"]))
                continue
            if v == view and label != "limit" and os.path.exists(r["hits_file"]):
                with open(r["hits_file"], encoding="utf-8") as f:
                    lists[label] = set(f.read().split("\n")) - {""}
        expect = manifest["views"][view]["hit_rows"]
        agree = [l for l, s in lists.items() if len(s) == expect]
        first = next(iter(lists.values()), set())
        same = all(s == first for s in lists.values())
        print("hits in %-10s expected %d; %s; %s" % (
            view, expect, ", ".join("%s %d" % (l, len(s)) for l, s in lists.items()),
            "same hit rows in every tool" if same and len(agree) == len(lists) else "DIFFERENT hit rows"))
        if not same:
            for l, s in lists.items():
                extra, missing = s - first, first - s
                if extra or missing:
                    print("   %s: %d more, %d fewer than %s, e.g. %s" % (
                        l, len(extra), len(missing), next(iter(lists)), sorted(extra | missing)[:3]))

    print()

    def ratio(a, b, what, inverse=False):
        ra, rb = ok.get(a), ok.get(b)
        if not (ra and rb and ra["seconds"] and rb["seconds"] and ra.get("cpu_seconds") and rb.get("cpu_seconds")):
            return
        wall, cpu = rb["seconds"] / ra["seconds"], rb["cpu_seconds"] / ra["cpu_seconds"]
        if inverse:
            wall, cpu = 1 / wall, 1 / cpu
        print("%-62s %6.1f x wall, %6.1f x processor time" % (what, wall, cpu))

    xl = "cellhound_xl search"
    ratio((xl, "root-biff"), ("python3 xlrd", "root-biff"), "cellhound_xl faster than python3 xlrd (BIFF .xls):")
    ratio((xl, "root-ooxml"), ("python3 openpyxl", "root-ooxml"),
          "cellhound_xl faster than python3 openpyxl (.xlsx content):")
    for view in ("root", "root-biff", "root-ooxml"):
        ratio((xl, view), ("reader alone", view), "cellhound_xl time / reader alone time (%s):" % view, True)
    ratio((xl, "root"), ("cellhound_com search", "root"), "cellhound_xl faster than cellhound_com (root):")
    for view in ("root", "root-biff", "root-ooxml"):
        ratio(("limit", view), ("reader alone", view), "reader alone / limit (%s):" % view)
    if "xl" not in modes:
        print("cellhound_xl search: not in this build yet (the library edition's search is not merged)")
    if "com" not in modes:
        print("cellhound_com search: not in this build yet (the Excel edition's search is not merged)")


if __name__ == "__main__":
    main()
