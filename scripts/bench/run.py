#!/usr/bin/python3
"""Runs the search benchmark and prints the tables; scripts/bench.sh calls it
inside a Wine session. Cellhound's modes run under Wine, the peers natively;
all on the same corpora (make_corpus.py), each tool on the folders it reads:

    root        every workbook: BIFF .xls and .xlsx content under .xls names
    root-biff   the BIFF workbooks (xlrd's share) and most damaged files
    root-ooxml  the .xlsx-content workbooks (openpyxl's share)

Two corpora: the synthetic one (large workbooks, default 10 million cells)
and a folder of many small workbooks (default 3000, 2-50 KB, varied writers).

Processor time is taken three ways for every line: the tool's own figure
for its timed part ("in-process"), the whole process tree as the system
counts it (start-up included; os.wait4), and for the Wine programs the
wineserver's share over the same run (its /proc figures before and after):
under Wine much of a program's system work is done by that server, and the
user waits for it too. "total" is process + wineserver.

The lines run interleaved (every line once, then every line again, ...);
each line shows its run with the lowest total. The limit line is the work no
reader can skip (bench_search limit). Figures are printed, never judged:
nothing fails on a time. Hit counts are checked against the corpus manifest
and against each other. A peer that is not installed (scripts/bench/
setup_peers.sh installs R readxl and SheetJS) is reported missing."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
top = os.path.dirname(os.path.dirname(here))
cache = os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")), "cellhound", "bench")
node_modules = os.path.join(cache, "node", "node_modules")
os.environ["BENCH_NODE_MODULES"] = node_modules  # peer_search.js takes SheetJS from there

LABELS = {"xl": "cellhound_xl search", "com": "cellhound_com search", "reader": "reader alone", "limit": "limit",
          "xlrd": "python3 xlrd", "openpyxl": "python3 openpyxl", "readxl": "R readxl", "sheetjs": "SheetJS"}
VIEWS = ("root", "root-biff", "root-ooxml")


def parse():
    p = argparse.ArgumentParser()
    p.add_argument("--cells", type=int, default=10_000_000)
    p.add_argument("--files", type=int, default=200)
    p.add_argument("--hits", type=int, default=40)
    p.add_argument("--seed", type=int, default=9)
    p.add_argument("--small", type=int, default=3000, help="workbooks in the many-small-files folder (0: none)")
    p.add_argument("--only", choices=["synthetic", "small"], help="one corpus only")
    p.add_argument("--no-com", action="store_true", help="leave out the (slow) Excel edition")
    p.add_argument("--repeat", type=int, default=2, help="runs of each line; the one with the lowest total is shown")
    p.add_argument("--build", default=os.path.join(top, "build", "x86_64"))
    p.add_argument("--limit-build", help="take the limit line from this build (for an older --build without it)")
    return p.parse_args()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def wineserver_pid():
    """The wineserver of this session's prefix: its working folder is the
    prefix's server folder, named after the prefix's device and inode
    (wineserver or wineserver64, by the name of its program)."""
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        return None
    st = os.stat(prefix)
    want = "server-%x-%x" % (st.st_dev, st.st_ino)  # in a folder of its own under /tmp
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/comm" % pid) as f:
                if not f.read().strip().startswith("wineserver"):
                    continue
            if os.path.basename(os.readlink("/proc/%s/cwd" % pid)) == want:
                return int(pid)
        except OSError:
            continue
    return None


TICKS = os.sysconf("SC_CLK_TCK")


def cpu_of(pid):
    """User + system seconds of a running process (its own threads)."""
    if pid is None:
        return 0.0
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except OSError:
        return 0.0


def run_once(cmd, server):
    """One run: the JSON line it printed, with wall and processor time of the
    whole process tree and the wineserver's share (server: its pid or None)."""
    out = tempfile.TemporaryFile()
    err = tempfile.TemporaryFile()
    before = cpu_of(server)
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=out, stderr=err)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    server_cpu = cpu_of(server) - before
    proc.returncode = os.waitstatus_to_exitcode(status)
    out.seek(0)
    err.seek(0)
    text = out.read().decode("utf-8", "replace")
    lines = [l for l in text.splitlines() if l.startswith("{")]
    if proc.returncode != 0 or not lines:
        why = err.read().decode("utf-8", "replace").strip() or text.strip() or "exit %d" % proc.returncode
        return {"error": why[-300:]}
    result = json.loads(lines[-1])
    result.update(process_seconds=wall, process_cpu=usage.ru_utime + usage.ru_stime,
                  server_cpu=server_cpu if server else None)
    result["total_cpu"] = result["process_cpu"] + (server_cpu if server else 0)
    return result


