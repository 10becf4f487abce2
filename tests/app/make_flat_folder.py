#!/usr/bin/python3
"""Writes flat/: one folder of many workbooks, none holding the text the
desktop tests look for, so a search runs for seconds without a hit. The
files are hard links of one workbook of a few thousand text cells."""
import os

import fixtures

FILES = 24000

flat = fixtures.folder("flat")
first = os.path.join(flat, "表0000.xls")
fixtures.write_xls(first, [("数据", {(r, c): "值%d-%d" % (r, c) for r in range(200) for c in range(10)})])
for i in range(1, FILES):
    path = os.path.join(flat, "表%04d.xls" % i)
    if os.path.exists(path):
        if os.path.samefile(first, path):
            continue
        os.remove(path)
    os.link(first, path)
