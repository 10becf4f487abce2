#!/usr/bin/python3
"""The search as a user would script it without Cellhound, for the benchmark:
walk the folder (entering no folder whose name begins with "."), open every
*.xls with one library, test every text cell of every sheet for the search
text ignoring case, one hit per sheet row at its leftmost matching cell.

    peer_search.py xlrd|openpyxl FOLDER TEXT [--hits-out FILE]

xlrd reads the BIFF (.xls) workbooks, openpyxl (read-only mode) the .xlsx
ones. Prints one JSON line: files, failed, cells, hits, seconds (walk to
end, interpreter start and imports not counted), cpu_seconds (the same
span's processor time), peak_rss_kib."""
import argparse
import json
import os
import resource
import time

p = argparse.ArgumentParser()
p.add_argument("engine", choices=["xlrd", "openpyxl"])
p.add_argument("folder")
p.add_argument("text")
p.add_argument("--hits-out")
args = p.parse_args()

if args.engine == "xlrd":
    import xlrd
else:
    import openpyxl
from openpyxl.utils import get_column_letter

sought = args.text.lower()
quiet = open(os.devnull, "w")  # xlrd reports damaged files there; the count of failures says enough


def search_xlrd(path, hit):
    book = xlrd.open_workbook(path, logfile=quiet)
    cells = 0
    text_type = xlrd.XL_CELL_TEXT
    for sheet in book.sheets():
        cells += sheet.nrows * sheet.ncols
        for r in range(sheet.nrows):
            types = sheet.row_types(r)
            values = sheet.row_values(r)
            for c, t in enumerate(types):
                if t == text_type and sought in values[c].lower():
                    hit(sheet.name, c, r)
                    break
    book.release_resources()
    return cells


def search_openpyxl(path, hit):
    with open(path, "rb") as f:  # by file object: openpyxl refuses .xls names
        book = openpyxl.load_workbook(f, read_only=True, data_only=True)
        cells = 0
        for sheet in book.worksheets:
            for r, row in enumerate(sheet.iter_rows(values_only=True)):
                cells += len(row)
                for c, v in enumerate(row):
                    if isinstance(v, str) and sought in v.lower():
                        hit(sheet.title, c, r)
                        break
        book.close()
    return cells


search = search_xlrd if args.engine == "xlrd" else search_openpyxl
hits, files, failed, cells = [], 0, 0, 0
start, cpu_start = time.perf_counter(), time.process_time()
for folder, dirs, names in os.walk(args.folder):
    dirs[:] = [d for d in dirs if not d.startswith(".")]
    for name in names:
        if not name.lower().endswith(".xls"):
            continue
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, args.folder).replace(os.sep, "\\")
        files += 1
        try:
            cells += search(path, lambda sheet, c, r: hits.append("%s|%s|%s%d" % (rel, sheet, get_column_letter(c + 1), r + 1)))
        except Exception:
            failed += 1
seconds, cpu_seconds = time.perf_counter() - start, time.process_time() - cpu_start
if args.hits_out:
    with open(args.hits_out, "w", encoding="utf-8") as f:
        f.write("".join(h + "\n" for h in sorted(hits)))
print(json.dumps({"tool": args.engine, "files": files, "failed": failed, "cells": cells, "hits": len(hits),
                  "seconds": round(seconds, 3), "cpu_seconds": round(cpu_seconds, 3),
                  "peak_rss_kib": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss}))
