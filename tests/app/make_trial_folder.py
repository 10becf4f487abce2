#!/usr/bin/python3
"""Writes trial/: 400 workbooks in four folders for scripts/search-trial.sh,
every tenth holding the text "寻找目标" twice, the rest without it. Hard links
of two workbooks of a few hundred text cells."""
import os

import fixtures

FILES = 400

root = fixtures.folder("trial")
cells = {(r, c): "值%d-%d" % (r, c) for r in range(60) for c in range(8)}
plain = os.path.join(root, "plain.xls.src")
hit = os.path.join(root, "hit.xls.src")
fixtures.write_xls(plain, [("数据", cells)])
hit_cells = dict(cells)
hit_cells.update({(5, 2): "寻找目标", (40, 7): "前寻找目标后"})
fixtures.write_xls(hit, [("数据", hit_cells)])
for i in range(FILES):
    path = os.path.join(fixtures.folder("trial", "组%d" % (i % 4)), "表%03d.xls" % i)
    if not os.path.exists(path):
        os.link(hit if i % 10 == 0 else plain, path)