def cellhound_programs(args, wine_run):
    """mode -> program, for the modes the builds have."""
    exes = {}
    for build, only in ((args.build, None), (args.limit_build, "limit")):
        for name in ("bench_search.exe", "bench_search_com.exe") if build else ():
            exe = os.path.join(build, "bench", name)
            if os.path.exists(exe):
                for m in subprocess.run([wine_run, exe, "modes"], stdout=subprocess.PIPE, text=True).stdout.split():
                    if only in (None, m):
                        exes[m] = exe
    return exes


def peers():
    """peer -> command prefix (FOLDER TEXT HITS_FILE follow), or a reason it is missing."""
    found = {}
    py = "/usr/bin/python3"
    for engine in ("xlrd", "openpyxl"):
        ok = subprocess.run([py, "-c", "import " + engine], stderr=subprocess.DEVNULL).returncode == 0
        found[engine] = ([py, os.path.join(here, "peer_search.py"), engine] if ok
                         else "missing: python3-%s not installed" % engine)
    rscript = shutil.which("Rscript")
    ok = rscript and subprocess.run([rscript, "-e", "library(readxl)"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0
    found["readxl"] = [rscript, os.path.join(here, "peer_search.R")] if ok else "missing: R readxl not installed"
    node = shutil.which("node")
    ok = node and os.path.exists(os.path.join(node_modules, "xlsx", "package.json"))
    found["sheetjs"] = [node, os.path.join(here, "peer_search.js")] if ok else "missing: SheetJS (npm xlsx) not installed"
    return found


def make_corpus(args, small):
    cmd = ["/usr/bin/python3", os.path.join(here, "make_corpus.py"), "--hits", str(args.hits), "--seed", str(args.seed)]
    cmd += ["--small", str(small)] if small else ["--cells", str(args.cells), "--files", str(args.files)]
    made = subprocess.run(cmd, stdout=subprocess.PIPE, text=True, check=True)
    corpus = made.stdout.strip().splitlines()[-1]
    with open(os.path.join(corpus, "manifest.json"), encoding="utf-8") as f:
        return corpus, json.load(f)


def lines_of(kind, exes, peer_cmds, no_com):
    """(tool, folder view) pairs this corpus runs."""
    lines = []
    for mode in ("xl", "com", "reader", "limit"):
        if mode not in exes or (mode == "com" and (no_com or kind == "small")):
            continue
        for view in (("root",) if mode == "com" else VIEWS):
            lines.append((mode, view))
    for peer, views in (("xlrd", ("root-biff",)), ("openpyxl", ("root-ooxml",)),
                        ("readxl", ("root-biff", "root-ooxml") if kind == "synthetic" else ("root",)),
                        ("sheetjs", ("root-biff", "root-ooxml") if kind == "synthetic" else ("root",))):
        if isinstance(peer_cmds[peer], list):
            lines.extend((peer, view) for view in views)
    return lines


def fmt(v, digits=3):
    return "-" if v is None else "%.*f" % (digits, v)


def run_corpus(kind, corpus, manifest, args, exes, peer_cmds, wine_run, server):
    search = manifest["search"]
    root = manifest["views"]["root"]
    print("\n== %s corpus %s: %d workbooks + %d damaged, %.2f M cells, search text %s, expected hit rows %d"
          % (kind, corpus, root["workbooks"], root["damaged"], root["cells"] / 1e6, search, root["hit_rows"]),
          flush=True)
    for peer, cmd in peer_cmds.items():
        if not isinstance(cmd, list):
            print("   %s: %s" % (LABELS[peer], cmd))
    counts = {}
    if "reader" in exes:
        for view in VIEWS:
            counts[view] = run_once([wine_run, exes["reader"], "count", windows_path(os.path.join(corpus, view))], None)
    hitdir = tempfile.mkdtemp(prefix="cellhound-bench-")
    lines = lines_of(kind, exes, peer_cmds, args.no_com)
    # Many small files: the programs' start on an empty folder too, so that
    # the cost per file can be told from the start-up spread over the files.
    empty = os.path.join(hitdir, "empty")
    os.mkdir(empty)
    starts = [(tool, "empty") for tool in ("xl", "reader") if kind == "small" and tool in exes]
    best = {}
    for rep in range(args.repeat):
        for tool, view in lines + starts:
            hits = os.path.join(hitdir, "%s-%s.txt" % (tool, view))
            folder = empty if view == "empty" else os.path.join(corpus, view)
            if tool in exes:
                cmd = [wine_run, exes[tool], tool, windows_path(folder), search, windows_path(hits)]
                r = run_once(cmd, server)
            else:
                cmd = peer_cmds[tool] + [folder, search] + (["--hits-out", hits] if tool in ("xlrd", "openpyxl")
                                                            else [hits])
                r = run_once(cmd, None)
                r.setdefault("arch", "native")
            r.update(label=LABELS[tool], tool_key=tool, view=view, hits_file=hits)
            if "error" not in r and tool in ("xl", "com", "limit") and "error" not in counts.get(view, {"error": 1}):
                r["files"], r["cells"] = counts[view]["files"], counts[view]["cells"]
            old = best.get((tool, view))
            if old is None or "error" in old or ("error" not in r and r["total_cpu"] < old["total_cpu"]):
                best[(tool, view)] = r
            print("  run %d: %-22s %-10s done" % (rep + 1, LABELS[tool], view), file=sys.stderr, flush=True)
    rows = [best[l] for l in lines]

    head = ("tool", "arch", "folder", "files", "failed", "cells", "hits", "expect", "wall s", "in-process cpu s",
            "process cpu s", "wineserver s", "total cpu s", "M cells/s", "peak WS MiB")
    table = []
    for r in rows:
        if "error" in r:
            table.append((r["label"], "", r["view"], "failed: " + r["error"].replace("\n", " ")[:120]))
            continue
        expect = manifest["views"][r["view"]]["hit_rows"]
        if r["tool_key"] == "com":  # Excel's Find lists every hit cell
            expect = "%d cells" % manifest["views"][r["view"]]["excel_hit_cells"]
        if r["tool_key"] == "limit":  # searches nothing
            expect = "-"
        ws = r.get("peak_ws_kib", r.get("peak_rss_kib", 0)) / 1024
        table.append((r["label"], r.get("arch", ""), r["view"], r["files"], r["failed"], r["cells"], r["hits"], expect,
                      fmt(r["seconds"]), fmt(r.get("cpu_seconds")), fmt(r["process_cpu"]), fmt(r["server_cpu"]),
                      fmt(r["total_cpu"]), "%.2f" % (r["cells"] / r["seconds"] / 1e6 if r["seconds"] else 0),
                      "%.0f" % ws))
    widths = [max(len(str(row[i])) for row in [head] + [t for t in table if len(t) > 4]) for i in range(len(head))]
    print("  ".join(str(h).ljust(w) for h, w in zip(head, widths)))
    for t in table:
        print("  ".join(str(c).ljust(w) for c, w in zip(t, widths)) if len(t) > 4 else "  ".join(map(str, t)))

    print()
    ok = {(r["tool_key"], r["view"]): r for r in rows if "error" not in r}
    for view in VIEWS:
        lists = {}
        for (tool, v), r in ok.items():
            if tool == "com" and v == view:
                print("hits in %-10s cellhound_com search: %d hit cells, expected %d (Excel's Find also takes "
                      "full-width letters for ASCII ones: its own expectation)"
                      % (view, r["hits"], manifest["views"][view]["excel_hit_cells"]))
                continue
            if v == view and tool != "limit" and os.path.exists(r["hits_file"]):
                with open(r["hits_file"], encoding="utf-8") as f:
                    lists[LABELS[tool]] = set(f.read().split("\n")) - {""}
        if not lists:
            continue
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
        if not (ra and rb and ra.get("cpu_seconds") and rb.get("cpu_seconds") and ra["total_cpu"] and rb["total_cpu"]):
            return
        inproc, total = rb["cpu_seconds"] / ra["cpu_seconds"], rb["total_cpu"] / ra["total_cpu"]
        if inverse:
            inproc, total = 1 / inproc, 1 / total
        print("%-58s %6.1f x in-process, %6.1f x total processor time" % (what, inproc, total))

    for view in ("root-biff", "root-ooxml"):
        for peer in ("xlrd", "openpyxl", "readxl", "sheetjs"):
            ratio(("xl", view), (peer, view), "cellhound_xl faster than %s (%s):" % (LABELS[peer], view))
    if kind == "small":
        for peer in ("readxl", "sheetjs"):
            ratio(("xl", "root"), (peer, "root"), "cellhound_xl faster than %s (root):" % LABELS[peer])
    for view in VIEWS:
        ratio(("xl", view), ("reader", view), "cellhound_xl time / reader alone time (%s):" % view, True)
    ratio(("xl", "root"), ("com", "root"), "cellhound_xl faster than cellhound_com (root):")
    for view in VIEWS:
        ratio(("limit", view), ("reader", view), "reader alone / limit (%s):" % view)
    for tool in ("xl", "reader"):
        r = ok.get((tool, "root"))
        if r and r.get("server_cpu") is not None and r["files"]:
            print("%-58s %6.3f ms wineserver, %6.3f ms total processor time" % (
                "%s per file (root, %d files):" % (LABELS[tool], r["files"]),
                1000 * r["server_cpu"] / r["files"], 1000 * r["total_cpu"] / r["files"]))
            start = best.get((tool, "empty"))
            if start and "error" not in start and start.get("server_cpu") is not None:
                print("%-58s %6.3f ms wineserver, %6.3f ms total processor time" % (
                    "  the same beyond its start on an empty folder:",
                    1000 * (r["server_cpu"] - start["server_cpu"]) / r["files"],
                    1000 * (r["total_cpu"] - start["total_cpu"]) / r["files"]))


def main():
    args = parse()
    wine_run = os.path.join(top, "scripts", "wine-run.sh")
    exes = cellhound_programs(args, wine_run)
    peer_cmds = peers()
    server = wineserver_pid()
    if server is None:
        print("wineserver of this prefix not found: its share is not measured", file=sys.stderr)
    corpora = []
    if args.only != "small":
        corpora.append("synthetic")
    if args.only != "synthetic" and args.small:
        corpora.append("small")
    for kind in corpora:
        corpus, manifest = make_corpus(args, args.small if kind == "small" else 0)
        run_corpus(kind, corpus, manifest, args, exes, peer_cmds, wine_run, server)
    if "xl" not in exes:
        print("cellhound_xl search: not in this build yet (the library edition's search is not merged)")
    if "com" not in exes and not args.no_com:
        print("cellhound_com search: not in this build yet (the Excel edition's search is not merged)")


if __name__ == "__main__":
    main()
